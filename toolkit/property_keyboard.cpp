/*
 * Makes a property page and the dialog around it answer the keyboard as one dialog. Tab controls
 * register here; the first registration installs a keyboard hook for the current task, and
 * ReleasePropertyHook takes it out once the list is empty. On a key press the hook finds the
 * window object around the focused control, then either moves the focus across with
 * MovePropertyTabFocus or has the dialog step its pages. The tab list, the hook handle and the
 * module handle live in one shared state object.
 */
#include "toolkit/property_keyboard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/framework/window.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_input.h"
#include "platform/win/win_message_queue.h"
#include "platform/win/win_position.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"
#include "toolkit/property_dialog.h"
#include "toolkit/property_page.h"
#include "toolkit/property_tab.h"

namespace {

constexpr std::size_t kInitialRoom = 6;
constexpr int kTextBuffer = 100;
constexpr int kClassBuffer = 20;
constexpr DWORD kReleased = 0x80000000u;  // the transition bit of the key data

struct HookState {
  std::vector<TPropertyTab*> tabs;
  HHOOK hook = nullptr;
  HINSTANCE module = nullptr;
  HookState() { tabs.reserve(kInitialRoom); }
};

// Built on the first call, so it is ready whatever the order in which other static objects are set
// up.
HookState& State() {
  static HookState state;
  return state;
}

bool IsClass(HWND window, const char* name) {
  // lstrcmpi ignores case, so "Static" matches "STATIC".
  char className[kClassBuffer] = {};
  ::GetClassName(window, className, kClassBuffer);
  return lstrcmpi(className, name) == 0;
}

bool KeyDown(int virtualKey) { return ::GetKeyState(virtualKey) < 0; }

// The property window that holds the focus, with its dialog for stepping the pages.
TPropertyDialog* DialogOf(TWindow* window) {
  if (auto* page = dynamic_cast<TPropertyPage*>(window)) return page->GetDialog();
  return dynamic_cast<TPropertyDialog*>(window);
}

}  // namespace

void RegisterPropertyTab(TPropertyTab* tab) {
  HookState& s = State();
  if (std::find(s.tabs.begin(), s.tabs.end(), tab) != s.tabs.end()) return;
  if (s.tabs.empty() && !s.hook) s.hook = ::SetWindowsHookEx(WH_KEYBOARD, &PROPDLGKBDPROC, s.module, ::GetCurrentTask());
  s.tabs.push_back(tab);
}

// Leaves the hook in place even when the list becomes empty; taking it out is a separate call to
// ReleasePropertyHook.
void UnregisterPropertyTab(TPropertyTab* tab) {
  auto& tabs = State().tabs;
  tabs.erase(std::remove(tabs.begin(), tabs.end(), tab), tabs.end());
}

bool IsPropertyHookInstalled() { return State().hook != nullptr; }

void ForEachOpenPropertyTab(const std::function<void(TPropertyTab&)>& action) {
  // A copy, so that the action may register or unregister tab controls without upsetting the loop.
  const std::vector<TPropertyTab*> tabs = State().tabs;
  for (TPropertyTab* tab : tabs) action(*tab);
}

void ReleasePropertyHook() {
  HookState& s = State();
  // The handle is cleared as it is released, so a second call does nothing.
  if (s.tabs.empty() && s.hook) ::UnhookWindowsHookEx(std::exchange(s.hook, nullptr));
}

// Read when the hook is installed, so it has to be set before the first tab control registers.
void SetPropertyHookModule(HINSTANCE instance) { State().module = instance; }

LRESULT PROPDLGKBDPROC(int code, WPARAM virtualKey, LPARAM keyData) {
  HHOOK hook = State().hook;
  // Windows requires a negative code to be passed on without acting on it.
  if (code < 0) return ::CallNextHookEx(hook, code, virtualKey, keyData);
  LRESULT consumed = 0;
  // Only the press of the key itself acts: a release, or a key state left over from a key
  // released elsewhere, turns no page.
  const bool press = !(static_cast<DWORD>(keyData) & kReleased);
  if (virtualKey == VK_TAB) {
    // Alt+Tab belongs to the system and is left alone.
    if (press && !KeyDown(VK_MENU)) {
      HWND focused = nullptr;
      if (TWindow* window = GetFocusedDialog(&focused))
        consumed = MovePropertyTabFocus(window, focused, !KeyDown(VK_SHIFT)) ? 1 : 0;
    }
  } else if (press && KeyDown(VK_CONTROL) && (virtualKey == VK_NEXT || virtualKey == VK_PRIOR)) {
    // The key goes on as well: the tab control ignores PgUp and PgDn while Ctrl is down.
    if (TPropertyDialog* dialog = DialogOf(CastPropertyWindow(GetFocusedDialog()))) {
      if (virtualKey == VK_NEXT)
        dialog->NextPage();
      else
        dialog->PreviousPage();
    }
  }
  ::CallNextHookEx(hook, code, virtualKey, keyData);
  // 1 swallows the Tab press; otherwise the dialog manager would move the focus a second time.
  return consumed;
}

