// First-run setup: skipped once a news server is set; its dialog stores the servers, the address,
// the name, the time zone and the default spelling language on OK only; the question about the
// full group list comes only for an empty group database. Two tests start the program on an empty
// home as a user would, one of them importing another reader's settings and group list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "browser/news_reader_main_win.h"
#include "browser/newsread/news_reader_app.h"
#include "config/setup_dlg.h"
#include "compose/spell/spell_dir.h"
#include "config/tz_edit.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_dialog.h"
#include "store/def_group_props.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file_view.h"
#include "store/group_rec.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/running_app.h"
#include "tests/support/scripted_dialog.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/win_ini_fixture.h"
#include "toolkit/dialog_helpers.h"

namespace {

// What the dialog showed when it came up.
struct Shown {
  std::string fields[4];
  std::string zone;
  bool daylight = false;
  std::string language;
  bool languageVisible = false;
  bool okEnabled = false;
};

std::string ComboText(HWND dialog, int id) {
  const HWND combo = GetDlgItem(dialog, id);
  const LRESULT index = SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (index < 0) return "";
  char text[256] = "";
  SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

Shown Read(HWND dialog) {
  Shown shown;
  for (int i = 0; i < 4; ++i) shown.fields[i] = GetDlgItemString(dialog, 102 + i);
  shown.zone = ComboText(dialog, 106);
  shown.daylight = IsDlgItemChecked(dialog, 107);
  shown.language = ComboText(dialog, 111);
  shown.languageVisible = IsWindowVisible(GetDlgItem(dialog, 110)) && IsWindowVisible(GetDlgItem(dialog, 111)) &&
                          IsWindowEnabled(GetDlgItem(dialog, 111));
  shown.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK));
  return shown;
}

class SetupDlgTest : public ::testing::Test {
 protected:
  IniFixture ini;
  TempDir shared;
  // Made at the first run, so that a test can prepare the group database before it is opened.
  std::unique_ptr<DocMgr> documents;
  std::unique_ptr<NewsReaderApp> app;

  SetupDlgTest() {
    // The languages offered are those whose lexicons are there.
    SetIniPaths(ini.Dir().Path(), shared.Path());
    for (const char* name : {"mainenu.clx", "mainger.clx"}) WriteWholeFile(shared.File(name), "x");
    SpellDir::Reset();
  }
  ~SetupDlgTest() override {
    if (app) GetTaskMgr().DisconnectAll(false, true);
    EXPECT_EQ(QueuedMessageBoxAnswers(), 0);
    SpellDir::Reset();
  }

  // Runs setup; the script gets the dialog (none shown: shown stays empty).
  int Run(std::function<void(HWND)> script) {
    if (!app) {
      documents = std::make_unique<DocMgr>();
      app = std::make_unique<NewsReaderApp>(*documents);
    }
    shown.reset();
    OnNextDialog([this, script](HWND dialog) {
      shown = Read(dialog);
      script(dialog);
    });
    return RunFirstSetup();
  }
  static void Fill(HWND dialog, const char* server) {
    SetDlgItemString(dialog, 102, server);
    SetDlgItemString(dialog, 103, " mail.example.org ");
    SetDlgItemString(dialog, 104, " ann@example.org");
    SetDlgItemString(dialog, 105, "Ann Example ");
  }

  std::optional<Shown> shown;
};

TEST_F(SetupDlgTest, ASetNewsServerSkipsSetup) {
  SetStringParam(Setting::ServersNewsServer, "news.example.org");
  EXPECT_EQ(Run([](HWND dialog) { PressButton(dialog, IDCANCEL); }), kFirstSetupDone);
  EXPECT_FALSE(shown);
}

