// The body editor of the compose window: it edits the message's own text, fills the space below
// the field block, takes the focus when the fields are filled, and follows Word Wrap and Fixed
// Pitch Font.
#include <gtest/gtest.h>

#include "compose/compose_layout.h"
#include "compose/msg_edit.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/command_enabler.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "tests/compose/compose_fixture.h"
#include "tests/support/message_pump.h"
#include "toolkit/dialog_helpers.h"

namespace {

using namespace ComposeCtl;

// Asks the form for the state of a command in the way a menu does: the enabler carries the command
// number in, the form's handler sets the check on it, and no real menu is needed.
int CheckOf(MsgWin* window, UINT command) {
  TCommandEnabler enabler(command);
  window->GetMsgClient().EvCommandEnable(enabler);
  return enabler.GetCheck();
}

TEST(MsgWinBody, TypedTextIsStoredAndAskedAboutWhenDiscarded) {
  ComposeFixture f;
  MsgWin* window = f.Open(true, MailFields("ann@example.org", "Tea"), "\r\nsee you\r\n");
  MsgEdit& editor = window->GetMsgClient().GetEditor();
  EXPECT_EQ(GetFocus(), editor.GetHandle()) << "filled fields leave the focus in the body";
  // The same address means that the editor works directly on the message's text, so nothing has to
  // be copied back before the message is stored.
  EXPECT_EQ(editor.GetTextBuf(), &window->GetMsgClient().GetText());
  SimulateText("Hi,");
  PumpMessagesFor(10);
  EXPECT_TRUE(window->GetMsgClient().IsModified());
  QueueMessageBoxAnswer(IDNO);
  Click(window, kCancel);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Discard new message \"Tea\"?");
  // The answer No left the window open with its text, so the same window can still store it. "Hi,"
  // was typed at the start of the first, empty line, which gives "Hi,\r\nsee you\r\n".
  Click(window, kSendLater);
  ASSERT_TRUE(f.WaitClosed(window));
  std::string body;
  f.Stored(0, &body);
  EXPECT_EQ(body, "Hi,\r\nsee you\r\n");
}

TEST(MsgWinBody, TheEditorFillsTheClientBelowTheMarker) {
  ComposeFixture f;
  MsgWin* window = f.Open(false, NewsFields());
  MsgWinClient& form = window->GetMsgClient();
  form.MoveWindow(0, 0, 640, 420, true);
  PumpMessagesFor(5);
  // A window's rectangle is in screen coordinates. The corner is converted into the form's own and
  // the size carried over, so the result can be compared with GetBodyRect.
  auto placeOf = [&](TWindow& w) {
    TRect r = w.GetWindowRect();
    TPoint p(r.left, r.top);
    form.ScreenToClient(p);
    return TRect(p, r.Size());
  };
  EXPECT_EQ(placeOf(form.GetEditor()), form.GetBodyRect(640, 420));
  // Showing the field block moves the body's top down, so the editor must have been placed again
  // to match.
  Click(window, kAllFields);
  EXPECT_EQ(placeOf(form.GetEditor()), form.GetBodyRect(640, 420));
  EXPECT_GT(form.GetBodyRect(640, 420).top, GetDlgItemRect(form.GetHandle(), kSignature).bottom);
}

TEST(MsgWinBody, WordWrapAndFixedFontFlipTheirSettingsAndShowTheirChecks) {
  ComposeFixture f;
  SetIntParam(Setting::MessageWordWrap, 1);
  SetIntParam(Setting::MessageUseFixedFont, 0);
  MsgWin* window = f.Open(true, MailFields());
  MsgEdit& editor = window->GetMsgClient().GetEditor();
  EXPECT_TRUE(editor.GetWordWrap());
  EXPECT_EQ(CheckOf(window, 4333), TCommandEnabler::Checked);
  EXPECT_EQ(CheckOf(window, 4334), TCommandEnabler::Unchecked);
  // Each command flips its setting once: wrap from 1 to 0, fixed font from 0 to 1. Starting them
  // at opposite values shows that neither command touches the other's.
  SendMessage(window->GetMsgClient().GetHandle(), WM_COMMAND, 4333, 0);
  SendMessage(window->GetMsgClient().GetHandle(), WM_COMMAND, 4334, 0);
  EXPECT_FALSE(editor.GetWordWrap());
  EXPECT_EQ(GetIntParam(Setting::MessageWordWrap), 0);
  EXPECT_EQ(GetIntParam(Setting::MessageUseFixedFont), 1);
  EXPECT_EQ(CheckOf(window, 4333), TCommandEnabler::Unchecked);
  EXPECT_EQ(CheckOf(window, 4334), TCommandEnabler::Checked);
}

}  // namespace

namespace {

TEST(MsgWinBody, ASettingsChangeOfTheAppearanceReachesTheEditor) {
  ComposeFixture f;
  SetIntParam(Setting::ArticleTabSpacing, 4);
  MsgWin* window = f.Open(true, MailFields());
  MsgEdit& editor = window->GetMsgClient().GetEditor();
  const int before = editor.GetTabWidth();
  SetIntParam(Setting::ArticleTabSpacing, 8);
  SetN unrelated(200);
  unrelated.Set(Setting::ViewShowToolBar);
  // The changed settings are passed by address in the last parameter. SendMessage returns after
  // the handler has run, so a local set lives long enough. The tab setting is already 8 here, but
  // it is not in the set, and the editor keeps its width.
  SendMessage(window->GetMsgClient().GetHandle(), WM_USER + 16, 0, reinterpret_cast<LPARAM>(&unrelated));
  EXPECT_EQ(editor.GetTabWidth(), before);
  SetN changed(200);
  changed.Set(Setting::ArticleTabSpacing);
  SendMessage(window->GetMsgClient().GetHandle(), WM_USER + 16, 0, reinterpret_cast<LPARAM>(&changed));
  // Spacing goes from 4 to 8, so the width doubles whatever the font's character width is.
  EXPECT_EQ(editor.GetTabWidth(), 2 * before);
}

}  // namespace
