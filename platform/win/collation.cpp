/*
 * Orders Windows-1252 text by one property at a time: base letter, then accent, then case. A table
 * built on first use gives the weights, and both the comparison and the sort keys draw on it, so
 * they agree on the first level. A level runs over the whole text before the next is tried: "éa"
 * comes before "eb", because a against b decides and the accent is not reached.
 */
#include "platform/win/collation.h"

#include <array>

#include "platform/win/text_case.h"

namespace {

// Digits weigh from 0x200 and letters from 0x300, above the byte values the other characters keep,
// so signs come before digits and digits before letters.
struct Weights {
  std::array<unsigned short, 256> primary{};
  std::array<unsigned char, 256> accent{};  // 0 for a plain letter
  std::array<bool, 256> letter{};
  // The primary weights numbered from 1 in their order; fewer than 255 are in use.
  std::array<unsigned char, 256> primaryRank{};
  Weights() {
    for (int c = 0; c < 256; ++c) primary[c] = static_cast<unsigned short>(c);
    for (int d = 0; d < 10; ++d) primary['0' + d] = static_cast<unsigned short>(0x200 + d);
    auto base = [this](int c, char letterBase) {
      primary[c] = static_cast<unsigned short>(0x300 + (letterBase - 'A'));
      letter[c] = true;
    };
    auto accented = [&](int c, char letterBase) {
      base(c, letterBase);
      // Storing the capital gives both cases one accent weight: 0xE9 and 0xC9 both get 0xC9, which
      // leaves their difference to the case level.
      accent[c] = static_cast<unsigned char>(AnsiToUpperChar(static_cast<unsigned char>(c)));
    };
    for (int c = 'A'; c <= 'Z'; ++c) {
      base(c, static_cast<char>(c));
      base(c + 32, static_cast<char>(c));
    }
    const struct {
      const char* bytes;
      char letterBase;
    } groups[] = {
        {"\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xE0\xE1\xE2\xE3\xE4\xE5\xE6", 'A'},
        {"\xC7\xE7", 'C'},
        {"\xD0\xF0", 'D'},
        {"\xC8\xC9\xCA\xCB\xE8\xE9\xEA\xEB", 'E'},
        {"\x83", 'F'},
        {"\xCC\xCD\xCE\xCF\xEC\xED\xEE\xEF", 'I'},
        {"\xD1\xF1", 'N'},
        {"\xD2\xD3\xD4\xD5\xD6\xD8\xF2\xF3\xF4\xF5\xF6\xF8\x8C\x9C", 'O'},
        {"\x8A\x9A\xDF", 'S'},
        {"\xDE\xFE", 'T'},
        {"\xD9\xDA\xDB\xDC\xF9\xFA\xFB\xFC", 'U'},
        {"\xDD\xFD\xFF\x9F", 'Y'},
        {"\x8E\x9E", 'Z'},
    };
    for (const auto& g : groups)
      for (const char* p = g.bytes; *p; ++p) accented(static_cast<unsigned char>(*p), g.letterBase);
    // The small sharp s has no capital: it is its own accent class.
    accent[0xDF] = 0xDF;
    std::array<bool, 0x400> used{};
    for (int c = 0; c < 256; ++c) used[primary[c]] = true;
    std::array<unsigned char, 0x400> rankOf{};
    int rank = 0;
    // Walking the weights upwards keeps their order and closes the gaps, so a rank fits in a byte:
    // the 134 characters that are not letters take 1 to 134, A takes 135 and Z 160.
    for (std::size_t weight = 0; weight < used.size(); ++weight)
      if (used[weight]) rankOf[weight] = static_cast<unsigned char>(++rank);
    for (int c = 0; c < 256; ++c) primaryRank[c] = rankOf[primary[c]];
  }
};

const Weights& W() {
  static const Weights weights;
  return weights;
}

// A text that is the start of the other comes first, so unequal lengths are settled at the primary
// level.
template <class Key>
int CompareBy(std::string_view a, std::string_view b, Key key) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    int ka = key(static_cast<unsigned char>(a[i]));
    int kb = key(static_cast<unsigned char>(b[i]));
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool AnsiIsLetter(unsigned char c) { return W().letter[c]; }

void AnsiPrimaryCollationKey(std::string_view text, char* out) {
  const Weights& w = W();
  // Ranks go above 127, so keys must be compared as unsigned bytes, as memcmp does.
  for (const char c : text) *out++ = static_cast<char>(w.primaryRank[static_cast<unsigned char>(c)]);
}

int AnsiCollate(std::string_view a, std::string_view b, bool ignoreCase) {
  const Weights& w = W();
  if (int r = CompareBy(a, b, [&](unsigned char c) { return w.primary[c]; })) return r;
  if (int r = CompareBy(a, b, [&](unsigned char c) { return w.accent[c]; })) return r;
  if (ignoreCase) return CompareBy(a, b, [](unsigned char c) { return AnsiToUpperChar(c); });
  // Lower case first: a lower-case letter weighs 0, an upper-case one 1.
  if (int r = CompareBy(a, b, [](unsigned char c) { return AnsiToLowerChar(c) != c ? 1 : 0; })) return r;
  return CompareBy(a, b, [](unsigned char c) { return c; });
}
