// A progress dialog that stands in for the user who presses Cancel once it has shown some
// updates.
#pragma once

#include "toolkit/progress_dlg.h"

class CancellingProgressDlg : public ProgressDlg {
 public:
  // Cancels at the given count of percentage updates of the dialog of the template.
  CancellingProgressDlg(int updates, DWORD templateId);

 protected:
  void SetPercent(int value) override;

 private:
  int left;
};
