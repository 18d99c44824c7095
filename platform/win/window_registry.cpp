/*
 * Keeps the windows and window classes of the process in one table and carries out the window
 * calls on it. Handles are numbers looked up at each call, so code that sends a message fetches
 * the record again before using it further, as a handler may have destroyed the window. Creation
 * links a record under its parent, lets the host factory attach a widget and then sends
 * WM_NCCREATE and WM_CREATE. Destruction hides the window, sends WM_DESTROY from the top down,
 * then WM_NCDESTROY from the bottom up, erasing each record after its last message. Changes to
 * text, style, parent and visibility are stored first and then reported to the host.
 */
#include "platform/win/window_record.h"

#include <algorithm>
#include <utility>
#include <cstring>
#include <unordered_map>

#include "platform/win/text_case.h"
#include "platform/win/window_host.h"

namespace {

// The name is copied, so the string given at registration need not outlive the call.
struct ClassRecord {
  WNDCLASS wndClass;
  std::string name;
};

// Each record sits behind its own pointer, so a WindowRecord* stays good while other windows are
// added or removed; it ends when SendNcDestroyAndErase erases that window.
struct Registry {
  std::unordered_map<std::uintptr_t, std::unique_ptr<WindowRecord>> windows;
  std::vector<ClassRecord> classes;
  std::uintptr_t nextHandle = 0x10000;
  WindowHostFactory hostFactory = nullptr;
  HWND desktop = nullptr;
};

// Built on first use, which lets static initialisers elsewhere register classes before main.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

std::uintptr_t Key(HWND hwnd) { return reinterpret_cast<std::uintptr_t>(hwnd); }

// The counter is raised before use, so the first handle is 0x10004 and the next 0x10008. Destroyed
// windows do not give their numbers back, so a stale handle finds no record instead of a newer
// window.
HWND NewHandle() { return reinterpret_cast<HWND>(TheRegistry().nextHandle += 4); }

// Class names match without regard to case. The result points into the class vector and is good
// only until a class is added or removed.
ClassRecord* FindClass(LPCSTR name) {
  if (!name) return nullptr;
  for (auto& c : TheRegistry().classes)
    if (AnsiCompareNoCase(c.name, name) == 0) return &c;
  return nullptr;
}

// Takes the handle out of the parent's list but leaves record.parent as it was; the desktop,
// having no parent, is unaffected.
void Unlink(WindowRecord& record) {
  if (WindowRecord* parent = FindWindowRecord(record.parent)) {
    auto& list = parent->children;
    list.erase(std::remove(list.begin(), list.end(), record.handle), list.end());
  }
}

// A new top-level window comes to the top; a new child goes below its siblings, so that the
// children of a window are in creation order (a dialog's tab order).
void Link(WindowRecord& record, HWND parent) {
  // The window must already be out of its former parent's list, as after Unlink, or it would be
  // listed under two parents.
  record.parent = parent;
  WindowRecord* p = FindWindowRecord(parent);
  if (!p) return;
  if (parent == TheRegistry().desktop)
    p->children.insert(p->children.begin(), record.handle);
  else
    p->children.push_back(record.handle);
}

// Destroys the window's descendants and then the window; the records go last so that handlers
// of WM_DESTROY still find their children.
void SendDestroy(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // The WM_DESTROY handler may have changed the children or removed the window, so the list is
  // read only now, and copied because the children's handlers can change it again.
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return;
  std::vector<HWND> children = record->children;
  for (HWND child : children) {
    // Marks the child as going, so that a DestroyWindow call from one of its handlers returns at
    // once instead of starting a second teardown inside this one.
    if (WindowRecord* c = FindWindowRecord(child)) c->destroying = true;
    SendDestroy(child);
  }
}

void SendNcDestroyAndErase(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return;
  std::vector<HWND> children = record->children;
  // Children go first, so a parent is still registered while its descendants receive WM_NCDESTROY.
  for (HWND child : children) SendNcDestroyAndErase(child);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  record = FindWindowRecord(hwnd);
  if (!record) return;
  // The host is told while the record is still linked and complete; erasing the record then
  // deletes the host with it.
  if (record->host) record->host->Destroying();
  Unlink(*record);
  TheRegistry().windows.erase(Key(hwnd));
}

// Visits each window before its own descendants. False means the callback asked to stop and ends
// the walk at every level; a window that has vanished counts as true, so its siblings are still
// visited. The child list is copied because the callback may destroy or move windows.
bool EnumDescendants(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(parent);
  if (!record) return true;
  std::vector<HWND> children = record->children;
  for (HWND child : children) {
    if (!IsWindow(child)) continue;
    if (!proc(child, lParam)) return false;
    if (!EnumDescendants(child, proc, lParam)) return false;
  }
  return true;
}

}  // namespace

