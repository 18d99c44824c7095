// The framework's frame window: a top-level window with a menu bar and an optional client window
// that fills it. Menu commands and accelerators start at the focus window and go up its parents
// to the frame, then to the application; the command enablers of a popup take the same way
// before it opens, and a command that nobody enables or handles is grayed.
#pragma once

#include "platform/framework/res_id.h"
#include "platform/framework/window.h"

class TFrameWindow : public TWindow {
 public:
  // The client window becomes the frame's child.
  TFrameWindow(TWindow* parent, const char* title = nullptr, TWindow* clientWnd = nullptr, TModule* module = nullptr);
  ~TFrameWindow() override;

  TWindow* GetClientWindow() const { return ClientWnd; }
  virtual TWindow* SetClientWindow(TWindow* clientWnd);
  // Loads the menu resource as the frame's menu bar, now or when the frame is created.
  virtual bool AssignMenu(TResId menuResId);
  // Where commands start: the focus window when it lies inside the frame, else the client
  // window, else the frame itself.
  virtual HWND GetCommandTarget();

  LRESULT EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) override;
  void EvCommandEnable(TCommandEnabler& commandEnabler) override;
  void SetupWindow() override;

 protected:
  void EvInitMenuPopup(WPARAM wParam, LPARAM lParam);
  void EvSize(WPARAM wParam, LPARAM lParam);
  void EvSetFocus(WPARAM wParam, LPARAM lParam);
  void EvActivate(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(TFrameWindow);

  TWindow* ClientWnd = nullptr;
  TResId MenuResId;
  // The window inside the frame that had the focus when the frame was last deactivated.
  HWND HWndRestoreFocus = nullptr;

 private:
  // Who a command is offered to, in turn: the windows from the command target up to the frame,
  // the frame, the application.
  std::vector<TEventHandler*> CommandRoute();
};
