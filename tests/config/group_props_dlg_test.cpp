// The group properties dialog on the default properties and on the groups of a hand-written
// group database: the override boxes, what reaches one group or several, the purge presets,
// the header rows, the attachment folder check and the profile behind the From default.
#include "config/group_props_dlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "config/attach_page.h"
#include "config/posting_page.h"
#include "config/purge_control.h"
#include "config/purge_page.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_window.h"
#include "store/article_list.h"
#include "store/def_group_props.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/store_neighbours.h"
#include "tests/support/dialog_run.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/property_page.h"

namespace {

// Runs the real dialog against a record in memory, a group database or the saved defaults and
// checks what comes back. A script is registered first; the call that opens the dialog then blocks
// while the script turns pages, clicks and ends it, and the checks on records and settings follow.
// The fixture supplies the application, its main window and the hook through which the group file
// opens the dialog. The tab values go to SelectPage as page indexes, so their order has to match
// the dialog's pages.
enum Tab { kMarkRead, kPurge, kPurgeWhen, kRetrieve, kPosting, kAttach };
// The pages reuse this control id, so it means something only together with a page handle.
constexpr int kOverride = 101;

// The handle is taken after the switch, because a page can refuse to be left: the result then
// belongs to the page that stayed, not to the one asked for.
HWND Show(GroupPropsDlg& dialog, Tab tab) {
  dialog.SelectPage(tab);
  Settle();
  return dialog.GetPage()->GetHandle();
}

// Returns the raw state, since a bool would lose the difference between a grey box and a checked
// one.
LRESULT CheckState(HWND page, int id) { return SendDlgItemMessage(page, id, BM_GETCHECK, 0, 0); }
// BM_CLICK makes the button change its state and notify the page, so the enabling of the other
// controls follows as with a real click.
void Click(HWND page, int id) { SendDlgItemMessage(page, id, BM_CLICK, 0, 0); }
bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)); }

// Runs the script on the next group properties dialog, which it must end.
void OnDialog(const std::function<void(GroupPropsDlg&)>& script) {
  // The script is captured by value: it runs after this function has returned, when a reference to
  // the caller's temporary would dangle.
  OnNextDialog([script](HWND window) {
    auto* dialog = dynamic_cast<GroupPropsDlg*>(TWindow::GetWindowPtr(window));
    ASSERT_NE(dialog, nullptr);
    script(*dialog);
  });
}

// The posting page's value edit loses the focus, as when the user goes on to another control.
void LeaveValue(HWND page) { SendMessage(page, WM_COMMAND, MAKEWPARAM(140, EN_KILLFOCUS), 0); }

// Supplies the surroundings of the dialog. The view is built on the base class's manager and is
// destroyed before it.
class GroupPropsDlgTest : public GroupDbTest {
 protected:
  TApplication app{"kolvi"};
  TWindow* main = new TWindow(nullptr);
  GroupPropsDlgTest() {
    app.SetMainWindow(main);
    main->Create();
    ResetMessageBoxes();
    // Puts the real dialog behind the store's hook, so that EditGroupProps can open it in these
    // tests; the destructor takes it out again.
    GetStoreNeighbours().runGroupPropsDlg = RunSelectedGroupsPropsDlg;
  }
  ~GroupPropsDlgTest() override { ResetStoreNeighbours(); }

  // Three groups and one folder; the first two groups have a database with a retrieval state.
  void WriteGroups() {
    // The order gives the record numbers used in the tests: 0 and 1 are the groups with a
    // retrieval state, 3 is the folder. The third value is the database number, 5 for Inbox, and
    // the last one the highest retrieved article, 40 for comp.lang.c.
    WriteGroupFiles({
        {"comp.lang.c", kGroupSubscribed, 3, 1, 40},
        {"misc.test", kGroupSubscribed, 4, 0, 7},
        {"rec.music", kGroupSubscribed, 6},
        {"Inbox", kGroupFolder, 5},
    });
    // Made only once the files are written; until then the pointer is null and Props cannot be
    // called.
    view = std::make_unique<GroupFileView>(manager);
  }
  // Returns a copy, so a record read before an edit still holds the old values for comparison.
  DefGroupProps Props(const char* name) { return view->GetGroupPropsByName(name, false); }
  std::unique_ptr<GroupFileView> view;
};

