/*
 * Checks the cached international settings and the broadcasts that refresh them. The fixture
 * points KOLVI_WIN_INI at a temporary file, a test writes that file, and LoadIntlSettings reads it
 * into the cache that the Intl getters answer from. Changing the file alone has no effect until a
 * load or a fitting broadcast.
 */
#include "foundation/intl_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/ini_access.h"
#include "foundation/win_change.h"
#include "tests/support/temp_dir.h"

namespace {

// Points WIN.INI at a file of the test's own for the length of the test.
class IntlTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("KOLVI_WIN_INI");
    saved = old ? old : "";
    // An unset variable and an empty one both leave saved empty, so this flag tells TearDown which
    // to restore.
    hadOld = old != nullptr;
    ::setenv("KOLVI_WIN_INI", winIni.c_str(), 1);
  }
  void TearDown() override {
    if (hadOld)
      ::setenv("KOLVI_WIN_INI", saved.c_str(), 1);
    else
      ::unsetenv("KOLVI_WIN_INI");
    // Must follow the restored variable, or this test's values would stay in the cache for later
    // tests.
    LoadIntlSettings();
  }
  TempDir dir;
  // Uses dir in its initializer, so dir has to be declared before it.
  std::string winIni = dir.File("win.ini");
  std::string saved;
  bool hadOld = false;
};

}  // namespace

TEST_F(IntlTest, DefaultsWhenWinIniHasNoIntlSection) {
  WriteWholeFile(winIni, "[windows]\r\ndevice=none\r\n");
  LoadIntlSettings();
  EXPECT_STREQ(IntlShortDate(), "M/d/yy");
  EXPECT_STREQ(IntlLongDate(), "dddd, MMMM dd, yyyy");
  EXPECT_EQ(IntlTime(), 0);
  EXPECT_EQ(IntlCurrDigits(), 2);
  EXPECT_EQ(IntlMeasure(), 1);
  EXPECT_STREQ(IntlAmText(), "AM");
  EXPECT_STREQ(IntlLanguage(), "enu");
  EXPECT_EQ(IntlDecimalChar(), '.');
  EXPECT_EQ(IntlThousandChar(), ',');
  EXPECT_EQ(IntlTimeChar(), ':');
  EXPECT_GE(KeyboardSpeed(), 0);
  EXPECT_LE(KeyboardSpeed(), 31);
  // Proves that the test's file was read at all; the defaults above would look the same without
  // it.
  EXPECT_EQ(ProfileGetStringValue("windows", "device", ""), "none");
}

TEST_F(IntlTest, ReloadsOnlyForIntlOrWindowsOrUnknownSections) {
  WriteWholeFile(winIni, "[intl]\r\niTime=1\r\nsShortDate=dd.MM.yyyy\r\nsDecimal=,\r\n");
  LoadIntlSettings();
  EXPECT_EQ(IntlTime(), 1);
  EXPECT_EQ(IntlDecimalChar(), ',');
  SetIntlDecimalChar('#');  // the cache only
  EXPECT_EQ(IntlDecimalChar(), '#');

  WriteWholeFile(winIni, "[intl]\r\niTime=0\r\nsShortDate=yy/MM/dd\r\n");
  struct Case {
    const char* section;
    bool reloads;
  } cases[] = {{"colors", false}, {"intl", true}, {"INTL", true}, {"Windows", true}, {nullptr, true}};
  for (const Case& c : cases) {
    LoadIntlSettings();
    // The file has no currency digits, so a reload brings back the default 2, while a surviving 7
    // shows that the broadcast was ignored.
    SetIntlCurrDigits(7);
    BroadcastWinIniChange(c.section);
    EXPECT_EQ(IntlCurrDigits(), c.reloads ? 2 : 7) << (c.section ? c.section : "null");
  }
  EXPECT_STREQ(IntlShortDate(), "yy/MM/dd");
}

TEST(WinChange, ObserversHearNewestFirstAndLeaveWhenDestroyed) {
  std::string heard;
  struct Listener : WinChange {
    Listener(std::string& log, char name) : log(log), name(name) {}
    // The std::string is built first so that the + joins text; adding a char to a plain pointer
    // would move the pointer.
    void WinIniChange(const char* section) override { log += name + std::string(section ? section : "-"); }
    void Changed() override { log += name; }
    std::string& log;
    char name;
  };
  Listener a(heard, 'a');
  {
    Listener b(heard, 'b');
    BroadcastWinIniChange("x");
    BroadcastChanged();
  }
  BroadcastWinIniChange(nullptr);
  // The first broadcast gives "bx" and "ax", the second "b" and "a", and the last, with b
  // destroyed, only "a-".
  EXPECT_EQ(heard, "bxaxbaa-");
}
