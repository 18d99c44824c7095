// One prepared substring search (Boyer-Moore with the mismatched-character rule) that many texts
// can be searched with: group names, message headers, mail filter rules. A pattern beyond ASCII
// is also sought in its other encoding (Windows-1252 or UTF-8), since typed text and the texts
// searched may each come in either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class StringFinder {
 public:
  // matchCase 0 compares both sides through the ANSI lower-case mapping.
  StringFinder(const char* pattern, int matchCase);

  // 1 and the offset of the leftmost occurrence (when offset is not null) and the length of what
  // matched there (when length is not null); 0 when the pattern does not occur, is empty or is
  // longer than the text.
  int Find(const char* text, std::uint16_t* offset, std::size_t* length = nullptr) const;
  // As the finder holds it: lowered when it ignores case.
  std::string GetPattern() const { return primary.text; }

 private:
  struct Prepared {
    std::string text;
    std::uint16_t skip[256];

    void Prepare(std::string pattern, bool matchCase);
    // The offset of the leftmost occurrence, or npos.
    std::size_t Find(const char* text, std::size_t n, bool matchCase) const;
  };

  Prepared primary;
  Prepared other;  // empty when the pattern has no other encoding
  bool matchCase;
};