WindowRecord* FindWindowRecord(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& windows = TheRegistry().windows;
  auto it = windows.find(Key(hwnd));
  return it == windows.end() ? nullptr : it->second.get();
}

WindowHostFactory SetWindowHostFactory(WindowHostFactory factory) {
  return std::exchange(TheRegistry().hostFactory, factory);
}

// A class needs a name and a procedure, and a name already taken in any letter case is refused;
// each refusal returns 0. The first class registered gets 0xC001.
ATOM RegisterClass(const WNDCLASS* wndClass) {
  if (!wndClass || !wndClass->lpszClassName || !wndClass->lpfnWndProc) return 0;
  if (FindClass(wndClass->lpszClassName)) return 0;
  auto& classes = TheRegistry().classes;
  classes.push_back({*wndClass, wndClass->lpszClassName});
  classes.back().wndClass.lpszClassName = classes.back().name.c_str();
  return static_cast<ATOM>(0xC000 + classes.size());
}

// Live windows do not hold their class back: each took its procedure and extra bytes at creation
// and works on without it.
BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  auto& classes = TheRegistry().classes;
  ClassRecord* c = FindClass(className);
  if (!c) return FALSE;
  // Erasing shifts the later records down, and a short name stored inside its string object moves
  // with them, so the name pointers are set again afterwards.
  classes.erase(classes.begin() + (c - classes.data()));
  // The names that live windows point at stay valid: records keep their own copy.
  for (auto& other : classes) other.wndClass.lpszClassName = other.name.c_str();
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR className, WNDCLASS* wndClass) {
  ClassRecord* c = FindClass(className);
  if (!c) return FALSE;
  // A null structure only asks whether the class exists.
  if (wndClass) *wndClass = c->wndClass;
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !buffer || size <= 0) return 0;
  // One byte is kept for the terminator: "Button" into a buffer of 4 gives "But" and returns 3.
  int n = std::min<int>(static_cast<int>(record->className.size()), size - 1);
  std::memcpy(buffer, record->className.data(), n);
  buffer[n] = 0;
  return n;
}

