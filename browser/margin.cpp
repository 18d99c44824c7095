/*
 * Turns a mouse drag on the bar into an inverted rectangle drawn over the client, and reports the
 * final offset on release. Button down creates dragDC, whose presence is the drag state that the
 * other two handlers test. Inverting the same rectangle twice restores the pixels, so feedback
 * must hold exactly what is on screen between messages. The client is told of the new place only
 * at the end.
 */
#include "browser/margin.h"

#include <algorithm>
#include <string>

#include "browser/browse_layout_geometry.h"
#include "browser/browse_win_client.h"
#include "foundation/product.h"
#include "platform/framework/dc.h"

DEFINE_RESPONSE_TABLE(Margin, TWindow,
                      Response::Message<&Margin::EvLButtonDown>(WM_LBUTTONDOWN),
                      Response::Message<&Margin::EvMouseMove>(WM_MOUSEMOVE),
                      Response::Message<&Margin::EvLButtonUp>(WM_LBUTTONUP))

namespace {

constexpr WORD kVerticalSplitterCursor = 20480;
constexpr WORD kHorizontalSplitterCursor = 20481;

}  // namespace

Margin::Margin(BrowseWinClient* client, int splitter) : TWindow(client, "Margin"), client(client), splitter(splitter) {}

Margin::~Margin() = default;

const char* Margin::GetClassName() {
  static const std::string name = std::string(kMakerWord) + kProductWord + ":Margin";
  return name.c_str();
}

void Margin::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  // Windows takes a system colour index plus one in place of a brush handle.
  wndClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
}

void Margin::SetupWindow() {
  TWindow::SetupWindow();
  SetCursor(GetModule(), vertical ? kVerticalSplitterCursor : kHorizontalSplitterCursor);
}

void Margin::SetArrangement(int arrangement) {
  vertical = IsVerticalSplitter(arrangement, splitter);
  // Before the window exists only the orientation is stored; SetupWindow then picks the matching
  // cursor.
  if (HWindow) SetCursor(GetModule(), vertical ? kVerticalSplitterCursor : kHorizontalSplitterCursor);
}

TRect Margin::RectInClient() const {
  TRect r = GetWindowRect();
  TPoint topLeft(r.left, r.top);
  client->ScreenToClient(topLeft);
  return r.MovedTo(topLeft.x, topLeft.y);
}

TRect Margin::FeedbackRect(LPARAM point) const {
  const TRect own = RectInClient();
  const SplitterLimits limits = client->GetSplitterLimits(splitter);
  if (vertical) {
    // The mouse point is relative to the bar and may be negative while captured. With the bar at
    // 200, width 4, x 10 and limits 50 to 205, the middle is 210, the wanted edge 208 and the
    // result 205.
    const int middle = own.left + GET_X_LPARAM(point);
    const int leading = std::max(limits.lower, std::min(middle - own.Width() / 2, limits.upper));
    return own.MovedTo(leading, own.top);
  }
  const int middle = own.top + GET_Y_LPARAM(point);
  const int leading = std::max(limits.lower, std::min(middle - own.Height() / 2, limits.upper));
  return own.MovedTo(own.left, leading);
}

void Margin::EvLButtonDown(WPARAM, LPARAM point) {
  if (dragDC) return;
  // Capture keeps the moves and the release coming here once the mouse leaves the thin bar.
  SetCapture();
  dragDC = std::make_unique<TClientDC>(client->HWindow);
  feedback = FeedbackRect(point);
  dragDC->InvertRect(feedback);
}

void Margin::EvMouseMove(WPARAM, LPARAM point) {
  if (!dragDC) return;
  const TRect next = FeedbackRect(point);
  // Skipping an unchanged rectangle avoids flicker, for instance when the mouse is beyond a limit.
  if (next == feedback) return;
  dragDC->InvertRect(feedback);
  feedback = next;
  dragDC->InvertRect(feedback);
}

void Margin::EvLButtonUp(WPARAM, LPARAM) {
  if (!dragDC) return;
  // Erases the last rectangle while the device context still exists.
  dragDC->InvertRect(feedback);
  dragDC.reset();
  ReleaseCapture();
  const SplitterLimits limits = client->GetSplitterLimits(splitter);
  // The offset counts from the lower limit: an edge at 205 with lower limit 50 gives 155. The drag
  // state is already cleared, so IsDragging is false during this call.
  client->SplitterMoved(splitter, (vertical ? feedback.left : feedback.top) - limits.lower);
}
