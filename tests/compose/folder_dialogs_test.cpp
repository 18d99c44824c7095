// The folder dialogs: names refused and accepted by New Folder and Rename Folder, the
// all-folders dialog's rows, preselection and remembered choice, and the Manage Folder Menus
// dialog's moves between its lists.
#include <gtest/gtest.h>

#include "compose/all_folders_dlg.h"
#include "compose/manage_folder_menu_dlg.h"
#include "compose/new_folder_dlg.h"
#include "compose/rename_folder_dlg.h"
#include "foundation/ini_access.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_window.h"
#include "store/cabinet.h"
#include "tests/compose/folder_fixture.h"
#include "tests/support/scripted_dialog.h"

namespace {

// Text longer than 299 characters is cut off by the buffer.
std::string ItemText(HWND dialog, int id) {
  char text[300] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// LB_GETTEXT is not told the buffer's size, so rows must stay below 300 characters.
std::vector<std::string> Rows(HWND dialog, int list) {
  std::vector<std::string> rows;
  const auto count = SendDlgItemMessage(dialog, list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[300] = {};
    SendDlgItemMessage(dialog, list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.emplace_back(text);
  }
  return rows;
}

// Gives -1 (LB_ERR) when no row is selected.
int Selected(HWND dialog, int list) { return static_cast<int>(SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0)); }

// LB_SETCURSEL does not notify the parent, so the selection change is sent by hand as a click
// would cause it. Without it the dialog would not learn of the new row and its buttons could keep
// their old state.
void Select(HWND dialog, int list, int row) {
  SendDlgItemMessage(dialog, list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, list)));
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }

// Joins caption and text of the boxes recorded so far. FolderTest's constructor resets the record,
// so a test sees only its own.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const ShownMessageBox& box : ShownMessageBoxes()) texts.push_back(box.caption + ": " + box.text);
  return texts;
}

// All three names are tried in one run of the dialog: a refused name leaves it open for the next
// one. " Archive " is accepted with its blanks trimmed, which ends the run with IDOK.
TEST_F(FolderTest, NewFolderRefusesBlankAndTakenNamesThenCreatesTheFolder) {
  Scripted<NewFolderDlg> dialog(nullptr, manager, false);
  dialog.script = [&](Scripted<NewFolderDlg>& s) {
    for (const char* name : {"   ", "Inbox", " Archive "}) {
      SetDlgItemText(s.GetHandle(), 101, name);
      // Queued on each pass, though only the first two names bring up a box.
      QueueMessageBoxAnswer(IDOK);
      PressButton(s.GetHandle(), IDOK);
    }
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"New Folder: The folder name may not be blank.",
                                                  "New Folder: The folder name \"Inbox\" is already in use."}));
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(dialog.GetName(), "Archive");
}

TEST_F(FolderTest, TheInboxFormOffersInboxAndAddsTheFolder) {
  std::string offered;
  // Set before the dialog is run, because a modal dialog returns only after it closes; the script
  // has to be waiting when it appears.
  OnNextDialog([&](HWND dialog) {
    offered = ItemText(dialog, 101);
    SetDlgItemText(dialog, 101, "Received");
    PressButton(dialog, IDOK);
  });
  // The result is the new folder's record, so the name and type can be checked directly; a
  // cancelled dialog gives -1, as the second run shows.
  const LONG record = RunNewFolderDlg(nullptr, manager, true);
  EXPECT_EQ(offered, "Inbox");
  ASSERT_GE(record, 0);
  EXPECT_EQ(NameOf(record), "Received");
  EXPECT_TRUE(Groups().IsFolder(record));
  OnNextDialog([&](HWND dialog) { PressButton(dialog, IDCANCEL); });
  EXPECT_EQ(RunNewFolderDlg(nullptr, manager, false), -1);
}

// Control 101 shows the current name and 102 takes the new one. "Sent" belongs to another folder
// and is refused with the dialog still open; "INBOX" differs from the folder's own name only in
// case and is accepted. The two lookups with true match case exactly, which proves that the stored
// spelling changed.
TEST_F(FolderTest, RenameTakesAChangeOfCaseAndRefusesAnotherFoldersName) {
  std::string shown;
  OnNextDialog([&](HWND dialog) {
    shown = ItemText(dialog, 101);
    SetDlgItemText(dialog, 102, "Sent");
    QueueMessageBoxAnswer(IDOK);
    PressButton(dialog, IDOK);
    SetDlgItemText(dialog, 102, "INBOX");
    PressButton(dialog, IDOK);
  });
  RunRenameFolderDlg(nullptr, manager, kInbox);
  EXPECT_EQ(shown, "Inbox");
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Rename Folder: The folder name \"Sent\" is already in use."}));
  EXPECT_EQ(Groups().FindGroup("INBOX", true), kInbox);
  EXPECT_EQ(Groups().FindGroup("Inbox", true), -1);
  // The old name kept exactly is accepted and changes nothing.
  OnNextDialog([&](HWND dialog) {
    SetDlgItemText(dialog, 102, "INBOX");
    PressButton(dialog, IDOK);
  });
  RunRenameFolderDlg(nullptr, manager, kInbox);
  EXPECT_EQ(NameOf(kInbox), "INBOX");
  // Still the one box from the first run, so keeping the name raised no complaint.
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
}

