/*
 * Checks how the file dialog data is filled from a setting of the form "folder, pattern, index"
 * and written back to it. Construction reads the setting, and a default file name, when given,
 * takes precedence over it. Save builds the new setting from the current file name and filter, so
 * the tests change those fields first and then construct a second object to read the result.
 */
#include "toolkit/file_dlg_data.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/filename.h"
#include "tests/support/ini_fixture.h"

namespace {

constexpr UINT kTextFilter = 4551;

TEST(FileDlgData, StartsWhereTheSettingRemembers) {
  // An index above 0 is a filter from the list, 0 the custom pattern. "*.TXT" with 0 becomes index
  // 1 with no custom pattern, because the list already has that type, whatever the case. With
  // "/sig/MY.SIG" as default name, folder, pattern and file name all come from the name. A folder
  // may contain commas itself, so only the last two fields are split off.
  struct Case {
    const char* setting;
    const char* defaultName;
    const char* initialDir;  // nullptr: the home directory
    int filterIndex;
    const char* customDescription;
    const char* customPattern;
    const char* fileName;
  } cases[] = {
      {"/news/files, , 2", nullptr, "/news/files", 2, "", "", ""},
      {"/news, *.doc, 0", nullptr, "/news", 0, "(*.doc)", "*.doc", ""},
      {"/news, *.TXT, 0", nullptr, "/news", 1, "", "", ""},
      {"/news, *.txt, 0", "/sig/MY.SIG", "/sig", 0, "(*.sig)", "*.SIG", "MY.SIG"},
      {"/tmp/, , 1", nullptr, "/tmp", 1, "", "", ""},
      {"/", nullptr, "/", 1, "", "", ""},
      {"", nullptr, nullptr, 1, "", "", ""},
      {"/my files, with commas, , 2", nullptr, "/my files, with commas", 2, "", "", ""},
      // Malformed: an index that is no number, a pattern without a dot.
      {"/news, junk, x7", nullptr, "/news", 1, "", "", ""},
      {"/news, *, -3", nullptr, "/news", 1, "", "", ""},
  };
  for (const Case& c : cases) {
    // A new fixture for each case, so no setting is left over from the one before.
    IniFixture ini;
    SetStringParam(Setting::DirectoriesFiles, c.setting);
    FileDlgData data(kOpenDialogFlags, kTextFilter, Setting::DirectoriesFiles, c.defaultName);
    const std::string home = WithoutTrailingSlash(HomePath("").c_str());
    // The folder has no slash at its end, so the home directory is compared without one too.
    EXPECT_EQ(std::string(data.InitialDir), c.initialDir ? c.initialDir : home) << c.setting;
    EXPECT_EQ(data.FilterIndex, c.filterIndex) << c.setting;
    EXPECT_EQ(data.CustomDescription(), c.customDescription) << c.setting;
    EXPECT_EQ(data.CustomPattern(), c.customPattern) << c.setting;
    EXPECT_EQ(data.GetFileName(), c.fileName) << c.setting;
    EXPECT_EQ(data.Flags, 0x101Cu);
    EXPECT_GE(data.MaxPath, 4096) << "a chosen path is never cut";
  }
}

TEST(FileDlgData, SaveRoundTripsThroughTheSetting) {
  IniFixture ini;
  {
    FileDlgData data(kOpenDialogFlags, kTextFilter, Setting::DirectoriesFiles, nullptr);
    std::strcpy(data.FileName, "/tmp/a dir/A.TXT");
    data.FilterIndex = 1;
    data.Save();
  }
  // The folder is stored with its closing slash and read back without it; the file name itself is
  // not remembered.
  EXPECT_STREQ(GetStringParam(Setting::DirectoriesFiles), "/tmp/a dir/, , 1");
  FileDlgData again(kOpenDialogFlags, kTextFilter, Setting::DirectoriesFiles, nullptr);
  EXPECT_STREQ(again.InitialDir, "/tmp/a dir");
  EXPECT_EQ(again.FilterIndex, 1);

  // The default name's extension gives the custom pattern "*.sig" and index 0, and Save then takes
  // the folder from the changed FileName.
  FileDlgData custom(kSaveDialogFlags, kTextFilter, Setting::DirectoriesSignatures, "/sig/x.sig");
  std::strcpy(custom.FileName, "/home/sigs/x.sig");
  custom.Save();
  EXPECT_STREQ(GetStringParam(Setting::DirectoriesSignatures), "/home/sigs/, *.sig, 0");
  // No default name this time, so folder, index and pattern can come only from the setting.
  FileDlgData reopened(kSaveDialogFlags, kTextFilter, Setting::DirectoriesSignatures, nullptr);
  EXPECT_STREQ(reopened.InitialDir, "/home/sigs");
  EXPECT_EQ(reopened.FilterIndex, 0);
  EXPECT_EQ(reopened.CustomPattern(), "*.sig");
}

TEST(FileDlgData, ALongFolderIsKeptWhole) {
  IniFixture ini;
  // 601 characters, well beyond the 260 of the usual Windows path limit.
  const std::string folder = "/" + std::string(600, 'd');
  FileDlgData data(kOpenDialogFlags, kTextFilter, Setting::DirectoriesFiles, nullptr);
  std::strcpy(data.FileName, (folder + "/f.txt").c_str());
  data.Save();
  FileDlgData again(kOpenDialogFlags, kTextFilter, Setting::DirectoriesFiles, nullptr);
  EXPECT_EQ(std::string(again.InitialDir), folder);
}

}  // namespace
