// The registry's record of one window, for the layers that give windows a widget, painting and
// input. The program itself never sees it: it works with HWND and the framework's TWindow.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/windows.h"

struct WindowState;

// What a later layer attaches to a window to show it; the registry tells it what changed.
class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // The window layer's state of the window, when this host keeps it.
  virtual WindowState* State() { return nullptr; }
  virtual void TextChanged() {}
  virtual void VisibilityChanged() {}
  virtual void EnabledChanged() {}
  virtual void StyleChanged() {}
  virtual void ParentChanged() {}
  // The window came to the top of its siblings (BringWindowToTop).
  virtual void RaisedToTop() {}
  // The widget that shows the window (a QWidget*), for boxes and dialogs parented to it.
  virtual void* Widget() { return nullptr; }
  // The window is about to leave the registry; its record is still complete.
  virtual void Destroying() {}
};

struct WindowRecord {
  HWND handle = nullptr;
  std::string className;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;  // control id of a child window
  HWND parent = nullptr;  // never null except for the desktop
  HWND owner = nullptr;
  std::vector<HWND> children;  // in Z order, topmost first
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  LPARAM userData = 0;
  std::vector<BYTE> extraBytes;  // the class's window extra bytes
  std::map<std::string, HANDLE> props;
  RECT rect;  // position and size in the parent's client coordinates
  bool destroying = false;
  void* frameworkObject = nullptr;  // the framework's TWindow that owns this handle, if any
  std::unique_ptr<WindowHost> host;  // the widget side, when a later layer attached one
};

// The record of a live window, or nullptr.
WindowRecord* FindWindowRecord(HWND hwnd);
// What DefWindowProc does with WM_SETTEXT: the record takes the text.
void StoreWindowText(HWND hwnd, LPCSTR text);

// Called for every window right after its record exists and before WM_NCCREATE; it may attach
// a host. The previous factory is returned so that layers can chain.
using WindowHostFactory = void (*)(WindowRecord& record, const CREATESTRUCT& create);
WindowHostFactory SetWindowHostFactory(WindowHostFactory factory);
