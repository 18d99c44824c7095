// The folder combo box: the folders in the cabinet's order without the newsgroups, the initial
// folder selected (else the first), and the chosen folder's record, -1 for a name that no folder
// has and for an empty list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/folder_list.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/f_dialog.h"

namespace {

constexpr int kSelectInboxTemplate = 20703;
constexpr int kCombo = 101;

class FolderListTest : public GroupDbTest {
 protected:
  FolderListTest() { SetRunDocMgr(&manager); }
  ~FolderListTest() override { SetRunDocMgr(nullptr); }

  struct Shown {
    std::vector<std::string> rows;
    std::string selected;
    LONG folder;
  };

  // The list as a dialog shows it, after the action.
  Shown Show(LONG initial, const std::function<void(FolderList&)>& action = nullptr) {
    Shown shown;
    Scripted<FDialog> dialog(nullptr, kSelectInboxTemplate);
    auto* list = new FolderList(&dialog, kCombo, initial);
    dialog.script = [&](Scripted<FDialog>& s) {
      if (action) action(*list);
      for (int i = 0; i < list->GetCount(); ++i) shown.rows.push_back(list->GetString(i));
      shown.selected = GetComboSelText(*list);
      shown.folder = list->GetSelFolder();
      s.CloseWindow(IDCANCEL);
    };
    dialog.RunModal();
    return shown;
  }
};

// Records: 0 a newsgroup, then the folders.
void WriteFolders() {
  WriteGroupFiles({{"alt.test", kGroupSubscribed, 3},
                   {"Archive", kGroupFolder, 5},
                   {"Inbox", kGroupFolder, 6},
                   {"Sent", kGroupFolder, 7}});
}

TEST_F(FolderListTest, StartsOnTheInitialFolderOrElseTheFirst) {
  WriteFolders();
  const std::vector<std::string> folders{"Archive", "Inbox", "Sent"};
  struct Case {
    LONG initial;
    const char* selected;
    LONG folder;
  };
  for (const Case& c : {Case{2, "Inbox", 2}, Case{3, "Sent", 3}, Case{-1, "Archive", 1}, Case{0, "Archive", 1}}) {
    const Shown shown = Show(c.initial);
    EXPECT_EQ(shown.rows, folders) << c.initial;
    EXPECT_EQ(shown.selected, c.selected) << c.initial;
    EXPECT_EQ(shown.folder, c.folder) << c.initial;
  }
}

TEST_F(FolderListTest, AnAddedFolderIsSelectedAndFoundByName) {
  WriteFolders();
  const Shown known = Show(-1, [](FolderList& list) { list.AddFolder("Sent"); });
  EXPECT_EQ(known.rows.back(), "Sent");
  EXPECT_EQ(known.folder, 3);
  const Shown unknown = Show(-1, [](FolderList& list) { list.AddFolder("Nowhere"); });
  EXPECT_EQ(unknown.selected, "Nowhere");
  EXPECT_EQ(unknown.folder, -1);
}

TEST_F(FolderListTest, WithoutFoldersNothingIsChosen) {
  WriteGroupFiles({{"alt.test", kGroupSubscribed, 3}});
  const Shown shown = Show(-1);
  EXPECT_TRUE(shown.rows.empty());
  EXPECT_EQ(shown.selected, "");
  EXPECT_EQ(shown.folder, -1);
  EXPECT_EQ(FindFolderByName(""), -1);
  EXPECT_EQ(FindFolderByName("alt.test"), -1);
}

}  // namespace