// The stored word runs opposite to the box: 0 means own values and shows checked, 1 means the
// defaults and shows unchecked, 2 is undecided and shows grey. With 1, for example, control 103
// starts disabled; one click checks the box, enables 104, and OK saves 0.
TEST_F(GroupPropsDlgTest, TheOverrideBoxShowsTheWordAndEnablesThePage) {
  struct Case {
    std::uint16_t word;
    LRESULT shown;
    bool enabled;
    LRESULT afterClick;
    std::uint16_t saved;
  } cases[] = {{0, BST_CHECKED, true, BST_UNCHECKED, 1},
               {1, BST_UNCHECKED, false, BST_CHECKED, 0},
               {2, BST_INDETERMINATE, false, BST_UNCHECKED, 1}};
  for (const Case& c : cases) {
    DefGroupProps record;
    record.UseDefaultMarkRead = c.word;
    OnDialog([&](GroupPropsDlg& d) {
      HWND page = Show(d, kMarkRead);
      EXPECT_EQ(CheckState(page, kOverride), c.shown) << c.word;
      EXPECT_EQ(Enabled(page, 103), c.enabled) << c.word;
      Click(page, kOverride);
      EXPECT_EQ(CheckState(page, kOverride), c.afterClick) << c.word;
      EXPECT_EQ(Enabled(page, 104), c.afterClick == BST_CHECKED) << c.word;
      PressButton(d, IDOK);
    });
    ASSERT_TRUE(RunSelectedGroupsPropsDlg(record));
    EXPECT_EQ(record.UseDefaultMarkRead, c.saved) << c.word;
  }
  // A grey box goes round all three states; Cancel keeps the record.
  DefGroupProps record;
  record.UseDefaultMarkRead = 2;
  OnDialog([](GroupPropsDlg& d) {
    HWND page = Show(d, kMarkRead);
    for (LRESULT next : {BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE}) {
      Click(page, kOverride);
      EXPECT_EQ(CheckState(page, kOverride), next);
    }
    // The fourth click leaves the box unchecked, which OK would save as 1, so finding 2 afterwards
    // shows that Cancel wrote nothing.
    Click(page, kOverride);
    PressButton(d, IDCANCEL);
  });
  EXPECT_FALSE(RunSelectedGroupsPropsDlg(record));
  EXPECT_EQ(record.UseDefaultMarkRead, 2);
}

