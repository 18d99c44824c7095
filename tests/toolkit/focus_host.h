// A shown top-level window that passes the focus on to the control it holds, as a pane does.
#pragma once

#include "platform/framework/window.h"

class FocusHost : public TWindow {
 public:
  FocusHost() : TWindow(nullptr, "Host") { Attr.Style = WS_POPUP | WS_VISIBLE; }
  TWindow* focusTarget = nullptr;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