TEST_F(SetupDlgTest, OkStoresTheFieldsAndAsksToGoOnlineForAnEmptyGroupDatabase) {
  SetStringParam(Setting::ServersNewsServer, " \t ");  // blanks count as not set
  SetStringParam(Setting::ProfileFullName, "Old Name");
  SetStringParam(Setting::TimeZoneMinutesFromGMT, "60");
  SetIntParam(Setting::TimeZoneTimeZoneName, 0);  // not a zone of +1:00: the first one of it is taken
  SetIntParam(Setting::TimeZoneObserveDST, 1);
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    ResetMessageBoxes();
    QueueMessageBoxAnswer(answer);
    const int result = Run([](HWND dialog) {
      SetDlgItemString(dialog, 102, "  ");
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));  // a blank server is refused
      Fill(dialog, " news.example.org ");
      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
      SendDlgItemMessage(dialog, 106, CB_SETCURSEL, 2, 0);
      CheckDlgButton(dialog, 107, BST_UNCHECKED);
      PressButton(dialog, IDOK);
    });
    EXPECT_EQ(result, answer == IDYES ? kFirstSetupFetchGroups : kFirstSetupDone);
    ASSERT_TRUE(shown);
    if (answer == IDNO) {
      EXPECT_EQ(shown->fields[3], "Old Name");
      EXPECT_EQ(shown->zone, TZEdit::ZoneText(TZEdit::kZones[TZEdit::FindZone(60, 0)]));
      EXPECT_TRUE(shown->daylight);
      EXPECT_TRUE(shown->languageVisible);
      EXPECT_EQ(shown->language, "English (American)");
      EXPECT_FALSE(shown->okEnabled);
    }
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].caption, "Kolvi Setup");
    EXPECT_NE(ShownMessageBoxes()[0].text.find("setting up Kolvi is to go online"), std::string::npos);
    EXPECT_EQ(ShownMessageBoxes()[0].style & (MB_YESNO | MB_ICONQUESTION), MB_YESNO | MB_ICONQUESTION);
    SetStringParam(Setting::ServersNewsServer, "");
  }
  EXPECT_STREQ(GetStringParam(Setting::ServersMailServer), "mail.example.org");
  EXPECT_STREQ(GetStringParam(Setting::ProfileEMailAddress), " ann@example.org");
  EXPECT_STREQ(GetStringParam(Setting::ProfileFullName), "Ann Example ");
  EXPECT_EQ(std::to_string(TZEdit::kZones[2].minutes), GetStringParam(Setting::TimeZoneMinutesFromGMT));
  EXPECT_EQ(GetIntParam(Setting::TimeZoneTimeZoneName), 2);
  EXPECT_EQ(GetIntParam(Setting::TimeZoneObserveDST), 0);
  // The settings reached the file.
  const std::string text = ReadWholeFile(ini.IniPath());
  EXPECT_NE(text.find("MailServer=\"mail.example.org\""), std::string::npos);
}

