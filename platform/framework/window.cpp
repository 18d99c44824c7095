/*
 * Ties window objects to system handles and routes messages from the handle to the object's
 * handlers. Create puts the object on the Creating stack, and the handle's first message binds the
 * two through the window record. From then on StdWndProc passes messages through ReceiveMessage to
 * WindowProc and the response table, with DefaultProcessing as the last resort. SetupWindow runs
 * after WM_CREATE and creates the children; parents own their children and delete them.
 */
#include "platform/framework/window.h"

#include <algorithm>

#include "platform/framework/application.h"
#include "platform/framework/command_enabler.h"
#include "platform/win/window_record.h"

namespace {

// The objects whose handles CreateWindowEx is making, innermost last: the first message of a
// new handle binds it to the object on top.
std::vector<TWindow*>& Creating() {
  static std::vector<TWindow*> creating;
  return creating;
}

}  // namespace

TWindow::TWindow(TWindow* parent, const char* title, TModule* module)
    : Parent(parent), Title(title ? title : ""), Module(module) {
  if (parent) {
    parent->Children.push_back(this);
    Attr.Style = WS_CHILD | WS_VISIBLE;
  } else {
    Attr.Style = WS_OVERLAPPEDWINDOW;
  }
}

TWindow::~TWindow() {
  while (!Children.empty()) delete Children.back();  // each removes itself from the list
  // A handle still alive here is unbound first, so its WM_DESTROY no longer reaches this object
  // and CleanupWindow does not run on this path.
  if (HWindow) {
    HWND hwnd = HWindow;
    // The derived parts are gone: the handle's last messages go to its class's procedure.
    Unbind();
    ::DestroyWindow(hwnd);
  }
  if (Parent) std::erase(Parent->Children, this);
  if (TApplication* app = GetApplicationObject(); app && app->GetMainWindow() == this) app->ForgetMainWindow();
}

TWindow* TWindow::GetWindowPtr(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record ? static_cast<TWindow*>(record->frameworkObject) : nullptr;
}

TModule* TWindow::GetModule() const {
  if (Module) return Module;
  if (Parent) return Parent->GetModule();
  return GetApplicationObject();
}

TApplication* TWindow::GetApplication() const { return GetApplicationObject(); }

const char* TWindow::GetClassName() { return "TamsiKolviWindow"; }

void TWindow::GetWindowClass(WNDCLASS& wndClass) {
  wndClass.style = CS_DBLCLKS;
  wndClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
  // Win32 takes a system colour index plus one as a class brush; the one keeps index 0 apart from
  // a null brush.
  wndClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
  wndClass.lpfnWndProc = &TWindow::StdWndProc;
  wndClass.lpszClassName = GetClassName();
}

// A second call does nothing and answers true. A child needs its parent's handle first, so
// creating it under an uncreated parent fails.
bool TWindow::Create() {
  if (HWindow) return true;
  const char* className = GetClassName();
  WNDCLASS existing;
  // Only an unknown class is registered; a system class such as "STATIC" is found and keeps its
  // own procedure.
  if (!::GetClassInfo(nullptr, className, &existing)) {
    WNDCLASS wndClass;
    GetWindowClass(wndClass);
    wndClass.lpszClassName = className;
    if (!::RegisterClass(&wndClass)) return false;
  }
  HWND parentHandle = Parent ? Parent->HWindow : nullptr;
  if ((Attr.Style & WS_CHILD) && !parentHandle) return false;
  HMENU menu = (Attr.Style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<std::intptr_t>(Attr.Id)) : Attr.Menu;
  TModule* module = GetModule();
  // Messages arrive before CreateWindowEx returns, while HWindow is still null; the stack tells
  // StdWndProc which object they belong to. The entry must go on failure too, or a later handle
  // could bind to this object.
  Creating().push_back(this);
  HWND hwnd = nullptr;
  try {
    hwnd = ::CreateWindowEx(Attr.ExStyle, className, Title.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H,
                            parentHandle, menu, module ? module->GetInstance() : nullptr, Attr.Param);
  } catch (...) {
    std::erase(Creating(), this);
    throw;
  }
  std::erase(Creating(), this);
  // A class whose procedure is not ours never passes through StdWndProc.
  if (hwnd && !HWindow) AttachHandle(hwnd);
  return hwnd != nullptr;
}

