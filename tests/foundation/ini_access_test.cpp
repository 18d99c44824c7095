/*
 * Exercises the settings functions on a file in a temporary directory. Each test calls InitIniFile
 * first, because it sets the path and default section that the later reads and writes rely on.
 * That state is shared by the process, so the fixture resets it after each test.
 */
#include "foundation/ini_access.h"

#include <gtest/gtest.h>

#include "foundation/xerror.h"
#include "tests/support/temp_dir.h"

namespace {

class IniAccessTest : public testing::Test {
 protected:
  void TearDown() override { ResetIniStatics(); }
  TempDir dir;
};

}  // namespace

TEST_F(IniAccessTest, InitCreatesTheFileOnce) {
  std::string path = dir.File("a.ini");
  EXPECT_FALSE(InitIniFile(path.c_str(), "Kolvi"));
  EXPECT_TRUE(PathExists(path));
  EXPECT_EQ(ReadWholeFile(path), "");
  EXPECT_TRUE(InitIniFile(path.c_str(), "Kolvi"));
  EXPECT_EQ(IniFilePath(), path);
  EXPECT_STREQ(IniSectionOrDefault(nullptr), "Kolvi");
  EXPECT_STREQ(IniSectionOrDefault("Other"), "Other");
}

TEST_F(IniAccessTest, NumbersTextsAndLists) {
  InitIniFile(dir.File("a.ini").c_str(), "Kolvi");
  IniWriteInt("Columns", "Width", -12);
  EXPECT_EQ(IniGetInt("Columns", "Width", 0), -12);
  IniWriteString(nullptr, "Key", "in the default section");
  EXPECT_EQ(IniGetStringValue("Kolvi", "Key", ""), "in the default section");

  IniWriteString("Columns", "List", "3, 4 ,5");
  // The 99 is a sentinel: with a count of 2 the third number in the text must not be stored.
  std::int16_t values[3] = {0, 0, 99};
  IniGetIntList("Columns", "List", values, 2);
  EXPECT_EQ(values[0], 3);
  EXPECT_EQ(values[1], 4);
  EXPECT_EQ(values[2], 99);

  const std::int16_t out[] = {10, 20, 30};
  IniWriteIntList("Columns", "List", out, 3);
  EXPECT_EQ(IniGetStringValue("Columns", "List", ""), "10,20,30");
  IniWriteIntList("Columns", "List", out, 0);
  // A count of 0 leaves the key with an empty value; a removed key would give "missing".
  EXPECT_EQ(IniGetStringValue("Columns", "List", "missing"), "");

  IniIntCache cache("Columns", "Width", 7);
  EXPECT_EQ(cache.Value(), -12);
  IniWriteInt("Columns", "Width", 5);
  EXPECT_EQ(cache.Value(), -12);
  EXPECT_EQ(cache.Reload(), 5);
}

TEST_F(IniAccessTest, LineBreaksInNamesAreRefused) {
  InitIniFile(dir.File("a.ini").c_str(), "Kolvi");
  EXPECT_THROW(IniWriteString("Sec\nX", "Key", "v"), XError);
  EXPECT_THROW(IniWriteString("Sec", "Key\r", "v"), XError);
  IniWriteString("Sec", "Key", "one\r\ntwo\rthree\nfour");
  // A CR LF pair becomes one backslash-n, not two, and so does a lone CR or LF.
  EXPECT_EQ(IniGetStringValue("Sec", "Key", ""), "one\\ntwo\\nthree\\nfour");
}
