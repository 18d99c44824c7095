// Where the three places and the two splitters of a browser window's arrangement lie: each
// arrangement has two splitters, each vertical or horizontal, moving between limits that are
// edges of the client or of the other splitter, and three places bounded by them.
#pragma once

#include <array>

#include "platform/framework/geometry.h"

struct SplitterLimits {
  int lower;  // coordinate along the splitter's axis
  int upper;  // the highest leading edge
};

struct BrowseGeometry {
  std::array<TRect, 2> splitters;
  std::array<TRect, 3> places;
  std::array<SplitterLimits, 2> limits;
};

bool IsVerticalSplitter(int arrangement, int splitter);
// The default position in percent of the MDI client's width (vertical) or height.
int DefaultSplitterPercent(int arrangement);

// How a window fits its stored offsets into the client it has: they were made for a client of
// the reference size (none: they stand as they are) and scale into the client's size, and every
// place keeps at least minimumPane along a splitter's axis while the client has the room.
struct BrowseFit {
  TSize reference{0, 0};
  int minimumPane = 0;
};

// The geometry of an arrangement in a client of that size, with the splitters' frame
// thickness, for offsets from their lower limits (fitted, then clamped into the limits).
BrowseGeometry ComputeBrowseGeometry(int arrangement, TSize client, TSize frame, const std::array<int, 2>& offsets,
                                     const BrowseFit& fit = {});
// The offset to store for a splitter that now stands at shownOffset in a client of that size,
// so that the geometry above shows it there again.
int StoredOffset(int arrangement, int splitter, TSize client, const BrowseFit& fit, int shownOffset);

// Which pane (0 group, 1 message list, 2 message text) a pane order puts into a place.
int PaneInPlace(int paneOrder, int place);