void TWindow::AttachHandle(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || record->frameworkObject) return;
  if (record->proc != &TWindow::StdWndProc) {
    DefaultProc = record->proc;
    record->proc = &TWindow::StdWndProc;
  }
  Bind(hwnd);
}

void TWindow::Bind(HWND hwnd) {
  HWindow = hwnd;
  if (WindowRecord* record = FindWindowRecord(hwnd)) record->frameworkObject = this;
}

void TWindow::Unbind() {
  if (WindowRecord* record = FindWindowRecord(HWindow)) {
    record->frameworkObject = nullptr;
    // Hands the handle back to the procedure it had before AttachHandle.
    if (DefaultProc) record->proc = DefaultProc;
  }
  HWindow = nullptr;
}

LRESULT TWindow::StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return 0;
  auto* window = static_cast<TWindow*>(record->frameworkObject);
  // Only an object that has no handle yet may claim one. When a window already bound makes further
  // handles during its own WM_CREATE, those are not taken for it.
  if (!window && !Creating().empty() && !Creating().back()->HWindow) {
    window = Creating().back();
    window->Bind(hwnd);
  }
  if (!window) return ::DefWindowProc(hwnd, msg, wParam, lParam);
  return window->ReceiveMessage(msg, wParam, lParam);
}

LRESULT TWindow::ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Messages nest when a handler sends another one to the same window, so the outer message is put
  // back for a later DefaultProcessing.
  CurrentEvent saved = Current;
  Current = {msg, wParam, lParam};
  struct Restore {
    TWindow* self;
    CurrentEvent saved;
    HWND hwnd;
    ~Restore() {
      // The object may have been deleted while handling the message. The lookup goes by handle,
      // without touching self, so a deleted or unbound object is left alone.
      if (TWindow::GetWindowPtr(hwnd) == self) self->Current = saved;
    }
  } restore{this, saved, HWindow};

  HWND hwnd = HWindow;
  LRESULT result = WindowProc(msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      // A result of -1 from WM_CREATE refuses the window, so no children are set up for it.
      if (result != -1) SetupWindow();
      break;
    case WM_DESTROY:
      CleanupWindow();
      if (TApplication* app = GetApplicationObject(); app && app->GetMainWindow() == this) ::PostQuitMessage(0);
      break;
    case WM_NCDESTROY:
      if (HWindow == hwnd) Unbind();
      break;
    default:
      break;
  }
  return result;
}

LRESULT TWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND)
    return EvCommand(LOWORD(static_cast<DWORD>(wParam)), reinterpret_cast<HWND>(lParam), HIWORD(static_cast<DWORD>(wParam)));
  if (msg == WM_COMMAND_ENABLE) {
    EvCommandEnable(*reinterpret_cast<TCommandEnabler*>(lParam));
    return 0;
  }
  TEventInfo info(msg);
  // The table comes before the built-in handling: an entry for WM_CLOSE replaces EvClose and the
  // CanClose question it asks.
  if (Find(info)) return Dispatch(info, wParam, lParam);
  if (msg == WM_CLOSE) {
    EvClose();
    return 0;
  }
  if (LRESULT result; HandleDisplayMessage(msg, wParam, lParam, result)) return result;
  return DefaultProcessing();
}

LRESULT TWindow::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  // The control's own table may take its notification. A menu or accelerator command has no
  // control handle and goes straight to this window's WM_COMMAND entries.
  if (hWndCtl) {
    TWindow* control = GetWindowPtr(hWndCtl);
    TEventInfo atChild(WM_NOTIFY_AT_CHILD, id, notifyCode);
    if (control && control != this && control->Find(atChild)) return Dispatch(atChild, Current.WParam, Current.LParam);
  }
  TEventInfo info(WM_COMMAND, id, notifyCode);
  if (Find(info)) return Dispatch(info, Current.WParam, Current.LParam);
  return DefaultProcessing();
}

void TWindow::EvCommandEnable(TCommandEnabler& commandEnabler) {
  TEventInfo info(WM_COMMAND_ENABLE, commandEnabler.GetId());
  if (Find(info)) Dispatch(info, 0, reinterpret_cast<LPARAM>(&commandEnabler));
}