// Made on first request and directly, without a class, creation messages or a host. Its parent
// stays null, which is where walks up the tree end.
HWND GetDesktopWindow() {
  Registry& r = TheRegistry();
  if (!r.desktop) {
    auto record = std::make_unique<WindowRecord>();
    record->handle = r.desktop = NewHandle();
    record->className = "#32769";
    record->style = WS_VISIBLE;
    record->proc = DefWindowProc;
    r.windows.emplace(Key(r.desktop), std::move(record));
  }
  return r.desktop;
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  ClassRecord* c = FindClass(className);
  if (!c) return nullptr;
  // A parent that is given must be alive, and a child window cannot do without one; both are
  // settled before any record exists.
  if (parent && !IsWindow(parent)) return nullptr;
  if ((style & WS_CHILD) && !parent) return nullptr;
  HWND desktop = GetDesktopWindow();
  auto record = std::make_unique<WindowRecord>();
  record->handle = NewHandle();
  record->className = c->name;
  record->text = windowName ? windowName : "";
  // The window starts hidden whatever the caller asked, so that ShowWindow at the end sees a real
  // change and sends WM_SHOWWINDOW once creation has succeeded.
  record->style = style & ~WS_VISIBLE;
  record->exStyle = exStyle;
  record->proc = c->wndClass.lpfnWndProc;
  record->instance = instance;
  // The extra bytes start as zeros; a negative count is treated as none.
  record->extraBytes.assign(static_cast<std::size_t>(std::max(0, c->wndClass.cbWndExtra)), 0);
  // The menu argument carries the control id for a child. For other windows the given parent
  // becomes the owner, and the window itself is linked under the desktop.
  if (style & WS_CHILD) {
    record->id = static_cast<int>(reinterpret_cast<std::intptr_t>(menu));
  } else {
    record->owner = parent;
    parent = nullptr;
  }
  // Each CW_USEDEFAULT counts as 0 and the far edges are sums: a default x with width 200 gives
  // left 0 and right 200.
  record->rect = {x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                  (x == CW_USEDEFAULT ? 0 : x) + (width == CW_USEDEFAULT ? 0 : width),
                  (y == CW_USEDEFAULT ? 0 : y) + (height == CW_USEDEFAULT ? 0 : height)};
  HWND hwnd = record->handle;
  // The reference is taken before the pointer moves into the table; the record itself does not
  // move, so it stays valid.
  WindowRecord& r = *record;
  TheRegistry().windows.emplace(Key(hwnd), std::move(record));
  Link(r, parent ? parent : desktop);

  // Handlers see the position, size and style as the caller passed them, CW_USEDEFAULT and
  // WS_VISIBLE included, and not the adjusted values in the record.
  CREATESTRUCT create;
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = (style & WS_CHILD) ? nullptr : menu;
  create.hwndParent = parent;
  create.x = x;
  create.y = y;
  create.cx = width;
  create.cy = height;
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  bool created = false;
  try {
    if (TheRegistry().hostFactory) TheRegistry().hostFactory(r, create);
    // A zero from WM_NCCREATE stops creation before WM_CREATE is sent; from WM_CREATE only -1
    // means failure.
    created = SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) &&
              SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) != -1;
  } catch (...) {
    // A handler that throws during creation leaves no half-made window behind.
    DestroyWindow(hwnd);
    throw;
  }
  if (!created) {
    // A refused window goes through the normal teardown, so its procedure still receives
    // WM_DESTROY and WM_NCDESTROY and can release what it had set up.
    DestroyWindow(hwnd);
    return nullptr;
  }
  // A handler may have destroyed the window and still reported success.
  if (!IsWindow(hwnd)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || hwnd == TheRegistry().desktop) return FALSE;
  // Already being torn down further up the call stack, so a repeated request from a handler counts
  // as done.
  if (record->destroying) return TRUE;
  record->destroying = true;
  // Owned top-level windows go before their owner, as they would on Windows.
  std::vector<HWND> owned;
  for (auto& [key, other] : TheRegistry().windows)
    if (other->owner == hwnd && !other->destroying) owned.push_back(other->handle);
  // The owned windows were gathered first because each destruction erases entries from the table
  // that the loop above walks.
  for (HWND w : owned) DestroyWindow(w);
  // Hidden while the record and its children are still whole, so the host and the handlers see an
  // ordinary hide before the destroy messages.
  if (IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_HIDE);
  SendDestroy(hwnd);
  SendNcDestroyAndErase(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr; }

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // Zero here would make CreateWindowEx destroy the new window.
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_SETTEXT:
      // Stores the text directly; SetWindowText would send WM_SETTEXT again and never end.
      StoreWindowText(hwnd, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_GETTEXT:
      return GetWindowText(hwnd, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
      return GetWindowTextLength(hwnd);
    case WM_QUERYENDSESSION:
      return TRUE;
    default:
      return DefaultWindowBehaviour(hwnd, message, wParam, lParam);
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// A child answers with its parent, any other window with its owner, which may be null; the desktop
// is never reported as the parent of a top-level window.
HWND GetParent(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return nullptr;
  if (record->style & WS_CHILD) return record->parent;
  return record->owner;
}

HWND SetParent(HWND child, HWND newParent) {
  WindowRecord* record = FindWindowRecord(child);
  if (!record) return nullptr;
  HWND target = newParent ? newParent : GetDesktopWindow();
  // Putting a window under itself or under one of its own children would close a loop in the tree,
  // which walks towards the root could not leave.
  if (!IsWindow(target) || target == child || IsChild(child, target)) return nullptr;
  HWND old = record->parent;
  // The rectangle and the style stay as they are, so the same coordinates now count from the new
  // parent's client area.
  Unlink(*record);
  Link(*record, target);
  if (record->host) record->host->ParentChanged();
  return old;
}

// The climb stops at the first window without WS_CHILD, so an owned popup is not a child of its
// owner, and a window is not its own child.
BOOL IsChild(HWND parent, HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  while (record && (record->style & WS_CHILD)) {
    if (record->parent == parent) return TRUE;
    record = FindWindowRecord(record->parent);
  }
  return FALSE;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return nullptr;
  if (relation == GW_CHILD) return record->children.empty() ? nullptr : record->children.front();
  if (relation == GW_OWNER) return record->owner;
  // The remaining relations are between siblings and come from the parent's list, topmost first.
  // In {A, B, C} the next of B is C, below it, and the previous is A; past either end the answer
  // is null.
  WindowRecord* parent = FindWindowRecord(record->parent);
  if (!parent) return nullptr;
  const auto& list = parent->children;
  auto it = std::find(list.begin(), list.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST:
      return list.front();
    case GW_HWNDLAST:
      return list.back();
    case GW_HWNDNEXT:
      return (it == list.end() || it + 1 == list.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV:
      return (it == list.end() || it == list.begin()) ? nullptr : *(it - 1);
    default:
      return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }
HWND GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }

// Only the order among siblings changes. The desktop has no parent list to move in and fails.
BOOL BringWindowToTop(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  WindowRecord* parent = record ? FindWindowRecord(record->parent) : nullptr;
  if (!parent) return FALSE;
  auto& list = parent->children;
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  list.insert(list.begin(), hwnd);
  if (record->host) record->host->RaisedToTop();
  return TRUE;
}

// The desktop's children are in Z order, so the first match is the topmost visible window owned
// directly by this one; without a match the window itself is returned.
HWND GetLastActivePopup(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  WindowRecord* desktop = FindWindowRecord(GetDesktopWindow());
  for (HWND w : desktop->children) {
    WindowRecord* r = FindWindowRecord(w);
    if (r && r->owner == hwnd && IsWindowVisible(w)) return w;
  }
  return hwnd;
}

int GetDlgCtrlID(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record ? record->id : 0;
}

// Looks at direct children only; if several share an id, the topmost wins.
HWND GetDlgItem(HWND dialog, int id) {
  WindowRecord* record = FindWindowRecord(dialog);
  if (!record) return nullptr;
  for (HWND child : record->children)
    if (GetDlgCtrlID(child) == id) return child;
  return nullptr;
}

LPARAM GetWindowLong(HWND hwnd, int index) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return 0;
  switch (index) {
    case GWL_WNDPROC:
      return reinterpret_cast<LPARAM>(record->proc);
    case GWL_HINSTANCE:
      return reinterpret_cast<LPARAM>(record->instance);
    case GWL_HWNDPARENT:
      return reinterpret_cast<LPARAM>(GetParent(hwnd));
    case GWL_STYLE:
      return static_cast<LPARAM>(record->style);
    case GWL_EXSTYLE:
      return static_cast<LPARAM>(record->exStyle);
    case GWL_USERDATA:
      return record->userData;
    case GWL_ID:
      return record->id;
    default:
      // The whole value must fit in the extra bytes: with an 8-byte LPARAM and 12 extra bytes,
      // index 4 is the last accepted. It is copied with memcpy because the index need not be
      // aligned.
      if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LPARAM) <= record->extraBytes.size()) {
        LPARAM v;
        std::memcpy(&v, record->extraBytes.data() + index, sizeof v);
        return v;
      }
      return 0;
  }
}

