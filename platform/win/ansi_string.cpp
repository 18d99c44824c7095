/*
 * Provides the Windows string calls for text of one byte per character: comparing, copying,
 * changing case, stepping and classifying. Order comes from AnsiCollate and case from the
 * text_case functions, so the C library's locale plays no part. Bytes pass through unsigned char
 * before mapping, because a plain char above 0x7F may be negative.
 */
#include <cstring>

#include "platform/win/collation.h"
#include "platform/win/text_case.h"
#include "platform/win/windows.h"

namespace {

// Follows the Windows convention that a pointer with nothing above its low 16 bits carries a
// character, not an address. Null counts as one too, so MapInPlace never dereferences it.
bool IsCharacterValue(LPCSTR s) { return (reinterpret_cast<std::uintptr_t>(s) >> 16) == 0; }

LPSTR MapInPlace(LPSTR s, unsigned char (*map)(unsigned char)) {
  if (IsCharacterValue(s)) {
    // The mapped character goes back in the pointer itself: AnsiLower given 0x41 returns 0x61.
    auto c = static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(s) & 0xFF);
    return reinterpret_cast<LPSTR>(static_cast<std::uintptr_t>(map(c)));
  }
  for (char* p = s; *p; ++p) *p = static_cast<char>(map(static_cast<unsigned char>(*p)));
  return s;
}

// The length alone ends the loop; a zero byte inside the buffer does not.
UINT MapBuffer(LPSTR s, UINT length, unsigned char (*map)(unsigned char)) {
  if (!s) return 0;
  for (UINT i = 0; i < length; ++i) s[i] = static_cast<char>(map(static_cast<unsigned char>(s[i])));
  return length;
}

}  // namespace

int lstrcmp(LPCSTR a, LPCSTR b) { return AnsiCollate(a ? a : "", b ? b : "", false); }
int lstrcmpi(LPCSTR a, LPCSTR b) { return AnsiCollate(a ? a : "", b ? b : "", true); }

int lstrlen(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

LPSTR lstrcpy(LPSTR to, LPCSTR from) {
  if (!to) return nullptr;
  std::strcpy(to, from ? from : "");
  return to;
}

LPSTR lstrcpyn(LPSTR to, LPCSTR from, int size) {
  if (!to || size <= 0) return to;
  int n = 0;
  if (from)
    while (n < size - 1 && from[n]) {
      to[n] = from[n];
      ++n;
    }
  to[n] = 0;
  return to;
}

LPSTR lstrcat(LPSTR to, LPCSTR from) {
  if (!to) return nullptr;
  std::strcat(to, from ? from : "");
  return to;
}

LPSTR AnsiLower(LPSTR s) { return MapInPlace(s, AnsiToLowerChar); }
LPSTR AnsiUpper(LPSTR s) { return MapInPlace(s, AnsiToUpperChar); }
UINT AnsiLowerBuff(LPSTR s, UINT length) { return MapBuffer(s, length, AnsiToLowerChar); }
UINT AnsiUpperBuff(LPSTR s, UINT length) { return MapBuffer(s, length, AnsiToUpperChar); }

// Stays put at the terminator, as AnsiPrev does at start.
LPSTR AnsiNext(LPCSTR s) { return const_cast<LPSTR>(s && *s ? s + 1 : s); }
LPSTR AnsiPrev(LPCSTR start, LPCSTR s) { return const_cast<LPSTR>(s > start ? s - 1 : start); }

BOOL IsCharAlpha(char c) { return AnsiIsLetter(static_cast<unsigned char>(c)); }
BOOL IsCharAlphaNumeric(char c) {
  auto u = static_cast<unsigned char>(c);
  return AnsiIsLetter(u) || (u >= '0' && u <= '9');
}
BOOL IsCharUpper(char c) {
  auto u = static_cast<unsigned char>(c);
  return AnsiIsLetter(u) && AnsiToLowerChar(u) != u;
}
BOOL IsCharLower(char c) {
  auto u = static_cast<unsigned char>(c);
  // The sharp s is lower case without a capital.
  return AnsiIsLetter(u) && (AnsiToUpperChar(u) != u || u == 0xDF);
}
