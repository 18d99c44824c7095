// The process's current working directory.
#pragma once

#include <string>

// The working directory, of any length; false when it cannot be read.
bool ReadWorkingDirectory(std::string& directory);

// The working directory with a trailing separator, or "./" when it cannot be read.
std::string GetCurrentDir();
