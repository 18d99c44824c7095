/*
 * Ties a frame window to its menu, its client window and the focus. When a popup opens, each plain
 * item gets an enabler that travels along CommandRoute; a chosen command later takes the same
 * route in EvCommand, so an item's look and its effect are decided by the same objects. EvSize
 * keeps the client window filling the frame. HWndRestoreFocus carries the focus from a
 * deactivation to the next WM_SETFOCUS.
 */
#include "platform/framework/frame_window.h"

#include "platform/framework/application.h"
#include "platform/framework/menu_item_enabler.h"
#include "platform/framework/module.h"

void TMenuItemEnabler::Enable(bool enable) {
  TCommandEnabler::Enable(enable);
  ::EnableMenuItem(Menu, static_cast<UINT>(Position), MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
}

void TMenuItemEnabler::SetText(const char* text) {
  // The item keeps its state; only its text changes.
  UINT state = ::GetMenuState(Menu, static_cast<UINT>(Position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  ::ModifyMenu(Menu, static_cast<UINT>(Position), MF_BYPOSITION | MF_STRING | state, Id, text);
}

// Any state other than Checked removes the mark.
void TMenuItemEnabler::SetCheck(int state) {
  TCommandEnabler::SetCheck(state);
  ::CheckMenuItem(Menu, static_cast<UINT>(Position), MF_BYPOSITION | (state == Checked ? MF_CHECKED : MF_UNCHECKED));
}

DEFINE_RESPONSE_TABLE(TFrameWindow, TWindow,
                      Response::Message<&TFrameWindow::EvInitMenuPopup>(WM_INITMENUPOPUP),
                      Response::Message<&TFrameWindow::EvSize>(WM_SIZE),
                      Response::Message<&TFrameWindow::EvSetFocus>(WM_SETFOCUS),
                      Response::Message<&TFrameWindow::EvActivate>(WM_ACTIVATE))

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* clientWnd, TModule* module)
    : TWindow(parent, title, module) {
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  SetClientWindow(clientWnd);
}

TFrameWindow::~TFrameWindow() = default;

// Hands back the former client window without destroying or hiding it; that is left to the caller.
// Before the frame exists the new client is just recorded and given its parent, and SetupWindow
// fits it later.
TWindow* TFrameWindow::SetClientWindow(TWindow* clientWnd) {
  TWindow* old = ClientWnd;
  ClientWnd = clientWnd;
  if (!clientWnd) return old;
  // A style without WS_CHILD is replaced as a whole, so that a caption or popup style does not
  // survive inside the frame.
  if (!(clientWnd->Attr.Style & WS_CHILD)) clientWnd->Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
  clientWnd->SetParent(this);
  if (HWindow) {
    if (!clientWnd->HWindow) clientWnd->Create();
    TRect r = GetClientRect();
    clientWnd->MoveWindow(r, true);
  }
  return old;
}

bool TFrameWindow::AssignMenu(TResId menuResId) {
  MenuResId = menuResId;
  // Without a window, true means just that the id was stored; SetupWindow loads the menu.
  if (!HWindow) return true;
  TModule* module = GetModule();
  HMENU menu = ::LoadMenu(module ? module->GetInstance() : nullptr, menuResId);
  if (!menu) return false;
  HMENU old = ::GetMenu(HWindow);
  ::SetMenu(HWindow, menu);
  // Windows destroys a menu with its window only while it is attached, so the replaced one must be
  // freed here, after SetMenu has detached it.
  if (old) ::DestroyMenu(old);
  return true;
}

void TFrameWindow::SetupWindow() {
  TWindow::SetupWindow();
  if (MenuResId && !::GetMenu(HWindow)) AssignMenu(MenuResId);
  if (ClientWnd && ClientWnd->HWindow) ClientWnd->MoveWindow(GetClientRect(), true);
}

HWND TFrameWindow::GetCommandTarget() {
  HWND focus = ::GetFocus();
  // IsChild accepts descendants at any depth, such as an edit control inside the client window.
  if (focus && (focus == HWindow || ::IsChild(HWindow, focus))) return focus;
  return ClientWnd && ClientWnd->HWindow ? ClientWnd->HWindow : HWindow;
}

std::vector<TEventHandler*> TFrameWindow::CommandRoute() {
  std::vector<TEventHandler*> route;
  // Windows that have no framework object are skipped, but the climb goes on through them. With
  // the focus in an edit control of the client window the route is edit control, client, frame,
  // application.
  for (HWND target = GetCommandTarget(); target && target != HWindow; target = ::GetParent(target))
    if (TWindow* w = GetWindowPtr(target)) route.push_back(w);
  route.push_back(this);
  if (TApplication* app = GetApplication()) route.push_back(app);
  return route;
}

LRESULT TFrameWindow::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  // A control's notification goes to its parent as usual; menus and accelerators take the route.
  if (hWndCtl) return TWindow::EvCommand(id, hWndCtl, notifyCode);
  const CurrentEvent& current = GetCurrentEvent();
  for (TEventHandler* handler : CommandRoute()) {
    // Each handler gets a fresh info, and the first whose Find succeeds ends the search.
    TEventInfo info(WM_COMMAND, id, notifyCode);
    if (handler->Find(info)) return Dispatch(info, current.WParam, current.LParam);
  }
  return DefaultProcessing();
}

// At each stop an enabler is asked before the command's handler is looked up. A handler found
// early does not end the walk, because an enabler further up, in the frame for instance, may still
// decide.
void TFrameWindow::EvCommandEnable(TCommandEnabler& commandEnabler) {
  bool handled = false;
  for (TEventHandler* handler : CommandRoute()) {
    TEventInfo enabler(WM_COMMAND_ENABLE, commandEnabler.GetId());
    if (handler->Find(enabler)) {
      Dispatch(enabler, 0, reinterpret_cast<LPARAM>(&commandEnabler));
      if (commandEnabler.GetHandled()) return;
    }
    TEventInfo command(WM_COMMAND, commandEnabler.GetId());
    handled = handled || handler->Find(command);
  }
  // With no enabler on the way, a command is enabled exactly when someone handles it.
  commandEnabler.Enable(handled);
}

void TFrameWindow::EvInitMenuPopup(WPARAM wParam, LPARAM lParam) {
  // A nonzero high word marks the window menu, whose items Windows enables itself.
  if (HIWORD(static_cast<DWORD>(lParam))) {
    DefaultProcessing();
    return;
  }
  auto popup = reinterpret_cast<HMENU>(wParam);
  int count = ::GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i) {
    UINT id = ::GetMenuItemID(popup, i);
    UINT state = ::GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION);
    // GetMenuItemID gives -1 for an item that opens a submenu; that submenu sends its own
    // WM_INITMENUPOPUP.
    if (id == static_cast<UINT>(-1) || (state & (MF_SEPARATOR | MF_POPUP))) continue;
    TMenuItemEnabler enabler(popup, id, HWindow, i);
    EvCommandEnable(enabler);
  }
}

