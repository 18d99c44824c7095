// The Preferences dialog on a temporary INI file: OK writes and reports only the settings that
// changed, Cancel nothing; the password rule, the pages' value rules and their buttons; and a
// walk through the dialog by keys as a user makes it.
#include "config/preferences_dlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/tz_edit.h"
#include "foundation/ini_access.h"
#include "foundation/ini_file.h"
#include "foundation/ini_param.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_input.h"
#include "platform/win/win_profile.h"
#include "platform/win/win_window.h"
#include "tests/support/dialog_run.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_dialog.h"
#include "tests/support/set_members.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/property_page.h"
#include "toolkit/property_tab.h"

namespace {

// Reads the raw characters with nothing skipped, so a carriage return before each line feed is
// kept. A file that cannot be opened gives an empty string.
std::string IniText() {
  std::ifstream in(IniFilePath());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of the file now that it did not hold before.
std::vector<std::string> NewLines(const std::string& before) {
  // Lines are split at the line feed only, so an added line still ends in its carriage return. The
  // comparison ignores position and section: a line that moved, or that repeats one found
  // elsewhere in the old text, does not count as new, and a removed line is not noticed.
  std::istringstream old(before), now(IniText());
  std::set<std::string> had;
  for (std::string line; std::getline(old, line);) had.insert(line);
  std::vector<std::string> added;
  for (std::string line; std::getline(now, line);)
    if (!had.count(line)) added.push_back(line);
  return added;
}

// Stands in as the main window and records the settings notices that the dialog sends to it.
class NoticeWin : public TWindow {
 public:
  NoticeWin() : TWindow(nullptr) {}
  LRESULT EvSettingsChanged(WPARAM, LPARAM lParam) {
    ++notices;
    // Copies the set that the message points to, so that a test can read it after the dialog has
    // returned. Each notice replaces the ids of the one before, while the count goes on.
    ids = *reinterpret_cast<const SetN*>(lParam);
    return 0;
  }
  int notices = 0;
  SetN ids;
  DECLARE_RESPONSE_TABLE(NoticeWin);
};
// Without this entry the message would not reach the handler and the count would stay at 0.
DEFINE_RESPONSE_TABLE(NoticeWin, TWindow, Response::Message<&NoticeWin::EvSettingsChanged>(WM_SETTINGS_CHANGED))

enum Tab { kUser, kSystem, kOnline, kNav, kDisplay, kColors, kPosting, kAttachments, kConfirmations, kSpelling };

// Gives each test its own INI file, an application and a recording main window. A test works the
// dialog in Run, then compares the file's text and the ids in the last notice with what it
// expects.
class PreferencesTest : public ::testing::Test {
 protected:
  // Declared first so that the temporary file is set up before the application and any code that
  // reads settings.
  IniFixture ini;
  TApplication app{"kolvi"};
  NoticeWin* main = new NoticeWin;

  PreferencesTest() {
    app.SetMainWindow(main);
    main->Create();
    // Forgets message boxes left from earlier tests, so that a test can count its own from zero.
    ResetMessageBoxes();
  }

  // Runs the dialog; the script works it and must end it.
  void Run(const std::function<void(PreferencesDlg& dialog)>& script) {
    // The script has to be waiting before the dialog is opened, since RunPreferencesDlg comes back
    // only when the dialog has ended. For the same reason the script may capture the test's locals
    // by reference.
    OnNextDialog([&](HWND window) {
      auto* dialog = dynamic_cast<PreferencesDlg*>(TWindow::GetWindowPtr(window));
      ASSERT_NE(dialog, nullptr);
      script(*dialog);
    });
    RunPreferencesDlg(main);
  }
  // Shows the tab and answers its page's window.
  static HWND Show(PreferencesDlg& dialog, Tab tab) {
    // Does not check that the tab really changed: a page holding a number out of range keeps its
    // tab, so a test that expects a refusal looks at the tab control itself. The handle is fetched
    // after the messages have settled.
    dialog.SelectPage(tab);
    Settle();
    return dialog.GetPage()->GetHandle();
  }
  // Covers only the latest notice. The result is compared as a vector, so the order of the
  // expected ids matters as well as their values.
  std::vector<std::uint32_t> Reported() const { return Members(main->ids); }
};

TEST_F(PreferencesTest, OkWritesAndReportsOnlyWhatChangedAndCancelNothing) {
  const std::string fresh = IniText();
  Run([](PreferencesDlg& d) {
    SetDlgItemText(*d.GetPage(), 102, "me@example.org");
    PressButton(d, IDCANCEL);
  });
  // The whole text is compared, so even a rewritten but equal setting in another form would show
  // up here.
  EXPECT_EQ(IniText(), fresh);
  EXPECT_EQ(main->notices, 0);

  Run([](PreferencesDlg& d) {
    SetDlgItemText(*d.GetPage(), 102, "me@example.org");
    PressButton(d, IDOK);
  });
  // The exact list proves that one line was added and no other changed. The carriage return is
  // there because the file's lines end in CR LF.
  EXPECT_EQ(NewLines(fresh), std::vector<std::string>{"EMailAddress=\"me@example.org\"\r"});
  EXPECT_EQ(main->notices, 1);
  EXPECT_EQ(Reported(), (std::vector<std::uint32_t>{Setting::ProfileEMailAddress}));
  struct stat info {};
  ASSERT_EQ(stat(IniFilePath().c_str(), &info), 0);
  // The INI file can hold a password, so only its owner may read or write it.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Pages shown but left as they were change nothing either.
  const std::string written = IniText();
  Run([](PreferencesDlg& d) {
    for (Tab tab : {kOnline, kNav, kDisplay, kColors, kPosting, kAttachments, kConfirmations}) Show(d, tab);
    PressButton(d, IDOK);
  });
  // OK sends a notice even when nothing changed, so the count rises from 1 to 2 while the set of
  // ids is empty.
  EXPECT_EQ(main->notices, 2);
  EXPECT_EQ(Reported(), std::vector<std::uint32_t>{});
  EXPECT_EQ(IniText(), written);
}

TEST_F(PreferencesTest, APasswordIsKeptOnlyWhileItIsRemembered) {
  SetIntParam(Setting::ProfileDoAuthorization, 1);
  SetIntParam(Setting::ProfileSavePassword, 1);
  SetStringParam(Setting::ProfileUserName, "reader");
  SetScrambledParam(Setting::ProfilePassword, "secret");
  // The flush puts the settings into the file, where the test reads the password in its stored
  // form.
  FlushSettings();
  const std::string scrambled = IniValue("Profile", "Password");
  EXPECT_NE(scrambled, "secret");

  Run([](PreferencesDlg& d) {
    HWND page = *d.GetPage();
    EXPECT_EQ(GetDlgItemString(page, 109), "secret");
    EXPECT_TRUE(GetWindowLong(GetDlgItem(page, 109), GWL_STYLE) & ES_PASSWORD);
    // Box 108 starts checked because SavePassword is 1, so this click clears it. The password
    // field goes grey, but the user name in 106 is still needed to log in and stays enabled.
    SendDlgItemMessage(page, 108, BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 109)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, 106)));
    PressButton(d, IDCANCEL);
  });
  // Clearing the box by itself discards nothing; the stored password goes only when OK confirms
  // it.
  EXPECT_EQ(IniValue("Profile", "Password"), scrambled);

  Run([](PreferencesDlg& d) {
    HWND page = *d.GetPage();
    // Box 105 governs the three other controls. It is switched off to check them, on again so that
    // 108 can be cleared while enabled, and off once more. It thus goes 1, 0, 1, 0 and 108 goes 1,
    // 0, and both end as changes.
    SendDlgItemMessage(page, 105, BM_CLICK, 0, 0);
    for (int id : {106, 108, 109}) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
    SendDlgItemMessage(page, 105, BM_CLICK, 0, 0);
    SendDlgItemMessage(page, 108, BM_CLICK, 0, 0);
    SendDlgItemMessage(page, 105, BM_CLICK, 0, 0);
    PressButton(d, IDOK);
  });
  EXPECT_EQ(IniValue("Profile", "Password"), "");
  EXPECT_EQ(IniValue("Profile", "SavePassword"), "0");
  // The user name is not in the list: disabling its field does not empty or change it.
  EXPECT_EQ(Reported(), (std::vector<std::uint32_t>{Setting::ProfileDoAuthorization, Setting::ProfileSavePassword,
                                           Setting::ProfilePassword}));
}

