// Connection dialogs for tests that run the real task manager: no password is given, and online
// errors are kept for the test instead of being shown.
#pragma once

#include <string>

#include "online/connection_dialogs.h"
#include "platform/win/windows.h"

class RecordingDialogs : public ConnectionDialogs {
 public:
  bool RunPasswordDlg(const PasswordDescriptor&, std::string&) override { return false; }
  int RunTaskErrorDlg(const std::string& when, const std::string& reason, bool) override {
    errors += when + ": " + reason + "\n";
    return IDCANCEL;
  }
  void OpenConnectDlg() override {}
  void CloseConnectDlg() override {}
  void RestoreConnectDlg() override {}

  std::string errors;
};
