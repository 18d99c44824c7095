/*
 * Runs a document child's side of MDI and leaves the list of children, the active child and their
 * placement to TMDIClient. Create registers the window through ChildCreated; CleanupWindow and the
 * destructor report it through ChildGone. System commands for sizing go through Show to the
 * client's maximize, minimize and restore methods. A button press or the focus arriving inside the
 * child leads to ActivateChild, which answers with WM_MDIACTIVATE.
 */
#include "platform/framework/mdi_child.h"

#include "platform/framework/mdi_client.h"

DEFINE_RESPONSE_TABLE(TMDIChild, TFrameWindow,
                      Response::Message<&TMDIChild::EvMDIActivate>(WM_MDIACTIVATE),
                      Response::Message<&TMDIChild::EvSysCommand>(WM_SYSCOMMAND),
                      Response::Message<&TMDIChild::EvChildSetFocus>(WM_SETFOCUS))

TMDIChild::TMDIChild(TMDIClient& parent, const char* title, TWindow* clientWnd, TModule* module)
    : TFrameWindow(&parent, title, clientWnd, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW;
}

// A child deleted without being closed first must still leave its client's list, or the client
// would keep a dangling pointer; the base destructor can no longer reach CleanupWindow.
TMDIChild::~TMDIChild() {
  if (TMDIClient* client = GetMDIClient()) client->ChildGone(*this);
}

TMDIClient* TMDIChild::GetMDIClient() const { return dynamic_cast<TMDIClient*>(GetParent()); }

bool TMDIChild::Create() {
  TMDIClient* client = GetMDIClient();
  if (!client || !client->HWindow) return false;
  TMDIChild* active = client->GetActiveMDIChild();
  // Decided before creation, because ChildCreated makes this child the active one. The style bits
  // are then cleared so that the window opens at its normal place, which ChildCreated records for
  // a later restore.
  bool maximize = (Attr.Style & WS_MAXIMIZE) || (active && active->HWindow && ::IsZoomed(active->HWindow));
  Attr.Style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
  // Position and size default separately: a given X keeps its Y while the size may still come from
  // the client.
  if (Attr.X == CW_USEDEFAULT || Attr.W == CW_USEDEFAULT) {
    TRect place = client->DefaultPlace();
    if (Attr.X == CW_USEDEFAULT) Attr.X = place.left, Attr.Y = place.top;
    if (Attr.W == CW_USEDEFAULT) Attr.W = place.Width(), Attr.H = place.Height();
  }
  if (!TFrameWindow::Create()) return false;
  client->ChildCreated(*this);
  // ActivateChild, reached through ChildCreated, may already have handed maximization over from
  // the previous child.
  if (maximize && !::IsZoomed(HWindow)) client->MaximizeChild(*this);
  return true;
}

bool TMDIChild::Show(int cmdShow) {
  TMDIClient* client = GetMDIClient();
  if (!HWindow || !client) return TWindow::Show(cmdShow);
  switch (cmdShow) {
    case SW_SHOWMAXIMIZED:
      client->MaximizeChild(*this);
      return true;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      client->MinimizeChild(*this);
      return true;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      client->RestoreChild(*this);
      if (!::IsWindowVisible(HWindow)) TWindow::Show(SW_SHOWNA);
      client->ActivateChild(this);
      return true;
    default:
      return TWindow::Show(cmdShow);
  }
}

void TMDIChild::SetMenuDescr(const TMenuDescr& menuDescr) {
  MenuDescr = std::make_unique<TMenuDescr>(menuDescr);
  TMDIClient* client = GetMDIClient();
  // An inactive child's menu waits until ActivateChild merges it.
  if (client && client->GetActiveMDIChild() == this) client->ChildrenChanged();
}

bool TMDIChild::PreProcessMsg(MSG& msg) {
  bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN ||
               msg.message == WM_NCLBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN || msg.message == WM_NCMBUTTONDOWN;
  if (press && HWindow && (msg.hwnd == HWindow || ::IsChild(HWindow, msg.hwnd)))
    if (TMDIClient* client = GetMDIClient(); client && client->GetActiveMDIChild() != this) client->ActivateChild(this);
  return TFrameWindow::PreProcessMsg(msg);
}

void TMDIChild::CleanupWindow() {
  // Once this has run, the destructor's ChildGone finds the child off the list and returns at
  // once.
  if (TMDIClient* client = GetMDIClient()) client->ChildGone(*this);
  TFrameWindow::CleanupWindow();
}

// The client sends the same pair to both children: wParam is the window losing activation, lParam
// the one gaining it. The focus moves only when it is not already inside this child.
void TMDIChild::EvMDIActivate(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(wParam) == HWindow) {
    // Leaving: remember where the focus was, for the next activation.
    HWND focus = ::GetFocus();
    if (focus && ::IsChild(HWindow, focus)) HWndRestoreFocus = focus;
  } else if (reinterpret_cast<HWND>(lParam) == HWindow) {
    HWND focus = ::GetFocus();
    if (!focus || (focus != HWindow && !::IsChild(HWindow, focus))) ::SetFocus(HWindow);
  }
}

void TMDIChild::EvSysCommand(WPARAM wParam, LPARAM) {
  // Windows uses the low four bits of the command itself, so they are masked off: 0xF032 becomes
  // 0xF030, SC_MAXIMIZE.
  switch (wParam & 0xFFF0) {
    case SC_MAXIMIZE: Show(SW_SHOWMAXIMIZED); return;
    case SC_MINIMIZE: Show(SW_MINIMIZE); return;
    case SC_RESTORE: Show(SW_RESTORE); return;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
      if (TMDIClient* client = GetMDIClient())
        client->SendMessage(WM_MDINEXT, reinterpret_cast<WPARAM>(HWindow), (wParam & 0xFFF0) == SC_PREVWINDOW);
      return;
    default: DefaultProcessing();
  }
}

void TMDIChild::EvChildSetFocus(WPARAM wParam, LPARAM lParam) {
  // Skipped when activation itself set the focus, as Active already names this child then.
  if (TMDIClient* client = GetMDIClient(); client && client->GetActiveMDIChild() != this) client->ActivateChild(this);
  EvSetFocus(wParam, lParam);
}