// These settings hold folder names, not records, so a rename has to rewrite the one that matches:
// "Inbox" becomes "Received", while "Sent" stays as it is.
TEST_F(FolderTest, TheFoldersRememberedByNameFollowARename) {
  SetStringParam(Setting::ArticleImportFileFolder, "Inbox");
  SetStringParam(Setting::GroupsLastFolderSelection, "Sent");
  OnNextDialog([&](HWND dialog) {
    SetDlgItemText(dialog, 102, "Received");
    PressButton(dialog, IDOK);
  });
  RunRenameFolderDlg(nullptr, manager, kInbox);
  EXPECT_STREQ(GetStringParam(Setting::ArticleImportFileFolder), "Received");
  EXPECT_STREQ(GetStringParam(Setting::GroupsLastFolderSelection), "Sent");
  EXPECT_EQ(IniGetStringValue("Article", "ImportFileFolder", ""), "Received") << "written at once";
}

TEST_F(FolderTest, AllFoldersLeavesOutTheCurrentOneAndRemembersTheChoice) {
  // Lower case on purpose: the remembered name still finds the row "Sent", so the lookup ignores
  // case.
  SetStringParam(Setting::GroupsLastFolderSelection, "sent");
  std::vector<std::string> rows;
  int preselected = -1;
  std::string caption;
  // True selects the move caption, and the last argument is the current folder. With "Inbox" left
  // out, "Sent" is row 2 and the row 1 picked by the script is "My Mail".
  Scripted<AllFoldersDlg> dialog(nullptr, *menus, true, kInbox);
  dialog.script = [&](Scripted<AllFoldersDlg>& s) {
    rows = Rows(s.GetHandle(), 101);
    preselected = Selected(s.GetHandle(), 101);
    char title[100] = {};
    GetWindowText(s.GetHandle(), title, sizeof title);
    caption = title;
    Select(s.GetHandle(), 101, 1);
    PressButton(s.GetHandle(), IDOK);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  EXPECT_EQ(rows, (std::vector<std::string>{" Spaced ", "My Mail", "Sent"}));
  EXPECT_EQ(preselected, 2);
  EXPECT_EQ(caption, "Move Messages to Folder");
  EXPECT_EQ(dialog.GetChosenFolder(), kMyMail);
  EXPECT_STREQ(GetStringParam(Setting::GroupsLastFolderSelection), "My Mail");

  // The next time (a double click chooses) the copy form starts on the remembered folder.
  Scripted<AllFoldersDlg> again(nullptr, *menus, false, kNews);
  again.script = [&](Scripted<AllFoldersDlg>& s) {
    preselected = Selected(s.GetHandle(), 101);
    char title[100] = {};
    GetWindowText(s.GetHandle(), title, sizeof title);
    caption = title;
    // No row is selected beforehand, so the double click takes the preselected one. That makes the
    // result depend on the choice remembered by the first dialog.
    SendMessage(s.GetHandle(), WM_COMMAND, MAKEWPARAM(101, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(s.GetHandle(), 101)));
  };
  EXPECT_EQ(again.RunModal(), IDOK);
  EXPECT_EQ(preselected, 2);  // " Spaced ", "Inbox", "My Mail", "Sent"
  EXPECT_EQ(caption, "Copy Messages to Folder");
  EXPECT_EQ(again.GetChosenFolder(), kMyMail);
}

// With query false the all-folders commands open the dialog and return a real record: row 0 is "
// Spaced ", record 1. Cancelling gives -1, the same answer as having no destination.
TEST_F(FolderTest, TheAllFoldersEntriesAskForTheDestination) {
  OnNextDialog([](HWND dialog) {
    Select(dialog, 101, 0);
    PressButton(dialog, IDOK);
  });
  EXPECT_EQ(menus->GetTargetFolder(4864, kNews, false), kSpaced);
  OnNextDialog([](HWND dialog) { PressButton(dialog, IDCANCEL); });
  EXPECT_EQ(menus->GetTargetFolder(4862, kNews, false), -1);
}

// Eleven folders, "Folder A" to "Folder K", are two more than the menu holds, so a full menu still
// leaves rows in the folder list.
class ManyFolderTest : public GroupDbTest {
 protected:
  bool written = [] {
    std::vector<GroupEntry> entries;
    for (std::uint32_t i = 0; i < 11; ++i) entries.push_back({"Folder " + std::string(1, char('A' + i)), kGroupFolder, 10 + i});
    WriteGroupFiles(entries);
    return true;
  }();
  CopyMenuMgr menus{manager};
};

// List 101 holds the folders not in the menu and 102 the menu with an empty row at its end; button
// 103 adds and 104 removes. An added folder goes in before the selected menu row, so selecting the
// empty row means appending. Each step builds on the lists and selections left by the one before,
// so the order of the steps matters.
TEST_F(ManyFolderTest, ManageMenusMovesFoldersBetweenTheListsUpToNine) {
  std::vector<std::string> menuRows, folderRows;
  Scripted<ManageFolderMenuDlg> dialog(nullptr, menus.GetCabinet(), std::vector<std::string>{"Folder K"}, "Folder C");
  dialog.script = [&](Scripted<ManageFolderMenuDlg>& s) {
    const HWND d = s.GetHandle();
    EXPECT_EQ(Rows(d, 102), (std::vector<std::string>{"Folder K", ""}));
    EXPECT_EQ(Selected(d, 102), 1);
    EXPECT_EQ(Rows(d, 101).size(), 10u);
    // With "Folder K" in the menu, A to J remain; "Folder C", passed as the folder to preselect,
    // is row 2.
    EXPECT_EQ(Selected(d, 101), 2);
    EXPECT_FALSE(Enabled(d, 104)) << "the empty row is selected";
    PressButton(d, 103);  // appends "Folder C"
    EXPECT_EQ(Rows(d, 102), (std::vector<std::string>{"Folder K", "Folder C", ""}));
    EXPECT_EQ(Selected(d, 102), 2);
    EXPECT_EQ(Selected(d, 101), 2) << "the next folder, now at the same row";
    Select(d, 102, 0);
    PressButton(d, 103);  // "Folder D" goes before "Folder K"
    EXPECT_EQ(Rows(d, 102), (std::vector<std::string>{"Folder D", "Folder K", "Folder C", ""}));
    // The selection stays with "Folder K", pushed down from row 0 to row 1, so further folders go
    // in before it and after "Folder D".
    EXPECT_EQ(Selected(d, 102), 1);
    EXPECT_TRUE(Enabled(d, 104));
    // Starts from the last row and adds until the button goes gray. Nine of the eleven folders are
    // then in the menu and two are left. The loop ends only because the dialog disables Add at the
    // limit.
    Select(d, 101, static_cast<int>(Rows(d, 101).size()) - 1);
    while (Enabled(d, 103)) PressButton(d, 103);
    EXPECT_EQ(Rows(d, 102).size(), 10u) << "nine folders and the empty row";
    EXPECT_EQ(Rows(d, 101).size(), 2u);
    PressButton(d, 103);
    EXPECT_EQ(Rows(d, 102).size(), 10u) << "Add does nothing at nine";
    // Kept so that the list after the removal can be compared with this one minus its first row.
    const std::vector<std::string> full = Rows(d, 102);
    EXPECT_EQ(full[0], "Folder D");
    Select(d, 102, 0);
    PressButton(d, 104);  // "Folder D" returns to the folders, selected
    EXPECT_EQ(Rows(d, 102), std::vector<std::string>(full.begin() + 1, full.end()));
    EXPECT_EQ(Selected(d, 102), 0);
    folderRows = Rows(d, 101);
    // The row is looked up through the selection, so the check does not depend on where "Folder D"
    // is sorted in.
    EXPECT_EQ(folderRows[static_cast<std::size_t>(Selected(d, 101))], "Folder D");
    EXPECT_TRUE(Enabled(d, 103));
    menuRows = Rows(d, 102);
    PressButton(d, IDOK);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
  // The empty row belongs to the list box only; the names returned and written do not include it.
  // Eight remain, saved as Menu1 to Menu8, so Menu9 must be missing.
  menuRows.pop_back();
  EXPECT_EQ(dialog.GetMenuNames(), menuRows);
  for (std::size_t i = 0; i < menuRows.size(); ++i)
    EXPECT_EQ(IniGetStringValue("FolderMenu", ("Menu" + std::to_string(i + 1)).c_str(), ""), menuRows[i]);
  EXPECT_EQ(IniGetStringValue("FolderMenu", "Menu9", "none"), "none");
}

TEST_F(ManyFolderTest, CancelWritesNothing) {
  WriteFolderMenu({"Folder A"});
  // The manager was built before the section was written, so it has to read it now or it would
  // start the dialog with an empty menu.
  menus.ReadMenuFolders();
  OnNextDialog([](HWND d) {
    PressButton(d, 104);
    PressButton(d, IDCANCEL);
  });
  menus.ManageFolderMenus(nullptr, "");
  // Both copies are checked: the section in the file and the list the manager holds in memory.
  EXPECT_EQ(IniGetStringValue("FolderMenu", "Menu1", ""), "Folder A");
  ASSERT_EQ(menus.GetMenuFolders().size(), 1u);
}

}  // namespace
