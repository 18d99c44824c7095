/*
 * Ties a system dialog to its object: BeginBinding stores the object, and the hook attaches the
 * window at WM_INITDIALOG and runs SetupWindow.
 */
#include "platform/framework/common_dialog.h"

namespace {
TCommonDialog* gBinding = nullptr;
}  // namespace

DEFINE_RESPONSE_TABLE(TCommonDialog, TDialog, Response::Command<&TCommonDialog::CmOkCancel>(IDOK),
                      Response::Command<&TCommonDialog::CmOkCancel>(IDCANCEL),
                      Response::Message<&TCommonDialog::CmOkCancel>(WM_CLOSE))

TCommonDialog::TCommonDialog(TWindow* parent, const char* title, TModule* module)
    : TDialog(parent, 0, module), CDTitle(title) {}

int TCommonDialog::Execute() { return DoExecute(); }

void TCommonDialog::Destroy(int retVal) {
  if (HWindow) ::EndDialog(HWindow, retVal);
}

void TCommonDialog::BeginBinding() { gBinding = this; }

LRESULT TCommonDialog::HookProc(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  if (msg != WM_INITDIALOG || !gBinding) return FALSE;
  TCommonDialog* dialog = gBinding;
  // Emptied at once, so that a later WM_INITDIALOG does not bind the same object again.
  gBinding = nullptr;
  dialog->AttachHandle(hwnd);
  if (dialog->CDTitle && *dialog->CDTitle) ::SetWindowText(hwnd, dialog->CDTitle);
  dialog->SetupWindow();
  return TRUE;
}

// Passes OK, Cancel and close on, so the common dialog ends itself.
void TCommonDialog::CmOkCancel() { DefaultProcessing(); }
