/*
 * Each of the three buttons goes through Choose, which stores its result and closes the dialog
 * with IDOK. Ending the dialog in another way leaves the result at kNothing.
 */
#include "browser/view_group_dlg.h"

#include "foundation/resource_string.h"
#include "platform/win/win_dialog.h"

namespace {

constexpr int kTemplate = 20610;
constexpr int kSampleButton = 101;
constexpr int kGetAllButton = 102;
constexpr int kSubscribeButton = 103;
constexpr unsigned kSubscribeText = 4593;
constexpr unsigned kUnsubscribeText = 4594;

}  // namespace

DEFINE_RESPONSE_TABLE(ViewGroupDlg, FDialog, Response::Command<&ViewGroupDlg::CmSample>(kSampleButton),
                      Response::Command<&ViewGroupDlg::CmGetAll>(kGetAllButton),
                      Response::Command<&ViewGroupDlg::CmSubscribe>(kSubscribeButton))

ViewGroupDlg::ViewGroupDlg(TWindow* parent, std::uint16_t sampleCount, bool subscribed)
    : FDialog(parent, kTemplate), sampleCount(sampleCount), subscribed(subscribed ? 1 : 0) {}

void ViewGroupDlg::SetupWindow() {
  FDialog::SetupWindow();
  // The button's caption in the template is itself the format string for the count. The buffer
  // holds 127 characters and the terminator; a longer caption would be cut.
  char format[128] = {};
  ::GetDlgItemText(HWindow, kSampleButton, format, sizeof format);
  ::SetDlgItemText(HWindow, kSampleButton, FormatString(format, static_cast<unsigned>(sampleCount)).c_str());
  ::SetDlgItemText(HWindow, kSubscribeButton, ResourceString(subscribed ? kUnsubscribeText : kSubscribeText).c_str());
}

void ViewGroupDlg::Choose(Result chosen) {
  // Store the choice first, so that it is in place when the dialog ends.
  result = chosen;
  CloseWindow(IDOK);
}
