/*
 * Fills an error dialog with an icon and two texts that are kept from construction until the
 * window exists.
 */
#include "online/task_error_dlg.h"

#include "platform/win/win_cursor.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kReportTemplate = 20625;
constexpr int kQuestionTemplate = 20626;
constexpr int kIcon = 101;
constexpr int kWhenText = 102;
constexpr int kReasonText = 103;

}  // namespace

// The ask flag only selects the template; SetupWindow uses the same control ids for both.
TaskErrorDlg::TaskErrorDlg(TWindow* parent, const std::string& when, const std::string& reason, bool ask)
    : FDialog(parent, ask ? kQuestionTemplate : kReportTemplate), when(when), reason(reason) {}

void TaskErrorDlg::SetupWindow() {
  FDialog::SetupWindow();
  SetDlgItemIcon(HWindow, kIcon, LoadIcon(nullptr, IDI_EXCLAMATION));
  SetDlgItemString(HWindow, kWhenText, when);
  SetDlgItemString(HWindow, kReasonText, reason);
}
