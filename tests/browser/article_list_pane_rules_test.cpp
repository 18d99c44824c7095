/*
 * Checks the rules behind the article list pane as plain functions, without opening a window. Most
 * tests walk a table of cases, pass each input to one rule and compare the whole result, adding
 * the case to the failure text so that a broken row can be found. Items come from one helper that
 * fills in the fields the rules read. The column test alone works on stored settings, through an
 * ini fixture that must exist before the first read or write.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "browser/article_list_pane_rules.h"
#include "foundation/ini_access.h"
#include "store/article_state.h"
#include "store/counted_set.h"
#include "tests/support/ini_fixture.h"

namespace {

// The arguments are positional and mostly zero, so a case spells out only the fields up to the
// last one that matters to it. The line count is fixed at 42, which is why the status cases expect
// the text "42" wherever a row shows lines.
ArticleItem Item(std::uint16_t display, std::uint16_t role = ArticleItem::kWholeThread, std::uint16_t binary = 0,
                 std::uint16_t mail = 0, std::uint16_t marked = 0, std::uint16_t threadState = 0,
                 std::uint16_t kept = 0) {
  ArticleItem item;
  item.displayState = display;
  item.threadRole = role;
  item.binaryFile = binary;
  item.mailMessage = mail;
  item.marked = marked;
  item.threadState = threadState;
  item.kept = kept;
  item.lines = 42;
  return item;
}

TEST(ArticleListColumnsTest, MissingValuesFollowThePreviousColumn) {
  IniFixture ini;
  struct Case {
    const char* text;  // null: no key
    // A missing or zero value is put at the default distance from the one before it: 400 after the
    // first, 200 after the second. So "150" gives 150, 550, 750, and "120, 0 ,900" gives 120, 520,
    // 900, because the zero is replaced while the valid 900 stays. Blanks separate as commas do,
    // and a fourth number is ignored.
    std::array<std::int16_t, 3> starts;
  } cases[] = {
      {nullptr, {100, 500, 700}},   {"150", {150, 550, 750}},     {"100,500,700", {100, 500, 700}},
      {"120, 0 ,900", {120, 520, 900}}, {"80 300", {80, 300, 500}}, {"1,2,3,4", {1, 2, 3}},
      {"", {100, 500, 700}},
  };
  for (const Case& c : cases) {
    IniWriteString("Browser", "ArticleListColumns", c.text);
    std::array<std::int16_t, 3> starts{};
    ReadArticleListColumns(starts.data());
    EXPECT_EQ(starts, c.starts) << (c.text ? c.text : "(missing)");
  }
  const std::int16_t written[3] = {110, 480, 690};
  WriteArticleListColumns(written);
  EXPECT_EQ(IniGetStringValue("Browser", "ArticleListColumns", ""), "110,480,690");
}

TEST(ArticleListSortTitlesTest, TitlesAndMarkPerOrder) {
  struct Case {
    int order;
    // The three numbers are the status title, the date title and the marked column. Orders 3 and 4
    // both mark column 3 and differ only in the date title, 4467 against 4468.
    SortTitles titles;
  } cases[] = {
      {0, {4471, 4466, 0}}, {1, {4465, 4466, 1}}, {2, {4465, 4466, 2}}, {3, {4465, 4467, 3}},
      {4, {4465, 4468, 3}}, {5, {4472, 4466, 0}}, {6, {4473, 4466, 0}}, {7, {4471, 4466, 0}},
  };
  for (const Case& c : cases) {
    const SortTitles t = GetSortTitles(c.order);
    EXPECT_EQ(t.statusTitle, c.titles.statusTitle) << c.order;
    EXPECT_EQ(t.dateTitle, c.titles.dateTitle) << c.order;
    EXPECT_EQ(t.sortColumn, c.titles.sortColumn) << c.order;
  }
}

TEST(ArticleListSortTitlesTest, ColumnClicks) {
  // The second argument is the order in force. It matters for the status column, where order 0
  // leads to 4428 and the other orders tried here lead back to 4424.
  EXPECT_EQ(SortCommandForColumn(kDateColumn, 0), 4427u);
  EXPECT_EQ(SortCommandForColumn(kSubjectColumn, 3), 4425u);
  EXPECT_EQ(SortCommandForColumn(kAuthorColumn, 3), 4426u);
  EXPECT_EQ(SortCommandForColumn(kStatusColumn, 0), 4428u);  // thread order: to size
  EXPECT_EQ(SortCommandForColumn(kStatusColumn, 5), 4424u);  // and back
  EXPECT_EQ(SortCommandForColumn(kStatusColumn, 2), 4424u);
}

TEST(ArticleListStatusTest, IconsAndTextPerItemState) {
  using Icons = std::array<int, kStatusIconSlots>;
  struct Case {
    const char* what;
    ArticleItem item;
    std::uint16_t articles;
    // One entry per slot, with -1 for an empty slot. The slots are independent: a marked binary
    // fills slot 0 and slot 3 together, giving {0, -1, -1, 1, -1}.
    Icons icons;
    // A row standing for several articles shows how many are hidden behind the first, so 3
    // articles give "[+2]"; a row of one shows its line count.
    std::string text;
  } cases[] = {
      {"not retrieved", Item(kBodyNone), 1, {-1, -1, -1, -1, -1}, "42"},
      {"present", Item(kBodyStored), 1, {-1, -1, -1, 0, -1}, "42"},
      {"present binary", Item(kBodyStored, 0, 1), 1, {-1, -1, -1, 1, -1}, "42"},
      {"present mail", Item(kBodyStored, 0, 0, 1), 1, {-1, -1, -1, 4, -1}, "42"},
      {"gone", Item(kBodyGone), 1, {-1, -1, -1, 2, -1}, "42"},
      {"marked", Item(ArticleItem::kMarkedForRetrieval, 0, 0, 0, 1), 1, {0, -1, -1, -1, -1}, "42"},
      {"marked binary", Item(ArticleItem::kMarkedForRetrieval, 0, 1, 0, 1), 1, {0, -1, -1, 1, -1}, "42"},
      {"retrieving", Item(ArticleItem::kBeingRetrieved), 1, {-1, -1, -1, 3, -1}, "42"},
      {"watched kept", Item(kBodyNone, 0, 0, 0, 0, kThreadWatched, 1), 1, {-1, 0, 0, -1, -1}, "42"},
      {"ignored", Item(kBodyNone, 0, 0, 0, 0, kThreadIgnored), 1, {-1, 1, -1, -1, -1}, "42"},
      {"collapsed thread of 3", Item(kBodyNone, ArticleItem::kThreadFirst), 3, {-1, -1, -1, -1, 0}, "[+2]"},
      {"expanded thread head", Item(kBodyNone, ArticleItem::kThreadFirst), 1, {-1, -1, -1, -1, 1}, "42"},
      {"follow-up", Item(kBodyNone, ArticleItem::kFollowUp), 1, {-1, -1, -1, -1, -1}, "42"},
      {"no article", ArticleItem(), 1, {-1, -1, -1, -1, -1}, "0"},
  };
  for (const Case& c : cases) {
    // The array starts as zeros, and zero is a valid icon, so a slot the function failed to write
    // would show up as a mismatch with -1.
    Icons icons{};
    GetStatusIcons(c.item, c.articles, icons.data());
    EXPECT_EQ(icons, c.icons) << c.what;
    EXPECT_EQ(GetStatusText(c.item, c.articles), c.text) << c.what;
  }
}

TEST(ArticleListFollowUpTest, IndentStopsAtMaxNestLevelAndMarksWhatDoesNotFit) {
  struct Case {
    int left, right, depth, maxNest, unit;
    // The expected x is left plus the unit times the smaller of depth and maxNest, held at 20
    // short of the right edge but not below left. For 10..140 at depth 9 that is 10 + 6 * 20 =
    // 130, cut to 120 and marked. Reaching the limit exactly also marks, as 130 in 10..150 shows.
    FollowUpPlacement placement;
  } cases[] = {
      {10, 400, 1, 6, 20, {30, false}},
      {10, 400, 9, 6, 20, {130, false}},  // nested 9 deep, indented 6 units
      {10, 140, 9, 6, 20, {120, true}},   // narrow: near the right edge
      {10, 150, 6, 6, 20, {130, true}},   // the author would start at the limit
      {10, 20, 3, 6, 20, {10, true}},     // never left of the column
      {10, 400, 0, 6, 20, {10, false}},
  };
  for (const Case& c : cases) {
    const FollowUpPlacement p = PlaceFollowUp(c.left, c.right, c.depth, c.maxNest, c.unit);
    EXPECT_EQ(p.x, c.placement.x) << c.depth << " in " << c.left << ".." << c.right;
    EXPECT_EQ(p.marked, c.placement.marked) << c.depth << " in " << c.left << ".." << c.right;
  }
  EXPECT_EQ(MarkedFollowUpText("Jo"), ">> Jo");
  // The 600 characters are cut to 500, and the three characters of ">> " come on top.
  EXPECT_EQ(MarkedFollowUpText(std::string(600, 'a')).size(), 503u);
}

TEST(ArticleListViewItemTest, DecisionMatrix) {
  // The order here is the index into both result arrays of each case, so a state added or moved
  // must be matched in every fetch and action list.
  constexpr std::uint16_t states[] = {kBodyNone, kBodyStored, kBodyGone, ArticleItem::kMarkedForRetrieval,
                                      ArticleItem::kBeingRetrieved};
  using F = ViewItemFetch;
  using A = ViewItemAction;
  // The fetch decision comes before the action. Offline, AutoView 1 marks instead of retrieving
  // and AutoView 2 stops; both then leave nothing to show for an article without a body, while
  // stored and gone bodies act the same in all the non-binary cases.
  struct Case {
    int autoView;
    bool online;
    std::uint16_t binary;
    F fetch[5];   // by display state, in the order above
    A action[5];  // with ViewLaunchesBinary on
  } cases[] = {
      {0, false, 0, {F::kRetrieveFirst, F::kGoOn, F::kGoOn, F::kRetrieveFirst, F::kGoOn},
       {A::kShow, A::kShow, A::kMarkRead, A::kShow, A::kShow}},
      {1, false, 0, {F::kMarkInstead, F::kGoOn, F::kGoOn, F::kMarkInstead, F::kGoOn},
       {A::kNothing, A::kShow, A::kMarkRead, A::kNothing, A::kShow}},
      {2, false, 0, {F::kStop, F::kGoOn, F::kGoOn, F::kStop, F::kGoOn},
       {A::kNothing, A::kShow, A::kMarkRead, A::kNothing, A::kShow}},
      {1, true, 0, {F::kRetrieveFirst, F::kGoOn, F::kGoOn, F::kRetrieveFirst, F::kGoOn},
       {A::kShow, A::kShow, A::kMarkRead, A::kShow, A::kShow}},
      {1, false, 1, {F::kGoOn, F::kGoOn, F::kGoOn, F::kGoOn, F::kGoOn},
       {A::kLaunchBinaries, A::kLaunchBinaries, A::kLaunchBinaries, A::kLaunchBinaries, A::kLaunchBinaries}},
  };
  for (const Case& c : cases) {
    for (int s = 0; s < 5; ++s) {
      ArticleItem item = Item(states[s], 0, c.binary);
      EXPECT_EQ(DecideViewItemFetch(item, c.autoView, c.online), c.fetch[s])
          << "AutoView " << c.autoView << " online " << c.online << " state " << states[s];
      // The action takes the outcome of CanRetrieveNow, not the two settings. AutoView 0 offline
      // and AutoView 1 online therefore expect the same actions.
      EXPECT_EQ(DecideViewItemAction(item, CanRetrieveNow(c.autoView, c.online), true), c.action[s])
          << "AutoView " << c.autoView << " online " << c.online << " state " << states[s];
    }
  }
  // A binary without launching goes by its display state.
  EXPECT_EQ(DecideViewItemAction(Item(kBodyStored, 0, 1), true, false), ViewItemAction::kShow);
}

}  // namespace
