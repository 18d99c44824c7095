// The report of an online error: when it happened and why, with OK; or, when asked, with the
// question whether the remaining tasks are to be stopped (Yes is 1, No is 2).
#pragma once

#include <string>

#include "toolkit/f_dialog.h"

class TaskErrorDlg : public FDialog {
 public:
  TaskErrorDlg(TWindow* parent, const std::string& when, const std::string& reason, bool ask);

  void SetupWindow() override;

 private:
  std::string when;
  std::string reason;
};
