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

TEST(BrowseGeometry, PaneOrdersFillThePlaces) {
  const int expected[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (int o = 0; o < 6; ++o)
    for (int place = 0; place < 3; ++place) EXPECT_EQ(PaneInPlace(o, place), expected[o][place]);
}

}  // namespace
