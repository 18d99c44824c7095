// Opening documents with the programs the desktop associates with them. A file that is itself
// a program (executable, a script, a desktop entry) is never run by these functions:
// FindExecutable names the file itself as its program, and ShellExecute refuses it.
#pragma once

#include "platform/win/windows.h"

// Results of 32 or less are errors.
constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_PNF = 3;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_OOM = 8;
constexpr int SE_ERR_NOASSOC = 31;

// The longest path that FindExecutable writes, its ending zero included.
constexpr int kShellPathMax = 1024;

// The program that opens the file (a relative file is taken in the directory, when one is
// given) into result (kShellPathMax bytes); above 32 on success.
HINSTANCE FindExecutable(LPCSTR file, LPCSTR directory, LPSTR result);
// Opens the file with its program ("open" or a null verb; parameters are not passed on);
// above 32 on success.
HINSTANCE ShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int showCmd);
// A file that is itself a program: executable bit, ELF, script or Windows program magic, a
// desktop entry, a script or program name ending, or the MIME type of one.
bool IsProgramFile(LPCSTR file);
// The result of the two functions as a number.
inline int ShellResult(HINSTANCE result) { return static_cast<int>(reinterpret_cast<std::intptr_t>(result)); }
