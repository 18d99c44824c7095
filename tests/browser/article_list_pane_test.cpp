// The message list pane in a browser window, with test panes beside it and a group of a few
// threads on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser/article_list_pane.h"
#include "foundation/ini_access.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_state.h"
#include "store/cabinet.h"
#include "store/counted_set.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/store_neighbours.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/screenshot.h"
#include "toolkit/header_win.h"

namespace {

using Calls = std::vector<std::string>;

// Replaces the connection check with a flag, so a test can switch between offline and online in
// the middle of a run. It starts offline.
class TestArticleListPane : public ArticleListPane {
 public:
  using ArticleListPane::ArticleListPane;
  bool online = false;

 protected:
  bool IsOnline() override { return online; }
};

// Turns a set into a vector that can be compared with a literal list. The iterator signals its end
// with a negative number, so the loop tests the value, not the iterator.
std::vector<long> MembersOf(const SetN& set) {
  std::vector<long> members;
  SetNIter it(set);
  for (long m = it++; m >= 0; m = it++) members.push_back(m);
  return members;
}

// Links the group file entry to the article database, and is the 4 in the text pane's
// "ShowArticle:4.1+5".
constexpr std::uint32_t kGroupId = 4;

// Positions: 0 alone (body stored); 1-5 a thread (5 nested 9 deep); 6-8 a thread; 9 alone, its
// body no longer available.
std::vector<TestArticle> TestArticles() {
  std::vector<TestArticle> a(10);
  // Packs the place in the thread and the nesting depth into one links value, with the depth
  // shifted above the flags. Dates rise by an hour per position, so date order and position order
  // agree.
  auto set = [&](std::size_t i, const char* subject, std::uint16_t links, int depth) {
    a[i].subject = subject;
    a[i].links = static_cast<std::uint16_t>(links | (depth << kLinkDepthShift));
    a[i].author = "Poster " + std::to_string(i) + " <p" + std::to_string(i) + "@example.org>";
    a[i].date = 1000000000 + static_cast<std::int32_t>(i) * 3600;
  };
  set(0, "Alone", kOwnThread, 0);
  set(1, "Thread A", kFirstOfThread, 0);
  set(2, "Re: Thread A", kInsideThread, 1);
  set(3, "Re: Thread A", kInsideThread, 2);
  set(4, "Re: Thread A", kInsideThread, 3);
  set(5, "Re: Thread A", kLastOfThread, 9);
  set(6, "Thread B", kFirstOfThread, 0);
  set(7, "Re: Thread B", kInsideThread, 1);
  set(8, "Re: Thread B", kLastOfThread, 1);
  set(9, "Gone", kOwnThread, 0);
  // Only this article has a body, which makes it the one that can be viewed without retrieval and
  // forwarded.
  a[0].body = "Subject: x\r\n\r\nbody\r\n";
  a[9].bodyState = kBodyGone;
  return a;
}

// Builds the files, the settings, the document manager and a browser window with the real list
// pane between two recording panes. The order matters: types are registered and files written
// before the group view opens, and the settings are in place before the window is made.
struct ArticleListPaneFixture : BrowserFixture {
  ArticleListPaneFixture() {
    // The manager needs these entries before a document of their kind is opened through it, which
    // the group view does further down.
    manager.RegisterDocType(new CabinetIndexEntry);
    manager.RegisterDocType(new GroupFileIndexEntry);
    manager.RegisterDocType(new ArticleListIndexEntry);
    // Message boxes are recorded outside the fixture, so anything left by an earlier test would
    // upset the count in the delete test.
    ResetMessageBoxes();
    // The entry at index 0 has the articles; the one at index 1 serves as the other list, whose
    // requests the pane must ignore.
    WriteGroupFiles({{"comp.test", kGroupSubscribed, kGroupId}, {"Inbox", kGroupFolder, 9}});
    WriteArticleDatabase(kGroupId, TestArticles());
    // With threads collapsed the ten articles make four rows: article 0, thread A, thread B and
    // article 9. The row numbers in the tests build on this.
    SetIntParam(Setting::BrowserCollapseThreads, 1);
    // Keeps a plain selection from opening messages, so the text pane records only what a test
    // asks for.
    SetIntParam(Setting::ViewAutoOpenMode, 0);
    groups = std::make_unique<GroupFileView>(manager);
    // Stands in for the retrieval queue: it notes the positions and reports success, so nothing is
    // fetched and the body stays missing.
    GetStoreNeighbours().queueRetrieveBodiesTask = [this](const DocId&, const SetN& positions, bool) {
      retrieved = positions;
      return true;
    };
    window = OpenBrowserWindow(*mdi, [this](BrowseWinClient& client) {
      // The middle entry stays null because the list pane is not a TestPane; it is kept in its own
      // pointer.
      panes = {new TestPane(&client, "groups"), nullptr, new TestPane(&client, "text")};
      pane = new TestArticleListPane(&client, manager);
      return std::array<Pane*, 3>{panes[0], pane, panes[2]};
    });
    PumpMessagesFor(10);
    // Drops the calls made while the window opened, so that tests can compare the text pane's
    // calls exactly.
    panes[2]->TakeCalls();
  }
  ~ArticleListPaneFixture() {
    // The windows hold views on the manager, which goes before the base's application.
    delete app.SetMainWindow(nullptr);
    // The retrieval hook captured this fixture and would otherwise outlive it.
    ResetStoreNeighbours();
  }