// The dialog runs twice on two groups and the folder, first without a change, then with changes to
// the mark-read words and one header field. The other words must equal the copies taken before.
TEST_F(GroupPropsDlgTest, SeveralGroupsGetOnlyWhatWasChangedAndFoldersNothing) {
  WriteGroups();
  DefGroupProps before[2] = {Props("comp.lang.c"), Props("misc.test")};
  // OK without changes keeps every group as it was.
  OnDialog([](GroupPropsDlg& d) {
    // Pages that were shown take part in the save, so visiting them tests that OK writes back
    // nothing the user left alone. The purge times are skipped because they are global settings,
    // not part of a group.
    for (Tab tab : {kMarkRead, kPurge, kRetrieve, kPosting, kAttach}) Show(d, tab);
    PressButton(d, IDOK);
  });
  view->GetGroupFile()->EditGroupProps(SetOf({0, 1, 3}));
  EXPECT_EQ(Props("comp.lang.c").UseDefaultMarkRead, before[0].UseDefaultMarkRead);

  OnDialog([](GroupPropsDlg& d) {
    HWND mark = Show(d, kMarkRead);
    // With several groups the box starts grey, which keeps the page's controls disabled until it
    // is checked.
    EXPECT_FALSE(Enabled(mark, 103));
    Click(mark, kOverride);
    Click(mark, kOverride);  // grey, unchecked, checked
    CheckDlgItem(mark, 103, false);
    CheckDlgItem(mark, 104, true);
    HWND retrieve = Show(d, kRetrieve);
    // The highest retrieved number belongs to one group, so it is hidden for several.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(retrieve, 125)));
    HWND posting = Show(d, kPosting);
    EXPECT_NE(SendDlgItemMessage(posting, 137, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(CheckState(posting, 138), BST_INDETERMINATE);
    EXPECT_FALSE(Enabled(posting, 140));
    // Organization is row 8 of the twelve listed fields (Control and Approved are not listed).
    SendDlgItemMessage(posting, 137, LB_SETCURSEL, 8, 0);
    // LB_SETCURSEL sends no notification; without this message the page would not learn of the new
    // row.
    SendMessage(posting, WM_COMMAND, MAKEWPARAM(137, LBN_SELCHANGE), 0);
    Click(posting, 138);
    Click(posting, 138);
    EXPECT_TRUE(Enabled(posting, 140));
    // The blanks around the value must be gone from both the row and the saved string.
    SetDlgItemText(posting, 140, "  Widgets Ltd  ");
    LeaveValue(posting);
    char row[200];
    SendDlgItemMessage(posting, 137, LB_GETTEXT, 8, reinterpret_cast<LPARAM>(row));
    // The blank between the tabs is the state column of a field with its own value.
    EXPECT_STREQ(row, "Organization\t \tWidgets Ltd");
    PressButton(d, IDOK);
  });
  view->GetGroupFile()->EditGroupProps(SetOf({0, 1, 3}));
  for (int i = 0; i < 2; ++i) {
    const DefGroupProps after = Props(i == 0 ? "comp.lang.c" : "misc.test");
    EXPECT_EQ(after.UseDefaultMarkRead, 0);
    EXPECT_EQ(after.MarkReadOnHeaders, 0);
    EXPECT_EQ(after.MarkReadOnBodies, 1);
    EXPECT_EQ(after.UseDefaultField[DefGroupProps::kOrganization], 0);
    EXPECT_EQ(after.GetString(DefGroupProps::kOrganization), "Widgets Ltd");
    // From was never selected in the list, so each group keeps its own earlier word.
    EXPECT_EQ(after.UseDefaultField[DefGroupProps::kFrom], before[i].UseDefaultField[DefGroupProps::kFrom]);
    EXPECT_EQ(after.UseDefaultPurge, before[i].UseDefaultPurge);
    EXPECT_EQ(after.UseDefaultRetrieve, before[i].UseDefaultRetrieve);
  }
  EXPECT_FALSE(ArticleList::Exists(5));  // the folder was not touched
}

// The first run finds the 40 written by WriteGroups and replaces it with 25; the second opens the
// same record again to see that 25 was stored.
TEST_F(GroupPropsDlgTest, OneGroupShowsAndTakesItsHighestRetrievedNumber) {
  WriteGroups();
  OnDialog([](GroupPropsDlg& d) {
    HWND retrieve = Show(d, kRetrieve);
    EXPECT_EQ(CheckState(retrieve, kOverride), BST_UNCHECKED);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(retrieve, 125)));
    // The number is not subject to the override: it can be edited although the unchecked box keeps
    // 119 disabled.
    EXPECT_TRUE(Enabled(retrieve, 125));
    EXPECT_FALSE(Enabled(retrieve, 119));
    EXPECT_EQ(GetDlgItemString(retrieve, 125), "40");
    SetDlgItemText(retrieve, 125, "25");
    PressButton(d, IDOK);
  });
  view->GetGroupFile()->EditGroupProps(SetOf({0}));
  OnDialog([](GroupPropsDlg& d) {
    EXPECT_EQ(GetDlgItemString(Show(d, kRetrieve), 125), "25");
    PressButton(d, IDCANCEL);
  });
  view->GetGroupFile()->EditGroupProps(SetOf({0}));
}

