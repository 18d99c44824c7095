// One prepared substring search (Boyer-Moore with the mismatched-character rule) that many texts
// can be searched with: group names, message headers, mail filter rules.
#pragma once

#include <cstdint>
#include <string>

class StringFinder {
 public:
  // matchCase 0 compares both sides through the ANSI lower-case mapping.
  StringFinder(const char* pattern, int matchCase);

  // 1 and the offset of the leftmost occurrence (when offset is not null); 0 when the pattern
  // does not occur, is empty or is longer than the text.
  int Find(const char* text, std::uint16_t* offset) const;
  // As the finder holds it: lowered when it ignores case.
  std::string GetPattern() const { return pattern; }

 private:
  std::string pattern;
  std::uint16_t skip[256];
  bool matchCase;
};
