/*
 * Wraps the window system's calls on dialog controls, so that callers need only a window and a
 * control id. Most functions are independent and keep no state; the texts go through
 * GetDlgItemString and SetDlgItemString, and the focus through FocusControl.
 */
#include "toolkit/dialog_helpers.h"

#include <vector>

#include "foundation/app_services.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "platform/framework/window.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_message_queue.h"
#include "platform/win/win_position.h"
#include "platform/win/win_window.h"

TWindow* GetDefaultDialogParent() {
  TWindow* candidate = TWindow::GetWindowPtr(GetActiveWindow());
  if (!candidate) {
    if (TWindow* main = GetMainWindow()) {
      candidate = main->GetHandle() ? TWindow::GetWindowPtr(GetLastActivePopup(main->GetHandle())) : nullptr;
      if (!candidate) candidate = main;
    }
  }
  // Also covers a main window without a handle, which was taken as candidate but cannot be a
  // parent.
  if (candidate && !IsWindow(candidate->GetHandle())) return nullptr;
  return candidate;
}

std::string GetDlgItemString(HWND window, int id) {
  const LRESULT length = SendDlgItemMessage(window, id, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  // One byte more than the reported length, for the terminating null.
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  GetDlgItemText(window, id, buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

void SetDlgItemString(HWND window, int id, const std::string& text) { SetDlgItemText(window, id, text.c_str()); }

void SetDlgItemResString(HWND window, int id, UINT messageId) {
  SetDlgItemString(window, id, ResourceString(messageId));
}

// The pattern is read from the control and overwritten there, so the placeholder is gone after the
// first call.
void FillDlgItemProductName(HWND window, int id) {
  const std::string pattern = GetDlgItemString(window, id);
  SetDlgItemString(window, id, FormatString(pattern.c_str(), kProductWord));
}

void SetDlgItemLimitedText(HWND window, int id, const char* text, UINT limit) {
  // EM_LIMITTEXT restricts what the user types, not what is set by program: a longer text still
  // goes in whole.
  SendDlgItemMessage(window, id, EM_LIMITTEXT, limit, 0);
  SetDlgItemText(window, id, text);
}

BOOL EnableDlgItem(HWND window, int id, bool enable) { return EnableWindow(GetDlgItem(window, id), enable); }

void ShowDlgItem(HWND window, int id, int showCommand) { ShowWindow(GetDlgItem(window, id), showCommand); }

void EnableAndShowDlgItems(HWND window, const int* ids, int count, bool on) {
  for (int i = 0; i < count; ++i) {
    EnableDlgItem(window, ids[i], on);
    ShowDlgItem(window, ids[i], on ? SW_SHOW : SW_HIDE);
  }
}

TRect GetDlgItemRect(HWND window, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(window, id), &rect);
  POINT origin{0, 0};
  // The client origin in screen coordinates is subtracted: a control at 130, 260 in a window whose
  // client area starts at 100, 200 lies at 30, 60.
  ClientToScreen(window, &origin);
  return TRect(rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y);
}

void MoveDlgItem(HWND window, int id, const TRect& rect, bool repaint) {
  MoveWindow(GetDlgItem(window, id), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void FocusControl(HWND window, HWND control) {
  // The 1 says that the first parameter is a handle. Unlike a bare SetFocus, this message also
  // lets the dialog update its default button.
  SendMessage(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), 1);
}

void FocusDlgItem(HWND window, int id) { FocusControl(window, GetDlgItem(window, id)); }

void CheckDlgItem(HWND window, int id, bool check) { CheckDlgButton(window, id, check ? BST_CHECKED : BST_UNCHECKED); }

bool IsDlgItemChecked(HWND window, int id) { return IsDlgButtonChecked(window, id) == BST_CHECKED; }

void SetDefaultButton(HWND window, int id) {
  const LRESULT answer = SendMessage(window, DM_GETDEFID, 0, 0);
  // The low word holds the id, and is 0 when the dialog has no default button.
  const int oldId = LOWORD(answer);
  if (oldId == id) return;
  // Enter would do nothing on a disabled default button. The old button then loses its border, so
  // that two never show it.
  EnableDlgItem(window, id, true);
  if (oldId != 0) SendDlgItemMessage(window, oldId, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  SendMessage(window, DM_SETDEFID, static_cast<WPARAM>(id), 0);
  SendDlgItemMessage(window, id, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void SetDlgItemIcon(HWND window, int id, HICON icon) {
  SendDlgItemMessage(window, id, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
}
