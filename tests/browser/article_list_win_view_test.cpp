/*
 * Tests the row model of the article list against a small threaded group on disk, with a recording
 * pane in place of the real window. The view maps rows to article positions, where a collapsed
 * thread is one row standing for several articles. When the rows change, the view hands the pane a
 * map from old to new rows; the pane stores a copy and passes the map back through Update, as
 * selection and focus have to follow. Tests then compare the rows, the maps and the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "browser/article_list_win_view.h"
#include "browser/copy_article_drag_drop_info.h"
#include "foundation/big_array.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/abs_date.h"
#include "store/cabinet.h"
#include "store/group_file_view.h"
#include "store/new_articles_buf.h"
#include "store/retrieval_range.h"
#include "store/sort_orders.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/list_mapper_rows.h"

namespace {

std::vector<long> MembersOf(const SetN& set) {
  std::vector<long> members;
  SetNIter it(set);
  for (long m = it++; m >= 0; m = it++) members.push_back(m);
  return members;
}

// Records what the view tells its pane and keeps the view's row model current, as the list
// window does.
class RecordingPane : public ArticleListWinViewOwner {
 public:
  // The meaning of detail depends on kind: a pointer to the row map for a reindex, a row number
  // for a changed row. The map is copied, so a test can look at it after the call has returned.
  void NotifyList(int kind, LPARAM detail) override {
    kinds.push_back(kind);
    if (kind == kListReindexed) {
      const auto& map = *reinterpret_cast<const BigArray<long>*>(detail);
      lastMap.assign(map.Items(), map.Items() + map.Count());
      view->Update(kind, &map, 20);
    } else if (kind == kListRowChanged) {
      rows.push_back(static_cast<long>(detail));
    }
  }
  std::int16_t OnIconClick(long row, int x, bool doubleClick) override {
    clicks.push_back({row, x, doubleClick});
    // Stands for a strip of icons ten pixels wide. A true result tells the view that the click is
    // used up.
    return x < 10;
  }
  void ViewItemCommand() override { ++viewed; }
  void ShowRowMenu(TPoint) override { ++menus; }

  struct Click {
    long row;
    int x;
    bool twice;
    bool operator==(const Click&) const = default;
  };
  // Set by the fixture once the view exists. It must be there before the first reindex, since
  // NotifyList calls through it.
  ArticleListWinView* view = nullptr;
  std::vector<int> kinds;
  std::vector<long> rows;
  std::vector<long> lastMap;
  std::vector<Click> clicks;
  int viewed = 0;
  int menus = 0;
};

constexpr std::uint32_t kGroupId = 4;

// Positions: 0 alone; 1-5 a thread (2, 4 and 5 answer 1, 3 answers 2); 6-7 a thread; 8 alone.
std::vector<TestArticle> Articles() {
  std::vector<TestArticle> articles(9);
  const std::uint16_t depth1 = 1 << kLinkDepthShift;
  // The parent ids follow the positions, so "<2@test>" is the article at position 2. The links
  // must describe the same threads as the parents do.
  auto set = [&](std::size_t i, const char* subject, const char* parent, std::uint16_t links) {
    articles[i].subject = subject;
    articles[i].parent = parent;
    articles[i].links = links;
  };
  set(0, "Alone", "", kOwnThread);
  set(1, "Thread A", "", kFirstOfThread);
  set(2, "Re: Thread A", "<1@test>", depth1);
  set(3, "Re: Thread A", "<2@test>", 2 << kLinkDepthShift);
  set(4, "Re: Thread A", "<1@test>", depth1);
  set(5, "Re: Thread A", "<1@test>", kLastOfThread | depth1);
  set(6, "Thread B", "", kFirstOfThread);
  set(7, "Re: Thread B", "<6@test>", kLastOfThread | depth1);
  articles[8].subject = "Last";
  for (std::size_t i = 0; i < articles.size(); ++i) {
    articles[i].date = 1000000000 + static_cast<std::int32_t>(i) * 60;
    // Numbers run from 100 to 108, below the 200 and up used for articles that arrive later.
    articles[i].number = static_cast<std::uint32_t>(100 + i);
    articles[i].references = articles[i].parent;
  }
  return articles;
}

class ArticleListWinViewTest : public GroupDbTest {
 protected:
  // The files are written in the initializer list, ahead of the group view, and the two settings
  // are made before Open, because the view reads them when it builds its rows.
  explicit ArticleListWinViewTest(std::vector<TestArticle> articles = Articles())
      : written(Write(articles)) {
    SetIntParam(Setting::BrowserCollapseThreads, 1);
    SetIntParam(Setting::BrowserExpandNewThread, 0);
    Open();
  }

  void Open() {
    view = std::make_unique<ArticleListWinView>(&pane, manager, groups.GetArticleListDocId(0));
    pane.view = view.get();
  }

  // Replaces the selection and puts the focus on the first row listed, so the list must not be
  // empty.
  void Select(std::initializer_list<std::uint32_t> rows) {
    view->selection.ClearAll();
    for (std::uint32_t r : rows) view->selection.Set(r);
    view->focus = *rows.begin();
  }

  ArticleList& List() { return *view->GetList(); }

  // Static, as it runs while the fixture is still being built. The result is there only to
  // initialise a member at the right moment.
  static bool Write(const std::vector<TestArticle>& articles) {
    WriteGroupFiles({{"comp.test", kGroupSubscribed, kGroupId}, {"Inbox", kGroupFolder, 9}});
    WriteArticleDatabase(kGroupId, articles);
    return true;
  }

  // Written before the group file opens below.
  bool written;
  GroupFileView groups{manager};
  // Declared before the view, which keeps a pointer to it, so the view is destroyed first.
  RecordingPane pane;
  std::unique_ptr<ArticleListWinView> view;
};

// Each pair is the first position of a row and its count. In an expanded thread every row has the
// count 0, which sets it apart from an article alone with 1.
const Rows kCollapsed{{0, 1}, {1, 5}, {6, 2}, {8, 1}};
const Rows kExpanded{{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 1}};

TEST_F(ArticleListWinViewTest, RowsInBothModes) {
  EXPECT_EQ(RowsOf(view->Map()), kCollapsed);
  EXPECT_EQ(view->GetRowCount(), 4);
  std::uint16_t count;
  EXPECT_EQ(view->RowItem(1, count).threadRole, ArticleItem::kThreadFirst);
  EXPECT_EQ(count, 5);
  // A row past the end gives an empty item and a count of 1, not an error.
  EXPECT_EQ(view->RowItem(9, count).displayState, ArticleItem::kNoArticle);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(view->FirstPositionOfRow(4), 0xFFFF);

  SetIntParam(Setting::BrowserCollapseThreads, 0);
  // The list is the one already shown, so true is needed to have it built again under the new
  // setting; with false the call below reports that nothing was done.
  EXPECT_TRUE(view->SetArticleList(groups.GetArticleListDocId(0), true));
  EXPECT_EQ(RowsOf(view->Map()), kExpanded);
  EXPECT_FALSE(view->SetArticleList(groups.GetArticleListDocId(0), false));
}

TEST_F(ArticleListWinViewTest, ExpandAndCollapseOneThread) {
  // Does nothing and tells the pane nothing, which is why a single notification is expected after
  // the next call.
  view->ExpandRow(0);  // an article alone
  view->ExpandRow(1);
  EXPECT_EQ(RowsOf(view->Map()), (Rows{{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 2}, {8, 1}}));
  EXPECT_EQ(pane.kinds, (std::vector<int>{kListReindexed}));
  // Old row to new row. Thread A's row became five, so the rows behind it moved by four: 2 to 6
  // and 3 to 7.
  EXPECT_EQ(pane.lastMap, (std::vector<long>{0, 1, 6, 7}));
  std::uint16_t count;
  const ArticleItem followUp = view->RowItem(3, count);
  EXPECT_EQ(followUp.threadRole, ArticleItem::kFollowUp);
  EXPECT_EQ(followUp.depth, 2);
  EXPECT_EQ(count, 1);

  // The result is the row where the thread, or the article alone, is found afterwards.
  EXPECT_EQ(view->CollapseRow(0), 0);   // alone
  EXPECT_EQ(view->CollapseRow(6), 6);   // already collapsed
  EXPECT_EQ(view->CollapseRow(4), 1);   // any article of the thread
  EXPECT_EQ(RowsOf(view->Map()), kCollapsed);
  // Rows that vanished map to -1. The head stays on row 1, and old rows 6 and 7 move up to 2 and
  // 3.
  EXPECT_EQ(pane.lastMap, (std::vector<long>{0, 1, -1, -1, -1, -1, 2, 3}));
  EXPECT_EQ(pane.kinds.size(), 2u);
}

TEST_F(ArticleListWinViewTest, ExpandAllAndCollapseAllKeepTheFocusOnItsArticle) {
  view->focus = 2;  // thread B
  view->ExpandAll();
  EXPECT_EQ(RowsOf(view->Map()), kExpanded);
  // Thread B moves from row 2 to 6 as thread A gains four rows; the last article moves from 3 to
  // 8, because thread B gains one more.
  EXPECT_EQ(pane.lastMap, (std::vector<long>{0, 1, 6, 8}));
  EXPECT_EQ(view->focus, 6);
  view->ExpandAll();  // nothing left to expand tells nothing
  view->focus = 7;
  view->CollapseAll();
  EXPECT_EQ(RowsOf(view->Map()), kCollapsed);
  EXPECT_EQ(pane.lastMap, (std::vector<long>{0, 1, -1, -1, -1, -1, 2, -1, 3}));
  // Only the first ExpandAll and the CollapseAll reported anything.
  EXPECT_EQ(pane.kinds.size(), 2u);
}

TEST_F(ArticleListWinViewTest, SelectionsCoverTheirRowsArticles) {
  // There are just four rows, so row 7 adds no article. Row 1 brings 1 to 5 and row 3 brings 8.
  Select({1, 3, 7});
  EXPECT_EQ(MembersOf(view->SelectedPositions()), (std::vector<long>{1, 2, 3, 4, 5, 8}));
  EXPECT_EQ(MembersOf(view->SelectedFirstPositions()), (std::vector<long>{1, 8}));
  view->MarkSelected(false);
  EXPECT_EQ(MembersOf(List().File().Unread().GetSet()), (std::vector<long>{1, 2, 3, 4, 5, 8}));
  const ArticleRange range = view->CurrentRange();
  // The range belongs to the focused row, 1: it starts at position 1 and covers the five articles
  // of thread A.
  EXPECT_EQ(range.count, 5);
  EXPECT_EQ(range.id.arg2, 1);
}

TEST_F(ArticleListWinViewTest, ArticleChangesReachTheirRow) {
  List().MarkArticleRead(4, false);
  List().MarkArticleRead(8, false);
  // Position 4 is hidden in collapsed thread A, so the change is reported for row 1; position 8 is
  // row 3.
  EXPECT_EQ(pane.rows, (std::vector<long>{1, 3}));
  std::uint16_t count;
  // The row counts as unread although its first article is read, because one inside the thread is
  // not.
  EXPECT_EQ(view->RowItem(1, count).unread, 1);
}

TEST_F(ArticleListWinViewTest, AReSortCollapsesEveryThreadAgain) {
  view->ExpandRow(1);
  view->focus = 6;  // thread B's row after the expansion
  GroupCabinet& cabinet = List().GetCabinet();
  // A set of one, starting at the group's index in the cabinet, as sort orders are set for several
  // groups at once.
  const SetN group(static_cast<std::uint32_t>(List().GetCabinetIndex()), 1);
  cabinet.SetSortOrder(group, kSortDateAscending);  // every article a thread of its own
  EXPECT_EQ(pane.kinds.back(), kListReindexed);
  EXPECT_EQ(view->GetRowCount(), 9);
  cabinet.SetSortOrder(group, kSortThreads);
  // The expansion of thread A is not remembered across the change of order.
  EXPECT_EQ(RowsOf(view->Map()), kCollapsed);
  std::uint16_t n;
  EXPECT_STREQ(view->RowItem(view->focus, n).subject, "Thread B");  // the focus followed its article

  SetIntParam(Setting::BrowserCollapseThreads, 0);
  // Leaves the thread order first, so that going back is a real change and the rows are built
  // anew.
  cabinet.SetSortOrder(group, kSortSubject);
  cabinet.SetSortOrder(group, kSortThreads);
  EXPECT_EQ(RowsOf(view->Map()), kExpanded);
}

// Gives the group its own values in place of the defaults, so that the merge neither removes
// articles nor marks them read and the row counts can be worked out.
DefGroupProps KeepEverything() {
  DefGroupProps props;
  props.UseDefaultPurge = props.UseDefaultMarkRead = props.UseDefaultRetrieve = DefGroupProps::kOwnValues;
  props.MarkReadOnHeaders = 0;
  props.UnreadNoBodyAction = props.ReadNoBodyAction = props.UnreadBodyAction = props.ReadBodyAction = 3;
  props.GetAllBodies = 0;
  return props;
}

// Builds one tab-separated overview line: number, subject, author, date, message id, references,
// bytes and lines. The date is later than that of the articles on disk.
std::string Xover(std::uint32_t number, const std::string& subject, const std::string& id,
                  const std::string& references) {
  const std::string date = FormatRfcDate(AbsDate(1000009000, TimeZone(), kSecondPrecision));
  return std::to_string(number) + "\t" + subject + "\tPoster <p@example.org>\t" + date + "\t" + id + "\t" +
         references + "\t1234\t10";
}

TEST_F(ArticleListWinViewTest, NewArticlesKeepExpandedThreadsExpandedAndArriveCollapsed) {
  List().SetGroupProps(KeepEverything());
  view->ExpandRow(1);
  std::unique_ptr<NewArticlesBuf> buffer = List().CreateNewArticlesBuf(kRetrieveNew, 1000, 100, 100000);
  // Each line is copied into a string of its own, which gives AddXoverLine characters it may write
  // to.
  for (std::string line : {Xover(200, "Re: Thread A", "<new1@test>", "<1@test>"),
                           Xover(201, "Thread C", "<new2@test>", ""),
                           Xover(202, "Re: Thread C", "<new3@test>", "<new2@test>")})
    buffer->AddXoverLine(line.data());
  List().MergeNewArticles(*buffer, true);
  ASSERT_EQ(pane.kinds.back(), kListReindexed);
  ASSERT_EQ(List().GetCount(), 12u);

  int expandedRows = 0;
  for (std::uint32_t r = 0; r < view->Map().GetRowCount(); ++r) {
    std::uint16_t n;
    const ArticleItem item = view->RowItem(r, n);
    const std::string subject = item.subject;
    if (subject.find("Thread A") != std::string::npos) {
      // Each article of thread A must have its own row, including the one that just arrived: five
      // old and one new make 6.
      ++expandedRows;
      EXPECT_EQ(n, 1) << r;
    } else if (subject == "Thread C" || subject == "Thread B") {
      EXPECT_EQ(n, 2) << subject;
    }
  }
  EXPECT_EQ(expandedRows, 6);
  // One row for the first article, six for thread A and one each for thread B, thread C and the
  // last article.
  EXPECT_EQ(view->GetRowCount(), 10);
}

TEST_F(ArticleListWinViewTest, NextUnreadExpandsAThreadOnlyWhenAsked) {
  List().MarkArticleRead(3, false);
  long row, position;
  view->focus = 0;
  // The search begins behind the focused row and reports the article's position even when its
  // thread stays collapsed; the row is then the thread's.
  ASSERT_TRUE(view->FindNextUnread(false, false, row, position));
  EXPECT_EQ(position, 3);
  EXPECT_EQ(row, 1);
  EXPECT_TRUE(pane.kinds.empty() || pane.kinds.back() != kListReindexed);

  // The thread's first article is read but has no body: still no expansion.
  SetIntParam(Setting::BrowserExpandNewThread, 1);
  ASSERT_TRUE(view->FindNextUnread(false, false, row, position));
  EXPECT_EQ(row, 1);
  view->focus = 1;
  EXPECT_FALSE(view->FindNextUnread(false, true, row, position));  // thread A skipped
  EXPECT_FALSE(view->FindNextUnread(false, false, row, position));  // after the current row
  // With true for the first argument the search is no longer limited to what follows the current
  // row, so article 3 is found again.
  EXPECT_TRUE(view->FindNextUnread(true, false, row, position));
}

class ArticleListWinViewBodiesTest : public ArticleListWinViewTest {
 protected:
  // Static, because it supplies the base constructor's argument before the object exists. It gives
  // every article a body, so the first one of a thread counts as retrieved.
  static std::vector<TestArticle> WithBodies() {
    std::vector<TestArticle> articles = Articles();
    for (TestArticle& a : articles) a.body = "Subject: x\r\n\r\nbody\r\n";
    return articles;
  }
  ArticleListWinViewBodiesTest() : ArticleListWinViewTest(WithBodies()) {}
};

TEST_F(ArticleListWinViewBodiesTest, NextUnreadInACollapsedThreadWithARetrievedFirstArticle) {
  List().MarkArticleRead(3, false);
  long row, position;
  SetIntParam(Setting::BrowserExpandNewThread, 1);
  ASSERT_TRUE(view->FindNextUnread(false, false, row, position));
  EXPECT_EQ(position, 3);
  // The thread was expanded for the search, so article 3 has its own row and the list grows from 4
  // rows to 8.
  EXPECT_EQ(row, 3);
  EXPECT_EQ(view->GetRowCount(), 8);
}

TEST_F(ArticleListWinViewTest, NextUnreadInThread) {
  List().MarkArticleRead(4, false);
  List().MarkArticleRead(7, false);
  long row = -1;
  view->focus = 1;  // collapsed thread A
  ASSERT_TRUE(view->FindNextUnreadInThread(row));
  // The collapsed thread is expanded to reach article 4. The unread article 7 belongs to thread B
  // and must not be found from here.
  EXPECT_EQ(row, 4);
  EXPECT_EQ(view->GetRowCount(), 8);  // expanded
  view->focus = 4;
  EXPECT_FALSE(view->FindNextUnreadInThread(row));  // 5 ends the thread, read
  view->focus = 5;
  EXPECT_TRUE(view->IsLastInThread(5));
  EXPECT_FALSE(view->FindNextUnreadInThread(row));
  // After the expansion row 6 is all of thread B in one row, which does not count as the last of a
  // thread.
  EXPECT_FALSE(view->IsLastInThread(6));  // collapsed thread B
  view->focus = 0;
  EXPECT_FALSE(view->FindNextUnreadInThread(row));  // an article alone
}

TEST_F(ArticleListWinViewTest, ListEventsGoToThePane) {
  view->selection.ClearAll();
  // Five lies within the pane's icon strip and the click is taken; fifty does not, and the list is
  // left to handle it.
  EXPECT_EQ(view->Notify(kListPress, 0, 2, TPoint(5, 1)), 1);
  EXPECT_EQ(view->Notify(kListPress, 0, 2, TPoint(50, 1)), 0);
  view->Notify(kListDoubleClick, 0, 2, TPoint(5, 1));   // an icon took it
  view->Notify(kListDoubleClick, 0, 2, TPoint(50, 1));  // view item
  // Without a selection the row menu has nothing to act on, so only the later right click is
  // counted.
  view->Notify(kListRightClick, 0, 2, TPoint(50, 1));   // nothing selected
  view->selection.Set(2);
  view->Notify(kListRightClick, 0, 2, TPoint(50, 1));
  EXPECT_EQ(pane.clicks, (std::vector<RecordingPane::Click>{
                             {2, 5, false}, {2, 50, false}, {2, 5, true}, {2, 50, true}}));
  EXPECT_EQ(pane.viewed, 1);
  EXPECT_EQ(pane.menus, 1);
}

TEST_F(ArticleListWinViewTest, ADragCarriesEveryArticleOfTheSelectedRows) {
  Select({1, 3});
  // The drag information comes back as a plain pointer that the caller has to free, hence the
  // unique_ptr.
  std::unique_ptr<DragDropInfo> info(view->CreateDragInfo(1));
  auto* articles = dynamic_cast<CopyArticleDragDropInfo*>(info.get());
  ASSERT_NE(articles, nullptr);
  EXPECT_EQ(articles->GetSource(), &List());
  EXPECT_EQ(MembersOf(articles->GetPositions()), (std::vector<long>{1, 2, 3, 4, 5, 8}));
}

TEST_F(ArticleListWinViewTest, RowOfArticle) {
  long row = -1;
  // Position 7 is inside collapsed thread B, so its row is 2. The calls below fail for another
  // list and for position 9, one past the last article.
  EXPECT_TRUE(view->RowOfArticle(groups.GetArticleListDocId(0), 7, row));
  EXPECT_EQ(row, 2);
  EXPECT_FALSE(view->RowOfArticle(groups.GetArticleListDocId(1), 7, row));
  EXPECT_FALSE(view->RowOfArticle(groups.GetArticleListDocId(0), 9, row));
}

}  // namespace
