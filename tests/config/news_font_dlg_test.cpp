// The font commands of the Options menu: each opens the font dialog of its template on the
// font stored in its setting, a font confirmed with OK is stored in the settings' text form and
// flushed so that the windows showing it redraw, and Cancel stores nothing.
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "browser/article_pane.h"
#include "browser/browse_win.h"
#include "browser/cabinet_pane.h"
#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "browser/newsread/news_reader_app.h"
#include "browser/splash_screen.h"
#include "compose/msg_edit.h"
#include "compose/msg_win.h"
#include "compose/msg_win_client.h"
#include "foundation/font_style.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "online/task_mgr.h"
#include "platform/win/common_dialog_templates.h"
#include "platform/win/common_dialog_test_hook.h"
#include "platform/win/desktop_test_hook.h"
#include "platform/win/win_help.h"
#include "platform/win/windows.h"
#include "store/docmgr/doc_mgr.h"
#include "store/store_neighbours.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/out_box_fixture.h"
#include "tests/support/running_app.h"
#include "toolkit/list_browser.h"

namespace {

// What the dialog showed when it opened.
struct OpenedFont {
  std::string face, style, size;
  RECT rect{};
  bool colorShown = false, applyShown = false, helpShown = false;
};

std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::string FirstFace(HWND dialog) {
  char face[LF_FACESIZE + 64] = {};
  SendDlgItemMessage(dialog, kFaceCombo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(face));
  return face;
}

class FontCommandsTest : public ::testing::Test {
 protected:
  IniFixture ini;
  // No common-dialog answers are left from before the main window is made.
  bool commonDialogsReset = (ResetCommonDialogs(), true);
  RunningApp running;
  NewsReaderMainWin* main = running.main;
  OpenedFont opened;
  std::string chosenFace;

  ~FontCommandsTest() override {
    EXPECT_EQ(QueuedCommonDialogActions(), 0);
    ResetCommonDialogs();
  }

  // Notes what the dialog opened on, then works it with the action; the face chosen is the
  // dialog's first (the machine's fonts vary).
  void QueueChoice(int points, bool bold) {
    QueueCommonDialogAction([this, points, bold](HWND dialog) {
      Remember(dialog);
      chosenFace = FirstFace(dialog);
      ChooseFontAction(chosenFace, points, bold, false)(dialog);
    });
  }
  void QueueCancel() {
    QueueCommonDialogAction([this](HWND dialog) {
      Remember(dialog);
      CancelDialogAction()(dialog);
    });
  }
  void Remember(HWND dialog) {
    opened.face = ItemText(dialog, kFaceCombo);
    opened.style = ItemText(dialog, kStyleCombo);
    opened.size = ItemText(dialog, kSizeCombo);
    GetWindowRect(dialog, &opened.rect);
    opened.colorShown = IsWindowVisible(GetDlgItem(dialog, kColorCombo));
    opened.applyShown = IsWindowVisible(GetDlgItem(dialog, kApplyButton));
    opened.helpShown = IsWindowVisible(GetDlgItem(dialog, kHelpButton));
  }
  void Command(UINT id) { main->SendMessage(WM_COMMAND, id, 0); }
  std::string FirstFaceOf(UINT command) {
    std::string face;
    QueueCommonDialogAction([&face](HWND dialog) {
      face = FirstFace(dialog);
      CancelDialogAction()(dialog);
    });
    Command(command);
    return face;
  }
};

struct FontCase {
  UINT command;
  int setting;
  const char* caption;
  bool fixedOnly;
};

constexpr FontCase kCases[] = {
    {4404, Setting::BrowserNormalFont, "Browser Font", false},
    {4405, Setting::BrowserBoldFont, "Message Subject Font", false},
    {4406, Setting::ArticleVariableFont, "Variable-Pitch Body Font", false},
    {4407, Setting::ArticleFixedFont, "Fixed-Pitch Body Font", true},
};

TEST_F(FontCommandsTest, EachCommandOpensOnItsFontAndStoresTheChoiceInBlack) {
  for (const FontCase& c : kCases) {
    SCOPED_TRACE(c.caption);
    ResetCommonDialogs();
    // A face the dialog knows, so that it shows as stored; the colour is dropped on OK.
    SetStringParam(c.setting, (FirstFaceOf(c.command) + ", 140, 0, 1, 255,0,0").c_str());
    FlushSettings();
    ResetCommonDialogs();

    QueueChoice(12, true);
    Command(c.command);
    ASSERT_EQ(ShownCommonDialogs().size(), 1u);
    const ShownCommonDialog& shown = ShownCommonDialogs()[0];
    EXPECT_EQ(shown.kind, "font");
    EXPECT_EQ(shown.title, c.caption);
    EXPECT_EQ(opened.face, chosenFace);
    EXPECT_EQ(opened.size, "14");
    EXPECT_EQ(opened.style, "Italic");
    const DWORD wanted = CF_SCREENFONTS | CF_SHOWHELP | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST;
    EXPECT_EQ(shown.flags & wanted, wanted);
    EXPECT_EQ((shown.flags & CF_FIXEDPITCHONLY) != 0, c.fixedOnly);
    // No effects, no colour and no Apply button; Help is there.
    EXPECT_FALSE(opened.colorShown);
    EXPECT_FALSE(opened.applyShown);
    EXPECT_TRUE(opened.helpShown);
    const std::string stored = chosenFace + ", 120, 1,0, 0,0,0";
    EXPECT_EQ(GetStringParam(c.setting), stored);
    // Flushed: the INI file holds it already.
    EXPECT_NE(ReadWholeFile(ini.IniPath()).find("Font=\"" + stored + "\""), std::string::npos);
  }
}

TEST_F(FontCommandsTest, TheDialogIsCentredOnTheMainWindow) {
  QueueCancel();
  Command(4404);
  RECT frame{};
  GetWindowRect(main->GetHandle(), &frame);
  EXPECT_NEAR((opened.rect.left + opened.rect.right) / 2, (frame.left + frame.right) / 2, 2);
  EXPECT_NEAR((opened.rect.top + opened.rect.bottom) / 2, (frame.top + frame.bottom) / 2, 2);
}

TEST_F(FontCommandsTest, CancelStoresNothing) {
  for (const FontCase& c : kCases) {
    SCOPED_TRACE(c.caption);
    const std::string before = GetStringParam(c.setting);
    QueueCommonDialogAction([](HWND dialog) {
      // A face typed and then thought better of.
      SetDlgItemText(dialog, kFaceCombo, FirstFace(dialog).c_str());
      SetDlgItemInt(dialog, kSizeCombo, 30, FALSE);
      CancelDialogAction()(dialog);
    });
    Command(c.command);
    EXPECT_EQ(GetStringParam(c.setting), before);
    EXPECT_EQ(ReadWholeFile(ini.IniPath()).find(", 300, "), std::string::npos);
  }
}

TEST_F(FontCommandsTest, HelpOpensTheTopicOfTheDialogsTemplate) {
  const std::string pages = SharedPath("kolvi_help");
  ::mkdir(pages.c_str(), 0700);
  WriteWholeFile(pages + "/index.html", "<p>index</p>");
  for (const FontCase& c : kCases) {
    const std::string page = pages + "/" + std::to_string(c.command + 35) + ".html";
    WriteWholeFile(page, "<p>font</p>");
    QueueCommonDialogAction([](HWND dialog) {
      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(kHelpButton, BN_CLICKED),
                  reinterpret_cast<LPARAM>(GetDlgItem(dialog, kHelpButton)));
      CancelDialogAction()(dialog);
    });
    Command(c.command);
    EXPECT_EQ(ShownHelpPage(), page) << c.caption;
  }
  // Help outliving the program's windows would be ended only at exit.
  WinHelp(nullptr, SharedPath("kolvi.hlp").c_str(), HELP_QUIT, 0);
  EXPECT_EQ(ShownHelpPage(), "");
}