  DocId List() { return groups->GetArticleListDocId(0); }
  // Pumps messages after the call so that painting and posted work are done before a test looks at
  // rows or sends clicks.
  void Show() {
    pane->ShowArticleList(List(), true);
    PumpMessagesFor(10);
  }
  ArticleList& Articles() { return *pane->GetView().GetList(); }
  ArticleListWinView& View() { return pane->GetView(); }
  HWND ListWindow() { return pane->GetListBrowser()->HWindow; }
  // Gives the middle of a row in window pixels, counted from the first visible row. With a row
  // height of 16 and top 0, row 1 is at 16 + 8 = 24.
  int RowY(long row) {
    const int h = pane->GetListBrowser()->GetRowHeightPixels();
    return static_cast<int>((row - View().top) * h + h / 2);
  }
  // An x inside the icon slot of a row.
  int SlotX(int slot) {
    // Searches for the slot with the pane's own hit test, so the tests do not depend on icon
    // widths. The first hit is the slot's left edge, and two more pixels put the click inside. A
    // slot not found within 200 pixels fails the test but lets it run on.
    const int left = pane->ColumnLeft(0);
    for (int x = left; x < left + 200; ++x)
      if (pane->GetIconRow().HitTest(left, x) == slot) return x + 2;
    ADD_FAILURE() << "no slot " << slot;
    return 0;
  }
  std::string Title(int column) { return pane->GetHeaderWin()->Columns().cols[static_cast<std::size_t>(column)].title; }
  // Sends the id as a menu choice would, then pumps so that follow-up work is finished when the
  // test continues.
  void Command(UINT id) {
    pane->SendMessage(WM_COMMAND, id, 0);
    PumpMessagesFor(5);
  }

