// The Inbound Email command in the running program: the inbox chosen or made first (Cancel ends
// the command), the System Profile page with mode 2 and the scrambled password, the Checking for
// Mail page following the mode, and the Filing page's list, buttons, filter editor and save.
#include "config/inbound_email_dlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "platform/win/common_dialog_test_hook.h"
#include "online/mail_mgr.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_window.h"
#include "tests/support/dialog_run.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/running_app.h"
#include "tests/support/scripted_dialog.h"
#include "tests/support/temp_dir.h"
#include "toolkit/property_dialog.h"
#include "toolkit/property_page.h"

namespace {

// Starts the program on prepared group and filter files, opens the dialog by its command or by a
// direct call, and plays the user through registered scripts. The dialogs are modal, so the script
// for the next one is registered inside the current one, before the press that leads to it. What
// the scripts see is captured in locals and compared once the call has returned, together with the
// settings and the text of MAILFILT.DAT.
constexpr UINT kCmInboundEmail = 4880;
// Page indexes for SelectPage, in the order of the dialog's tabs.
enum Tab { kSystem, kCheck, kFiling };
// The catch-all filter alone, as it is saved: a line with field, number and folder, then the line
// for the match text, here empty. Tests append it to longer files because the catch-all stands
// last.
constexpr char kInboxOnly[] = "X-Field-Unknown 0 Inbox\r\n\r\n";
// Archive stands before Inbox, so a chooser that starts on the first folder can be told from one
// that looks for Inbox.
const std::vector<GroupEntry> kFolders = {
    {"alt.test", kGroupSubscribed, 3}, {"Archive", kGroupFolder, 5}, {"Inbox", kGroupFolder, 6}};

// The zeroed buffer makes the result empty when the control supplies no text.
std::string Text(HWND dialog, int id) {
  char text[300] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// Without a selection CB_GETCURSEL gives CB_ERR, which is -1, and the result is empty.
std::string ComboSelection(HWND dialog, int id) {
  const auto row = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
  char text[300] = {};
  if (row >= 0) SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
  return text;
}

// Searching from -1 begins at the first item. CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog
// gets no notice of the choice. A missing text fails the test but ends only this helper, not the
// script that called it.
void SelectInCombo(HWND dialog, int id, const char* text) {
  const auto row = SendDlgItemMessage(dialog, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ASSERT_GE(row, 0) << text;
  SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

// LB_GETTEXT is told no buffer size, so rows in these tests have to stay below 300 characters.
std::vector<std::string> Lines(HWND page) {
  std::vector<std::string> lines;
  for (LRESULT i = 0; i < SendDlgItemMessage(page, 101, LB_GETCOUNT, 0, 0); ++i) {
    char text[300] = {};
    SendDlgItemMessage(page, 101, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    lines.emplace_back(text);
  }
  return lines;
}

// LB_SETCURSEL does not notify the page, so the selection change is sent by hand; the page needs
// it to update its buttons.
void SelectLine(HWND page, int line) {
  SendDlgItemMessage(page, 101, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
  SendMessage(page, WM_COMMAND, MAKEWPARAM(101, LBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(page, 101)));
}

int SelectedLine(HWND page) { return static_cast<int>(SendDlgItemMessage(page, 101, LB_GETCURSEL, 0, 0)); }

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }

// Delete, Up and Down as the page enables them.
std::vector<bool> MoveButtons(HWND page) { return {Enabled(page, 106), Enabled(page, 102), Enabled(page, 103)}; }

void Click(HWND dialog, int id) { SendDlgItemMessage(dialog, id, BM_CLICK, 0, 0); }

// The handle stays usable after another page is shown, which the test of the checking page relies
// on.
HWND ShowPage(TPropertyDialog& dialog, Tab tab) {
  dialog.SelectPage(tab);
  Settle();
  return dialog.GetPage()->GetHandle();
}

// Runs the script on the Inbound Email dialog when it opens; the script ends it.
void OnPropertyDialog(std::function<void(TPropertyDialog&)> script) {
  OnNextDialog(
      [script](HWND window) {
        auto* dialog = dynamic_cast<TPropertyDialog*>(TWindow::GetWindowPtr(window));
        ASSERT_NE(dialog, nullptr);
        script(*dialog);
      },
      "Inbound Email");
}

// Runs the script on the filter editor that the button opens.
void WithEditor(HWND page, int button, const char* caption, const std::function<void(HWND)>& script) {
  // The press returns only after the editor has closed, so callers can read what their script
  // captured right after this call. The script has to end the editor.
  OnNextDialog(script, caption);
  PressButton(page, button);
}

// A test calls Start once before anything else, because the files must exist when the program
// starts; that is why running is optional and empty at first. It is declared after ini, so the
// program is gone before its home folder is removed.
class InboundEmailTest : public ::testing::Test {
 protected:
  // Drops a script that no dialog has taken, since its captured references die with the test.
  ~InboundEmailTest() override { OnNextDialog(nullptr); }

  // With null filters no MAILFILT.DAT is written, and the command then asks for the inbox before
  // it opens the properties.
  void Start(const std::vector<GroupEntry>& groups, const char* filters) {
    WriteGroupFiles(groups);
    if (filters) WriteWholeFile(HomePath("MAILFILT.DAT"), filters);
    running.emplace();
  }
  void Run() { running->main->SendMessage(WM_COMMAND, kCmInboundEmail, 0); }
  static std::string Filters() {
    const std::string path = HomePath("MAILFILT.DAT");
    // The marker keeps a missing file apart from an empty one.
    return PathExists(path) ? ReadWholeFile(path) : "(none)";
  }

  // One program run per test: closing a run posts its quit message, which would end the next
  // run's first dialog at once.
  void ExpectCancelledChoiceChangesNothing(const std::vector<GroupEntry>& groups, const char* caption) {
    Start(groups, nullptr);
    bool chooserShown = false;
    bool propertiesOpened = false;
    OnNextDialog(
        [&](HWND chooser) {
          chooserShown = true;
          // Registered although this dialog must not open: if it does, the flag records it and the
          // script cancels it, so the test fails instead of waiting for input.
          OnPropertyDialog([&](TPropertyDialog& dialog) {
            propertiesOpened = true;
            PressButton(dialog.GetHandle(), IDCANCEL);
          });
          PressButton(chooser, IDCANCEL);
        },
        caption);
    Run();
    EXPECT_TRUE(chooserShown);
    EXPECT_FALSE(propertiesOpened);
    EXPECT_EQ(Filters(), "(none)");
  }

  // Blocks the save and checks that the filters in memory and the file stay as they were. The
  // script has to take the dialog with the given caption to the point where it saves.
  void ExpectFailedWriteKeepsFiling(const char* filters, const char* caption, std::function<void(HWND)> script) {
    Start(kFolders, filters);
    // A copy, because a reference to the manager's own list would later be compared with itself.
    const std::vector<MailFilter> before = MailMgr::Get().Filters();
    const std::string file = Filters();
    // The temporary file cannot be made where a directory stands.
    ASSERT_EQ(::mkdir(HomePath("MAILFILT.TMP").c_str(), 0700), 0);
    bool shown = false;
    OnNextDialog(
        [&](HWND dialog) {
          shown = true;
          script(dialog);
        },
        caption);
    // Called directly and not through WM_COMMAND, so that the error reaches the test without
    // passing through the program's message handling.
    EXPECT_THROW(RunInboundEmailDlg(running->main), XError);
    ::rmdir(HomePath("MAILFILT.TMP").c_str());
    EXPECT_TRUE(shown);
    const std::vector<MailFilter>& after = MailMgr::Get().Filters();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back().folder, before.back().folder);
    EXPECT_EQ(Filters(), file);
  }

  IniFixture ini;
  std::optional<RunningApp> running;
};

// With only a newsgroup there is no folder to choose from, so the command opens New Folder instead
// of the chooser. Accepting the proposed name creates the folder and the catch-all, and the
// properties open next.
TEST_F(InboundEmailTest, WithoutFoldersNewFolderProposesInboxAndTheCatchAllFilesThere) {
  Start({{"alt.test", kGroupSubscribed, 3}}, nullptr);
  HMENU bar = GetMenu(running->main->HWindow);
  HMENU popup = nullptr;
  for (int i = 0; i < GetMenuItemCount(bar) && !popup; ++i)
    if (GetMenuState(GetSubMenu(bar, i), kCmInboundEmail, MF_BYCOMMAND) != static_cast<UINT>(-1))
      popup = GetSubMenu(bar, i);
  ASSERT_NE(popup, nullptr);
  // Lets the program set the state of the items before it is read.
  running->main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  EXPECT_FALSE(GetMenuState(popup, kCmInboundEmail, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));

  std::string proposed;
  HWND owner = nullptr;
  std::vector<std::string> lines;
  OnNextDialog(
      [&](HWND newFolder) {
        proposed = Text(newFolder, 101);
        // Has to be registered before OK is pressed, because the command goes on to the properties
        // as soon as New Folder is accepted.
        OnPropertyDialog([&](TPropertyDialog& dialog) {
          owner = GetParent(dialog.GetHandle());
          lines = Lines(ShowPage(dialog, kFiling));
          PressButton(dialog.GetHandle(), IDCANCEL);
        });
        PressButton(newFolder, IDOK);
      },
      "New Folder");
  Run();
  EXPECT_EQ(proposed, "Inbox");
  EXPECT_EQ(owner, running->main->GetHandle());
  EXPECT_EQ(lines, std::vector<std::string>{"[All other messages] -> Inbox"});
  // The inbox choice stays although the dialog was cancelled.
  EXPECT_EQ(Filters(), kInboxOnly);
}

TEST_F(InboundEmailTest, CancellingTheNewFolderEndsTheCommandWithoutChange) {
  ExpectCancelledChoiceChangesNothing({{"alt.test", kGroupSubscribed, 3}}, "New Folder");
}

// Folders exist here but no filter file, so the chooser is the first dialog instead of New Folder.
TEST_F(InboundEmailTest, CancellingTheInboxChooserEndsTheCommandWithoutChange) {
  ExpectCancelledChoiceChangesNothing(kFolders, "Select Folder for Inbound Email");
}

TEST_F(InboundEmailTest, TheChooserStartsOnTheFirstFolderAndTakesANewOne) {
  Start(kFolders, nullptr);
  std::string first;
  std::string afterNewFolder;
  OnNextDialog(
      [&](HWND chooser) {
        first = ComboSelection(chooser, 101);
        // New Folder opens on top of the chooser, from its button 102, so its script is registered
        // while the chooser's script is still running.
        OnNextDialog(
            [](HWND newFolder) {
              SetDlgItemText(newFolder, 101, "Mail");
              PressButton(newFolder, IDOK);
            },
            "New Folder");
        PressButton(chooser, 102);
        afterNewFolder = ComboSelection(chooser, 101);
        OnPropertyDialog([](TPropertyDialog& dialog) { PressButton(dialog.GetHandle(), IDCANCEL); });
        PressButton(chooser, IDOK);
      },
      "Select Folder for Inbound Email");
  Run();
  EXPECT_EQ(first, "Archive");
  EXPECT_EQ(afterNewFolder, "Mail");
  EXPECT_EQ(Filters(), "X-Field-Unknown 0 Mail\r\n\r\n");
}

// Mode 2 shares the button of mode 1, and since OK saves what the button says, confirming the page
// turns 2 into 1. The password is shown in plain in its field but must not appear so in the ini
// file.
TEST_F(InboundEmailTest, SystemProfileShowsModeTwoAsPopAndKeepsThePasswordOnlyScrambled) {
  Start(kFolders, kInboxOnly);
  SetIntParam(Setting::EMailMode, 2);
  SetIntParam(Setting::EMailSavePOPPassword, 1);
  SetScrambledParam(Setting::EMailPOPPassword, "old");
  bool popShown = false;
  std::string shownPassword;
  OnPropertyDialog([&](TPropertyDialog& dialog) {
    HWND page = ShowPage(dialog, kSystem);
    popShown = IsDlgButtonChecked(page, 102) && !IsDlgButtonChecked(page, 101);
    shownPassword = Text(page, 107);
    SetDlgItemText(page, 103, "pop.example.org");
    SetDlgItemText(page, 105, "reader");
    SetDlgItemText(page, 107, "s3cret");
    PressButton(dialog.GetHandle(), IDOK);
  });
  Run();
  EXPECT_TRUE(popShown);
  EXPECT_EQ(shownPassword, "old");
  EXPECT_EQ(GetIntParam(Setting::EMailMode), 1);
  EXPECT_EQ(std::string(GetStringParam(Setting::ServersPOPServer)), "pop.example.org");
  EXPECT_EQ(std::string(GetStringParam(Setting::EMailPOPAccount)), "reader");
  EXPECT_EQ(GetScrambledParam(Setting::EMailPOPPassword), "s3cret");
  // Searches the file itself, because GetScrambledParam returns the plain password whichever way
  // it was stored.
  EXPECT_EQ(ReadWholeFile(ini.IniPath()).find("s3cret"), std::string::npos);

  // Not remembered: OK erases it.
  OnPropertyDialog([&](TPropertyDialog& dialog) {
    HWND page = ShowPage(dialog, kSystem);
    // The box starts checked because the setting is 1, so one click clears it and closes the
    // password field.
    Click(page, 109);
    EXPECT_FALSE(Enabled(page, 107));
    PressButton(dialog.GetHandle(), IDOK);
  });
  Run();
  EXPECT_EQ(GetIntParam(Setting::EMailSavePOPPassword), 0);
  EXPECT_EQ(GetScrambledParam(Setting::EMailPOPPassword), "");
  EXPECT_EQ(std::string(GetStringParam(Setting::ServersPOPServer)), "pop.example.org");
}

TEST_F(InboundEmailTest, ClickingOneModeButtonClearsTheOther) {
  Start(kFolders, kInboxOnly);
  SetIntParam(Setting::EMailMode, 0);
  std::vector<bool> shown;
  OnPropertyDialog([&](TPropertyDialog& dialog) {
    HWND page = ShowPage(dialog, kSystem);
    Click(page, 102);
    // The order is button 101, button 102, then the server field, which the click on 102 has to
    // enable.
    shown = {IsDlgButtonChecked(page, 101) != 0, IsDlgButtonChecked(page, 102) != 0, Enabled(page, 103)};
    PressButton(dialog.GetHandle(), IDOK);
  });
  Run();
  EXPECT_EQ(shown, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(GetIntParam(Setting::EMailMode), 1);
}

TEST_F(InboundEmailTest, TheCheckingPageFollowsTheModeAndTheSoundBox) {
  Start(kFolders, kInboxOnly);
  SetIntParam(Setting::EMailMode, 1);
  SetIntParam(Setting::EMailAutoCheck, 1);
  SetIntParam(Setting::EMailAlertSound, 0);
  const std::string sound = ini.Dir().File("ding.wav");
  WriteWholeFile(sound, "RIFF");
  ResetCommonDialogs();
  OnPropertyDialog([&](TPropertyDialog& dialog) {
    HWND check = ShowPage(dialog, kCheck);
    // In mode 1 the checking controls are open, but 108 and 109 wait for the sound box, because
    // the sound setting is 0.
    for (int id : {113, 114, 116, 101, 102}) EXPECT_TRUE(Enabled(check, id)) << id;
    for (int id : {108, 109}) EXPECT_FALSE(Enabled(check, id)) << id;
    HWND system = ShowPage(dialog, kSystem);
    // Button 101 selects mode 0, which closes the server field 103 and opens 110.
    Click(system, 101);
    EXPECT_FALSE(Enabled(system, 103));
    EXPECT_TRUE(Enabled(system, 110));
    // The page behind its tab follows at once.
    for (int id : {111, 113, 114, 116, 118, 101, 102, 103, 105}) EXPECT_FALSE(Enabled(check, id)) << id;
    ShowPage(dialog, kCheck);
    // The sound box still works in mode 0: one click opens 108 and 109 although the checking
    // controls stay disabled.
    Click(check, 107);
    for (int id : {112, 108, 109}) EXPECT_TRUE(Enabled(check, id)) << id;
    // Queued before the press, because button 109 opens the file dialog at once.
    QueueCommonDialogAction(ChooseFileAction(sound));
    PressButton(check, 109);
    PressButton(dialog.GetHandle(), IDOK);
  });
  Run();
  ASSERT_EQ(ShownCommonDialogs().size(), 1u);
  EXPECT_EQ(ShownCommonDialogs()[0].title, "Select WAV File");
  EXPECT_EQ(GetIntParam(Setting::EMailMode), 0);
  EXPECT_EQ(GetIntParam(Setting::EMailAlertSound), 1);
  EXPECT_EQ(std::string(GetStringParam(Setting::EMailAlertSoundFile)), sound);
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // remembered folder begins with the test's directory.
  EXPECT_EQ(std::string(GetStringParam(Setting::DirectoriesWAVFiles)).rfind(ini.Dir().File(""), 0), 0u);
}

// The command runs three times on the same file: a deletion that is cancelled, a series of edits
// saved with OK, and the removal of all that can be removed.
TEST_F(InboundEmailTest, TheFilingPageEditsACopyThatOkSaves) {
  // Three filters: one with a valid folder, one whose folder Gone does not exist and is therefore
  // listed as [Unknown], and the catch-all.
  const std::string filters = "Cc 0 Archive\r\nboss\r\nSubject 1 Gone\r\nx\r\n" + std::string(kInboxOnly);
  Start(kFolders, filters.c_str());
  // Cancel keeps the file whatever was done.
  OnPropertyDialog([&](TPropertyDialog& dialog) {
    HWND page = ShowPage(dialog, kFiling);
    EXPECT_EQ(Lines(page), (std::vector<std::string>{"Cc: boss -> Archive", "Subject: x -> [Unknown]",
                                                     "[All other messages] -> Inbox"}));
    // Deletes the selected line, which is the first one when the page opens.
    PressButton(page, 106);
    EXPECT_EQ(Lines(page).size(), 2u);
    PressButton(dialog.GetHandle(), IDCANCEL);
  });
  Run();
  EXPECT_EQ(Filters(), filters);

  OnPropertyDialog([&](TPropertyDialog& dialog) {
    HWND page = ShowPage(dialog, kFiling);
    EXPECT_EQ(SelectedLine(page), 0);
    EXPECT_EQ(MoveButtons(page), (std::vector<bool>{true, false, true}));
    SelectLine(page, 1);
    EXPECT_EQ(MoveButtons(page), (std::vector<bool>{true, true, false}));
    SelectLine(page, 2);
    EXPECT_EQ(MoveButtons(page), (std::vector<bool>{false, false, false}));

    // The catch-all's editor offers only the folder.
    bool folderOnly = false;
    WithEditor(page, 105, "Edit Email Filter", [&](HWND editor) {
      folderOnly = !GetDlgItem(editor, 103) && !GetDlgItem(editor, 101) && ComboSelection(editor, 102) == "Inbox";
      PressButton(editor, IDCANCEL);
    });
    EXPECT_TRUE(folderOnly);

    // A new filter starts on Subject and goes in just above the catch-all.
    std::string newField;
    bool okWhileEmpty = true;
    WithEditor(page, 104, "Add Email Filter", [&](HWND editor) {
      newField = ComboSelection(editor, 103);
      // Read before any text is entered: an empty match text must keep OK disabled.
      okWhileEmpty = Enabled(editor, IDOK);
      SelectInCombo(editor, 103, "From");
      SetDlgItemText(editor, 101, "list@example.org");
      // This choice is the 2 in the saved line "From 2 Archive".
      Click(editor, 105);
      SelectInCombo(editor, 102, "Archive");
      PressButton(editor, IDOK);
    });
    EXPECT_EQ(newField, "Subject");
    EXPECT_FALSE(okWhileEmpty);
    // The list had three lines, so the new filter takes index 2, where the catch-all was, and is
    // selected.
    EXPECT_EQ(SelectedLine(page), 2);
    EXPECT_EQ(Lines(page)[2], "From: list@example.org -> Archive");
    EXPECT_EQ(Lines(page)[3], "[All other messages] -> Inbox");

    // An existing Cc filter shows Cc in the sorted combo.
    SelectLine(page, 0);
    std::string shownField;
    WithEditor(page, 105, "Edit Email Filter", [&](HWND editor) {
      shownField = ComboSelection(editor, 103);
      SetDlgItemText(editor, 101, "chief");
      PressButton(editor, IDOK);
    });
    EXPECT_EQ(shownField, "Cc");
    EXPECT_EQ(Lines(page)[0], "Cc: chief -> Archive");

    // The filters stand as Cc, Subject, From; Down on the first gives Subject, Cc, From, and the
    // selection moves along with the filter.
    PressButton(page, 103);  // Down
    EXPECT_EQ(SelectedLine(page), 1);
    EXPECT_EQ(Lines(page)[1], "Cc: chief -> Archive");
    SelectLine(page, 2);
    PressButton(page, 103);  // Down: not below the catch-all
    EXPECT_EQ(Lines(page)[2], "From: list@example.org -> Archive");
    // From changes places with Cc, which gives Subject, From, Cc, the order expected in the file.
    PressButton(page, 102);  // Up
    EXPECT_EQ(Lines(page)[1], "From: list@example.org -> Archive");
    PressButton(dialog.GetHandle(), IDOK);
  });
  Run();
  // The filter whose folder is gone is saved without one.
  EXPECT_EQ(Filters(), "Subject 1\r\nx\r\nFrom 2 Archive\r\nlist@example.org\r\nCc 0 Archive\r\nchief\r\n" +
                           std::string(kInboxOnly));

  // Deleting down to the catch-all leaves nothing to delete or move.
  OnPropertyDialog([&](TPropertyDialog& dialog) {
    HWND page = ShowPage(dialog, kFiling);
    // No line is selected between the presses, so the page itself has to leave the selection on a
    // line that can be deleted.
    for (int i = 0; i < 3; ++i) PressButton(page, 106);
    EXPECT_EQ(Lines(page), std::vector<std::string>{"[All other messages] -> Inbox"});
    EXPECT_EQ(MoveButtons(page), (std::vector<bool>{false, false, false}));
    // The button is disabled by now; one more press must not remove the catch-all.
    PressButton(page, 106);
    PressButton(dialog.GetHandle(), IDOK);
  });
  Run();
  EXPECT_EQ(Filters(), kInboxOnly);
}

// Without a filter file, OK in the chooser leads to the first write, and that one fails before the
// properties open.
TEST_F(InboundEmailTest, AFailedWriteOfTheInboxChoiceKeepsFilingAsBefore) {
  ExpectFailedWriteKeepsFiling(nullptr, "Select Folder for Inbound Email",
                               [](HWND chooser) { PressButton(chooser, IDOK); });
}

// Here the write comes with OK in the properties; the new filter has until then existed only in
// the page's copy.
TEST_F(InboundEmailTest, AFailedWriteOfTheEditedFiltersKeepsFilingAsBefore) {
  ExpectFailedWriteKeepsFiling(kInboxOnly, "Inbound Email", [](HWND window) {
    auto* dialog = dynamic_cast<TPropertyDialog*>(TWindow::GetWindowPtr(window));
    ASSERT_NE(dialog, nullptr);
    HWND page = ShowPage(*dialog, kFiling);
    WithEditor(page, 104, "Add Email Filter", [](HWND editor) {
      SetDlgItemText(editor, 101, "news");
      PressButton(editor, IDOK);
    });
    // Shows that the edit had reached the page, so there is something to save when OK is pressed.
    EXPECT_EQ(Lines(page).size(), 2u);
    PressButton(window, IDOK);
  });
}

}  // namespace
