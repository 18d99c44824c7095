// The header handler of the panes: while a column boundary is dragged, a dotted line across the
// owner's client area follows the mouse, drawn by inversion so that a second drawing removes it.
#pragma once

#include <memory>

#include "platform/framework/dc.h"
#include "platform/framework/window.h"
#include "toolkit/header_msg_handler.h"

class BrowseHeaderMsgHandler : public HeaderMsgHandler {
 public:
  // The owner holds the header and the list.
  explicit BrowseHeaderMsgHandler(TWindow* owner);
  ~BrowseHeaderMsgHandler() override;

  void BeginSizing(int x) override;
  void Sizing(int x) override;
  void EndSizing(int x) override;

 protected:
  void DrawTrackLine(int x);

 private:
  TWindow* owner;
  std::unique_ptr<TClientDC> trackingDC;
  int lastX = 0;
  std::unique_ptr<TBrush> pattern;
};