char UpperMnemonic(char c) {
  char upper = c;
  AnsiUpperBuff(&upper, 1);
  return upper;
}

bool HasMnemonic(const char* text, char key) {
  // "Save && &Exit" has the mnemonic E: the doubled pair is stepped over and the next '&' decides.
  // "R&&D" has none, and neither has a text ending in a single '&'.
  for (const char* p = text; p && *p; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return p[1] && UpperMnemonic(p[1]) == key;
  }
  return false;
}

HWND FindMnemonicChild(HWND window, char key) {
  if (!key) return nullptr;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowEnabled(child) || !::IsWindowVisible(child)) continue;
    // With SS_NOPREFIX an '&' is plain text. The bit has this meaning for static controls, hence
    // the class test first.
    if (IsClass(child, "STATIC") && (::GetWindowLong(child, GWL_STYLE) & SS_NOPREFIX)) continue;
    char text[kTextBuffer] = {};
    ::GetWindowText(child, text, kTextBuffer);
    if (HasMnemonic(text, key)) return child;
  }
  return nullptr;
}

HWND GetEdgeTabItem(HWND window, bool last) {
  HWND first = ::GetWindow(window, GW_CHILD);
  if (!first) return nullptr;
  // Going back from the first child wraps round to the last tab stop; one step forward from there
  // wraps to the first.
  HWND item = ::GetNextDlgTabItem(window, first, TRUE);
  if (item && !last) item = ::GetNextDlgTabItem(window, item, FALSE);
  // The search can hand back a control that is no tab stop, so the style is checked.
  if (!item || !(::GetWindowLong(item, GWL_STYLE) & WS_TABSTOP)) return nullptr;
  return item;
}

TWindow* CastPropertyWindow(TWindow* window) {
  if (dynamic_cast<TPropertyPage*>(window) || dynamic_cast<TPropertyDialog*>(window)) return window;
  return nullptr;
}

TWindow* GetFocusedDialog(HWND* focusedControl) {
  HWND focus = ::GetFocus();
  if (!focus) return nullptr;
  HWND parent = ::GetParent(focus);
  // The focus may be in the edit inside a combo box, while the dialog's tab order knows the combo
  // box itself.
  if (parent && IsClass(parent, "COMBOBOX")) {
    focus = parent;
    parent = ::GetParent(parent);
  }
  if (focusedControl) *focusedControl = focus;
  return parent ? TWindow::GetWindowPtr(parent) : nullptr;
}

bool MovePropertyTabFocus(TWindow* window, HWND focused, bool forward) {
  window = CastPropertyWindow(window);
  // Anywhere but at the edge in the direction of travel, Tab is left to the dialog manager.
  if (!window || focused != GetEdgeTabItem(*window, forward)) return false;
  TWindow* other = nullptr;
  if (auto* page = dynamic_cast<TPropertyPage*>(window))
    other = page->GetDialog();
  else
    other = static_cast<TPropertyDialog*>(window)->GetPage();
  if (!other || !other->GetHandle()) return false;
  HWND target = GetEdgeTabItem(*other, !forward);
  if (!target) return false;
  // Posted, so the focus moves after the hook has returned. The message with the target comes last
  // and decides where the focus ends.
  window->PostMessage(WM_NEXTDLGCTL, 0, 1);
  other->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), 1);
  SelectAllIfEdit(target);
  return true;
}

void SelectAllIfEdit(HWND control) {
  // Posted so that it runs after a focus change already waiting in the queue. Controls without
  // DLGC_HASSETSEL do not take EM_SETSEL.
  if (::SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::PostMessage(control, EM_SETSEL, 0, 0x7FFF);
}

void SetLightFont(HWND window) {
  const WPARAM font = reinterpret_cast<WPARAM>(::GetStockObject(ANSI_VAR_FONT));
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!(IsClass(child, "STATIC") && (::GetWindowLong(child, GWL_STYLE) & SS_NOPREFIX)))
      ::SendMessage(child, WM_SETFONT, font, FALSE);
    SetLightFont(child);
  }
}
