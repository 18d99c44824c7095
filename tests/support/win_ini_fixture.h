// Points WIN.INI at a file of the test's own, with the given text, for the fixture's lifetime;
// the international settings are reloaded from it, and again from the old file at the end.
#pragma once

#include <string>

#include "tests/support/temp_dir.h"

class WinIniFixture {
 public:
  // The default text has no [intl] section, so every international setting is its default.
  explicit WinIniFixture(const std::string& text = "[windows]\r\n");
  ~WinIniFixture();
  WinIniFixture(const WinIniFixture&) = delete;
  WinIniFixture& operator=(const WinIniFixture&) = delete;

  void Rewrite(const std::string& text);

 private:
  TempDir dir;
  std::string path;
  std::string saved;
  bool hadOld = false;
};
