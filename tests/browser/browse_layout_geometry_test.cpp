// The places and splitters of the six arrangements and the splitters' limits.
#include <gtest/gtest.h>

#include "browser/browse_layout_geometry.h"

namespace {

const TSize kClient(600, 400);
const TSize kFrame(4, 4);

TEST(BrowseGeometry, PlacesAndSplittersOfEachArrangement) {
  struct Case {
    int arrangement;
    TRect s0, s1, p0, p1, p2;
  };
  const Case cases[] = {
      {0, {100, 0, 104, 50}, {0, 50, 600, 54}, {0, 0, 100, 50}, {104, 0, 600, 50}, {0, 54, 600, 400}},
      {1, {100, 0, 104, 400}, {104, 50, 600, 54}, {0, 0, 100, 400}, {104, 0, 600, 50}, {104, 54, 600, 400}},
      {2, {100, 54, 104, 400}, {0, 50, 600, 54}, {0, 0, 600, 50}, {0, 54, 100, 400}, {104, 54, 600, 400}},
      {3, {100, 0, 104, 400}, {0, 50, 100, 54}, {0, 0, 100, 50}, {0, 54, 100, 400}, {104, 0, 600, 400}},
      {4, {100, 0, 104, 400}, {154, 0, 158, 400}, {0, 0, 100, 400}, {104, 0, 154, 400}, {158, 0, 600, 400}},
      {5, {0, 100, 600, 104}, {0, 154, 600, 158}, {0, 0, 600, 100}, {0, 104, 600, 154}, {0, 158, 600, 400}},
  };
  for (const Case& c : cases) {
    const BrowseGeometry g = ComputeBrowseGeometry(c.arrangement, kClient, kFrame, {100, 50});
    EXPECT_EQ(g.splitters[0], c.s0) << c.arrangement;
    EXPECT_EQ(g.splitters[1], c.s1) << c.arrangement;
    EXPECT_EQ(g.places[0], c.p0) << c.arrangement;
    EXPECT_EQ(g.places[1], c.p1) << c.arrangement;
    EXPECT_EQ(g.places[2], c.p2) << c.arrangement;
  }
}

TEST(BrowseGeometry, SplittersStopAtTheirLimits) {
  // A vertical splitter stops one frame width before the right edge, a horizontal one a frame
  // height above the bottom.
  BrowseGeometry g = ComputeBrowseGeometry(0, kClient, kFrame, {5000, 5000});
  EXPECT_EQ(g.splitters[0].left, 596);
  EXPECT_EQ(g.splitters[1].top, 396);
  EXPECT_EQ(g.limits[0].lower, 0);
  EXPECT_EQ(g.limits[0].upper, 596);
  // Three columns: splitter 0 leaves two frame widths, splitter 1 keeps its offset from
  // splitter 0 and stops one frame width before the edge.
  g = ComputeBrowseGeometry(4, kClient, kFrame, {300, 50});
  EXPECT_EQ(g.splitters[1].left, 354);
  g = ComputeBrowseGeometry(4, kClient, kFrame, {500, 50});
  EXPECT_EQ(g.splitters[0].left, 500);
  EXPECT_EQ(g.splitters[1].left, 554);
  g = ComputeBrowseGeometry(4, kClient, kFrame, {580, 50});
  EXPECT_EQ(g.splitters[1].left, 596);
  g = ComputeBrowseGeometry(4, kClient, kFrame, {5000, 0});
  EXPECT_EQ(g.splitters[0].left, 592);
  EXPECT_EQ(g.splitters[1].left, 596);
  EXPECT_EQ(g.limits[1].lower, 596);
  g = ComputeBrowseGeometry(5, kClient, kFrame, {5000, 5000});
  EXPECT_EQ(g.splitters[0].top, 392);
  EXPECT_EQ(g.splitters[1].top, 396);
}

TEST(BrowseGeometry, OffsetsScaleIntoTheWindowAndEveryPlaceKeepsItsMinimum) {
  // Offsets made for a 600 x 400 client, shown in one of half that size.
  const BrowseFit fit{kClient, 30};
  const TSize half(300, 200);
  BrowseGeometry g = ComputeBrowseGeometry(0, half, kFrame, {100, 50}, fit);
  EXPECT_EQ(g.splitters[0].left, 50);
  EXPECT_EQ(g.splitters[1].top, 30);  // 25 scaled, up to the top pane's minimum
  EXPECT_EQ(StoredOffset(0, 0, half, fit, 50), 100);
  EXPECT_EQ(StoredOffset(0, 1, half, fit, 25), 50);
  struct Case {
    const char* what;
    int arrangement;
    TSize client;
    std::array<int, 2> offsets;
    int s0, s1;  // leading edges along the splitters' axes
  } cases[] = {
      {"near the far edges", 0, kClient, {5000, 5000}, 566, 366},
      {"at the near edges", 1, kClient, {0, 0}, 30, 30},
      {"three columns, the first far right", 4, kClient, {5000, 0}, 532, 566},
      {"three rows, the second far down", 5, kClient, {100, 5000}, 100, 366},
      // Too small for the minimums: the room there is, shared.
      {"too narrow", 0, TSize(50, 400), {40, 300}, 23, 300},
      {"three columns too narrow", 4, TSize(90, 400), {10, 10}, 26, 58},
  };
  for (const Case& c : cases) {
    g = ComputeBrowseGeometry(c.arrangement, c.client, kFrame, c.offsets, BrowseFit{c.client, 30});
    const bool rows = c.arrangement == 5;
    EXPECT_EQ(rows ? g.splitters[0].top : g.splitters[0].left, c.s0) << c.what;
    EXPECT_EQ(c.arrangement >= 4 && !rows ? g.splitters[1].left : g.splitters[1].top, c.s1) << c.what;
  }
}

TEST(BrowseGeometry, PaneOrdersFillThePlaces) {
  const int expected[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (int o = 0; o < 6; ++o)
    for (int place = 0; place < 3; ++place) EXPECT_EQ(PaneInPlace(o, place), expected[o][place]);
}

}  // namespace
