/*
 * Runs the save dialog twice against one remembered setting, with the user's actions queued
 * beforehand. The setting supplies the start folder and filter, the dialog writes the choice into
 * its data object, and Save stores it. The second run reads the setting afresh and is cancelled.
 */
#include "toolkit/file_dialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "foundation/filename.h"

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/common_dialog_test_hook.h"
#include "tests/support/ini_fixture.h"

namespace {

constexpr UINT kTextFilter = 4551;
constexpr UINT kSaveMessagesAs = 30441;

TEST(FFileSaveDialog, StartsWhereTheUserLastWasAndRemembersTheChoice) {
  IniFixture ini;
  const std::string home = WithoutTrailingSlash(ini.Dir().Path().c_str());
  const std::string folder = home + "/saved";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  // The setting holds folder, custom pattern and filter index; index 0 selects the custom pattern.
  SetStringParam(Setting::DirectoriesFiles, (folder + ", *.doc, 0").c_str());
  {
    ResetCommonDialogs();
    FileDlgData data(kSaveDialogFlags, kTextFilter, Setting::DirectoriesFiles, nullptr);
    FFileSaveDialog dialog(nullptr, data, kSaveMessagesAs);
    QueueCommonDialogAction(ChooseFileAction(folder + "/out.txt", 1));
    ASSERT_EQ(dialog.Execute(), IDOK);
    ASSERT_EQ(ShownCommonDialogs().size(), 1u);
    EXPECT_EQ(ShownCommonDialogs()[0].folder, folder);
    EXPECT_EQ(ShownCommonDialogs()[0].filterIndex, 0u) << "the custom type (*.doc) was shown";
    EXPECT_EQ(data.FilterIndex, 1);
    EXPECT_EQ(data.GetFileName(), folder + "/out.txt");
    data.Save();
  }
  // The folder comes from the chosen file and the index from the chosen filter, while the custom
  // "*.doc" is kept though no longer selected.
  EXPECT_EQ(std::string(GetStringParam(Setting::DirectoriesFiles)), folder + "/, *.doc, 1");

  // Clears the first dialog from the record, so that entry 0 below is the second one.
  ResetCommonDialogs();
  FileDlgData again(kSaveDialogFlags, kTextFilter, Setting::DirectoriesFiles, nullptr);
  FFileSaveDialog cancelled(nullptr, again, kSaveMessagesAs);
  QueueCommonDialogAction(CancelDialogAction());
  EXPECT_EQ(cancelled.Execute(), IDCANCEL);
  EXPECT_EQ(ShownCommonDialogs()[0].folder, folder);
}

}  // namespace