// A new font reaches the windows showing it at once: the group list's rows and the message
// text's lines take the new height.
TEST_F(FontCommandsTest, TheBrowserWindowTakesNewFontsAtOnce) {
  BrowseWin* window = OpenBrowserWindow(main->GetNewsReaderClient());
  ASSERT_NE(window, nullptr);
  PumpMessagesFor(20);
  auto* groups = dynamic_cast<CabinetPane*>(window->GetBrowseClient().GetPane(kGroupPane));
  auto* text = dynamic_cast<ArticlePane*>(window->GetBrowseClient().GetPane(kTextPane));
  ASSERT_NE(groups, nullptr);
  ASSERT_NE(text, nullptr);
  const int rowsBefore = groups->GetList()->GetRowHeightPixels();
  const int linesBefore = text->GetViewer().GetLineHeight();
  QueueChoice(28, false);
  Command(4404);
  EXPECT_GT(groups->GetList()->GetRowHeightPixels(), rowsBefore + 10);
  EXPECT_EQ(text->GetViewer().GetLineHeight(), linesBefore);
  QueueChoice(28, false);
  Command(GetIntParam(Setting::ArticleUseFixedFont) ? 4407 : 4406);
  EXPECT_GT(text->GetViewer().GetLineHeight(), linesBefore + 10);
}

// A compose window's text takes a new body font at once.
TEST_F(FontCommandsTest, AComposeWindowTakesANewBodyFontAtOnce) {
  MsgWin* window = OpenNewMsgWin(true, Ptr<MsgFields>(new MsgFields(MailFields())), Ptr<TextBuf>(new TextBuf(2048)));
  ASSERT_NE(window, nullptr);
  PumpMessagesFor(20);
  const MsgEdit& editor = window->GetMsgClient().GetEditor();
  const int before = editor.GetLineHeight();
  QueueChoice(28, false);
  Command(GetIntParam(Setting::MessageUseFixedFont) ? 4407 : 4406);
  EXPECT_GT(editor.GetLineHeight(), before + 10);
}

}  // namespace
