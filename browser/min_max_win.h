// The zoom button in the top-right corner of every pane: the system's zoom picture while the
// pane is not zoomed and the restore picture while it is; a click flips the state and sends
// the zoom command to the pane.
#pragma once

#include <memory>

#include "platform/framework/window.h"

class MinMaxWin : public TWindow {
 public:
  explicit MinMaxWin(TWindow* parent);
  ~MinMaxWin() override;

  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  // Repaints when the state changed; true when it changed.
  bool SetZoomed(bool state);
  bool IsZoomed() const { return zoomed; }
  bool IsPressed() const { return pressed; }

 protected:
  void EvLButtonDown(WPARAM keys, LPARAM point);
  void EvMouseMove(WPARAM keys, LPARAM point);
  void EvLButtonUp(WPARAM keys, LPARAM point);
  DECLARE_RESPONSE_TABLE(MinMaxWin);

 private:
  void SetPressed(bool state);
  void DrawPicture(TDC& dc);

  bool pressed = false;
  bool captured = false;
  bool zoomed = false;
  // Drawing while the button is held down goes straight to the window.
  std::unique_ptr<TDC> pressedDC;
};
