/*
 * Runs the spelling dialog over a real compose window without the application. The constructor
 * writes a small American lexicon and installs a message hook; Start sends the command, and Pump
 * lets posted messages run, so the end of a check reaches EndSpellCheck through the hook. Tests
 * then read and press dialog controls by their ids.
 */
#include "tests/compose/spell/spell_dlg_fixture.h"

#include <gtest/gtest.h>

#include "compose/spell/compressed_lexicon_writer.h"
#include "compose/spell/spell_dir.h"
#include "compose/spell/spell_dlg.h"
#include "foundation/ini_paths.h"
#include "platform/win/win_message_queue.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/dialog_helpers.h"

namespace {

MessageHook gApplicationHook = nullptr;

// The application's handling of the end of a check, before the test application's own hook.
bool SpellDoneHook(MSG& msg) {
  // The message carries the result in wParam and the editor's address in lParam. Returning true
  // marks it as handled; other messages go on to the hook that was there before.
  if (msg.message == WM_SPELL_DONE) {
    EndSpellCheck(static_cast<int>(msg.wParam), reinterpret_cast<BigEdit*>(msg.lParam));
    return true;
  }
  return gApplicationHook && gApplicationHook(msg);
}

}  // namespace

SpellDlgFixture::SpellDlgFixture(const std::vector<std::string>& words) {
  gApplicationHook = SetMessageHook(SpellDoneHook);
  // The paths come before the reset, so that the languages are next looked up in this test's
  // directories.
  SetIniPaths(compose.box.ini.Dir().Path(), shared.Path());
  SpellDir::Reset();
  spell::LexiconWriteResult result;
  EXPECT_TRUE(spell::WriteCompressedLexicon(shared.File("mainenu.clx"), words, 1033, {}, result));
  WriteWholeFile(shared.File("mainenu.tlx"), "#LID 1033 2 0\r\n");
}

SpellDlgFixture::~SpellDlgFixture() {
  // A test may finish with the dialog still open. The check is ended before the languages it uses
  // are reset.
  if (TSpellDlg::GetOpen()) EndSpellCheck(2, nullptr);
  SpellDir::Reset();
  SetMessageHook(gApplicationHook);
}

std::vector<std::string> SpellDlgFixture::DefaultWords() {
  return {"the", "then", "cat", "sat", "on", "a", "mat", "dog", "word", "words", "is", "here", "ten", "tea"};
}

void SpellDlgFixture::Open(const std::string& body) {
  window = compose.Open(true, MailFields("ann@example.org", "Spelling"), body);
  editor = &window->GetMsgClient().GetEditor();
}

void SpellDlgFixture::Start() {
  // SendMessage returns once the command is handled; what it posted waits for Pump.
  window->GetMsgClient().SendMessage(WM_COMMAND, 4408, 0);
  Pump();
}

void SpellDlgFixture::Pump() { PumpMessagesFor(20); }

// Asked anew on each use, because a button press can close the dialog; the handle is then null.
HWND SpellDlgFixture::Dialog() const { return TSpellDlg::GetOpen() ? TSpellDlg::GetOpen()->GetHandle() : nullptr; }

std::string SpellDlgFixture::Item(int id) const { return GetDlgItemString(Dialog(), id); }

bool SpellDlgFixture::Enabled(int id) const { return IsWindowEnabled(GetDlgItem(Dialog(), id)); }

void SpellDlgFixture::Press(int id) {
  PressButton(Dialog(), id);
  Pump();
}

void SpellDlgFixture::SetChangeTo(const std::string& text) { SetDlgItemString(Dialog(), 102, text); }

std::string SpellDlgFixture::Body() const {
  const TextBuf& text = window->GetMsgClient().GetText();
  return std::string(text.GetPtr(0), text.GetLength());
}
