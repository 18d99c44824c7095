/*
 * Runs dialogs modally over a message loop of its own, with centring, a product name in the
 * caption and help on F1. RunModal creates the window, disables the parent and loops; while it
 * does, running turns CloseWindow and Destroy into requests to end the loop, and RunModal then
 * destroys the window.
 */
#include "toolkit/f_dialog.h"

#include <cstring>

#include "foundation/app_services.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "platform/win/win_input.h"
#include "platform/win/win_message_queue.h"
#include "platform/win/win_position.h"
#include "platform/win/win_sys_params.h"
#include "platform/win/win_window.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kCaptionBuffer = 100;
constexpr UINT kHelpCommand = 20;

}  // namespace

DEFINE_RESPONSE_TABLE(FDialog, TDialog, Response::Command<&FDialog::ShowHelp>(kHelpCommand))

FDialog::FDialog(TWindow* parent, TResId resId, TModule* module)
    : FDialog(parent, resId, module, resId.Id()) {}

FDialog::FDialog(TWindow* parent, TResId resId, TModule* module, std::uint16_t helpId)
    : TDialog(parent ? parent : GetDefaultDialogParent(), resId, module), helpId(helpId) {}

int FDialog::RunModal() {
  // A dialog that cannot be created answers -1.
  if (!Create()) return -1;
  ::ShowWindow(HWindow, SW_SHOW);
  const HWND parent = Parent ? Parent->GetHandle() : nullptr;
  // A parent that was already disabled, perhaps by another dialog, is left so afterwards.
  const bool disableParent = parent && ::IsWindowEnabled(parent);
  if (disableParent) ::EnableWindow(parent, FALSE);
  running = true;
  const int result = RunMessageLoop();
  running = false;
  // The parent is enabled before the dialog goes, so that Windows can activate it again and not
  // some other program's window.
  if (disableParent) ::EnableWindow(parent, TRUE);
  TDialog::Destroy(result);
  return result;
}

void FDialog::SetupWindow() {
  TDialog::SetupWindow();
  char caption[kCaptionBuffer] = {};
  ::GetWindowText(HWindow, caption, kCaptionBuffer);
  // Only a caption with a percent sign is treated as a pattern.
  if (std::strchr(caption, '%')) ::SetWindowText(HWindow, FormatString(caption, kProductWord).c_str());
  CenterWindow();
}

void FDialog::CenterWindow() { CenterOverParent(*this); }

void FDialog::CenterOverParent(TWindow& window) {
  const HWND own = window.GetHandle();
  // A child dialog keeps the place its parent gave it.
  if (::GetWindowLong(own, GWL_STYLE) & WS_CHILD) return;
  RECT ownRect{};
  ::GetWindowRect(own, &ownRect);
  const int w = ownRect.right - ownRect.left;
  const int h = ownRect.bottom - ownRect.top;
  const int screenW = GetSystemMetrics(SM_CXSCREEN);
  const int screenH = GetSystemMetrics(SM_CYSCREEN);
  const HWND parent = window.GetParent() ? window.GetParent()->GetHandle() : nullptr;
  int x;
  int y;
  if (parent && ::IsWindow(parent) && !IsIconic(parent)) {
    RECT over{};
    ::GetWindowRect(parent, &over);
    // A parent from 100 to 900 and a width of 400 give x = 300.
    x = over.left + (over.right - over.left - w) / 2;
    y = over.top + (over.bottom - over.top - h) / 2;
    if (x + w > screenW) x = screenW - w;
    if (y + h > screenH) y = screenH - h;
  } else {
    x = (screenW - w) / 2;
    y = (screenH - h) / 2;
  }
  // Left and top are corrected last, so a window larger than the screen still shows its caption.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  ::MoveWindow(own, x, y, w, h, FALSE);
}

void FDialog::CloseWindow(int retVal) {
  if (!running) {
    TDialog::CloseWindow(retVal);
    return;
  }
  // CanClose may refuse, and the loop then goes on; Destroy does not ask.
  if (CanClose()) EndMessageLoop(retVal);
}

void FDialog::Destroy(int retVal) {
  if (running)
    EndMessageLoop(retVal);
  else
    TDialog::Destroy(retVal);
}

bool FDialog::PreProcessMsg(MSG& msg) {
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
    ShowHelp();
    return true;
  }
  return TDialog::PreProcessMsg(msg);
}

void FDialog::ShowHelp() {
  // A help id of 0 means there is no topic, and F1 is still consumed.
  if (const std::uint16_t id = GetHelpId()) ShowHelpTopic(id);
}
