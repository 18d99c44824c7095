// The task manager's dialogs as windows: the password prompt, the WinSock loading notice and
// the online error report (TaskMgr::SetDialogs takes them).
#pragma once

#include <memory>

#include "online/connection_dialogs.h"

class ConnectDlg;

class ConnectionDialogBoxes : public ConnectionDialogs {
 public:
  ConnectionDialogBoxes();
  ~ConnectionDialogBoxes() override;

  bool RunPasswordDlg(const PasswordDescriptor& descriptor, std::string& password) override;
  int RunTaskErrorDlg(const std::string& when, const std::string& reason, bool ask) override;
  void OpenConnectDlg() override;
  void CloseConnectDlg() override;
  void RestoreConnectDlg() override;

 private:
  std::unique_ptr<ConnectDlg> connect;
};
