// Profile strings: private INI files with Windows semantics, and the read-only WIN.INI.
#pragma once

#include "platform/win/windows.h"

// A null key copies the section's keys, each ended by a zero byte in file order, with one more
// zero at the end; a null section lists the sections the same way. Sections and keys compare
// without case; one pair of surrounding quotes is taken off a value. Answers the number of bytes
// copied, without the final zero; a value that does not fit is cut to size - 1 bytes
// (size - 2 for a list).
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int size, LPCSTR fileName);
// The leading decimal digits of the value (a '-' sign allowed); the default when there is no key
// or no digit.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName);
// A null key deletes the whole section; a null value deletes the key. Every other line, comments
// included, keeps its place; lines end in CR LF; the file keeps its permissions.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// WIN.INI: read only. Its path comes from KOLVI_WIN_INI, else $XDG_CONFIG_HOME/kolvi/win.ini
// (~/.config/kolvi/win.ini); while that file does not exist, [intl] answers from the locale.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
// WIN.INI belongs to the desktop, not to the program: writes change nothing and answer FALSE.
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
// The directory that holds WIN.INI, where programs of the desktop keep their INI files. Answers
// the length copied, or the size needed with its zero when the buffer is too small.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
