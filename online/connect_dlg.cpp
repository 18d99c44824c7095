/*
 * Shows a modeless notice and keeps its parent window disabled from a successful Open until Close.
 */
#include "online/connect_dlg.h"

#include "platform/win/win_window.h"

namespace {

constexpr int kConnectTemplate = 20619;

}  // namespace

DEFINE_RESPONSE_TABLE(ConnectDlg, FDialog, Response::Message<&ConnectDlg::EvClose>(WM_CLOSE))

ConnectDlg::ConnectDlg(TWindow* parent) : FDialog(parent, kConnectTemplate) {}

void ConnectDlg::Open() {
  if (!Create()) return;
  ::ShowWindow(HWindow, SW_SHOW);
  if (Parent && Parent->GetHandle()) ::EnableWindow(Parent->GetHandle(), FALSE);
}

void ConnectDlg::Close() {
  if (!HWindow || !::IsWindow(HWindow)) return;
  // Enabled before the notice goes, so that Windows can hand the activation back to the parent.
  if (Parent && Parent->GetHandle()) ::EnableWindow(Parent->GetHandle(), TRUE);
  Destroy(IDCANCEL);
}
