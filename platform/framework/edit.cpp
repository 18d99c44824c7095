/*
 * Wraps the Windows EDIT control, mostly by sending it one edit message per method. Once the
 * control exists, SetupWindow limits its text. A typed character goes through EvChar, which asks
 * the validator about the text it would produce and then either drops it or hands it to the
 * control. CanClose has the same validator judge the finished text.
 */
#include "platform/framework/edit.h"

DEFINE_RESPONSE_TABLE(TEdit, TStatic, Response::Message<&TEdit::EvChar>(WM_CHAR))

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, UINT textLimit, bool multiline,
             TModule* module)
    : TStatic(parent, id, text, x, y, w, h, textLimit, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
  // ES_AUTOHSCROLL stays set, so long lines scroll sideways instead of wrapping.
  if (multiline) Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
}

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TStatic(parent, resourceId, textLimit, module) {
  EnableTransfer();
}

TEdit::~TEdit() = default;

const char* TEdit::GetClassName() { return "EDIT"; }

void TEdit::SetupWindow() {
  TStatic::SetupWindow();
  // One less leaves room for the terminating null: a TextLimit of 21 lets the user type 20
  // characters. Zero keeps the control's own limit.
  if (TextLimit) LimitText(TextLimit - 1);
}

bool TEdit::CanClose() {
  if (!TStatic::CanClose()) return false;
  // A disabled control is not checked, since the user could not correct it there.
  if (Validator && IsWindowEnabled() && !IsValid(true)) {
    ::SetFocus(HWindow);
    return false;
  }
  return true;
}

void TEdit::GetSelection(UINT& start, UINT& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = s;
  end = e;
}

// The cast through int keeps an end of UINT(-1) negative in a 64-bit LPARAM, so that
// SetSelection(0, -1) selects the whole text.
void TEdit::SetSelection(UINT start, UINT end) const { SendMessage(EM_SETSEL, start, static_cast<LPARAM>(static_cast<int>(end))); }

void TEdit::Insert(const char* text) const { SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text)); }

bool TEdit::IsModified() const { return SendMessage(EM_GETMODIFY) != 0; }

void TEdit::ClearModify() const { SendMessage(EM_SETMODIFY, FALSE); }

void TEdit::SetReadOnly(bool readOnly) const { SendMessage(EM_SETREADONLY, readOnly); }

void TEdit::LimitText(UINT maxChars) const { SendMessage(EM_LIMITTEXT, maxChars); }

int TEdit::GetNumLines() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }

int TEdit::GetLineIndex(int line) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line))); }

// Takes a character index, not a line number: for line n pass GetLineIndex(n).
int TEdit::GetLineLength(int charIndex) const {
  return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(charIndex)));
}

int TEdit::GetLineFromPos(int charIndex) const {
  return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(charIndex)));
}

bool TEdit::CanUndo() const { return SendMessage(EM_CANUNDO) != 0; }

void TEdit::Undo() const { SendMessage(EM_UNDO); }

void TEdit::Cut() const { SendMessage(WM_CUT); }

void TEdit::Copy() const { SendMessage(WM_COPY); }

void TEdit::Paste() const { SendMessage(WM_PASTE); }

void TEdit::DeleteSelection() const { SendMessage(WM_CLEAR); }

// Deletes the former validator, so a pointer got earlier from GetValidator goes stale.
void TEdit::SetValidator(TValidator* validator) { Validator.reset(validator); }

bool TEdit::IsValid(bool reportError) {
  if (!Validator) return true;
  std::string text = GetText();
  return reportError ? Validator->Valid(text.c_str()) : Validator->IsValid(text.c_str());
}

void TEdit::EvChar(WPARAM key, LPARAM) {
  auto c = static_cast<unsigned char>(key);
  // Control characters such as Backspace (0x08) skip the check.
  if (Validator && c >= 0x20) {
    // The text as it would be with the selection replaced by the character.
    UINT start = 0, end = 0;
    GetSelection(start, end);
    std::string text = GetText();
    // With "1234", positions 1 to 3 selected and 9 typed, this gives "1" + "9" + "4" = "194".
    std::string next = text.substr(0, start) + static_cast<char>(c) + text.substr(std::min<std::size_t>(end, text.size()));
    if (!Validator->IsValidInput(next.data(), false)) {
      ::MessageBeep(0);
      return;
    }
  }
  DefaultProcessing();
}
