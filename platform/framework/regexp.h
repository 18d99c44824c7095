// The class library's regular expression. Its syntax: "." any byte; "[...]" one byte of the
// set, "[^...]" one byte outside it, with ranges "a-z"; "*", "+" and "?" after one of those or a
// plain byte repeat it zero or more times, once or more, or at most once, as often as the rest
// allows; "\" takes the next byte literally ("\t", "\n", "\r" and "\f" stand for the control
// bytes), also inside a set; "^" at the start and "$" at the end tie the match to the start
// and the end of the text. Case counts. find answers the leftmost match.
#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

class TRegexp {
 public:
  enum StatVal { OK = 0, ILLEGAL, NOMEMORY, TOOLONG };
  static constexpr std::size_t NPOS = static_cast<std::size_t>(-1);

  explicit TRegexp(const char* pattern);
  explicit TRegexp(const std::string& pattern) : TRegexp(pattern.c_str()) {}

  StatVal status() const { return status_; }
  // The position of the leftmost match that starts at or after start, with its length in
  // *length; NPOS when there is none or the pattern did not compile.
  std::size_t find(const std::string& text, std::size_t* length, std::size_t start = 0) const;
  std::size_t find(const char* text, std::size_t textLength, std::size_t* length, std::size_t start = 0) const;

 private:
  enum class Repeat : unsigned char { One, Star, Plus, Optional };
  struct Node {
    std::bitset<256> bytes;
    Repeat repeat = Repeat::One;
  };
  bool Compile(const std::string& pattern);
  // The end of a match of nodes [node, end) at pos, or NPOS.
  std::size_t MatchHere(std::size_t node, const unsigned char* text, std::size_t length, std::size_t pos) const;

  std::vector<Node> nodes_;
  bool anchorStart_ = false;
  bool anchorEnd_ = false;
  StatVal status_ = OK;
};
