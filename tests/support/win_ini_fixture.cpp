/*
 * Redirects an environment variable to a temporary file and reloads the settings after each
 * change, restoring the earlier value at the end.
 */
#include "tests/support/win_ini_fixture.h"

#include <cstdlib>

#include "foundation/intl_settings.h"

WinIniFixture::WinIniFixture(const std::string& text) : path(dir.File("win.ini")) {
  const char* old = std::getenv("KOLVI_WIN_INI");
  // Keeps an unset variable apart from one set to an empty value.
  hadOld = old != nullptr;
  saved = old ? old : "";
  ::setenv("KOLVI_WIN_INI", path.c_str(), 1);
  Rewrite(text);
}

WinIniFixture::~WinIniFixture() {
  if (hadOld) {
    ::setenv("KOLVI_WIN_INI", saved.c_str(), 1);
  } else {
    ::unsetenv("KOLVI_WIN_INI");
  }
  LoadIntlSettings();
}

void WinIniFixture::Rewrite(const std::string& text) {
  WriteWholeFile(path, text);
  LoadIntlSettings();
}
