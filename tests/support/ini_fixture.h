// A fresh INI file for a test: OpenIniFile on a new temporary directory, which is then the
// home directory too.
#pragma once

#include <string>

#include "tests/support/temp_dir.h"

class IniFixture {
 public:
  IniFixture();
  ~IniFixture();
  const TempDir& Dir() const { return dir; }
  std::string IniPath() const { return dir.File("kolvi.ini"); }

 private:
  TempDir dir;
};

// A value as the open INI file holds it now; "<missing>" when it has none.
std::string IniValue(const char* section, const char* key);

// The path of a file under tests/fixtures/.
std::string FixturePath(const char* name);