TEST_F(GroupPropsDlgTest, HardDiskUsagePresetsSetTheFourRules) {
  // Per level: the selected position and days of each rule (read without, read with, unread
  // without, unread with bodies); days 5 is what the record held.
  struct Case {
    // The levels are pressed one after the other in the same dialog, so a days field that no level
    // sets keeps its 5 to the end. The last rule goes from 5 to 15 with button 213 and to 30 with
    // 214.
    int button;
    int positions[4];
    int days[4];
  } cases[] = {{211, {0, 0, 0, 0}, {5, 5, 5, 5}},
               {212, {0, 0, 2, 1}, {5, 5, 5, 5}},
               {213, {2, 1, 2, 2}, {5, 5, 5, 15}},
               {214, {2, 2, 2, 2}, {5, 30, 5, 30}}};
  // Index r means the same rule in both arrays and in the positions and days of a case.
  const int combos[] = {217, 221, 226, 230};
  const int daysFields[] = {218, 222, 227, 231};
  DefGroupProps record = DefGroupProps::GetDefaults();
  record.ReadNoBodyDays = record.ReadBodyDays = record.UnreadNoBodyDays = record.UnreadBodyDays = 5;
  record.MaxHeaders = 32767;
  // The defaults dialog is given no record, so its starting values have to be saved first.
  DefGroupProps::SaveDefaults(record);
  OnDialog([&](GroupPropsDlg& d) {
    // The header limit is shown as what a database can hold.
    EXPECT_EQ(GetDlgItemString(Show(d, kRetrieve), 124), "31999");
    HWND page = Show(d, kPurge);
    for (const Case& c : cases) {
      // The command carries the button's id with notification code 0, which is BN_CLICKED.
      SendMessage(page, WM_COMMAND, c.button, 0);
      for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(SendDlgItemMessage(page, combos[r], CB_GETCURSEL, 0, 0), c.positions[r]) << c.button << " " << r;
        EXPECT_EQ(GetDlgItemString(page, daysFields[r]), std::to_string(c.days[r])) << c.button << " " << r;
      }
    }
    // High: only the with-bodies rules count days.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Enabled(page, daysFields[r]), r % 2 == 1) << r;
    PressButton(d, IDOK);
  });
  RunDefaultPropsDlg(main);
  const DefGroupProps saved = DefGroupProps::GetDefaults();
  // A combo position is not the stored action: the last level selects position 2 for both read
  // rules, and the record holds 0.
  EXPECT_EQ(saved.ReadNoBodyAction, 0);
  EXPECT_EQ(saved.ReadBodyAction, 0);
  EXPECT_EQ(saved.ReadBodyDays, 30);
  EXPECT_EQ(saved.UnreadBodyDays, 30);
}

// With the last argument true a row is only name and string; with false the state stands between
// them.
TEST(PostingRowTest, RowsNameTheFieldItsStateAndItsString) {
  DefGroupProps record;
  record.SetString(DefGroupProps::kReplyTo, "r@example.org");
  EXPECT_EQ(PostingPage::RowText(record, DefGroupProps::kReplyTo, true), "Reply-To\tr@example.org");
  // Indexed by the word: 0 is an own value and shows a blank, 1 the default, 2 undecided.
  const char* states[] = {" ", "Default", "No change"};
  for (std::uint16_t word = 0; word < 3; ++word) {
    record.UseDefaultField[DefGroupProps::kReplyTo] = word;
    EXPECT_EQ(PostingPage::RowText(record, DefGroupProps::kReplyTo, false),
              std::string("Reply-To\t") + states[word] + "\tr@example.org");
  }
  int listed = 0, all = 0;
  // The bool results add up as 0 or 1, so the sums count the listed fields.
  for (int i = 0; i < DefGroupProps::kStringCount; ++i) {
    listed += PostingPage::IsListed(i, false);
    all += PostingPage::IsListed(i, true);
  }
  EXPECT_EQ(listed, 12);
  EXPECT_EQ(all, 14);
}

TEST_F(GroupPropsDlgTest, TheDefaultsShowTheProfileAndOkWritesItBack) {
  SetStringParam(Setting::ProfileEMailAddress, "me@example.com");
  SetStringParam(Setting::ProfileFullName, "Me Myself");
  FlushSettings();
  // Comes after the profile is set, so that the defaults shown are based on it.
  DefGroupProps::ReloadDefaults();
  // The file is removed first, so that its presence later tells whether the dialog wrote it.
  const std::string dat = HomePath("grpprops.dat");
  ::unlink(dat.c_str());
  OnDialog([](GroupPropsDlg& d) {
    HWND page = Show(d, kPosting);
    // The defaults have nothing to override, so the box is missing and the controls are enabled at
    // once.
    EXPECT_EQ(GetDlgItem(page, kOverride), nullptr);
    EXPECT_EQ(GetDlgItemString(page, 140), "me@example.com (Me Myself)");
    SetDlgItemText(page, 140, "Ann Other <ann@other.org>");
    PressButton(d, IDCANCEL);
  });
  RunDefaultPropsDlg(main);
  struct stat st;
  EXPECT_NE(::stat(dat.c_str(), &st), 0);  // Cancel writes nothing
  EXPECT_STREQ(GetStringParam(Setting::ProfileEMailAddress), "me@example.com");

  OnDialog([](GroupPropsDlg& d) {
    HWND page = Show(d, kPosting);
    EXPECT_TRUE(Enabled(page, 140));
    EXPECT_TRUE(Enabled(Show(d, kMarkRead), 103));
    SetDlgItemText(Show(d, kPosting), 140, "Ann Other <ann@other.org>");
    PressButton(d, IDOK);
  });
  RunDefaultPropsDlg(main);
  EXPECT_EQ(::stat(dat.c_str(), &st), 0);
  EXPECT_STREQ(GetStringParam(Setting::ProfileEMailAddress), "ann@other.org");
  EXPECT_STREQ(GetStringParam(Setting::ProfileFullName), "Ann Other");
}

