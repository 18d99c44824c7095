// Strings: the STRING resources of the program, and ANSI (Windows-1252) text functions.
#pragma once

#include "platform/win/windows.h"

// Copies STRING resource id into the buffer, cut to size - 1 bytes and ended by a zero; answers
// the number of bytes copied, 0 when there is no such string.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);

// The collation of lstrcmp and lstrcmpi, the same for sorting and for searching:
//  1. letters compare by their base letter without regard to case or accent ("e", "E", "é"
//     are one letter), digits come before letters, every other byte before digits in byte order;
//     a string that is the start of another comes first;
//  2. on a tie, unaccented letters before accented ones, accents in byte order;
//  3. lstrcmp then puts lower case before upper case and last compares the bytes, so it answers 0
//     only for identical strings; lstrcmpi compares the upper-case forms' bytes, so it answers 0
//     exactly for strings that are equal without regard to case.
// Answers <0, 0 or >0.
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
int lstrlen(LPCSTR s);
LPSTR lstrcpy(LPSTR to, LPCSTR from);
// Copies at most size - 1 bytes and always ends with a zero.
LPSTR lstrcpyn(LPSTR to, LPCSTR from, int size);
LPSTR lstrcat(LPSTR to, LPCSTR from);

// ANSI case mapping. As on Windows, a "string" whose address is below 0x10000 is a single
// character in the low byte, and the mapped character comes back the same way.
LPSTR AnsiLower(LPSTR s);
LPSTR AnsiUpper(LPSTR s);
UINT AnsiLowerBuff(LPSTR s, UINT length);
UINT AnsiUpperBuff(LPSTR s, UINT length);
LPSTR AnsiNext(LPCSTR s);
LPSTR AnsiPrev(LPCSTR start, LPCSTR s);
BOOL IsCharAlpha(char c);
BOOL IsCharAlphaNumeric(char c);
BOOL IsCharUpper(char c);
BOOL IsCharLower(char c);
