/*
 * Opens an INI file in a new temporary directory for each fixture and resets the global INI state
 * at its end, so that one test's settings do not reach the next.
 */
#include "tests/support/ini_fixture.h"

#include <cstdlib>

#include "foundation/ini_access.h"
#include "foundation/ini_file.h"
#include "platform/win/win_profile.h"

IniFixture::IniFixture() { OpenIniFile(dir.Path().c_str()); }

IniFixture::~IniFixture() {
  ResetIniPaths();
  ResetIniStatics();
}

std::string IniValue(const char* section, const char* key) {
  char buffer[600];
  // The value is read by path through the profile call; one longer than 599 characters comes back
  // cut.
  GetPrivateProfileString(section, key, "<missing>", buffer, sizeof buffer, IniFilePath().c_str());
  return buffer;
}

std::string FixturePath(const char* name) {
  const char* source = std::getenv("KOLVI_SOURCE_DIR");
  // The environment variable wins if it is set and not empty; it names the source root, hence the
  // added "/tests".
  const std::string root = source && *source ? std::string(source) + "/tests" : std::string(KOLVI_TESTS_DIR);
  return root + "/fixtures/" + name;
}