TEST_F(PreferencesTest, StoredValuesOutsideTheChoicesAreShownAndSavedAsTheNearestChoice) {
  // The values are written straight into the file because the dialog itself would not let a user
  // choose them.
  WritePrivateProfileString("Online", "AutoView", "3", IniFilePath().c_str());
  WritePrivateProfileString("TimeZone", "MinutesFromGMT", "+60", IniFilePath().c_str());
  WritePrivateProfileString("Colors", "BrowserUnreadColor", "1,2,3", IniFilePath().c_str());
  WritePrivateProfileString("Attachment", "PartitionLines", "50", IniFilePath().c_str());
  // As a 16-bit port number -1 is 65535, which is what the field shows. OK therefore finds no
  // change, and the file keeps its old text.
  WritePrivateProfileString("Servers", "NNTPPort", "-1", IniFilePath().c_str());
  Run([](PreferencesDlg& d) {
    HWND online = Show(d, kOnline);
    // AutoView 3 lies above the last choice, so the button for 2 is checked and 2 is saved.
    EXPECT_TRUE(IsDlgItemChecked(online, 103));
    HWND system = Show(d, kSystem);
    EXPECT_EQ(GetDlgItemString(system, 103), "(GMT+01:00) Berlin, Stockholm, Rome, Bern, Brussels, Vienna");
    EXPECT_EQ(GetDlgItemString(system, 105), "65535");
    HWND colors = Show(d, kColors);
    // The colour 1,2,3 is not in the list, so the first entry is selected, which is saved as
    // 0,0,0.
    EXPECT_EQ(SendDlgItemMessage(colors, 102, CB_GETCURSEL, 0, 0), 0);
    HWND attachments = Show(d, kAttachments);
    // 50 lines are below the least allowed, 100, so the field already shows 100 before OK.
    EXPECT_EQ(GetDlgItemString(attachments, 104), "100");
    PressButton(d, IDOK);
  });
  EXPECT_EQ(IniValue("Online", "AutoView"), "2");
  EXPECT_EQ(IniValue("TimeZone", "MinutesFromGMT"), "60");
  EXPECT_EQ(IniValue("TimeZone", "TimeZoneName"), "2");
  EXPECT_EQ(IniValue("Colors", "BrowserUnreadColor"), "0,0,0");
  EXPECT_EQ(IniValue("Attachment", "PartitionLines"), "100");
  EXPECT_EQ(IniValue("Servers", "NNTPPort"), "-1");  // port 65535, unchanged
  // The zone's name is reported although the test never wrote it, because the dialog saves it
  // together with the offset. The port is missing from the list since it did not change.
  EXPECT_EQ(Reported(), (std::vector<std::uint32_t>{Setting::OnlineAutoView, Setting::AttachmentPartitionLines,
                                           Setting::ColorsBrowserUnreadColor, Setting::TimeZoneMinutesFromGMT,
                                           Setting::TimeZoneTimeZoneName}));
}