LPARAM SetWindowLong(HWND hwnd, int index, LPARAM value) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return 0;
  // Read before the change, as it is the return value; for an index that does not fit, nothing is
  // stored and the result is 0.
  LPARAM old = GetWindowLong(hwnd, index);
  switch (index) {
    case GWL_WNDPROC:
      record->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWL_HINSTANCE:
      record->instance = reinterpret_cast<HINSTANCE>(value);
      break;
    case GWL_HWNDPARENT:
      // Changes the owner link alone; the window keeps its place in the tree, which is SetParent's
      // to change.
      record->owner = reinterpret_cast<HWND>(value);
      break;
    case GWL_STYLE:
      // Visibility and enabling change only through ShowWindow and EnableWindow.
      record->style = (static_cast<DWORD>(value) & ~(WS_VISIBLE | WS_DISABLED)) |
                      (record->style & (WS_VISIBLE | WS_DISABLED));
      if (record->host) record->host->StyleChanged();
      break;
    case GWL_EXSTYLE:
      record->exStyle = static_cast<DWORD>(value);
      if (record->host) record->host->StyleChanged();
      break;
    case GWL_USERDATA:
      record->userData = value;
      break;
    case GWL_ID:
      record->id = static_cast<int>(value);
      break;
    default:
      if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LPARAM) <= record->extraBytes.size())
        std::memcpy(record->extraBytes.data() + index, &value, sizeof value);
      else
        return 0;
  }
  return old;
}

WORD GetWindowWord(HWND hwnd, int index) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || index < 0 || static_cast<std::size_t>(index) + 2 > record->extraBytes.size()) return 0;
  // The low byte comes first: 0x34 followed by 0x12 reads as 0x1234. SetWindowWord writes the same
  // order, whatever the machine's own.
  return static_cast<WORD>(record->extraBytes[index] | (record->extraBytes[index + 1] << 8));
}

WORD SetWindowWord(HWND hwnd, int index, WORD value) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || index < 0 || static_cast<std::size_t>(index) + 2 > record->extraBytes.size()) return 0;
  WORD old = GetWindowWord(hwnd, index);
  record->extraBytes[index] = LOBYTE(value);
  record->extraBytes[index + 1] = HIBYTE(value);
  return old;
}

