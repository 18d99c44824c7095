/*
 * Builds each modal dialog afresh for a single run and holds the modeless notice in a member
 * between its opening and its closing.
 */
#include "online/connection_dialog_boxes.h"

#include "online/connect_dlg.h"
#include "online/password_dlg.h"
#include "online/task_error_dlg.h"

ConnectionDialogBoxes::ConnectionDialogBoxes() = default;

// Defined here because the unique_ptr member needs the complete ConnectDlg to delete it.
ConnectionDialogBoxes::~ConnectionDialogBoxes() = default;

bool ConnectionDialogBoxes::RunPasswordDlg(const PasswordDescriptor& descriptor, std::string& password) {
  PasswordDlg dialog(nullptr, descriptor);
  // Without OK the caller's password stays as it was.
  if (dialog.RunModal() != IDOK) return false;
  password = dialog.GetPassword();
  return true;
}

int ConnectionDialogBoxes::RunTaskErrorDlg(const std::string& when, const std::string& reason, bool ask) {
  TaskErrorDlg dialog(nullptr, when, reason, ask);
  return dialog.RunModal();
}

void ConnectionDialogBoxes::OpenConnectDlg() {
  // An earlier notice is closed first, so that its parent is enabled again.
  CloseConnectDlg();
  connect = std::make_unique<ConnectDlg>(nullptr);
  connect->Open();
}

void ConnectionDialogBoxes::CloseConnectDlg() {
  if (connect) connect->Close();
  connect.reset();
}

void ConnectionDialogBoxes::RestoreConnectDlg() {
  if (connect && !connect->GetHandle()) connect->Open();
}
