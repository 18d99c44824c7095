// The program's entry: the home directory's write test and the last-chance handler.
#include <gtest/gtest.h>

#include <dirent.h>

#include <set>
#include <string>

#include "browser/newsread/home_write_test.h"
#include "browser/newsread/owl_main.h"
#include "foundation/ini_access.h"
#include "foundation/ini_paths.h"
#include "foundation/xerror.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

std::set<std::string> Names(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) names.insert(e->d_name);
    ::closedir(d);
  }
  return names;
}

// A user's own "test.tmp" is neither overwritten nor removed, and nothing is left behind.
TEST(HomeWriteTest, AWritableHomeKeepsItsFiles) {
  IniFixture ini;
  WriteWholeFile(ini.Dir().File("test.tmp"), "mine");
  const std::set<std::string> before = Names(ini.Dir().Path());
  ProveHomeWritable();
  EXPECT_EQ(Names(ini.Dir().Path()), before);
  EXPECT_EQ(ReadWholeFile(ini.Dir().File("test.tmp")), "mine");
}

// Even the superuser cannot create files among a process's own entries.
TEST(HomeWriteTest, AnUnwritableHomeEndsTheProgramWithMessage4790) {
  TempDir dir;
  WriteWholeFile(dir.File("kolvi.ini"), "[Directories]\nHome=/proc/self\n");
  QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(OwlMain(dir.Path().c_str()), 1);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  const ShownMessageBox& box = ShownMessageBoxes()[0];
  EXPECT_EQ(box.text, "Unable to access directory /proc/self/ for writing.");
  EXPECT_EQ(box.caption, "Kolvi");
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.style & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  ResetIniPaths();
  ResetIniStatics();
}

}  // namespace