TEST_F(GroupPropsDlgTest, AFolderThatDoesNotExistKeepsThePageAndAFailedSaveChangesNothing) {
  const std::string missing = HomePath("no-such-folder");
  const std::string existing = HomePath("");
  EXPECT_TRUE(AttachPage::IsAcceptableFolder(""));
  EXPECT_TRUE(AttachPage::IsAcceptableFolder(existing));
  EXPECT_FALSE(AttachPage::IsAcceptableFolder(missing));
  // Queued ahead, because the message box comes up in the middle of the script.
  QueueMessageBoxAnswer(IDOK);
  OnDialog([&](GroupPropsDlg& d) {
    SetDlgItemText(Show(d, kAttach), 145, missing.c_str());
    Show(d, kMarkRead);
    // Leaving was refused, so the attachment page is still current although mark read was asked
    // for.
    EXPECT_EQ(d.GetPage()->GetIndex(), kAttach);
    SetDlgItemText(d.GetPage()->GetHandle(), 145, existing.c_str());
    PressButton(d, IDOK);
  });
  RunDefaultPropsDlg(main);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Attachment directory " + missing + " does not exist.");
  const DefGroupProps saved = DefGroupProps::GetDefaults();
  EXPECT_EQ(saved.AttachmentDir, existing);

  // The file cannot be replaced: the error goes to the command, and nothing changed, not even
  // the global purge settings of the page that was applied when it was left.
  const int purgeOnNewHeaders = GetIntParam(Setting::PurgingPurgeOnNewHeaders);
  // A directory under the temporary file's name makes the save fail even when the tests run with
  // full rights.
  ASSERT_EQ(::mkdir(HomePath("grpprops.tmp").c_str(), 0700), 0);
  OnDialog([&](GroupPropsDlg& d) {
    // Set to the opposite of the stored value, so that a change that slipped through would be
    // seen. Showing the next page then applies this one.
    CheckDlgItem(Show(d, kPurgeWhen), 234, purgeOnNewHeaders == 0);
    CheckDlgItem(Show(d, kRetrieve), 119, true);
    PressButton(d, IDOK);
  });
  EXPECT_THROW(RunDefaultPropsDlg(main), XError);
  ::rmdir(HomePath("grpprops.tmp").c_str());
  EXPECT_EQ(DefGroupProps::GetDefaults().GetAllBodies, saved.GetAllBodies);
  EXPECT_EQ(GetIntParam(Setting::PurgingPurgeOnNewHeaders), purgeOnNewHeaders);
}

TEST_F(GroupPropsDlgTest, ThePurgeTimesChangeOnlyWithOk) {
  const int before = GetIntParam(Setting::PurgingPurgeOnNewHeaders);
  // Cancel goes first: after OK the settings differ from the old values, and the check that Cancel
  // changed nothing could not hold.
  for (int button : {IDCANCEL, IDOK}) {
    OnDialog([&](GroupPropsDlg& d) {
      CheckDlgItem(Show(d, kPurgeWhen), 234, before == 0);
      SetDlgItemText(d.GetPage()->GetHandle(), 240, "42");
      Show(d, kMarkRead);
      PressButton(d, button);
    });
    RunDefaultPropsDlg(main);
    EXPECT_EQ(GetIntParam(Setting::PurgingPurgeOnNewHeaders) != before, button == IDOK) << button;
    EXPECT_EQ(GetIntParam(Setting::PurgingCompressPercent) == 42, button == IDOK) << button;
  }
}

}  // namespace
