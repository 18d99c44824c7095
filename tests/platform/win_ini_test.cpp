/*
 * Reads profile settings from a win.ini whose path an environment variable gives, and from the
 * locale when that file is missing. Each test gets a fresh temporary folder without the file.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <string>

#include "platform/win/windows.h"
#include "tests/support/temp_dir.h"

namespace {

class WinIni : public testing::Test {
 protected:
  void SetUp() override { setenv("KOLVI_WIN_INI", path.c_str(), 1); }
  void TearDown() override { unsetenv("KOLVI_WIN_INI"); }
  std::string Get(const char* section, const char* key, const char* def) {
    char buffer[64];
    GetProfileString(section, key, def, buffer, sizeof buffer);
    return buffer;
  }
  // path is built from dir and dir from temp, so these three must stay in this order.
  TempDir temp;
  const std::string dir = temp.Dir();
  const std::string path = dir + "/win.ini";
};

TEST_F(WinIni, ReadsTheFileWhenItExists) {
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // first read.
  std::ofstream(path) << "[intl]\nsShortDate=dd.MM.yyyy\niTime=1\n[windows]\ndevice=Printer,driver,port\n";
  EXPECT_EQ(Get("Intl", "sShortDate", "M/d/yy"), "dd.MM.yyyy");
  EXPECT_EQ(GetProfileInt("intl", "iTime", 0), 1u);
  EXPECT_EQ(Get("intl", "sLongDate", "fallback"), "fallback") << "a present file without the key";
  EXPECT_EQ(Get("windows", "device", ""), "Printer,driver,port");
  EXPECT_FALSE(WriteProfileString("intl", "iTime", "0"));
  EXPECT_EQ(GetProfileInt("intl", "iTime", 0), 1u);
}

TEST_F(WinIni, AnswersIntlFromTheLocaleWhenTheFileIsMissing) {
  EXPECT_EQ(Get("intl", "sDecimal", "").size(), 1u);
  EXPECT_EQ(Get("intl", "sTime", "").size(), 1u);
  // The default 7 is neither valid answer, so it would show that the locale was not asked.
  std::string time = std::to_string(GetProfileInt("intl", "iTime", 7));
  EXPECT_TRUE(time == "0" || time == "1");
  EXPECT_EQ(Get("intl", "sNoSuchKey", "dflt"), "dflt");
  EXPECT_EQ(Get("windows", "device", "none"), "none");
}

TEST_F(WinIni, TheWindowsDirectoryIsTheOneOfWinIni) {
  char buffer[256];
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), dir.size());
  EXPECT_EQ(buffer, dir);
  // A buffer of dir.size() bytes has no room for the terminator, so the call answers the size
  // needed, terminator included.
  EXPECT_EQ(GetWindowsDirectory(buffer, static_cast<UINT>(dir.size())), dir.size() + 1);
}

}  // namespace
