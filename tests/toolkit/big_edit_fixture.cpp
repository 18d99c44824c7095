/*
 * Builds a shown editor of a known text width and line count and turns a test's offsets, keys and
 * bytes into the editor's own calls and messages. The window is created first, then resized from
 * its measured borders, and only then given the text, so the text is laid out at the final size.
 */
#include "tests/toolkit/big_edit_fixture.h"

#include "tests/support/message_pump.h"

namespace {

void SetModifiers(bool ctrl, bool shift) {
  BYTE keys[256];
  ::GetKeyboardState(keys);
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  ::SetKeyboardState(keys);
}

}  // namespace

BigEditFixture::BigEditFixture(const std::string& content, const EditSetup& setup) {
  text.Clear();
  text.Append(content.data(), static_cast<unsigned>(content.size()));
  host = new FocusHost;
  host->Attr.X = 10;
  host->Attr.Y = 10;
  host->Attr.W = 700;
  host->Attr.H = 700;
  edit = new BigEdit(host, setup.readOnly, setup.wordWrap, setup.wrapColumn, 4, "MS Sans Serif, 80, 0, 0, 0,0,0",
                     kNormalColor, kQuotedColor, ">|", "");
  edit->Attr.X = 0;
  edit->Attr.Y = 0;
  edit->Attr.W = 300;
  edit->Attr.H = 200;
  if (setup.fixedAdvance) edit->SetTextMeasurer(std::make_unique<FixedAdvanceMeasurer>(kEditAdvance));
  host->focusTarget = edit;
  app.SetMainWindow(host);
  host->Create();
  PumpMessagesFor(20);
  // The client area: exactly the asked text width and lines.
  const TRect outer = edit->GetWindowRect();
  const TRect inner = edit->GetClientRect();
  const int width = 2 * edit->GetMargin() + setup.widthChars * kEditAdvance;
  // The difference between outer and inner size is the frame, which must be added to the wanted
  // client size.
  edit->MoveWindow(0, 0, outer.Width() - inner.Width() + width,
                   outer.Height() - inner.Height() + setup.shownLines * edit->GetLineHeight(), true);
  edit->SetTextBuf(&text);
  Pump();
  edit->SetFocus();
  Pump();
}

// Leaves no modifier held down for the next test.
BigEditFixture::~BigEditFixture() { SetModifiers(false, false); }

void BigEditFixture::Pump() { PumpMessagesFor(0); }

void BigEditFixture::SetText(const std::string& content) {
  text.Clear();
  text.Append(content.data(), static_cast<unsigned>(content.size()));
  // Setting the same buffer again makes the editor take up the changed text.
  edit->SetTextBuf(&text);
  Pump();
}

void BigEditFixture::Key(int vk, bool ctrl, bool shift) {
  SetModifiers(ctrl, shift);
  // SendMessage returns after the key is handled, so the modifiers can be cleared right away.
  edit->SendMessage(WM_KEYDOWN, static_cast<WPARAM>(vk), 1);
  SetModifiers(false, false);
}

void BigEditFixture::Char(char c, int repeat) {
  // The cast keeps bytes such as \xE9 at 233 where char is signed.
  edit->SendMessage(WM_CHAR, static_cast<unsigned char>(c), static_cast<LPARAM>(repeat));
}

void BigEditFixture::Type(const std::string& bytes) {
  for (char c : bytes) Char(c);
}

std::string BigEditFixture::Selected() const {
  EditPos first;
  EditPos second;
  edit->GetSelectionRange(first, second);
  const long s = edit->OffsetFromPosition(first);
  return Text().substr(static_cast<std::size_t>(s), static_cast<std::size_t>(edit->OffsetFromPosition(second) - s));
}

void BigEditFixture::Select(long anchorOffset, long caretOffset) {
  // SelectRange takes a signed length, negative when the caret lies before the anchor.
  edit->SelectRange(anchorOffset, caretOffset - anchorOffset);
}
