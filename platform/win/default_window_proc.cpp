// What DefWindowProc does for painting, cursors, activation and system commands.
#include "platform/win/non_client_frame.h"
#include "platform/win/window_host.h"
#include "platform/win/win_input.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_paint.h"
#include "platform/win/win_position.h"

namespace {

bool CloseAllowed(HWND hwnd) {
  WindowState* state = StateOf(hwnd);
  if (!state || !state->systemMenu) return true;
  UINT close = GetMenuState(state->systemMenu, SC_CLOSE, MF_BYCOMMAND);
  return close == static_cast<UINT>(-1) || !(close & (MF_GRAYED | MF_DISABLED));
}

// The menu loop by keyboard: Alt and '-' opens the system menu of the child window with a caption
// that has the focus; anything else goes up to the top-level window's menu bar.
void KeyboardMenu(HWND hwnd, char mnemonic) {
  auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (!(style & WS_CHILD)) {
    EnterMenuBarByKeyboard(hwnd, mnemonic);
    return;
  }
  if (mnemonic == '-' && (style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU)) {
    RECT box = LayOutCaption(hwnd).systemMenu;
    RECT window;
    GetWindowRect(hwnd, &window);
    TrackSystemMenu(hwnd, POINT{window.left + box.left, window.top + box.bottom});
    return;
  }
  if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_SYSCOMMAND, SC_KEYMENU, static_cast<BYTE>(mnemonic));
}

}  // namespace

LRESULT DefaultWindowBehaviour(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      WindowState* state = StateOf(hwnd);
      // A class without a background brush leaves the background to the painting.
      if (!state || !state->classBackground) return 0;
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, state->classBackground);
      return 1;
    }
    case WM_SETCURSOR: {
      // The parent may set the cursor for its children; else the class cursor of the window
      // under the mouse shows.
      HWND parent = GetParent(hwnd);
      if ((GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && parent && SendMessage(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      if (static_cast<short>(LOWORD(static_cast<DWORD>(lParam))) == HTCLIENT) {
        WindowState* under = StateOf(reinterpret_cast<HWND>(wParam));
        if (under && under->classCursor) {
          SetCursor(under->classCursor);
          return TRUE;
        }
        return FALSE;
      }
      SetCursor(LoadCursor(nullptr, NonClientCursor(static_cast<short>(LOWORD(static_cast<DWORD>(lParam))))));
      return FALSE;
    }
    case WM_NCHITTEST:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      return NonClientMouseDefault(hwnd, message, wParam, lParam);
    case WM_MOUSEACTIVATE:
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      if (LOWORD(static_cast<DWORD>(wParam)) != WA_INACTIVE && !HIWORD(static_cast<DWORD>(wParam))) SetFocus(hwnd);
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == static_cast<WPARAM>(VK_F4) && (lParam & (1 << 29)))
        PostMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
      else if (wParam == static_cast<WPARAM>(VK_F10) && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_SYSKEYUP:
      // Alt pressed and released alone selects the menu bar.
      if (wParam == static_cast<WPARAM>(VK_MENU) && AltPressedAlone()) SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
      return 0;
    case WM_SYSCHAR:
      if (lParam & (1 << 29)) SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, wParam);
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          if (CloseAllowed(hwnd)) SendMessage(hwnd, WM_CLOSE, 0, 0);
          return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_KEYMENU: KeyboardMenu(hwnd, static_cast<char>(lParam)); return 0;
        case SC_MOVE:
        case SC_SIZE: BeginKeyboardMoveSize(hwnd, static_cast<UINT>(wParam & 0xFFF0)); return 0;
        default: return 0;
      }
    default:
      return 0;
  }
}