void StoreWindowText(HWND hwnd, LPCSTR text) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return;
  record->text = text ? text : "";
  if (record->host) record->host->TextChanged();
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  // Nothing is stored here. The text reaches the record when the window's procedure passes
  // WM_SETTEXT on to DefWindowProc, so a procedure that keeps the message to itself leaves the
  // record unchanged.
  if (!FindWindowRecord(hwnd)) return FALSE;
  // The window hears of its new text, as on Windows: a control shows it and tells its parent.
  SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
  return TRUE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!buffer || size <= 0) return 0;
  // For a dead handle the buffer still becomes an empty string, so the caller does not read
  // leftovers.
  if (!record) {
    buffer[0] = 0;
    return 0;
  }
  int n = std::min<int>(static_cast<int>(record->text.size()), size - 1);
  std::memcpy(buffer, record->text.data(), n);
  buffer[n] = 0;
  return n;
}

// The terminator is not counted, so a buffer for GetWindowText needs one byte more.
int GetWindowTextLength(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record ? static_cast<int>(record->text.size()) : 0;
}

BOOL ShowWindow(HWND hwnd, int command) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return FALSE;
  // This is the window's own flag; a child of a hidden parent can still count as shown here.
  BOOL wasVisible = (record->style & WS_VISIBLE) ? TRUE : FALSE;
  bool show = command != SW_HIDE;
  if (show != static_cast<bool>(wasVisible)) {
    // Sent before the flag changes, so the handler still finds the old state, and only for a real
    // change. The record is fetched again because the handler may destroy the window.
    SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    record = FindWindowRecord(hwnd);
    if (!record) return wasVisible;
    if (show)
      record->style |= WS_VISIBLE;
    else
      record->style &= ~WS_VISIBLE;
  }
  // Minimized and maximized exclude each other. SW_SHOW and SW_HIDE touch neither, so a maximized
  // window that is hidden and shown again is still maximized.
  if (command == SW_MAXIMIZE || command == SW_SHOWMAXIMIZED) {
    record->style = (record->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
  } else if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE) {
    record->style = (record->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
  } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
    record->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  }
  // The host reads the command from the style; it learns of every call, a state change included.
  if (record->host) record->host->VisibilityChanged();
  return wasVisible;
}

// Each window on the way up to the first one without WS_CHILD must have its flag set. That window
// decides the answer, and its owner is not asked.
BOOL IsWindowVisible(HWND hwnd) {
  for (WindowRecord* record = FindWindowRecord(hwnd); record; record = FindWindowRecord(record->parent)) {
    if (!(record->style & WS_VISIBLE)) return FALSE;
    if (!(record->style & WS_CHILD)) return TRUE;
  }
  return FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return FALSE;
  BOOL wasDisabled = (record->style & WS_DISABLED) ? TRUE : FALSE;
  // Equal values mean a change is due: enabling a disabled window (true, true) or disabling an
  // enabled one (false, false).
  if (static_cast<bool>(enable) == static_cast<bool>(wasDisabled)) {
    if (enable)
      record->style &= ~WS_DISABLED;
    else
      record->style |= WS_DISABLED;
    if (record->host) record->host->EnabledChanged();
    // Sent last, because the handler may destroy the window and the record is not used after it.
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  }
  return wasDisabled;
}

// Looks at the window's own flag only; a disabled parent does not count.
BOOL IsWindowEnabled(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record && !(record->style & WS_DISABLED);
}

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !name) return FALSE;
  // Names are stored in upper case, so "Icon" and "ICON" are one property, and setting it again
  // replaces the value. Only the handle is kept: removing the property or destroying the window
  // does not release what it refers to.
  record->props[AnsiUpperCopy(name)] = data;
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !name) return nullptr;
  auto it = record->props.find(AnsiUpperCopy(name));
  return it == record->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record || !name) return nullptr;
  auto it = record->props.find(AnsiUpperCopy(name));
  if (it == record->props.end()) return nullptr;
  HANDLE data = it->second;
  record->props.erase(it);
  return data;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!proc) return FALSE;
  // Without a parent the walk starts at the desktop and so covers all linked windows. FALSE also
  // reports that the callback stopped it early.
  return EnumDescendants(parent ? parent : GetDesktopWindow(), proc, lParam) ? TRUE : FALSE;
}

// The window passed in does not get the message itself. Each child receives it before its own
// children, and one destroyed by its handler has no record left, so the descent below it ends
// there.
void SendMessageToDescendants(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return;
  std::vector<HWND> children = record->children;
  for (HWND child : children) {
    if (!IsWindow(child)) continue;
    SendMessage(child, message, wParam, lParam);
    SendMessageToDescendants(child, message, wParam, lParam);
  }
}
