// The notice that a follow-up goes out as e-mail because its article's poster asked for that.
#pragma once

#include "toolkit/f_dialog.h"

class FollowupPosterDlg : public FDialog {
 public:
  explicit FollowupPosterDlg(TWindow* parent);

  // However it closes, the notice's check box switches it off for later follow-ups.
  void CloseWindow(int retVal = IDCANCEL) override;
  void Destroy(int retVal = IDCANCEL) override;

 private:
  void TakeCheckBox();
};

// Builds the notice and runs it modally.
void ShowFollowupPosterDlg();
