// The Refresh Groups List dialog: asks what becomes of groups that the server no longer lists,
// remembers the answer for the next time and queues the full group-list task with it.
#pragma once

#include "toolkit/f_dialog.h"
#include "toolkit/radio_group.h"

class RefreshGroupsDlg : public FDialog {
 public:
  explicit RefreshGroupsDlg(TWindow* parent);

  void SetupWindow() override;
  // OK: the choice is stored even when the task cannot be queued; the dialog stays open then.
  bool CanClose() override;

 private:
  RadioGroup choice;
};

void RunRefreshGroupsDlg(TWindow* parent);
