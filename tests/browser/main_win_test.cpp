// The main frame's settings-changed message and its new-mail notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/news_reader_main_win.h"
#include "browser/newsread/news_reader_app.h"
#include "foundation/app_services.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/win_change.h"
#include "platform/framework/printer.h"
#include "platform/framework/window.h"
#include "platform/win/desktop_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "store/docmgr/doc_mgr.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/win_ini_fixture.h"

namespace {

// Sends the main frame the private and system messages it answers and checks who hears of them,
// which boxes appear, what sounds play and when the printer is replaced. The fixture makes the
// frame object but leaves creating its window to each test, so children can be added first.
// Message boxes and sounds go to test hooks that record them, and the tests read those records.
// The list declared here is shared by all recorders and emptied for each test.
std::vector<std::string> received;

// A child window that notes each settings message as its caption and the wParam, such as "a:7", so
// one list shows both who was reached and in what order.
class Recorder : public TWindow {
 public:
  Recorder(TWindow* parent, const char* name) : TWindow(parent, name) { Attr.Style = WS_CHILD; }
  LRESULT EvSettings(WPARAM wParam, LPARAM) {
    received.push_back(std::string(GetCaption()) + ":" + std::to_string(wParam));
    return 0;
  }
  DECLARE_RESPONSE_TABLE(Recorder);
};

// Ties the handler to WM_USER + 16, the message the test sends to the frame. Without this entry
// the recorder would note nothing.
DEFINE_RESPONSE_TABLE(Recorder, TWindow, Response::Message<&Recorder::EvSettings>(WM_USER + 16))

class MainWinTest : public ::testing::Test {
 protected:
  IniFixture ini;
  DocMgr documents;
  NewsReaderApp app{documents};
  TWindow* main = nullptr;

