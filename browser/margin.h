// A splitter bar of a browser window: a thin window between two places of the client, which
// the mouse drags along its axis between its limits; the client places the panes again when a
// drag ends at a new offset.
#pragma once

#include <memory>

#include "platform/framework/window.h"

class BrowseWinClient;
class TClientDC;

class Margin : public TWindow {
 public:
  Margin(BrowseWinClient* client, int splitter);
  ~Margin() override;

  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  void SetupWindow() override;

  int GetSplitter() const { return splitter; }
  // The splitter's orientation in the client's current arrangement (and its cursor).
  void SetArrangement(int arrangement);
  bool IsVertical() const { return vertical; }
  bool IsDragging() const { return dragDC != nullptr; }

 protected:
  void EvLButtonDown(WPARAM keys, LPARAM point);
  void EvMouseMove(WPARAM keys, LPARAM point);
  void EvLButtonUp(WPARAM keys, LPARAM point);
  DECLARE_RESPONSE_TABLE(Margin);

 private:
  // The splitter's rectangle in client coordinates, moved so that its middle is at the mouse,
  // its leading edge kept within the limits.
  TRect FeedbackRect(LPARAM point) const;
  TRect RectInClient() const;

  BrowseWinClient* client;
  int splitter;
  bool vertical = true;
  std::unique_ptr<TClientDC> dragDC;
  TRect feedback;
};