void TFrameWindow::EvSize(WPARAM wParam, LPARAM lParam) {
  // A minimized frame reports no usable size, and following it would collapse the client window.
  if (ClientWnd && ClientWnd->HWindow && wParam != SIZE_MINIMIZED)
    ClientWnd->MoveWindow(0, 0, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)), true);
  DefaultProcessing();
}

void TFrameWindow::EvSetFocus(WPARAM, LPARAM) {
  // The frame passes the focus on: to the window that had it, else to the client window.
  HWND restore = HWndRestoreFocus;
  // Cleared before the focus moves, so that the handle serves once and a nested WM_SETFOCUS does
  // not find it again.
  HWndRestoreFocus = nullptr;
  // The remembered window may have been destroyed or moved elsewhere while the frame was inactive.
  if (restore && ::IsWindow(restore) && ::IsChild(HWindow, restore)) {
    ::SetFocus(restore);
  } else if (ClientWnd && ClientWnd->HWindow) {
    ::SetFocus(ClientWnd->HWindow);
  }
}

void TFrameWindow::EvActivate(WPARAM wParam, LPARAM) {
  if (LOWORD(static_cast<DWORD>(wParam)) == WA_INACTIVE) {
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(HWindow, focus)) HWndRestoreFocus = focus;
  }
  // On activation the default processing gives the frame the focus, which leads to EvSetFocus.
  DefaultProcessing();
}