  MainWinTest() {
    app.InitMainWindow();
    main = GetMainWindow();
    received.clear();
  }
};

TEST_F(MainWinTest, SettingsChangesReachEveryDescendantDepthFirst) {
  auto* a = new Recorder(main, "a");
  // The recorders form a small tree, a with its child a1, then b. Depth first means a1 comes
  // before b.
  new Recorder(a, "a1");
  new Recorder(main, "b");
  main->Create();
  SetN changed(200);
  changed.Set(Setting::ViewShowToolBar);
  // The change set is a local passed by address, which works because SendMessage returns only
  // after the frame has passed it on.
  SendMessage(main->GetHandle(), WM_USER + 16, 7, reinterpret_cast<LPARAM>(&changed));
  EXPECT_EQ(received, (std::vector<std::string>{"a:7", "a1:7", "b:7"}));
}

TEST_F(MainWinTest, NewMailNoticeTextsFollowTheCountAndTheAlertSetting) {
  main->Create();
  SetIntParam(Setting::EMailAlertBox, 1);
  // One answer for each of the three notices below, so each box returns without a user.
  for (int i = 0; i < 3; ++i) QueueMessageBoxAnswer(IDOK);
  for (WPARAM count : {0, 1, 5}) SendMessage(main->GetHandle(), WM_USER + 22, count, 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 3u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "You have no new email.");
  EXPECT_EQ(ShownMessageBoxes()[1].text, "You have 1 new email message.");
  EXPECT_EQ(ShownMessageBoxes()[2].text, "You have 5 new email messages.");

  SetIntParam(Setting::EMailAlertBox, 0);
  // No answer is queued, as no box may appear: the count stays at three.
  SendMessage(main->GetHandle(), WM_USER + 22, 2, 0);
  EXPECT_EQ(ShownMessageBoxes().size(), 3u);
}

TEST_F(MainWinTest, NewMailSoundIsTheFileWithWavAddedOrTheSystemSound) {
  main->Create();
  SetIntParam(Setting::EMailAlertBox, 0);
  SetIntParam(Setting::EMailAlertSound, 1);
  const std::string wav = ini.Dir().File("ding.wav");
  // The length is given because the text holds zero bytes. Taken as a plain C string it would end
  // after "RIFF".
  WriteWholeFile(wav, std::string("RIFF\0\0\0\0WAVEfmt ", 16));
  struct {
    const char* file;
    WPARAM count;
    std::vector<std::string> played;
    int beeps;
  } cases[] = {
      {"ding", 3, {wav}, 0},
      {"ding.wav", 1, {wav}, 0},
      {"", 2, {}, 1},  // the system sound has no file here: its beep stands in
      {"ding", 0, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ResetDesktopLog();
    // An empty name is passed as it is and not joined to the directory, since empty is what
    // selects the system sound.
    SetStringParam(Setting::EMailAlertSoundFile, *c.file ? ini.Dir().File(c.file).c_str() : "");
    SendMessage(main->GetHandle(), WM_USER + 22, c.count, 0);
    EXPECT_EQ(HeadlessDesktopLog().played, c.played);
    EXPECT_EQ(HeadlessDesktopLog().beeps, c.beeps);
  }
  SetIntParam(Setting::EMailAlertSound, 0);
  ResetDesktopLog();
  SendMessage(main->GetHandle(), WM_USER + 22, 4, 0);
  EXPECT_TRUE(HeadlessDesktopLog().played.empty());
  EXPECT_EQ(HeadlessDesktopLog().beeps, 0);
}

// Declaring an instance is enough to receive the calls. A null section is kept as "(none)", so it
// can be compared with the rest.
class WinIniWatcher : public WinChange {
 public:
  void WinIniChange(const char* section) override { sections.push_back(section ? section : "(none)"); }
  std::vector<std::string> sections;
};

LRESULT SendWinIniChange(HWND hwnd, const char* section) {
  return SendMessage(hwnd, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(section));
}

TEST_F(MainWinTest, WinIniChangesReachObserversAndWindowsAndANewPrinterReplacesTheOld) {
  // In place before the window is created, so the frame starts with the printer named First.
  WinIniFixture winIni("[windows]\r\ndevice=First,pdf,FILE:\r\n");
  main->Create();
  auto* frame = dynamic_cast<NewsReaderMainWin*>(main);
  ASSERT_NE(frame, nullptr);
  TPrinter* printer = frame->GetPrinter();
  ASSERT_NE(printer, nullptr);
  WinIniWatcher watcher;
  SendWinIniChange(main->GetHandle(), "intl");
  EXPECT_EQ(watcher.sections, (std::vector<std::string>{"intl"}));
  EXPECT_EQ(frame->GetPrinter(), printer);

  winIni.Rewrite("[windows]\r\ndevice=Second,pdf,FILE:\r\n");
  // The device has changed by now, but a notice about another section must leave the printer
  // alone. Only the notice without a section replaces it.
  SendWinIniChange(main->GetHandle(), "intl");
  EXPECT_EQ(frame->GetPrinter(), printer);
  // A change without a section counts as one of [windows].
  SendWinIniChange(main->GetHandle(), nullptr);
  EXPECT_NE(frame->GetPrinter(), printer);
  EXPECT_EQ(watcher.sections, (std::vector<std::string>{"intl", "intl", "(none)"}));
}

// Global because the handler is a plain function and cannot capture the window.
HWND noticeTarget = nullptr;

// While the first box is up, a second notice arrives.
void NoticeDuringTheBox(const ShownMessageBox&) { SendMessage(noticeTarget, WM_USER + 22, 2, 0); }

TEST_F(MainWinTest, OneNewMailBoxAtATime) {
  main->Create();
  SetIntParam(Setting::EMailAlertBox, 1);
  noticeTarget = main->GetHandle();
  UnexpectedMessageBoxHandler previous = SetUnexpectedMessageBoxHandler(&NoticeDuringTheBox);
  // No answer is queued, so the box goes to the handler, which sends the second notice while the
  // first is still being handled. That notice must be dropped, leaving one box in the record.
  SendMessage(main->GetHandle(), WM_USER + 22, 1, 0);
  SetUnexpectedMessageBoxHandler(previous);
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
  // With the box gone the next notice shows again.
  QueueMessageBoxAnswer(IDOK);
  SendMessage(main->GetHandle(), WM_USER + 22, 2, 0);
  EXPECT_EQ(ShownMessageBoxes().size(), 2u);
}

}  // namespace
