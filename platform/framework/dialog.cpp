/*
 * Ties a dialog object to a window built from a template and moves values between its controls and
 * a buffer. Create passes the object through WM_INITDIALOG, where the handle is attached and
 * SetupWindow fills the controls. Execute adds a modal loop, which Destroy ends with a result.
 * Owner-draw messages are handed on to the control object with the matching id.
 */
#include "platform/framework/dialog.h"

#include "platform/framework/application.h"
#include "platform/win/dialog_internal.h"
#include "platform/win/dialog_template.h"

DEFINE_RESPONSE_TABLE(TDialog, TWindow,
                      Response::Command<&TDialog::CmOk>(IDOK),
                      Response::Command<&TDialog::CmCancel>(IDCANCEL),
                      Response::Message<&TDialog::EvClose>(WM_CLOSE),
                      Response::Message<&TDialog::EvDrawItem>(WM_DRAWITEM),
                      Response::Message<&TDialog::EvMeasureItem>(WM_MEASUREITEM),
                      Response::Message<&TDialog::EvCompareItem>(WM_COMPAREITEM),
                      Response::Message<&TDialog::EvDeleteItem>(WM_DELETEITEM))

TDialog::TDialog(TWindow* parent, TResId resId, TModule* module) : TWindow(parent, nullptr, module), ResId(resId) {
  // A dialog is made when the program asks for it, not with its parent's children.
  AutoCreate = false;
  // The template decides the style; the real value is read back once the window exists.
  Attr.Style = 0;
}

TDialog::~TDialog() = default;

bool TDialog::Create() {
  if (HWindow) return true;
  const DialogTemplate* t = FindDialogTemplate(static_cast<LPCSTR>(ResId));
  if (!t) return false;
  TModule* module = GetModule();
  HWND parent = Parent ? Parent->HWindow : nullptr;
  HWND hwnd = ::CreateDialogIndirectParam(module ? module->GetInstance() : nullptr, *t, parent, &TDialog::DialogProc,
                                          reinterpret_cast<LPARAM>(this));
  // The handle must also have been attached during WM_INITDIALOG, or the object wouldn't be bound
  // to its window.
  return hwnd != nullptr && HWindow == hwnd;
}

LRESULT TDialog::DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_INITDIALOG) return FALSE;
  auto* dialog = reinterpret_cast<TDialog*>(lParam);
  // Attaching comes first because SetupWindow and the code it runs rely on HWindow.
  dialog->AttachHandle(hwnd);
  dialog->Attr.Style = static_cast<DWORD>(::GetWindowLong(hwnd, GWL_STYLE));
  // A caption set before creation replaces the template's; otherwise the template's stays.
  if (dialog->HasCaption) ::SetWindowText(hwnd, dialog->Title.c_str());
  return dialog->EvInitDialog(reinterpret_cast<HWND>(wParam)) ? TRUE : FALSE;
}

bool TDialog::EvInitDialog(HWND) {
  SetupWindow();
  return true;
}

void TDialog::SetupWindow() {
  TWindow::SetupWindow();
  TransferData(tdSetData);
}

int TDialog::Execute() {
  if (!Create()) return -1;
  // The flag makes Destroy end the loop with a result and leave the window to this method.
  Modal = true;
  int result = ::RunModalDialog(HWindow);
  Modal = false;
  // The window may already be gone when the loop ends.
  if (HWindow) ::DestroyWindow(HWindow);
  return result;
}

void TDialog::CloseWindow(int retVal) {
  // A refusal stops everything, so the buffer changes just when the close goes ahead.
  if (!CanClose()) return;
  TransferData(tdGetData);
  Destroy(retVal);
}

void TDialog::Destroy(int retVal) {
  if (Modal && HWindow)
    ::EndDialog(HWindow, retVal);
  else
    TWindow::Destroy(retVal);
}

bool TDialog::PreProcessMsg(MSG& msg) {
  return TWindow::PreProcessMsg(msg) || (HWindow && ::IsDialogMessage(HWindow, &msg));
}

void TDialog::TransferData(TTransferDirection direction) {
  if (!TransferBuffer) return;
  auto* buffer = static_cast<BYTE*>(TransferBuffer);
  // The buffer must match the order of the children that have transfer enabled. If the first two
  // answer 4 and 20 bytes, the third starts at offset 24. Nothing here checks the buffer's size.
  for (TWindow* child : GetChildren())
    if (auto* control = dynamic_cast<TControl*>(child); control && control->IsTransferEnabled())
      buffer += control->Transfer(buffer, direction);
}

void TDialog::SetCaption(const char* title) {
  // Remembered so that a caption given before creation can be applied in DialogProc.
  HasCaption = true;
  TWindow::SetCaption(title);
}

void TDialog::CmOk() { CloseWindow(IDOK); }

void TDialog::CmCancel() { EvClose(); }

// Cancelling goes round CloseWindow: no CanClose question is asked and the transfer buffer keeps
// its old values.
void TDialog::EvClose() { Destroy(IDCANCEL); }

// Null when the id is unknown or its window isn't a TControl; the owner-draw handlers then fall
// back to default processing.
TControl* TDialog::ControlWithId(UINT id) const { return dynamic_cast<TControl*>(ChildWithId(static_cast<int>(id))); }

LRESULT TDialog::EvDrawItem(WPARAM, LPARAM lParam) {
  auto& info = *reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  if (TControl* control = ControlWithId(info.CtlID)) {
    control->DrawItem(info);
    return TRUE;
  }
  return DefaultProcessing();
}

LRESULT TDialog::EvMeasureItem(WPARAM, LPARAM lParam) {
  auto& info = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  if (TControl* control = ControlWithId(info.CtlID)) {
    control->MeasureItem(info);
    return TRUE;
  }
  return DefaultProcessing();
}

LRESULT TDialog::EvCompareItem(WPARAM, LPARAM lParam) {
  auto& info = *reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
  // The control's answer is itself the message result, as it gives the sort order, so it isn't
  // replaced by TRUE.
  if (TControl* control = ControlWithId(info.CtlID)) return control->CompareItem(info);
  return DefaultProcessing();
}

LRESULT TDialog::EvDeleteItem(WPARAM, LPARAM lParam) {
  auto& info = *reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
  if (TControl* control = ControlWithId(info.CtlID)) {
    control->DeleteItem(info);
    return TRUE;
  }
  return DefaultProcessing();
}
