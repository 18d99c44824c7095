// The manual-order dialog: its rows, Up and Down with their greying, the order the file task
// gets, and rows that follow a renumbering of the list.
#include "compose/save_attachment_dlg.h"

#include <gtest/gtest.h>

#include <optional>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_window.h"
#include "store/group_file_view.h"
#include "tests/compose/attachment_fakes.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/scripted_dialog.h"

namespace {

using Info = RetrieveFilesInfo;

// The sections of "pic" are stored out of order with an unrelated article at position 2, so a row
// number in the dialog and an article position can't be mistaken for each other. The views are
// optional because the files must be on disk before they open, and the article view needs the
// document id that the group view supplies.
class SaveAttachmentDlgTest : public GroupDbTest {
 protected:
  SaveAttachmentDlgTest() {
    std::vector<TestArticle> articles(4);
    const char* subjects[] = {"pic (3/3)", "pic (1/3)", "unrelated", "pic (2/3)"};
    for (int i = 0; i < 4; ++i) articles[static_cast<std::size_t>(i)].subject = subjects[i];
    WriteGroupFiles({{"alt.binaries", kGroupSubscribed, 7}});
    WriteArticleDatabase(7, articles);
    groups.emplace(manager);
    view.emplace(manager, groups->GetArticleListDocId(0), true);
  }
  static std::vector<std::string> Rows(HWND dialog) {
    std::vector<std::string> rows;
    const HWND list = ::GetDlgItem(dialog, 101);
    const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      // LB_GETTEXT is given no buffer size, so the subjects used here must stay below 256
      // characters.
      char text[256] = "";
      ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      rows.push_back(text);
    }
    return rows;
  }
  // Gives -1 (LB_ERR) when no row is selected.
  static int Selected(HWND dialog) {
    return static_cast<int>(::SendMessage(::GetDlgItem(dialog, 101), LB_GETCURSEL, 0, 0));
  }
  static bool Enabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)); }

  FakeAttachmentTasks tasks;
  std::optional<GroupFileView> groups;
  std::optional<ArticleListView> view;
};

TEST_F(SaveAttachmentDlgTest, UpAndDownPutTheSectionsInOrderAndSaveDecodesThemInThatOrder) {
  SetN selection;
  for (std::uint32_t p : {0, 1, 3}) selection.Set(p);
  Scripted<SaveAttachmentDlg> dialog(nullptr, *view->GetList(), selection);
  // The script runs while RunModal shows the dialog. Whatever is checked afterwards has to be
  // copied out here, because the controls can't be asked once the dialog has closed.
  std::vector<std::string> before, after;
  bool upAtTop = true, downAtBottom = true;
  dialog.script = [&](Scripted<SaveAttachmentDlg>& d) {
    const HWND h = d.GetHandle();
    before = Rows(h);
    upAtTop = Enabled(h, 102);
    // The rows go from 3/3, 1/3, 2/3 to 1/3, 3/3, 2/3 and then to 1/3, 2/3, 3/3. The selection
    // moves along with the row and ends at index 2, where Down is greyed.
    PressButton(h, 103);  // "pic (3/3)" one down
    PressButton(h, 103);  // and to the end
    downAtBottom = Enabled(h, 103);
    after = Rows(h);
    EXPECT_EQ(Selected(h), 2);
    PressButton(h, 106);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  EXPECT_EQ(before, (std::vector<std::string>{"pic (3/3)", "pic (1/3)", "pic (2/3)"}));
  EXPECT_FALSE(upAtTop);
  EXPECT_FALSE(downAtBottom);
  EXPECT_EQ(after, (std::vector<std::string>{"pic (1/3)", "pic (2/3)", "pic (3/3)"}));
  ASSERT_EQ(tasks.queued.size(), 1u);
  EXPECT_FALSE(tasks.queued[0].launch);
  EXPECT_TRUE(tasks.queued[0].needsServer);
  // Entries are article positions in row order: 1/3 is at position 1, 2/3 at 3 and 3/3 at 0. The
  // flag on the last entry closes the file.
  EXPECT_EQ(tasks.queued[0].info.entries, (std::vector<std::uint32_t>{1, 3, 0 | Info::kLastPart}));
  EXPECT_EQ(view->GetList()->GetWaiting(), selection);
}

TEST_F(SaveAttachmentDlgTest, RowsFollowTheirArticlesAndARemovedOneGoes) {
  // Lets the deletion inside the script go ahead without a queued answer.
  SetIntParam(Setting::ConfirmDeleteArticle, 0);
  SetN selection;
  for (std::uint32_t p : {0, 1, 3}) selection.Set(p);
  Scripted<SaveAttachmentDlg> dialog(nullptr, *view->GetList(), selection);
  std::vector<std::string> rows;
  dialog.script = [&](Scripted<SaveAttachmentDlg>& d) {
    // Removing position 0 renumbers the other sections from 1 and 3 to 0 and 2. The dialog is open
    // at that moment, so its rows must take over the new positions, which the queued entries show
    // at the end.
    view->GetList()->DeleteArticles(SetN(0, 1));  // "pic (3/3)", the selected first row
    rows = Rows(d.GetHandle());
    EXPECT_EQ(Selected(d.GetHandle()), 0);
    // This button asks for a launch as well, where 106 in the test above only saves.
    PressButton(d.GetHandle(), 105);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  EXPECT_EQ(rows, (std::vector<std::string>{"pic (1/3)", "pic (2/3)"}));
  ASSERT_EQ(tasks.queued.size(), 1u);
  EXPECT_TRUE(tasks.queued[0].launch);
  EXPECT_EQ(tasks.queued[0].info.entries, (std::vector<std::uint32_t>{0, 2 | Info::kLastPart}));
}

}  // namespace
