#include "toolkit/browse_header_msg_handler.h"

namespace {

// Rows alternate all white and all black; monochrome rows are word aligned.
const unsigned char kPatternBits[16] = {0xFF, 0, 0x00, 0, 0xFF, 0, 0x00, 0, 0xFF, 0, 0x00, 0, 0xFF, 0, 0x00, 0};

}  // namespace

BrowseHeaderMsgHandler::BrowseHeaderMsgHandler(TWindow* owner) : owner(owner) {
  TBitmap bitmap(8, 8, 1, 1, kPatternBits);
  pattern = std::make_unique<TBrush>(bitmap);
}

BrowseHeaderMsgHandler::~BrowseHeaderMsgHandler() = default;

void BrowseHeaderMsgHandler::DrawTrackLine(int x) {
  trackingDC->PatBlt(x, 0, 1, owner->GetClientRect().Height(), PATINVERT);
  lastX = x;
}

void BrowseHeaderMsgHandler::BeginSizing(int x) {
  trackingDC = std::make_unique<TClientDC>(owner->GetHandle());
  trackingDC->SelectObject(*pattern);
  DrawTrackLine(x);
}

void BrowseHeaderMsgHandler::Sizing(int x) {
  if (!trackingDC || x == lastX) return;
  DrawTrackLine(lastX);
  DrawTrackLine(x);
}

// The line drawn last is removed, also when the release lies elsewhere than the last move.
void BrowseHeaderMsgHandler::EndSizing(int) {
  if (!trackingDC) return;
  DrawTrackLine(lastX);
  trackingDC.reset();
}
