#include "browser/browse_layout_geometry.h"

#include <algorithm>

namespace {

// Pane orders: the pane of place 0, 1 and 2.
constexpr int kPaneOrders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};

int Clamp(int value, const SplitterLimits& limits) { return std::max(limits.lower, std::min(value, limits.upper)); }

// A length made for reference pixels, in extent pixels (rounded).
int Scale(int value, int extent, int reference) {
  if (reference <= 0 || extent <= 0) return value;
  return static_cast<int>((static_cast<long long>(value) * extent + reference / 2) / reference);
}

int ReferenceExtent(int arrangement, int splitter, const BrowseFit& fit) {
  return IsVerticalSplitter(arrangement, splitter) ? fit.reference.cx : fit.reference.cy;
}

// Where a splitter may stand so that the places on both sides keep their minimum; splitter 0 of
// three columns or rows leaves room for two. Without the room, the middle of what there is.
SplitterLimits Room(const SplitterLimits& limits, int minimum, int placesAfter) {
  SplitterLimits room{limits.lower + minimum, limits.upper - placesAfter * minimum};
  if (room.lower > room.upper) room.lower = room.upper = (room.lower + room.upper) / 2;
  return SplitterLimits{Clamp(room.lower, limits), Clamp(room.upper, limits)};
}

}  // namespace

bool IsVerticalSplitter(int arrangement, int splitter) {
  if (arrangement == 4) return true;
  if (arrangement == 5) return false;
  return splitter == 0;
}

int DefaultSplitterPercent(int arrangement) { return arrangement >= 4 ? 33 : 50; }

int PaneInPlace(int paneOrder, int place) { return kPaneOrders[paneOrder][place]; }

int StoredOffset(int arrangement, int splitter, TSize client, const BrowseFit& fit, int shownOffset) {
  const int extent = IsVerticalSplitter(arrangement, splitter) ? client.cx : client.cy;
  return Scale(shownOffset, ReferenceExtent(arrangement, splitter, fit), extent);
}

BrowseGeometry ComputeBrowseGeometry(int arrangement, TSize client, TSize frame, const std::array<int, 2>& offsets,
                                     const BrowseFit& fit) {
  const int w = client.cx;
  const int h = client.cy;
  const int fw = frame.cx;
  const int fh = frame.cy;
  BrowseGeometry g;
  // In the three-column and three-row arrangements splitter 0 leaves room for splitter 1, and
  // splitter 1 is measured from splitter 0's far edge.
  const bool stacked = arrangement >= 4;
  int pos[2];
  for (int s = 0; s < 2; ++s) {
    const bool vertical = IsVerticalSplitter(arrangement, s);
    const int extent = vertical ? w : h;
    const int thickness = vertical ? fw : fh;
    SplitterLimits limits{0, extent - thickness};
    if (stacked && s == 0) limits.upper = extent - 2 * thickness;
    if (stacked && s == 1) limits.lower = pos[0] + thickness;
    g.limits[static_cast<std::size_t>(s)] = limits;
    const int offset = Scale(offsets[static_cast<std::size_t>(s)], extent, ReferenceExtent(arrangement, s, fit));
    pos[s] = Clamp(limits.lower + offset, Room(limits, fit.minimumPane, stacked && s == 0 ? 2 : 1));
  }
  const int x0 = pos[0];
  const int y1 = pos[1];
  auto& s0 = g.splitters[0];
  auto& s1 = g.splitters[1];
  auto& p = g.places;
  switch (arrangement) {
    case 0:  // two panes side by side above one full-width pane
      s1 = TRect(0, y1, w, y1 + fh);
      s0 = TRect(x0, 0, x0 + fw, s1.top);
      p[0] = TRect(0, 0, s0.left, s1.top);
      p[1] = TRect(s0.right, 0, w, s1.top);
      p[2] = TRect(0, s1.bottom, w, h);
      break;
    case 1:  // one full-height pane left of two stacked panes
      s0 = TRect(x0, 0, x0 + fw, h);
      s1 = TRect(s0.right, y1, w, y1 + fh);
      p[0] = TRect(0, 0, s0.left, h);
      p[1] = TRect(s0.right, 0, w, s1.top);
      p[2] = TRect(s0.right, s1.bottom, w, h);
      break;
    case 2:  // one full-width pane above two panes side by side
      s1 = TRect(0, y1, w, y1 + fh);
      s0 = TRect(x0, s1.bottom, x0 + fw, h);
      p[0] = TRect(0, 0, w, s1.top);
      p[1] = TRect(0, s1.bottom, s0.left, h);
      p[2] = TRect(s0.right, s1.bottom, w, h);
      break;
    case 3:  // two stacked panes left of one full-height pane
      s0 = TRect(x0, 0, x0 + fw, h);
      s1 = TRect(0, y1, s0.left, y1 + fh);
      p[0] = TRect(0, 0, s0.left, s1.top);
      p[1] = TRect(0, s1.bottom, s0.left, h);
      p[2] = TRect(s0.right, 0, w, h);
      break;
    case 4: {  // three columns
      const int x1 = pos[1];
      s0 = TRect(x0, 0, x0 + fw, h);
      s1 = TRect(x1, 0, x1 + fw, h);
      p[0] = TRect(0, 0, s0.left, h);
      p[1] = TRect(s0.right, 0, s1.left, h);
      p[2] = TRect(s1.right, 0, w, h);
      break;
    }
    default: {  // three rows
      const int y0 = pos[0];
      s0 = TRect(0, y0, w, y0 + fh);
      s1 = TRect(0, y1, w, y1 + fh);
      p[0] = TRect(0, 0, w, s0.top);
      p[1] = TRect(0, s0.bottom, w, s1.top);
      p[2] = TRect(0, s1.bottom, w, h);
      break;
    }
  }
  return g;
}