// Takes the message from Current, not from arguments, so a handler can call it at a point of its
// choice and pass on the message as it arrived. Once the handle is gone it answers 0.
LRESULT TWindow::DefaultProcessing() {
  if (!HWindow) return 0;
  if (Current.Msg == WM_CLOSE && !DefaultProc) return 0;  // closing is the framework's (EvClose)
  if (DefaultProc) return ::CallWindowProc(DefaultProc, HWindow, Current.Msg, Current.WParam, Current.LParam);
  return ::DefWindowProc(HWindow, Current.Msg, Current.WParam, Current.LParam);
}

void TWindow::EvClose() {
  TApplication* app = GetApplicationObject();
  if (app && app->GetMainWindow() == this) {
    // The main window loses only its handle here; other windows go through CloseWindow, which also
    // disposes of the object.
    if (app->CanClose()) Destroy();
  } else {
    CloseWindow();
  }
}

void TWindow::DetachFromParent() {
  if (Parent) std::erase(Parent->Children, this);
  Parent = nullptr;
}

void TWindow::SetupWindow() { CreateChildren(); }

void TWindow::CleanupWindow() {}

void TWindow::CreateChildren() {
  // Works on a copy, as creating a child can run handlers that change Children.
  std::vector<TWindow*> children = Children;
  for (TWindow* child : children)
    if (child->AutoCreate && !child->HWindow) child->Create();
}

bool TWindow::CanClose() {
  std::vector<TWindow*> children = Children;
  return std::all_of(children.begin(), children.end(), [](TWindow* c) { return !c->HWindow || c->CanClose(); });
}

void TWindow::CloseWindow(int retVal) {
  // The main window closes only when the application agrees, whether closed by WM_CLOSE or by a
  // command.
  TApplication* app = GetApplicationObject();
  const bool agreed = app && app->GetMainWindow() == this ? app->CanClose() : CanClose();
  if (agreed) ShutDownWindow(retVal);
}

void TWindow::ShutDownWindow(int retVal) {
  // The handle goes while the object still exists, so WM_DESTROY can reach CleanupWindow. Without
  // an application the object is then deleted at once, and callers must not touch it afterwards.
  Destroy(retVal);
  if (TApplication* app = GetApplicationObject())
    app->Condemn(this);
  else
    delete this;
}

void TWindow::Destroy(int) {
  if (HWindow) ::DestroyWindow(HWindow);
}

bool TWindow::IdleAction(long idleCount) {
  bool more = false;
  std::vector<TWindow*> children = Children;
  for (TWindow* child : children)
    if (child->HWindow && child->IdleAction(idleCount)) more = true;
  return more;
}

bool TWindow::PreProcessMsg(MSG& msg) { return TranslateAccelerators(msg); }

void TWindow::Paint(TDC&, bool, TRect&) {}

LRESULT TWindow::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessage(HWindow, msg, wParam, lParam);
}

BOOL TWindow::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) const {
  return HWindow ? ::PostMessage(HWindow, msg, wParam, lParam) : FALSE;
}

void TWindow::SendMessageToChildren(UINT msg, WPARAM wParam, LPARAM lParam) const {
  if (HWindow) ::SendMessageToDescendants(HWindow, msg, wParam, lParam);
}

bool TWindow::Show(int cmdShow) { return HWindow && ::ShowWindow(HWindow, cmdShow); }

void TWindow::SetCaption(const char* title) {
  // The title is kept without a handle too, and Create passes it on.
  Title = title ? title : "";
  if (HWindow) ::SetWindowText(HWindow, Title.c_str());
}

int TWindow::MessageBox(const char* text, const char* caption, UINT type) const {
  TApplication* app = GetApplicationObject();
  std::string name = caption ? caption : (app ? app->GetDisplayName() : "");
  return ::MessageBox(HWindow, text, name.c_str(), type);
}

TWindow* TWindow::ChildWithId(int id) const {
  // Searches direct children only; with duplicate ids the first in the list wins.
  for (TWindow* child : Children)
    if (child->GetId() == id) return child;
  return nullptr;
}
