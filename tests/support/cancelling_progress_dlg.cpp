/*
 * Counts percentage updates down and sets the cancelled flag at the one that reaches zero, after
 * the base class has handled it.
 */
#include "tests/support/cancelling_progress_dlg.h"

CancellingProgressDlg::CancellingProgressDlg(int updates, DWORD templateId)
    : ProgressDlg(nullptr, templateId, true), left(updates) {}

void CancellingProgressDlg::SetPercent(int value) {
  ProgressDlg::SetPercent(value);
  if (--left == 0) cancelled = 1;
}