  // Declared before the group view that is opened on it, so it is destroyed after that view.
  DocMgr manager;
  std::unique_ptr<GroupFileView> groups;
  BrowseWin* window = nullptr;
  TestArticleListPane* pane = nullptr;
  SetN retrieved;
};

TEST(ArticleListPane, ShowsAGroupSortedThreadedAndSelectsItsFirstUnreadMessage) {
  ArticleListPaneFixture f;
  EXPECT_EQ(f.View().RowCount(), 0);
  // Columns at 0, 10, 50 and 70 average characters of the header's font.
  std::int16_t starts[3];
  f.pane->GetHeaderWin()->GetColumnPositions(starts);
  EXPECT_GE(starts[0], 100);  // at least the status column's least width
  EXPECT_EQ(starts[1], 500);
  EXPECT_EQ(starts[2], 700);

  {
    // Changes the unread set through a view of its own, closed by the end of the block, before the
    // pane shows the list. Passing false to MarkRead makes the articles unread.
    ArticleListView open(f.manager, f.List(), true);
    SetN unread;
    unread.Set(7);
    open->MarkRead(&unread, false);
  }
  f.Show();
  EXPECT_EQ(f.View().RowCount(), 4);
  EXPECT_EQ(f.View().GetCurrent(), 2);  // thread B holds the unread message
  EXPECT_EQ(f.Title(0), "Thread");
  EXPECT_EQ(f.pane->GetHeaderWin()->Columns().cols.size(), 5u);
  EXPECT_EQ(f.pane->ListName(), "comp.test");
  BrowseWinClient& client = f.pane->GetClient();
  client.SetActivePane(f.pane);
  client.ToggleZoom();
  // Expands thread A for the picture, so that it shows collapsed and expanded rows together.
  f.pane->GetListBrowser()->SetCurrentRow(1, false);
  f.View().ExpandCurrent();
  PumpMessagesFor(20);
  SaveClientScreenshot(f.pane->HWindow, "article_list_pane");
}

TEST(ArticleListPane, TheTextPanesRequestsFindTheirMessage) {
  ArticleListPaneFixture f;
  f.Show();
  // Position 7 has no row of its own while thread B is collapsed, so the row of the thread is
  // selected.
  f.pane->SelectArticle(f.List(), 7);
  EXPECT_EQ(f.View().GetCurrent(), 2);
  f.pane->SelectArticle(f.groups->GetArticleListDocId(1), 0);  // another list: nothing
  EXPECT_EQ(f.View().GetCurrent(), 2);
  // The first argument picks the action: 0 expands the article's thread, 1 expands all, 2
  // collapses the thread and 3 collapses all. Here thread B's one row becomes three, so 4 rows
  // grow to 6, and article 7 lands on row 3 behind article 0, thread A and article 6.
  f.pane->ExpandOrCollapseAt(0, f.List(), 7);
  EXPECT_EQ(f.View().RowCount(), 6);
  EXPECT_EQ(f.View().GetCurrent(), 3);  // the message's own row after the expansion
  f.pane->ExpandOrCollapseAt(2, f.List(), 8);
  EXPECT_EQ(f.View().RowCount(), 4);
  EXPECT_EQ(f.View().GetCurrent(), 2);
  f.pane->ExpandOrCollapseAt(1, f.List(), 0);
  EXPECT_EQ(f.View().RowCount(), 10);
  EXPECT_EQ(f.View().GetCurrent(), 0);
  f.pane->ExpandOrCollapseAt(3, f.List(), 4);
  EXPECT_EQ(f.View().RowCount(), 4);
}

TEST(ArticleListPane, IconClicksExpandAndCollapseWithoutSelecting) {
  ArticleListPaneFixture f;
  f.Show();
  // Puts the current row away from the thread to be clicked, so a click that also selected would
  // be noticed.
  f.pane->GetListBrowser()->SetCurrentRow(0, false);
  SimulateClick(f.ListWindow(), f.SlotX(kThreadHeadSlot), f.RowY(1));
  PumpMessagesFor(10);
  // One row is replaced by the thread's five: 4 - 1 + 5 = 8.
  EXPECT_EQ(f.View().RowCount(), 8);
  EXPECT_EQ(f.View().GetCurrent(), 0);
  SimulateClick(f.ListWindow(), f.SlotX(kThreadHeadSlot), f.RowY(1));  // the minus of its first row
  PumpMessagesFor(10);
  EXPECT_EQ(f.View().RowCount(), 4);
  EXPECT_EQ(f.View().GetCurrent(), 1);
  SimulateClick(f.ListWindow(), f.SlotX(kThreadHeadSlot), f.RowY(0));  // an article alone: taken, nothing
  PumpMessagesFor(10);
  EXPECT_EQ(f.View().GetCurrent(), 1);
}

TEST(ArticleListPane, PlusAndMinusKeys) {
  ArticleListPaneFixture f;
  f.Show();
  // Simulated keys go to the window with the focus, so the list must have it first.
  f.pane->GetListBrowser()->SetFocus();
  f.pane->GetListBrowser()->SetCurrentRow(1, false);
  SimulateKeyStroke(VK_ADD);
  PumpMessagesFor(10);
  EXPECT_EQ(f.View().RowCount(), 8);
  // Row 3 is now a follow-up inside thread A. Collapsing from there must end on the thread's row,
  // 1, since the row itself disappears.
  f.pane->GetListBrowser()->SetCurrentRow(3, false);
  SimulateKeyStroke(VK_SUBTRACT);
  PumpMessagesFor(10);
  EXPECT_EQ(f.View().RowCount(), 4);
  EXPECT_EQ(f.View().GetCurrent(), 1);
  // With Shift the same keys act on the whole list.
  SimulateKeyStroke(VK_ADD, KEY_SHIFT);
  PumpMessagesFor(10);
  EXPECT_EQ(f.View().RowCount(), 10);
  SimulateKeyStroke(VK_SUBTRACT, KEY_SHIFT);
  PumpMessagesFor(10);
  EXPECT_EQ(f.View().RowCount(), 4);
  f.pane->GetListBrowser()->SetCurrentRow(2, false);
  // The typed characters must work as the keys of the number pad do. Row 2 is thread B, whose
  // three articles make 4 rows into 6.
  SimulateText("+");
  PumpMessagesFor(10);
  EXPECT_EQ(f.View().RowCount(), 6);
  SimulateText("-");
  PumpMessagesFor(10);
  EXPECT_EQ(f.View().RowCount(), 4);
}

TEST(ArticleListPane, ClickingTheStatusTitleSwitchesBetweenThreadAndSizeOrder) {
  ArticleListPaneFixture f;
  f.Show();
  // The sort order belongs to the group's item in the cabinet, so the test reads it there and does
  // not rely on the titles alone.
  GroupCabinet& cabinet = f.Articles().GetCabinet();
  const LONG item = f.Articles().GetCabinetIndex();
  f.pane->ColumnClicked(kStatusColumn);
  PumpMessagesFor(10);
  EXPECT_EQ(cabinet.GetSortOrder(item), 5);
  EXPECT_EQ(f.Title(0), "Size");
  EXPECT_EQ(f.View().RowCount(), 10);  // every article its own row
  f.pane->ColumnClicked(kStatusColumn);
  PumpMessagesFor(10);
  EXPECT_EQ(cabinet.GetSortOrder(item), 0);
  EXPECT_EQ(f.Title(0), "Thread");
  // With descending dates chosen, a click on the date title gives order 4, which also turns the
  // first title into "Status".
  SetIntParam(Setting::BrowserSortDateDescending, 1);
  f.pane->ColumnClicked(kDateColumn);
  PumpMessagesFor(10);
  EXPECT_EQ(cabinet.GetSortOrder(item), 4);
  EXPECT_EQ(f.Title(0), "Status");
  f.pane->ColumnClicked(kSubjectColumn);
  PumpMessagesFor(10);
  EXPECT_EQ(cabinet.GetSortOrder(item), 1);
}

TEST(ArticleListPane, ResizedColumnsAreRemembered) {
  ArticleListPaneFixture f;
  const std::int16_t starts[3] = {150, 450, 800};
  // The starts are set from code and the pane is then told directly, so the test needs no mouse.
  // The pane has to read the header's positions back to write them.
  f.pane->GetHeaderWin()->SetColumnPositions(starts);
  f.pane->ColumnsResized();
  EXPECT_EQ(IniGetStringValue("Browser", "ArticleListColumns", ""), "150,450,800");
}

TEST(ArticleListPane, ViewItemRetrievesMarksOrShowsByState) {
  ArticleListPaneFixture f;
  f.Show();
  // Viewing must not expand a thread here, or rows 2 and 3 below would no longer be thread B and
  // article 9.
  SetIntParam(Setting::BrowserExpandNewThread, 0);
  // Not retrieved, offline, AutoView 0: queued and shown.
  SetIntParam(Setting::OnlineAutoView, 0);
  f.pane->GetListBrowser()->SetCurrentRow(1, false);
  f.Command(4325);
  // Only the first article of the collapsed thread is queued, although the text pane is handed the
  // whole range: group 4, from position 1, 5 articles.
  EXPECT_EQ(MembersOf(f.retrieved), (std::vector<long>{1}));
  EXPECT_EQ(f.panes[2]->TakeCalls(), (Calls{"ShowArticle:4.1+5"}));
  // AutoView 1 offline: only marked.
  SetIntParam(Setting::OnlineAutoView, 1);
  // Keeps marking from moving the current row on to another message.
  SetIntParam(Setting::BrowserMarkSkipsToNextUnread, 0);
  f.pane->GetListBrowser()->SetCurrentRow(2, false);
  f.Command(4325);
  EXPECT_TRUE(f.panes[2]->TakeCalls().empty());
  // Marking acts on the whole collapsed row, unlike the retrieval above, which took one article.
  EXPECT_EQ(MembersOf(f.Articles().File().MarkedForBodies().GetSet()), (std::vector<long>{6, 7, 8}));
  // ... and online it is retrieved.
  f.pane->online = true;
  f.pane->GetListBrowser()->SetCurrentRow(2, false);
  f.Command(4325);
  EXPECT_EQ(f.panes[2]->TakeCalls().size(), 1u);
  // A body no longer available only marks the message read.
  SetN unread;
  // Made unread first, since an article that was read already could not show that the command
  // marked it.
  unread.Set(9);
  f.Articles().MarkRead(&unread, false);
  f.pane->GetListBrowser()->SetCurrentRow(3, false);
  f.Command(4325);
  EXPECT_TRUE(f.panes[2]->TakeCalls().empty());
  EXPECT_TRUE(f.Articles().File().Unread().GetSet().IsEmpty());
  // A stored body shows.
  f.pane->GetListBrowser()->SetCurrentRow(0, false);
  f.Command(4325);
  EXPECT_EQ(f.panes[2]->TakeCalls(), (Calls{"ShowArticle:4.0+1"}));
}

TEST(ArticleListPane, MarkWatchIgnoreKeepAndDelete) {
  ArticleListPaneFixture f;
  f.Show();
  // Both skips are turned off so that the repeated commands below keep acting on thread B.
  SetIntParam(Setting::BrowserMarkSkipsToNextUnread, 0);
  SetIntParam(Setting::BrowserWatchSkipsToNextUnread, 0);
  f.pane->GetListBrowser()->SetCurrentRow(2, false);
  f.Command(4361);  // watch thread B
  // Filled by CurrentItem with the number of articles in the row; only the item is checked here.
  std::uint16_t n;
  EXPECT_EQ(f.View().CurrentItem(n).threadState, kThreadWatched);
  // The same command takes the state away again. Keep and mark below work as switches in the same
  // way, each over all three articles of the row.
  f.Command(4361);
  EXPECT_EQ(f.View().CurrentItem(n).threadState, kThreadNone);
  f.Command(4362);
  EXPECT_EQ(f.View().CurrentItem(n).threadState, kThreadIgnored);
  f.Command(4364);
  EXPECT_EQ(MembersOf(f.Articles().File().Kept().GetSet()), (std::vector<long>{6, 7, 8}));
  f.Command(4364);
  EXPECT_TRUE(f.Articles().File().Kept().GetSet().IsEmpty());
  f.Command(4350);
  EXPECT_EQ(MembersOf(f.Articles().File().MarkedForBodies().GetSet()), (std::vector<long>{6, 7, 8}));
  f.Command(4350);
  EXPECT_TRUE(f.Articles().File().MarkedForBodies().GetSet().IsEmpty());

  SetIntParam(Setting::ConfirmDeleteArticle, 1);
  // The answer is queued before the command, because the question is asked while the command runs.
  QueueMessageBoxAnswer(IDYES);
  f.pane->GetListBrowser()->SetCurrentRow(0, false);
  f.Command(4363);
  EXPECT_EQ(f.Articles().GetCount(), 9u);
  // Article 0 was a row by itself, so one row goes together with the one article.
  EXPECT_EQ(f.View().RowCount(), 3);
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
}

TEST(ArticleListPane, AtTheDefaultSettingsMarkWatchAndIgnoreSkipToTheNextUnread) {
  const struct {
    const char* name;
    UINT command;
  } cases[] = {{"mark", 4350}, {"watch", 4361}, {"ignore", 4362}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each command, so the states and the current row left by one do not reach
    // the next.
    ArticleListPaneFixture f;
    f.Show();
    SetN unread;
    // Thread B becomes the only unread target behind the current row.
    for (long position : {6, 7, 8}) unread.Set(position);
    f.Articles().MarkRead(&unread, false);
    f.pane->GetListBrowser()->SetCurrentRow(1, false);  // thread A, read and without bodies
    f.Command(c.command);
    std::uint16_t n;
    // Only a later row is demanded, so the check does not depend on whether thread B was expanded
    // on arrival.
    EXPECT_GT(f.View().GetCurrent(), 1) << "moved on to thread B";
    EXPECT_NE(f.View().CurrentItem(n).unread, 0);
  }
}

TEST(ArticleListPane, AtTheDefaultSettingsDeletingOpensTheNextMessage) {
  ArticleListPaneFixture f;
  SetIntParam(Setting::ViewAutoOpenMode, 1);  // its default; the fixture turns it off
  f.Show();
  f.pane->GetListBrowser()->SetCurrentRow(0, false);
  // Discards what selecting row 0 may have opened, leaving only the calls that follow the
  // deletion.
  f.panes[2]->TakeCalls();
  QueueMessageBoxAnswer(IDYES);
  f.Command(4363);
  ASSERT_EQ(f.View().RowCount(), 3);
  const Calls calls = f.panes[2]->TakeCalls();
  ASSERT_EQ(calls.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Which message opens is not checked.
  EXPECT_EQ(calls[0].rfind("ShowArticle:", 0), 0u) << calls[0];
}

TEST(ArticleListPane, MarkAllReadAsksFirst) {
  ArticleListPaneFixture f;
  f.Show();
  SetIntParam(Setting::ConfirmMarkAllRead, 1);
  QueueMessageBoxAnswer(IDNO);
  // This command makes every article unread, as the count of 10 shows, yet it asks under the same
  // setting as marking read. After a No the set must still be empty.
  f.Command(4369);
  EXPECT_TRUE(f.Articles().File().Unread().GetSet().IsEmpty());
  QueueMessageBoxAnswer(IDYES);
  f.Command(4369);
  EXPECT_EQ(f.Articles().File().Unread().GetCount(), 10u);
  SetIntParam(Setting::ConfirmMarkAllRead, 0);
  // The opposite command; with the question turned off it runs without a queued answer.
  f.Command(4367);
  EXPECT_EQ(f.Articles().File().Unread().GetCount(), 0u);
}

TEST(ArticleListPane, FindNextFromTheLastRowDoesNotWrap) {
  ArticleListPaneFixture f;
  f.Show();
  // The lower-case text finds "Thread B", so case does not matter.
  EXPECT_TRUE(f.pane->FindNext("thread b", true));
  EXPECT_EQ(f.View().GetCurrent(), 2);
  f.pane->GetListBrowser()->SetCurrentRow(3, false);
  // The only match is on row 0, above the current row. The search has to fail and leave the
  // current row alone.
  EXPECT_FALSE(f.pane->FindNext("alone", false));
  EXPECT_EQ(f.View().GetCurrent(), 3);
}

TEST(ArticleListPane, NextUnreadInThreadBeepsAtTheEndAndNextUnreadMovesOn) {
  ArticleListPaneFixture f;
  f.Show();
  SetN unread;
  unread.Set(3);
  f.Articles().MarkRead(&unread, false);
  f.pane->GetListBrowser()->SetCurrentRow(1, false);
  f.Command(4347);
  // Each article of thread A now has its own row, so position 3 is also row 3.
  EXPECT_EQ(f.View().GetCurrent(), 3);  // the thread expanded
  f.Command(4347);                       // none left in the thread
  EXPECT_EQ(f.View().GetCurrent(), 3);
  f.Command(4344);  // nothing left in the list: the browser moves on to the next group
  // Only the latest call is looked at, by its beginning, because the groups pane has recorded
  // others since the window opened.
  EXPECT_EQ(f.panes[0]->TakeCalls().back().rfind("SkipToNextUnreadGroup", 0), 0u);
}

TEST(ArticleListPane, ComposeCommandsFollowTheSelection) {
  ArticleListPaneFixture f;
  f.Show();
  f.pane->GetListBrowser()->SetCurrentRow(0, false);
  EXPECT_TRUE(f.pane->CanFollowUp());
  EXPECT_TRUE(f.pane->CanReply());
  EXPECT_TRUE(f.pane->CanForward());  // its body is stored
  f.pane->GetListBrowser()->SetCurrentRow(1, false);
  EXPECT_FALSE(f.pane->CanForward());
  // With several rows selected there is no single message to reply to.
  f.pane->GetListBrowser()->CmSelectAll();
  EXPECT_FALSE(f.pane->CanReply());
  EXPECT_FALSE(f.pane->CanCopyOrMove(20671));
}

// Counts exact matches only, so a pixel blended from text and background is not counted. The zero
// checks also need a colour found nowhere else in the list.
int PixelsOf(HWND window, COLORREF colour) {
  int width = 0, height = 0;
  const std::vector<COLORREF> pixels = GrabClientPixels(window, &width, &height);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

TEST(ArticleListPane, SettingsChangesRereadTheColours) {
  ArticleListPaneFixture f;
  SetN unread;
  unread.Set(0);
  {
    ArticleListView open(f.manager, f.List(), true);
    open->MarkRead(&unread, false);
  }
  f.Show();
  // Moves the selection off row 0, whose unread article is to be painted in the new colour.
  f.pane->GetListBrowser()->SetCurrentRow(1, false);
  PumpMessagesFor(20);
  const COLORREF blue = RGB(0, 0, 255);
  // The baseline: without it, blue from another source would let the later check pass.
  EXPECT_EQ(PixelsOf(f.ListWindow(), blue), 0);
  SetColorParam(Setting::ColorsBrowserUnreadColor, blue);
  SetN other;
  other.Set(Setting::BrowserSortDateDescending);
  // The message carries a pointer to the set of changed setting ids. SendMessage returns only
  // after the pane has handled it, so a local set lives long enough. The blue is already stored
  // here, and an unrelated id must not make the pane read it.
  f.pane->SendMessage(WM_USER + 16, 0, reinterpret_cast<LPARAM>(&other));  // not one of the pane's
  PumpMessagesFor(20);
  EXPECT_EQ(PixelsOf(f.ListWindow(), blue), 0);
  SetN changed;
  changed.Set(Setting::ColorsBrowserUnreadColor);
  f.pane->SendMessage(WM_USER + 16, 0, reinterpret_cast<LPARAM>(&changed));
  // Repainting comes through the message queue, so the test waits for blue to appear, for at most
  // 2000 milliseconds.
  EXPECT_TRUE(PumpMessagesUntil([&] { return PixelsOf(f.ListWindow(), blue) > 0; }, 2000));
  SaveClientScreenshot(f.pane->HWindow, "article_list_pane_blue_unread");
}

TEST(ArticleListPane, ALargerListFontWidensTheStatusColumnToHoldTheCount) {
  ArticleListPaneFixture f;
  f.Show();
  // A start of 1 asks for almost no status column, so growth after the font change has to come
  // from the room its text needs.
  const std::int16_t narrow[3] = {1, 450, 800};
  f.pane->GetHeaderWin()->SetColumnPositions(narrow);
  std::int16_t before[kArticleListColumnCount - 1];
  f.pane->GetHeaderWin()->GetColumnPixels(before);
  SetStringParam(Setting::BrowserNormalFont, "MS Sans Serif, 240, 0, 0, 0,0,0");
  SetN changed;
  changed.Set(Setting::BrowserNormalFont);
  f.pane->SendMessage(WM_USER + 16, 0, reinterpret_cast<LPARAM>(&changed));
  PumpMessagesFor(20);
  std::int16_t after[kArticleListColumnCount - 1];
  f.pane->GetHeaderWin()->GetColumnPixels(after);
  EXPECT_GT(after[0], before[0]);
  SaveClientScreenshot(f.pane->HWindow, "article_list_pane_large_font");
}

// Columns keep their stored starts however narrow the pane is; boundaries past the right edge
// share the header's last few pixels, so the user drags them back in from there.
TEST(ArticleListPane, InANarrowPaneTheDateColumnIsDraggedInFromTheRightEdge) {
  ArticleListPaneFixture f;
  f.Show();
  const TRect place = BrowserFixture::PlaceInParent(*f.pane);
  // Narrows the pane to 260 pixels at the same place and height, which pushes the later column
  // boundaries out of view.
  f.pane->MoveWindow(place.left, place.top, 260, place.Height(), true);
  PumpMessagesFor(20);
  HeaderWin& header = *f.pane->GetHeaderWin();
  const int edge = header.GetClientRect().Width() - 2;
  ASSERT_GT(f.pane->ColumnLeft(2), edge);  // Author and Date start past the edge
  // The button counts as held in every message except the release, as in real mouse input.
  auto press = [&](UINT msg, int x) { header.SendMessage(msg, msg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, 3)); };
  press(WM_LBUTTONDOWN, edge);  // the first click only activates the pane
  press(WM_LBUTTONUP, edge);
  PumpMessagesFor(10);
  ASSERT_TRUE(header.IsActive());
  auto drag = [&](int to) {
    // The pointer first moves over the boundary with no button down, then presses, drags and
    // releases, in the order a user's mouse would send.
    header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(edge, 3));
    press(WM_LBUTTONDOWN, edge);
    press(WM_MOUSEMOVE, to);
    press(WM_LBUTTONUP, to);
    PumpMessagesFor(10);
  };
  drag(150);  // the Author boundary comes in, Date keeps its width behind it
  EXPECT_LT(f.pane->ColumnLeft(2), edge);
  EXPECT_GT(f.pane->ColumnLeft(3), edge);
  drag(200);  // then Date alone is at the edge
  EXPECT_GT(f.pane->ColumnLeft(3), f.pane->ColumnLeft(2));
  EXPECT_LT(f.pane->ColumnLeft(3), edge);
  // Shows that dragging reached the stored setting; the exact numbers depend on the font and are
  // left open.
  EXPECT_NE(IniGetStringValue("Browser", "ArticleListColumns", ""), "");
}

}  // namespace
