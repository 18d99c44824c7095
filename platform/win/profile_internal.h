// The parts of the profile functions that WIN.INI shares with private INI files.
#pragma once

#include <string>
#include <vector>

#include "platform/win/windows.h"

class IniDocument;

// The parsed file, read again when it changed on disk; nullptr when it is missing.
const IniDocument* LoadIniFile(const std::string& path);
int ReadProfileString(const IniDocument* doc, LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                      LPSTR buffer, int size);
std::string StripProfileQuotes(std::string value);
UINT ProfileIntFromText(const std::string& text, int defaultValue);
int CopyProfileValue(const std::string& value, LPSTR buffer, int size);
int CopyProfileList(const std::vector<std::string>& names, LPSTR buffer, int size);
