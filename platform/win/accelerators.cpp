// Accelerator tables: keys that become commands before any window sees them.
#include <algorithm>

#include "platform/win/menu_resources.h"
#include "platform/win/window_host.h"
#include "platform/win/win_input.h"

namespace {

bool Matches(const ACCEL& entry, const MSG& msg) {
  bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  if (entry.fVirt & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    return entry.key == msg.wParam && shift == ((entry.fVirt & FSHIFT) != 0) &&
           control == ((entry.fVirt & FCONTROL) != 0) && alt == ((entry.fVirt & FALT) != 0);
  }
  // A character entry matches the character, Alt as it says.
  if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR) return false;
  return entry.key == (msg.wParam & 0xFF) && alt == ((entry.fVirt & FALT) != 0);
}

// Where a command sits in a menu: the popup that holds it and the popup's position.
bool FindPopupOf(HMENU menu, UINT command, HMENU& popup, int& position) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    HMENU sub = GetSubMenu(menu, i);
    if (!sub) continue;
    if (GetMenuState(sub, command, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
      HMENU inner;
      int innerPosition;
      if (FindPopupOf(sub, command, inner, innerPosition)) {
        popup = inner;
        position = innerPosition;
      } else {
        popup = sub;
        position = i;
      }
      return true;
    }
  }
  return false;
}

}  // namespace

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
  if (!name || !IS_INTRESOURCE(name)) return nullptr;
  const AcceleratorResource* table = FindAcceleratorResource(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
  return reinterpret_cast<HACCEL>(const_cast<AcceleratorResource*>(table));
}

int TranslateAccelerator(HWND hwnd, HACCEL handle, MSG* msg) {
  const auto* table = reinterpret_cast<const AcceleratorResource*>(handle);
  if (!table || !msg || !IsWindow(hwnd)) return 0;
  const ACCEL* end = table->entries + table->count;
  const ACCEL* entry = std::find_if(table->entries, end, [&](const ACCEL& e) { return Matches(e, *msg); });
  if (entry == end) return 0;
  HMENU menu = GetMenu(hwnd);
  if (menu && GetMenuState(menu, entry->cmd, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
    // The popup that holds the command adapts itself first, as it does before it opens.
    SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    HMENU popup;
    int position;
    if (FindPopupOf(menu, entry->cmd, popup, position))
      SendMessage(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(static_cast<WORD>(position), 0));
    if (!IsWindow(hwnd)) return 1;
    UINT state = GetMenuState(menu, entry->cmd, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED))) return 1;
  }
  SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(entry->cmd, 1), 0);
  return 1;
}
