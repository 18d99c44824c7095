/*
 * Compiles a pattern into a list of nodes, each a set of accepted bytes with a repeat, and matches
 * it by backtracking. Anchors are flags rather than nodes. The search tries start positions from
 * left to right, and MatchHere returns the end of the first match it reaches, trying long repeats
 * before short ones. A pattern that does not compile makes every search answer NPOS.
 */
#include "platform/framework/regexp.h"

#include <cstring>

namespace {

// The byte that a backslash sequence stands for.
unsigned char Escaped(char c) {
  switch (c) {
    case 't':
      return '\t';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 'f':
      return '\f';
    default:
      return static_cast<unsigned char>(c);
  }
}

constexpr std::size_t kMaxPattern = 4096;

}  // namespace

TRegexp::TRegexp(const char* pattern) {
  std::string text = pattern ? pattern : "";
  if (text.size() > kMaxPattern)
    status_ = TOOLONG;
  else if (!Compile(text))
    status_ = ILLEGAL;
  if (status_ != OK) nodes_.clear();
}

bool TRegexp::Compile(const std::string& p) {
  if (p.empty()) return false;
  std::size_t i = 0, end = p.size();
  if (p[0] == '^') {
    anchorStart_ = true;
    i = 1;
  }
  // A final "$" anchors unless a backslash makes it literal.
  if (end > i && p[end - 1] == '$') {
    std::size_t slashes = 0;
    // An odd number of backslashes escapes the dollar: "a\$" ends in a literal one, while "a\\$"
    // is a literal backslash and an anchor.
    for (std::size_t k = end - 1; k > i && p[k - 1] == '\\'; --k) ++slashes;
    if (slashes % 2 == 0) {
      anchorEnd_ = true;
      --end;
    }
  }
  while (i < end) {
    char c = p[i];
    Node node;
    if (c == '*' || c == '+' || c == '?') {
      // A repeat needs an unrepeated node before it, so "*a" and "a**" are illegal.
      if (nodes_.empty() || nodes_.back().repeat != Repeat::One) return false;
      nodes_.back().repeat = c == '*' ? Repeat::Star : c == '+' ? Repeat::Plus : Repeat::Optional;
      ++i;
      continue;
    }
    if (c == '.') {
      node.bytes.set();
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= end) return false;
      node.bytes.set(Escaped(p[i + 1]));
      i += 2;
    } else if (c == '[') {
      ++i;
      bool negate = i < end && p[i] == '^';
      if (negate) ++i;
      bool first = true;
      bool closed = false;
      while (i < end) {
        // A bracket in first place is literal: "[]a]" accepts "]" or "a".
        if (p[i] == ']' && !first) {
          closed = true;
          ++i;
          break;
        }
        first = false;
        unsigned char low;
        if (p[i] == '\\') {
          if (i + 1 >= end) return false;
          low = Escaped(p[i + 1]);
          i += 2;
        } else {
          low = static_cast<unsigned char>(p[i++]);
        }
        unsigned char high = low;
        // A dash just before the closing bracket is literal, as in "[a-]".
        if (i + 1 < end && p[i] == '-' && p[i + 1] != ']') {
          if (p[i + 1] == '\\') {
            if (i + 2 >= end) return false;
            high = Escaped(p[i + 2]);
            i += 3;
          } else {
            high = static_cast<unsigned char>(p[i + 1]);
            i += 2;
          }
          if (high < low) return false;
        }
        // The counter is wider than a byte, because an unsigned char could never exceed a high of
        // 255 and the loop would not end.
        for (unsigned v = low; v <= high; ++v) node.bytes.set(v);
      }
      if (!closed) return false;
      if (negate) node.bytes.flip();
    } else {
      node.bytes.set(static_cast<unsigned char>(c));
      ++i;
    }
    nodes_.push_back(node);
  }
  return true;
}

std::size_t TRegexp::MatchHere(std::size_t node, const unsigned char* text, std::size_t length, std::size_t pos) const {
  while (node < nodes_.size()) {
    const Node& n = nodes_[node];
    if (n.repeat == Repeat::One) {
      if (pos >= length || !n.bytes.test(text[pos])) return NPOS;
      ++pos;
      ++node;
      continue;
    }
    std::size_t least = n.repeat == Repeat::Plus ? 1 : 0;
    std::size_t most = pos;
    std::size_t limit = n.repeat == Repeat::Optional ? pos + 1 : length;
    while (most < length && most < limit && n.bytes.test(text[most])) ++most;
    // Greedy: the longest run first, giving back one byte at a time.
    for (std::size_t stop = most + 1; stop-- > pos + least;) {
      std::size_t end = MatchHere(node + 1, text, length, stop);
      if (end != NPOS) return end;
    }
    return NPOS;
  }
  // Failing here sends the callers back to shorter repeats.
  if (anchorEnd_ && pos != length) return NPOS;
  return pos;
}

std::size_t TRegexp::find(const std::string& text, std::size_t* length, std::size_t start) const {
  return find(text.data(), text.size(), length, start);
}

std::size_t TRegexp::find(const char* text, std::size_t textLength, std::size_t* length, std::size_t start) const {
  if (status_ != OK || !text || start > textLength) return NPOS;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  // The end position is included, so "$" can match there with length 0. With "^" only position 0
  // counts, so a later start finds nothing.
  std::size_t last = anchorStart_ ? 0 : textLength;
  for (std::size_t pos = start; pos <= last; ++pos) {
    if (anchorStart_ && pos != 0) break;
    std::size_t end = MatchHere(0, bytes, textLength, pos);
    if (end != NPOS) {
      if (length) *length = end - pos;
      return pos;
    }
  }
  return NPOS;
}