TEST_F(PreferencesTest, PortsUpTo65535AreSavedAsTypedAndShownAgain) {
  Run([](PreferencesDlg& d) {
    HWND system = Show(d, kSystem);
    // Both numbers are above 32767, so they would turn negative if they passed through a signed
    // 16-bit value on the way to the file.
    SetDlgItemText(system, 105, "65535");
    SetDlgItemText(system, 106, "40000");
    PressButton(d, IDOK);
  });
  EXPECT_EQ(IniValue("Servers", "NNTPPort"), "65535");
  EXPECT_EQ(IniValue("Servers", "SMTPPort"), "40000");
  // Drops the values held in memory, so that the second dialog has to read the ports back from the
  // file.
  for (int id : {Setting::ServersNNTPPort, Setting::ServersSMTPPort}) GetIniParam(id).Unload();
  Run([](PreferencesDlg& d) {
    HWND system = Show(d, kSystem);
    EXPECT_EQ(GetDlgItemString(system, 105), "65535");
    EXPECT_EQ(GetDlgItemString(system, 106), "40000");
    PressButton(d, IDCANCEL);
  });
}

TEST_F(PreferencesTest, AnOffsetOfNoZoneFallsBackToTheFirstZoneOnlyOnceItsTabWasShown) {
  // No zone in the list has an offset of 345 minutes.
  WritePrivateProfileString("TimeZone", "MinutesFromGMT", "345", IniFilePath().c_str());
  // Only the first page is worked here, so OK leaves the offset alone. A user who changes just a
  // name does not lose an offset that the list cannot show.
  Run([](PreferencesDlg& d) {
    SetDlgItemText(*d.GetPage(), 101, "Jo");
    PressButton(d, IDOK);
  });
  EXPECT_EQ(IniValue("TimeZone", "MinutesFromGMT"), "345");
  Run([](PreferencesDlg& d) {
    // Showing the tab is enough: the list has to select something, takes its first zone, and OK
    // then saves offset 0 and name 0.
    Show(d, kSystem);
    PressButton(d, IDOK);
  });
  EXPECT_EQ(IniValue("TimeZone", "MinutesFromGMT"), "0");
  EXPECT_EQ(IniValue("TimeZone", "TimeZoneName"), "0");
}

