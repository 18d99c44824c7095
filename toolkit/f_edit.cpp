/*
 * Ties the dialog's OK button to the text of a required field and passes the field's changes on to
 * the dialog. UpdateOkButton does the test; set-up, SetText and EvChange call it, so typed and
 * programmed text count alike. It reads through GetText, so with the trim flag a required field of
 * blanks alone leaves OK disabled.
 */
#include "toolkit/f_edit.h"

#include "foundation/trimmed_string.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_input.h"
#include "platform/win/win_message_box.h"
#include "platform/win/win_window.h"
#include "toolkit/dialog_helpers.h"

DEFINE_RESPONSE_TABLE(FEdit, TEdit, Response::NotifyAtChild<&FEdit::EvChange>(EN_CHANGE))

FEdit::FEdit(TWindow* parent, int resourceId, bool required, bool trim, UINT textLimit, TModule* module)
    : TEdit(parent, resourceId, textLimit, module), required(required), trim(trim) {}

std::string FEdit::GetText() const {
  const std::string text = TEdit::GetText();
  return trim ? TrimmedString(text.c_str()) : text;
}

void FEdit::SetText(const char* text) {
  TEdit::SetText(text);
  UpdateOkButton();
}

void FEdit::UpdateOkButton() {
  if (!required || !Parent || !Parent->GetHandle()) return;
  const bool filled = !GetText().empty();
  const HWND ok = GetDlgItem(Parent->GetHandle(), IDOK);
  const bool wasEnabled = ::IsWindowEnabled(ok);
  ::EnableWindow(ok, filled);
  // Only the step from disabled to enabled sets the default button; further typing leaves it
  // alone.
  if (!wasEnabled && filled) SetDefaultButton(Parent->GetHandle(), IDOK);
}

void FEdit::SetupWindow() {
  TEdit::SetupWindow();
  UpdateOkButton();
}

bool FEdit::CanClose() {
  // The validator's refusal keeps the focus here too.
  if (!TEdit::CanClose()) return false;
  // Reached once the base check has passed, so an override of ValidateText can build on it.
  if (ValidateText()) return true;
  ::SetFocus(HWindow);
  return false;
}

void FEdit::EvChange() {
  UpdateOkButton();
  // The dialog's own entry for this notification still runs (the Find dialog's buttons).
  if (!Parent) return;
  TEventInfo info(WM_COMMAND, static_cast<UINT>(GetId()), EN_CHANGE);
  if (Parent->Find(info))
    TEventHandler::Dispatch(info, MAKEWPARAM(GetId(), EN_CHANGE), reinterpret_cast<LPARAM>(HWindow));
}