TEST_F(SetupDlgTest, ExitStoresNothingAndEndsSetup) {
  SetStringParam(Setting::ServersNewsServer, "");
  SetStringParam(Setting::ServersMailServer, "old.example.org");
  const int result = Run([](HWND dialog) {
    EXPECT_EQ(GetDlgItemString(dialog, IDCANCEL), "E&xit Kolvi");
    EXPECT_EQ(GetDlgItemString(dialog, 108), "Welcome to Tamsi Kolvi");
    Fill(dialog, "news.example.org");
    PressButton(dialog, IDCANCEL);
  });
  EXPECT_EQ(result, kFirstSetupCancelled);
  EXPECT_STREQ(GetStringParam(Setting::ServersNewsServer), "");
  EXPECT_STREQ(GetStringParam(Setting::ServersMailServer), "old.example.org");
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(SetupDlgTest, WithoutAStoredOffsetTheZoneComesFromTZ) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  struct Case {
    const char* tz;
    int minutes;
    bool daylight;
  };
  for (const Case& c : {Case{"IST-5:30", 330, false}, Case{"EST5EDT,M3.2.0,M11.1.0", -300, true}}) {
    SCOPED_TRACE(c.tz);
    setenv("TZ", c.tz, 1);
    SetStringParam(Setting::ServersNewsServer, "");
    SetStringParam(Setting::TimeZoneMinutesFromGMT, "");
    SetIntParam(Setting::TimeZoneObserveDST, c.daylight ? 0 : 1);
    Run([](HWND dialog) { PressButton(dialog, IDCANCEL); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->zone, TZEdit::ZoneText(TZEdit::kZones[TZEdit::FindZone(static_cast<std::int16_t>(c.minutes), 0)]));
    EXPECT_EQ(shown->daylight, c.daylight);
  }
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(SetupDlgTest, TheLanguageOfTheMachineIsPreselectedAndStoredAsTheDefault) {
  WinIniFixture winIni("[intl]\r\nsLanguage=GER\r\n");
  SetStringParam(Setting::ServersNewsServer, "");
  WriteGroupFiles({{"alt.test", 0, 1}});  // groups already there: no question
  const int result = Run([](HWND dialog) {
    SetDlgItemString(dialog, 102, "news.example.org");
    PressButton(dialog, IDOK);
  });
  EXPECT_EQ(result, kFirstSetupDone);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->language, "German");
  EXPECT_EQ(DefGroupProps::GetDefaults().GetSpellLanguage(), "ger");
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// The program started on an empty home: the dialog comes up over the main window, is filled by
// keys, and after Yes the full group list is fetched from the server just entered.
class FirstStartTest : public ::testing::Test {
 protected:
  IniFixture ini;
  ScriptedPeer news;
  struct Script {
    Script(ScriptedPeer& news, HWND& owner) {
      news.Line("200 news").Expect("MODE READER").Line("200 ok");
      news.Expect("LIST").Line("215 list follows").Line("alt.test 3 1 y").Line(".");
      news.Expect("QUIT").Line("205 bye").ExpectClosed();
      news.Start();
      SetIntParam(Setting::ServersNNTPPort, static_cast<std::int16_t>(news.Port()));
      NewsReaderMainWin::SetFirstSetupRunner(nullptr);
      QueueMessageBoxAnswer(IDYES);
      OnNextDialog([&owner](HWND dialog) {
        owner = GetParent(dialog);
        FocusDlgItem(dialog, 102);
        SimulateText("127.0.0.1");
        SimulateKeyStroke(VK_TAB);
        SimulateText("mail.example.org");
        SimulateKeyStroke(VK_RETURN);
      });
    }
  };
  HWND owner = nullptr;
  Script script{news, owner};
  RunningApp running;
};

TEST_F(FirstStartTest, TheDialogIsFilledByKeysAndTheGroupListIsFetchedAfterYes) {
  EXPECT_EQ(owner, running.main->GetHandle());
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(QueuedMessageBoxAnswers(), 0);
  const std::string text = ReadWholeFile(ini.IniPath());
  EXPECT_NE(text.find("NewsServer=\"127.0.0.1\""), std::string::npos);
  EXPECT_NE(text.find("MailServer=\"mail.example.org\""), std::string::npos);
  EXPECT_TRUE(PumpMessagesUntil([] { return !GroupFileView(GetDocMgr()).IsEmpty(); }, 10000));
  EXPECT_EQ(GetMainWindow(), running.main);
  // The idle connection says goodbye and closes; the close needs the loop to run.
  GetTaskMgr().DisconnectAll(false, true);
  PumpMessagesUntil([] { return !GetTaskMgr().Session(); }, 5000);
  EXPECT_TRUE(news.Wait()) << news.Failure();
}

// The program started on an empty home, the user taking the settings and the group list from
// WinVN's files: the servers reach the INI and the groups the database with their read marks, and
// with groups there no question about going online comes.
class FirstStartImportTest : public ::testing::Test {
 protected:
  IniFixture ini;
  TempDir program;
  struct Script {
    explicit Script(const TempDir& program) {
      WriteWholeFile(program.File("winvn.ini"),
                     "[winvn]\r\nNNTPHost=news.example.org\r\nSMTPHost=mail.example.org\r\n"
                     "MailAddress=ann@example.org\r\nUserName=Ann Example\r\n[Admin]\r\nNewsrc=C:\\WINVN\\NEWSRC\r\n");
      WriteWholeFile(program.File("NEWSRC"), "comp.lang.c: 1-1210\r\nalt.test! 1-20\r\n");
      NewsReaderMainWin::SetFirstSetupRunner(nullptr);
      QueueMessageBoxAnswer(IDOK);  // the groups copied
      QueueMessageBoxAnswer(IDOK);  // the settings copied
      const std::string directory = program.Path();
      OnNextDialog([directory](HWND setup) {
        OnNextDialog([directory](HWND choice) {
          OnNextDialog([directory](HWND) {
            SimulateText(directory.c_str());
            SimulateKeyStroke(VK_RETURN);
          });
          SimulateClick(GetDlgItem(choice, 104), 4, 4);
          SimulateKeyStroke(VK_RETURN);
        });
        SimulateClick(GetDlgItem(setup, 101), 8, 6);
        SimulateClick(GetDlgItem(setup, IDOK), 8, 6);
      });
    }
  };
  Script script{program};
  RunningApp running;
};

TEST_F(FirstStartImportTest, TheServersAndTheGroupsWithTheirReadMarksComeFromTheOtherReader) {
  EXPECT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(QueuedMessageBoxAnswers(), 0);
  const std::string text = ReadWholeFile(ini.IniPath());
  EXPECT_NE(text.find("NewsServer=\"news.example.org\""), std::string::npos);
  EXPECT_NE(text.find("MailServer=\"mail.example.org\""), std::string::npos);
  EXPECT_NE(text.find("FullName=\"Ann Example\""), std::string::npos);
  const std::vector<GroupEntry> files = ReadGroupFiles();
  ASSERT_EQ(NamesOf(files), (std::vector<std::string>{"alt.test", "comp.lang.c"}));
  EXPECT_EQ(files[0].flags & kGroupSubscribed, 0u);
  EXPECT_EQ(files[0].highest, 20u);
  EXPECT_EQ(files[1].flags & kGroupSubscribed, kGroupSubscribed);
  EXPECT_EQ(files[1].highest, 1210u);
  EXPECT_EQ(GetMainWindow(), running.main);
}

}  // namespace