TEST_F(PreferencesTest, TheOfflineAndOnlineButtonsSetOnlyTheControls) {
  Run([](PreferencesDlg& d) {
    HWND page = Show(d, kOnline);
    // Turns keep-alive on and gives it a period, so that the offline button pressed next has
    // something to clear.
    SendDlgItemMessage(page, 106, BM_CLICK, 0, 0);
    SetDlgItemText(page, 109, "45");
    PressButton(page, 111);
    EXPECT_TRUE(IsDlgItemChecked(page, 102));
    EXPECT_TRUE(IsDlgItemChecked(page, 105));
    EXPECT_EQ(GetDlgItemString(page, 108), "0");
    EXPECT_FALSE(IsDlgItemChecked(page, 106));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 109)));
    EXPECT_EQ(GetDlgItemString(page, 109), "0");
    EXPECT_FALSE(IsDlgItemChecked(page, 107));
    // The offline button cleared both, so they are set again. The online button, unlike the other,
    // leaves the checked box and its 45 as they are.
    SendDlgItemMessage(page, 106, BM_CLICK, 0, 0);
    SetDlgItemText(page, 109, "45");
    PressButton(page, 110);
    EXPECT_TRUE(IsDlgItemChecked(page, 101));
    EXPECT_EQ(GetDlgItemString(page, 108), "300");
    EXPECT_TRUE(IsDlgItemChecked(page, 107));
    EXPECT_TRUE(IsDlgItemChecked(page, 106));
    EXPECT_EQ(GetDlgItemString(page, 109), "45");
    // Unchecking a box takes the focus out of its field; the field keeps its number, which is
    // saved with the cleared box.
    SetFocus(GetDlgItem(page, 109));
    SendDlgItemMessage(page, 106, BM_CLICK, 0, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(page, 106));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, 109)));
    PressButton(d, IDOK);
  });
  EXPECT_EQ(IniValue("Online", "SendKeepAliveMsgs"), "0");
  EXPECT_EQ(IniValue("Online", "KeepAlivePeriod"), "45");
  EXPECT_EQ(IniValue("Online", "NoActivityTimeout"), "300");
  EXPECT_EQ(IniValue("Online", "AutoView"), "0");
  // The other controls were moved about but end on the values they began with, the keep-alive box
  // among them, so only the period of 45 counts as a change.
  EXPECT_EQ(Reported(), std::vector<std::uint32_t>{Setting::OnlineKeepAlivePeriod});
}

TEST_F(PreferencesTest, ANumberOutOfRangeKeepsItsTabAndADisabledOneIsNotJudged) {
  Run([](PreferencesDlg& d) {
    HWND display = Show(d, kDisplay);
    SetDlgItemText(display, 107, "16");
    // The answer is queued before the press, because the message box holds up the press until it
    // is answered.
    QueueMessageBoxAnswer(IDOK);
    PressButton(d, IDOK);
    Settle();
    // The refused OK neither closed the dialog nor changed the tab. 16 is one above the limit, and
    // the 15 typed next is the highest value allowed.
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), kDisplay);
    SetDlgItemText(display, 107, "15");
    HWND attachments = Show(d, kAttachments);
    // This click switches partitioning to a choice that needs no line count, which disables field
    // 104. The 7 typed there is below the least value of 100, yet the page can be left and the 7
    // is saved as it stands.
    SendDlgItemMessage(attachments, 102, BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(attachments, 104)));
    SetDlgItemText(attachments, 104, "7");
    HWND posting = Show(d, kPosting);
    SetDlgItemText(posting, 105, "1001");
    QueueMessageBoxAnswer(IDOK);
    // Changing tabs judges the page being left just as OK does, so 1001 keeps the Posting tab in
    // front.
    Show(d, kConfirmations);
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), kPosting);
    SetDlgItemText(posting, 105, "1000");
    PressButton(d, IDOK);
  });
  // Exactly two boxes also proves that the 7 in the disabled field raised none.
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Value is not in the range 0 to 15.");
  EXPECT_EQ(ShownMessageBoxes()[1].text, "Value is not in the range 10 to 1000.");
  EXPECT_EQ(IniValue("Browser", "MaxNestLevel"), "15");
  EXPECT_EQ(IniValue("Attachment", "PartitionMode"), "1");
  EXPECT_EQ(IniValue("Attachment", "PartitionLines"), "7");
  EXPECT_EQ(IniValue("Message", "LineLength"), "1000");
}

