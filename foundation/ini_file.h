// Finding or creating the INI file at start-up and fixing the home and shared directories.
#pragma once

#include <string>

#include "foundation/ini_paths.h"

// The argument is the first command-line token (a path or directory), or null for the current
// directory (or its "DATA" subdirectory). A new file receives every setting's default.
void OpenIniFile(const char* argument);

// The directory of a directory setting, ending with a separator, or the fallback when the
// setting is empty; throws the message when it is not an existing directory.
std::string GetDirParam(int id, const std::string& fallback, int messageId);
