// The framework's window: an object that owns a window handle, receives its messages through
// its response table and owns its child window objects. This is the part without drawing;
// painting, input and menus add to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/color.h"
#include "platform/framework/event_handler.h"
#include "platform/framework/geometry.h"
#include "platform/framework/res_id.h"
#include "platform/win/windows.h"

class TModule;
class TApplication;
class TDC;

struct TWindowAttr {
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = CW_USEDEFAULT;
  int Y = CW_USEDEFAULT;
  int W = CW_USEDEFAULT;
  int H = CW_USEDEFAULT;
  int Id = 0;             // control id of a child window
  HMENU Menu = nullptr;   // menu of a top-level window
  LPVOID Param = nullptr;
  TResId AccelTable;      // accelerators that PreProcessMsg translates (none: 0)
};

class TWindow : public TEventHandler {
 public:
  // A window object for a new window; it joins the parent's children (nullptr: top level).
  TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
  // Destroys the window handle and deletes the child window objects.
  ~TWindow() override;
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  // The window object that owns a handle, or nullptr.
  static TWindow* GetWindowPtr(HWND hwnd);

  HWND GetHandle() const { return HWindow; }
  operator HWND() const { return HWindow; }
  TWindow* GetParent() const { return Parent; }
  TModule* GetModule() const;
  TApplication* GetApplication() const;
  int GetId() const { return Attr.Id; }

  // Creates the window handle (and, through SetupWindow, the children's); false on failure.
  virtual bool Create();
  // Takes over a handle made elsewhere (a control of a dialog template): its messages come to
  // this object, and what it leaves goes to the procedure the handle had.
  void AttachHandle(HWND hwnd);
  virtual void SetupWindow();
  virtual void CleanupWindow();
  void CreateChildren();
  // Whether the window may close: every child with a handle must agree.
  virtual bool CanClose();
  // Asks CanClose and, when it agrees, shuts the window down.
  virtual void CloseWindow(int retVal = 0);
  // Destroys the handle and deletes this object after the current message.
  virtual void ShutDownWindow(int retVal = 0);
  virtual void Destroy(int retVal = 0);
  // Idle processing, passed on to the children; true when more idle time is wanted.
  virtual bool IdleAction(long idleCount);
  // A queued message before it is dispatched; true when it was handled here.
  virtual bool PreProcessMsg(MSG& msg);
  virtual void Paint(TDC& dc, bool erase, TRect& rect);

  virtual const char* GetClassName();
  virtual void GetWindowClass(WNDCLASS& wndClass);

  // Every message of the window comes here; the default looks for a response-table entry and
  // falls back to DefaultProcessing.
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  // WM_COMMAND: a control's own table first, then this window's child notification and command
  // entries, then DefaultProcessing.
  virtual LRESULT EvCommand(UINT id, HWND hWndCtl, UINT notifyCode);
  virtual void EvCommandEnable(TCommandEnabler& commandEnabler);
  // The handling of the current message that the window's class (or its previous procedure)
  // gives.
  LRESULT DefaultProcessing();

  LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  void SendMessageToChildren(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
  bool IsWindow() const { return HWindow && ::IsWindow(HWindow); }
  bool IsWindowVisible() const { return HWindow && ::IsWindowVisible(HWindow); }
  bool IsWindowEnabled() const { return HWindow && ::IsWindowEnabled(HWindow); }
  bool EnableWindow(bool enable) const { return HWindow && ::EnableWindow(HWindow, enable); }
  bool Show(int cmdShow);
  void SetCaption(const char* title);
  const char* GetCaption() const { return Title.c_str(); }
  int GetWindowTextLength() const { return HWindow ? ::GetWindowTextLength(HWindow) : 0; }
  int GetWindowText(char* buffer, int size) const { return ::GetWindowText(HWindow, buffer, size); }
  UINT SetTimer(UINT id, UINT elapseMs, TIMERPROC proc = nullptr) const { return ::SetTimer(HWindow, id, elapseMs, proc); }
  BOOL KillTimer(UINT id) const { return ::KillTimer(HWindow, id); }
  // A message box owned by this window; a null caption is the application's name.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK) const;

  const std::vector<TWindow*>& GetChildren() const { return Children; }
  TWindow* ChildWithId(int id) const;

  // Geometry, painting and input of the window's handle (window_display.cpp).
  // Moves the object to another parent's children (a frame adopting its client window); the
  // handle follows when there is one.
  void SetParent(TWindow* newParent);
  void ForEach(const std::function<void(TWindow&)>& action) const;
  TWindow* FirstThat(const std::function<bool(TWindow&)>& test) const;
  TRect GetClientRect() const;
  TRect GetWindowRect() const;
  void ClientToScreen(TPoint& point) const;
  void ScreenToClient(TPoint& point) const;
  bool MoveWindow(int x, int y, int w, int h, bool repaint = false);
  bool MoveWindow(const TRect& rect, bool repaint = false);
  bool SetWindowPos(HWND insertAfter, const TRect& rect, UINT flags);
  void Invalidate(bool erase = true);
  void InvalidateRect(const TRect& rect, bool erase = true);
  void Validate();
  void ValidateRect(const TRect& rect);
  void UpdateWindow();
  void ScrollWindow(int dx, int dy, const TRect* scroll = nullptr, const TRect* clip = nullptr);
  HWND SetFocus();
  HWND SetCapture();
  void ReleaseCapture();
  int SetScrollPos(int bar, int pos, bool redraw = true);
  int GetScrollPos(int bar) const;
  void SetScrollRange(int bar, int min, int max, bool redraw = true);
  void GetScrollRange(int bar, int& min, int& max) const;
  HMENU GetMenu() const;
  bool SetMenu(HMENU menu);
  void DrawMenuBar();
  HMENU GetSystemMenu(bool revert = false) const;
  // The cursor the window shows in its client area (WM_SETCURSOR); a null module means the
  // system's cursors.
  bool SetCursor(TModule* module, TResId resId);
  // The colour the window erases its background with, or TColor::None (the class erases) or
  // TColor::Transparent (never erased).
  void SetBkgndColor(COLORREF color) { BkgndColor = color; }

  TWindowAttr Attr;
  HWND HWindow = nullptr;
  HACCEL HAccel = nullptr;  // loaded from Attr.AccelTable when first needed
  HCURSOR HCursor = nullptr;
  COLORREF BkgndColor = TColor::None;
  TWindow* Parent = nullptr;
  std::string Title;
  bool AutoCreate = true;  // CreateChildren creates it

 protected:
  // The message that WindowProc is handling now, for DefaultProcessing.
  struct CurrentEvent {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
  };
  const CurrentEvent& GetCurrentEvent() const { return Current; }
  // The framework's own handling of painting, erasing and cursors for the messages that no
  // response-table entry took; true when it handled the message.
  bool HandleDisplayMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool TranslateAccelerators(MSG& msg);

 private:
  static LRESULT StdWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT ReceiveMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void Bind(HWND hwnd);
  void Unbind();
  void EvClose();
  void DetachFromParent();
  friend class TApplication;

  TModule* Module = nullptr;
  std::vector<TWindow*> Children;
  WNDPROC DefaultProc = nullptr;
  CurrentEvent Current;
};
