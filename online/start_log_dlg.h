// The "Debug Log Options" dialog: whether WinSock calls are logged, whether the log is appended
// to, and whether it starts with the program. OK stores the three settings; Cancel nothing.
#pragma once

#include "toolkit/f_dialog.h"

class StartLogDlg : public FDialog {
 public:
  explicit StartLogDlg(TWindow* parent);

  void SetupWindow() override;
  bool CanClose() override;
};

// Runs the dialog over the main window.
void RunDebugLogOptionsDlg();
