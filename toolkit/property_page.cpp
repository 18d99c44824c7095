/*
 * Connects a page to the dialog that shows it. Page changes, entry states and mnemonics go through
 * the dialog's tab control, and these calls do nothing while the page has no dialog or the dialog
 * has no tab control. When the page refuses to be left, CanDeactivate notes the focus and Activate
 * brings it back.
 */
#include "toolkit/property_page.h"

#include "platform/win/win_dialog.h"
#include "platform/win/win_input.h"
#include "platform/win/win_message_queue.h"
#include "platform/win/win_window.h"
#include "toolkit/property_dialog.h"
#include "toolkit/property_keyboard.h"
#include "toolkit/property_tab.h"

DEFINE_RESPONSE_TABLE(TPropertyPage, FDialog,
    Response::Command<&TPropertyPage::EvDialogCommand>(IDOK),
    Response::Command<&TPropertyPage::EvDialogCommand>(IDCANCEL))

TPropertyPage::TPropertyPage(TResId resId, TModule* module) : FDialog(nullptr, resId, module) {}

TPropertyPage::TPropertyPage(TWindow* parent, TResId resId, TModule* module) : FDialog(parent, resId, module) {}

// The index has to be the page's position in the tab control, since a negative page number is
// replaced by it.
void TPropertyPage::AttachToDialog(TPropertyDialog* owner, int entryIndex) {
  dialog = owner;
  index = static_cast<std::int16_t>(entryIndex);
}

TPropertyTab* TPropertyPage::Tabs() const { return dialog ? dialog->GetTabControl() : nullptr; }

void TPropertyPage::SelectPage(int page) {
  if (TPropertyTab* tabs = Tabs()) tabs->SelectPage(page < 0 ? index : page);
}

void TPropertyPage::NextPage() {
  if (TPropertyTab* tabs = Tabs()) tabs->StepPage(+1);
}

void TPropertyPage::PreviousPage() {
  if (TPropertyTab* tabs = Tabs()) tabs->StepPage(-1);
}

bool TPropertyPage::CanDeactivate() {
  if (CanClose()) return true;
  // Taken after CanClose, so a control that CanClose itself gave the focus is the one remembered.
  rememberedFocus = ::GetFocus();
  return false;
}

void TPropertyPage::Activate() {
  // If the page is already current, the tab control posts the focus to itself. The message below
  // is posted later, so the remembered control gets it in the end.
  SelectPage(-1);
  PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(rememberedFocus), 1);
}

bool TPropertyPage::ApplyData() {
  TransferData(tdGetData);
  return true;
}

void TPropertyPage::SetPageEnabled(int page, std::uint16_t state) {
  if (TPropertyTab* tabs = Tabs()) tabs->SetEntryState(page < 0 ? index : page, state);
}

bool TPropertyPage::IsPageEnabled(int page) const {
  TPropertyTab* tabs = Tabs();
  return tabs && tabs->GetEntryState(page < 0 ? index : page) != 0;
}

TWindow* TPropertyPage::GetCaptionWindow() const {
  // WS_CAPTION is made of two bits, one of them WS_BORDER; comparing with the whole value keeps
  // out a window that merely has a border.
  for (TWindow* w = dialog; w; w = w->GetParent())
    if (w->GetHandle() && (::GetWindowLong(*w, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) return w;
  return nullptr;
}

int TPropertyPage::MessageBox(const char* text, const char* caption, UINT type) const {
  TWindow* owner = GetCaptionWindow();
  return owner ? owner->MessageBox(text, caption, type) : FDialog::MessageBox(text, caption, type);
}

void TPropertyPage::EvDialogCommand(UINT id) {
  // A default push button of the page acts as the dialog's OK.
  if (dialog && dialog->GetHandle()) dialog->SendMessage(WM_COMMAND, id, 0);
}

bool TPropertyPage::HandleMnemonic(char key, TWindow* second) {
  if (!key) return false;
  // Tabs win over controls. A matching tab takes the key even if the current page then refuses to
  // be left.
  if (TPropertyTab* tabs = Tabs(); tabs && tabs->SelectByMnemonic(key)) return true;
  TWindow* searched = second ? second : this;
  HWND target = FindMnemonicChild(*searched, key);
  if (!target) return false;
  // A label stands for the control after it.
  if (!(::GetWindowLong(target, GWL_STYLE) & WS_TABSTOP)) target = ::GetNextDlgTabItem(*searched, target, FALSE);
  if (!target) return false;
  const LRESULT code = ::SendMessage(target, WM_GETDLGCODE, 0, 0);
  if (code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    // A push button is clicked with the focus left where it is; a check box or radio button gets
    // the focus first.
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) searched->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), 1);
    ::SendMessage(target, BM_CLICK, 0, 0);
  } else {
    searched->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), 1);
    SelectAllIfEdit(target);
  }
  return true;
}

bool TPropertyPage::PreProcessMsg(MSG& msg) {
  if (msg.message == WM_SYSCHAR && dialog) {
    const char key = UpperMnemonic(static_cast<char>(msg.wParam));
    // A mnemonic of the page's own is left to the base class.
    if (!FindMnemonicChild(HWindow, key) && HandleMnemonic(key, dialog)) return true;
  }
  return FDialog::PreProcessMsg(msg);
}
