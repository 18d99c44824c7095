// The home and shared directories that OpenIniFile fixes at start-up, and file names in them.
#pragma once

#include <string>

// Each directory text ends with a separator once set; both are empty before.
void SetIniPaths(const std::string& homeDir, const std::string& sharedDir);
void ResetIniPaths();

// The directory text followed by the name; an empty name gives the directory itself.
std::string HomePath(const char* fileName);
std::string SharedPath(const char* fileName);