TEST_F(PreferencesTest, APageShownAgainShowsItsListsAndKeepsTheirChoice) {
  // Offset and name are both stored in the form the dialog would save, so visiting the System tab
  // must not count as a change.
  WritePrivateProfileString("TimeZone", "MinutesFromGMT", "60", IniFilePath().c_str());
  WritePrivateProfileString("TimeZone", "TimeZoneName", "2", IniFilePath().c_str());
  Run([](PreferencesDlg& d) {
    HWND colors = Show(d, kColors);
    const LRESULT colorCount = SendDlgItemMessage(colors, 102, CB_GETCOUNT, 0, 0);
    ASSERT_GT(colorCount, 2);
    SendDlgItemMessage(colors, 102, CB_SETCURSEL, 2, 0);
    // Two rounds show that a page can be left and shown repeatedly. The count catches a list that
    // comes back empty or is filled a second time on top of the first.
    for (int visit = 0; visit < 2; ++visit) {
      HWND system = Show(d, kSystem);
      EXPECT_EQ(SendDlgItemMessage(system, 103, CB_GETCOUNT, 0, 0), TZEdit::kZoneCount);
      EXPECT_EQ(GetDlgItemString(system, 103), "(GMT+01:00) Berlin, Stockholm, Rome, Bern, Brussels, Vienna");
      // The handle is taken anew at each visit, so the test does not rely on the page keeping the
      // same window.
      colors = Show(d, kColors);
      EXPECT_EQ(SendDlgItemMessage(colors, 102, CB_GETCOUNT, 0, 0), colorCount);
      EXPECT_EQ(SendDlgItemMessage(colors, 102, CB_GETCURSEL, 0, 0), 2);
    }
    PressButton(d, IDOK);
  });
  EXPECT_EQ(IniValue("TimeZone", "MinutesFromGMT"), "60");
  EXPECT_EQ(Reported(), (std::vector<std::uint32_t>{Setting::ColorsBrowserUnreadColor}));
}

TEST_F(PreferencesTest, AUserWalksThePagesByKeys) {
  // A new INI file holds the machine's zone; this walk starts from Pacific time.
  WritePrivateProfileString("TimeZone", "MinutesFromGMT", "-480", IniFilePath().c_str());
  Run([](PreferencesDlg& d) {
    // Lets the dialog finish opening, so that the keys go to it.
    Settle();
    Type('F', KEY_ALT);  // "&Full Name:"
    TypeText("Jo Doe");
    Type(VK_NEXT, KEY_CONTROL);
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), kSystem);
    Type(VK_TAB);  // from the tabs into the page
    TypeText("news.example.org");
    // Two Tabs are needed because another control lies between the two server fields.
    Type(VK_TAB);
    Type(VK_TAB);
    TypeText("smtp.example.org");
    Type('T', KEY_ALT);  // "&Time Zone:"
    // One step down the list goes from -480 to the next zone, -540, which is saved with its list
    // position, 47.
    Type(VK_DOWN);
    SaveClientScreenshot(d, "preferences_system_profile");
    // Going back from System, the first press reaches the User tab and the second wraps round from
    // the first tab to the last.
    Type(VK_PRIOR, KEY_CONTROL);
    Type(VK_PRIOR, KEY_CONTROL);  // round to "Spelling"
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), kSpelling);
    Type(VK_PRIOR, KEY_CONTROL);
    EXPECT_EQ(d.GetTabControl()->GetCurrent(), kConfirmations);
    // The shortcut also toggles the box, which is why StopTasks ends as 0. Return then works as
    // OK, and what was typed on the earlier tabs is saved too.
    Type('S', KEY_ALT);  // "&Stop online tasks"
    Type(VK_RETURN);
  });
  EXPECT_EQ(IniValue("Profile", "FullName"), "Jo Doe");
  EXPECT_EQ(IniValue("Servers", "NewsServer"), "news.example.org");
  EXPECT_EQ(IniValue("Servers", "MailServer"), "smtp.example.org");
  EXPECT_EQ(IniValue("TimeZone", "MinutesFromGMT"), "-540");
  EXPECT_EQ(IniValue("TimeZone", "TimeZoneName"), "47");
  EXPECT_EQ(IniValue("Confirm", "StopTasks"), "0");
}

}  // namespace
