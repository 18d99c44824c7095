/*
 * Converts text between Windows-1252 and UTF-8 and tells which of the two a run of bytes is. A
 * strict decoder of single sequences underlies the validity test, the conversion from UTF-8 and
 * the search for character boundaries. Text that decodes from end to end counts as UTF-8, and
 * plain ASCII therefore does too. The functions keep no state between calls.
 */
#include "platform/win/text_codec.h"

namespace {

// Indexed by byte minus 0x80 and searched the other way by Utf8ToWindows1252. The five undefined
// bytes hold their own value, so they survive a round trip.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each continuation byte carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at i; answers its length, 0 when it is malformed.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& c) {
  auto b = static_cast<unsigned char>(s[i]);
  // The leading bits give the length; a continuation byte or one from 0xF8 up gives 0.
  std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) return 0;
  if (len == 1) {
    c = b;
    return 1;
  }
  // Strips the length marker from the first byte: for three bytes the mask is 0x7F >> 3 = 0x0F.
  c = b & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  // The smallest value each length may carry. It refuses overlong forms such as C0 80, which would
  // decode to 0; surrogates and values past U+10FFFF are refused too.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

char32_t Windows1252ToUnicode(unsigned char c) { return (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : c; }

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c;
    std::size_t len = DecodeUtf8(text, i, c);
    if (len == 0) {
      // Steps a single byte, so decoding picks up again at the next well-formed character.
      out += text[i++];
      continue;
    }
    i += len;
    if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
      out += static_cast<char>(c);
      continue;
    }
    char mapped = '?';
    // U+0081 and the other undefined four are found here as well; a code point such as U+0085 is
    // not and stays '?'.
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] == c) mapped = static_cast<char>(0x80 + k);
    out += mapped;
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t c;
    std::size_t len = DecodeUtf8(text, i, c);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

namespace {

// Valid UTF-8 but for a character left unfinished at the end: the first bytes of a UTF-8 text.
bool IsUtf8Start(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t c;
    const std::size_t len = DecodeUtf8(text, i, c);
    if (len == 0) {
      // The end holds the start of a character when some continuation completes it.
      const std::string_view rest = text.substr(i);
      // Four bytes would already hold the longest character, so the fault is not a missing end.
      if (rest.size() >= 4) return false;
      // Two fillers are needed because some first bytes limit the second: E0 accepts BF but not
      // 80, ED accepts 80 but not BF. A length beyond rest means that filler bytes completed the
      // character.
      for (const char* continuation : {"\x80\x80\x80", "\xBF\xBF\xBF"})
        if (DecodeUtf8(std::string(rest) + continuation, 0, c) > rest.size()) return true;
      return false;
    }
    i += len;
  }
  return true;
}

}  // namespace

// Steps back over continuation bytes to a first byte and decodes from there. start is left
// untouched when the answer is 0.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i, std::size_t& start) {
  if (i >= text.size() || static_cast<unsigned char>(text[i]) < 0x80) return 0;
  // A character is at most four bytes long, so its first byte is at most three back.
  for (std::size_t back = 0; back < 4 && back <= i; ++back) {
    const std::size_t at = i - back;
    const auto b = static_cast<unsigned char>(text[at]);
    if ((b & 0xC0) == 0x80) continue;
    char32_t c;
    const std::size_t len = DecodeUtf8(text, at, c);
    // The character found may end before i, as with a stray continuation byte after a complete
    // one; byte i is then in none.
    if (len < 2 || at + len <= i) return 0;
    start = at;
    return len;
  }
  return 0;
}

// For 61 C3 A9 and n = 2, the byte at the cut is a continuation, so the answer is 1. Text that is
// not UTF-8 is cut at n exactly.
std::size_t Utf8CutLength(std::string_view text, std::size_t n) {
  if (n >= text.size()) return text.size();
  if (!IsUtf8Start(text)) return n;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return n;
}

// The choice is made for the whole text: one malformed byte makes every byte count as
// Windows-1252.
std::string ProgramTextToUtf8(std::string_view text) {
  return IsValidUtf8(text) ? std::string(text) : Windows1252ToUtf8(text);
}

bool HasBytesBeyondAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

bool IsUtf8BeyondAscii(std::string_view text) { return HasBytesBeyondAscii(text) && IsValidUtf8(text); }

// Changes at most one of the two. A pair in which neither is UTF-8 beyond ASCII stays as it is.
void ToOneEncoding(std::string& first, std::string& second) {
  if (IsUtf8BeyondAscii(first) && !IsValidUtf8(second))
    second = Windows1252ToUtf8(second);
  else if (IsUtf8BeyondAscii(second) && !IsValidUtf8(first))
    first = Windows1252ToUtf8(first);
}
