/*
 * Changes case one byte at a time through two 256-entry tables, built at first use and constant
 * afterwards. A byte without a partner maps to itself, so text keeps its length. Comparison goes
 * through the upper-case table.
 */
#include "platform/win/text_case.h"

#include <array>

namespace {

struct CaseTables {
  std::array<unsigned char, 256> upper;
  std::array<unsigned char, 256> lower;
  CaseTables() {
    for (int c = 0; c < 256; ++c) upper[c] = lower[c] = static_cast<unsigned char>(c);
    // Sets one direction in each table; the identity fill above already maps a capital to itself
    // in upper and a small letter to itself in lower.
    auto pair = [this](int low, int up) {
      upper[low] = static_cast<unsigned char>(up);
      lower[up] = static_cast<unsigned char>(low);
    };
    for (int c = 'a'; c <= 'z'; ++c) pair(c, c - 32);
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) pair(c, c - 32);  // 0xF7 is the division sign
    pair(0x9A, 0x8A);  // s caron
    pair(0x9C, 0x8C);  // oe ligature
    pair(0x9E, 0x8E);  // z caron
    pair(0xFF, 0x9F);  // y diaeresis
  }
};

const CaseTables& Tables() {
  static const CaseTables tables;
  return tables;
}

}  // namespace

unsigned char AnsiToUpperChar(unsigned char c) { return Tables().upper[c]; }
unsigned char AnsiToLowerChar(unsigned char c) { return Tables().lower[c]; }

std::string AnsiUpperCopy(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(AnsiToUpperChar(static_cast<unsigned char>(c)));
  return result;
}

// When the shared length matches, the shorter text sorts first: "ab" against "ABC" gives -1.
int AnsiCompareNoCase(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    int d = AnsiToUpperChar(static_cast<unsigned char>(a[i])) - AnsiToUpperChar(static_cast<unsigned char>(b[i]));
    if (d) return d;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
