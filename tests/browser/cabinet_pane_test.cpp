// The group pane over a group database in the home directory: the first cabinet shown, the
// state icons and counts of the rows, switching cabinets, the drop rules for dragged messages,
// the question for an empty group and its answers, skipping to the next unread group, the
// confirmed mark-read commands, finding and the context menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/copy_article_drag_drop_info.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/dc.h"
#include "platform/framework/gdi_objects.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/menu_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_list.h"
#include "store/def_group_props.h"
#include "store/group_rec.h"
#include "store/store_neighbours.h"
#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "tests/browser/group_pane_rig.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/header_win.h"
#include "toolkit/list_browser.h"

namespace {

// Drives the group pane through the calls, commands and mouse messages a user would cause, then
// checks the rows, the calls recorded by the message list pane and the header requests recorded in
// tasks. Most tests begin with Open(), which writes five groups, selects the all-groups view and
// builds the rig, so a Row value is both a position in that list and the record number seen in
// tasks. Dialogs, message boxes and popup menus are answered by hooks, which must be set before
// the call that brings them up.
enum Row : long { kPlain, kNew, kSubscribed, kInbox, kDrafts };
// These name the article files and differ from the rows: comp.sub is row 2 but id 3, and it is the
// id that shows up in recorded calls such as "ShowArticleList:3.".
constexpr std::uint32_t kSubscribedId = 3, kInboxId = 9, kDraftsId = 10;

// Rows of the all-groups list, in record order.
void WriteGroups() {
  // The last number is the unread count kept in the group record, and nothing here ties it to real
  // messages: alt.new claims 5 unread but gets no article database, which makes it the empty group
  // of the tests below.
  WriteGroupFiles({{"alt.plain", 0, 1},
                   {"alt.new", kGroupNew, 2, 5},
                   {"comp.sub", kGroupSubscribed | kGroupMarked, kSubscribedId, 12},
                   {"Inbox", kGroupFolder | kGroupSubscribed, kInboxId},
                   {"Drafts", kGroupFolder, kDraftsId}});
  // Three messages stand against a recorded unread count of 12, so a test can tell the stored
  // count from one taken from the messages themselves.
  std::vector<TestArticle> articles(3);
  for (TestArticle& a : articles) a.body = "Subject: x\r\n\r\nbody\r\n";
  WriteArticleDatabase(kSubscribedId, articles);
}

// Owns the home directory, the rig and the recorded header requests of one test, and makes sure
// that no message box answer leaks from one test into the next.
class CabinetPaneTest : public ::testing::Test {
 protected:
  CabinetPaneTest() { ResetMessageBoxes(); }
  ~CabinetPaneTest() override {
    // An answer still queued means that a question the test counted on was never asked, so every
    // test checks this without saying so.
    EXPECT_EQ(QueuedMessageBoxAnswers(), 0);
    ResetMessageBoxes();
  }
  // The rig over the groups above, showing all of them; the store's header requests are recorded.
  GroupPaneRig& Open() {
    // Groups and initial view have to be in place before the rig is built, because the pane picks
    // its first cabinet from them. View 0 lists all groups, without which the Row values would not
    // fit.
    WriteGroups();
    SetIntParam(Setting::ViewInitialView, 0);
    rig = std::make_unique<GroupPaneRig>();
    // Stands in for the online side: the request is noted and reported as queued, so no connection
    // is needed.
    GetStoreNeighbours().queueNewArticlesTask = [this](int kind, const SetN& records) {
      tasks.push_back({kind, Members(records)});
      return true;
    };
    return *rig;
  }
  // Fetches the item afresh on each call, so a check after a command sees the new state.
  CabinetItem Item(long row) { return rig->Groups().GetView().GetCabinet().GetItem(row); }
  std::string Title() { return rig->Groups().GetHeader()->Columns().cols[0].title; }
  // Asks the pane for a command's menu state as the framework would: it looks up the enable
  // handler for the id and passes it the enabler's address. Without a handler the enabler comes
  // back as it was constructed.
  TCommandEnabler Enabler(UINT id) {
    TCommandEnabler enabler(id);
    TEventInfo info(WM_COMMAND_ENABLE, id);
    if (static_cast<TEventHandler&>(rig->Groups()).Find(info)) TEventHandler::Dispatch(info, 0, reinterpret_cast<LPARAM>(&enabler));
    return enabler;
  }

  struct Queued {
    int kind;
    // Record numbers, not ids: a request for alt.new holds 1 although its id is 2.
    std::vector<std::uint32_t> records;
    bool operator==(const Queued&) const = default;
  };
  // Declared before the rig and so destroyed after it: the pane goes away while its settings and
  // home directory are still there.
  IniFixture ini;
  std::unique_ptr<GroupPaneRig> rig;
  std::vector<Queued> tasks;
};

TEST(CabinetPaneFirstView, AnEmptyDatabaseShowsAllGroupsElseTheInitialView) {
  // With no groups the setting is ignored, so 2 gives view 0. A value past the last cabinet ends
  // at the last one, so 7 gives 3.
  const struct {
    bool groups;
    int initialView;  // -1: the setting's default
    int shown;
    const char* title;
  } cases[] = {{false, 2, 0, "All Groups"}, {true, 2, 2, "New Groups"}, {true, 7, 3, "Folders"}, {true, -1, 1, "Subscribed Groups"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.initialView);
    IniFixture ini;
    if (c.groups) WriteGroups();
    // For -1 nothing is written, and the fresh settings file leaves the default in force, which
    // shows the subscribed groups.
    if (c.initialView >= 0) SetIntParam(Setting::ViewInitialView, static_cast<std::int16_t>(c.initialView));
    GroupPaneRig rig;
    EXPECT_EQ(rig.Groups().GetCurrentIndex(), c.shown);
    EXPECT_EQ(rig.Groups().GetHeader()->Columns().cols[0].title, c.title);
  }
}

// Paints each row into a bitmap of its own and probes single pixels, one per icon, at a spot where
// that icon has a telling colour.
TEST_F(CabinetPaneTest, RowsShowTheirStateIconsAndOnlyCountsAboveZero) {
  GroupPaneRig& r = Open();
  const int rowHeight = r.Groups().GetList()->GetRowHeightPixels();
  constexpr int kIconSize = 14;
  ASSERT_GE(rowHeight, kIconSize);
  const int width = 300;
  const TRect rect(0, 0, width, rowHeight);
  const COLORREF background = ::GetSysColor(COLOR_WINDOW);
  const int iconsLeft = ::GetSystemMetrics(SM_CXFRAME);
  // Icons are centred in the row: with a row height of 20 they start at (20 - 14) / 2 = 3.
  const int iconsTop = (rowHeight - kIconSize) / 2;
  const int countLeft = r.Groups().GetTextLeft();
  // The count is looked for in a strip five average characters wide, starting at the text's left
  // edge.
  const int countRight = countLeft + 5 * r.Groups().GetAveCharWidth();
  const struct {
    long row;
    // The flags follow the group's state: new, subscribed, folder, marked, and an unread count
    // above zero.
    bool sun, newspaper, folder, tray, count;
  } rows[] = {{kPlain, false, false, false, false, false},
              {kNew, true, false, false, false, true},
              {kSubscribed, false, true, false, true, true},
              {kInbox, false, false, true, false, false},  // subscribed, still the folder icon
              {kDrafts, false, false, true, false, false}};
  for (const auto& e : rows) {
    SCOPED_TRACE(e.row);
    TMemoryDC dc;
    TBitmap bitmap(TScreenDC(), width, rowHeight);
    dc.SelectObject(bitmap);
    r.Groups().PaintRow(dc, e.row, false, false, false, rect, rect);
    // Slots lie side by side, 14 pixels each, so x 7 in slot 2 is iconsLeft + 35. Newspaper and
    // folder share slot 1, which is why a row has at most one of them.
    auto icon = [&](int slot, int x, int y) { return dc.GetPixel(iconsLeft + kIconSize * slot + x, iconsTop + y); };
    EXPECT_EQ(icon(0, 8, 7) == RGB(0xFF, 0xD8, 0x00), e.sun);
    EXPECT_EQ(icon(1, 0, 0) == RGB(0, 0, 0), e.newspaper);
    EXPECT_EQ(icon(1, 5, 8) == RGB(0xE8, 0xB8, 0x4A), e.folder);
    EXPECT_EQ(icon(2, 7, 3) == RGB(0x20, 0x50, 0xC0), e.tray);
    // One pixel that differs from the window background counts as a drawn number, so a count of
    // zero must leave the strip blank.
    bool count = false;
    for (int y = 0; y < rowHeight; ++y)
      for (int x = countLeft; x < countRight; ++x) count = count || dc.GetPixel(x, y) != background;
    EXPECT_EQ(count, e.count);
    // The bitmap is destroyed before the DC, being declared later, and GDI does not delete a
    // bitmap that is still selected.
    dc.RestoreBitmap();
  }
}

TEST_F(CabinetPaneTest, ShowCommandsTitleClicksAndTheirCheckMarks) {
  GroupPaneRig& r = Open();
  r.Select(kDrafts);
  r.Groups().ShowCabinetForCommand(4337);
  EXPECT_EQ(r.Groups().GetCurrentIndex(), 2);
  EXPECT_EQ(Title(), "New Groups");
  EXPECT_EQ(r.Rows(), 1);
  EXPECT_EQ(Enabler(4337).GetCheck(), TCommandEnabler::Checked);
  EXPECT_EQ(Enabler(4338).GetCheck(), TCommandEnabler::Unchecked);
  // A click on the title goes on to the next cabinet, here from 2 to 3. NextCabinet after the last
  // one wraps round to 0.
  r.Groups().ColumnClicked(0);
  EXPECT_EQ(Title(), "Folders");
  EXPECT_EQ(r.Rows(), 2);
  r.Groups().NextCabinet();
  EXPECT_EQ(r.Groups().GetCurrentIndex(), 0);
  EXPECT_EQ(r.Current(), kDrafts);  // the list came back where it was
}

TEST_F(CabinetPaneTest, MessagesDropOnlyOnAnotherFolderAndMoveUnlessCopying) {
  GroupPaneRig& r = Open();
  CabinetView& view = r.Groups().GetView();
  // Both lists stay open for the whole test, so their counts can be read again after each drop.
  ArticleListView group(r.documents, view.GetCabinet().GetArticleListDocId(kSubscribed), true);
  ArticleListView inbox(r.documents, view.GetCabinet().GetArticleListDocId(kInbox), true);
  CopyArticleDragDropInfo fromGroup(group.GetList(), SetOf({0, 1}));
  CopyArticleDragDropInfo fromInbox(inbox.GetList(), SetOf({0}));
  DragDropInfo notMessages;
  // A news group takes no messages, not even its own, and a folder refuses those that already lie
  // in it.
  const struct {
    DragDropInfo* payload;
    long row;
    int allowed;
  } cases[] = {{&fromGroup, kInbox, 1}, {&fromGroup, kDrafts, 1}, {&fromGroup, kSubscribed, 0}, {&fromGroup, kNew, 0},
               {&notMessages, kInbox, 0}, {&fromInbox, kInbox, 0}, {&fromInbox, kDrafts, 1}};
  for (const auto& c : cases) EXPECT_EQ(view.CanDrop(c.row, c.payload), c.allowed) << c.row;

  // Copying leaves all 3 messages in the group and puts 2 in Drafts. The move further down takes
  // the same two out, leaving 3 - 2 = 1.
  fromGroup.copy = 1;
  EXPECT_EQ(view.Drop(kDrafts, &fromGroup), 1);
  EXPECT_EQ(group->GetCount(), 3u);
  EXPECT_EQ(ArticleList::CountOf(r.documents, kDraftsId), 2u);
  fromGroup.copy = 0;
  EXPECT_EQ(view.Drop(kInbox, &fromGroup), 1);
  EXPECT_EQ(group->GetCount(), 1u);
  EXPECT_EQ(inbox->GetCount(), 2u);
  // Inbox now holds the two moved messages, and a drop onto itself must neither double nor remove
  // them.
  EXPECT_EQ(view.Drop(kInbox, &fromInbox), 0);
  EXPECT_EQ(inbox->GetCount(), 2u);
}

TEST_F(CabinetPaneTest, AnEmptyGroupAsksAndEachAnswerFetchesOpensOrSubscribes) {
  const struct {
    int button;
    int task;  // -1: none
    bool opened;
    bool subscribed;
  } cases[] = {{101, 2, true, false}, {102, 3, true, false}, {103, -1, false, true}, {IDCANCEL, -1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    tasks.clear();
    // A new home for each answer, since answer 103 subscribes the group and would otherwise change
    // the next case.
    IniFixture fresh;
    GroupPaneRig& r = Open();
    SetIntParam(Setting::ViewAutoOpenMode, 0);  // only the answer opens the group, not the selection
    r.Select(kNew);
    // Throws away what building and selecting recorded, so that calls[0] can only come from the
    // answer.
    r.ListPane().TakeCalls();
    std::string sampleText;
    // Set before OpenSelectedItem, because the dialog is shown and answered inside that call.
    OnNextDialog([&](HWND dialog) {
      char text[100] = {};
      ::GetDlgItemText(dialog, 101, text, sizeof text);
      sampleText = text;
      PressButton(dialog, c.button);
    });
    r.Groups().OpenSelectedItem();
    EXPECT_EQ(sampleText, "&Sample 50 Message Headers");
    if (c.task >= 0)
      EXPECT_EQ(tasks, (std::vector<Queued>{{c.task, {kNew}}}));
    else
      EXPECT_TRUE(tasks.empty());
    const std::vector<std::string> calls = r.ListPane().TakeCalls();
    // The 2 is the id of alt.new. The dot after it keeps an id such as 20 from matching.
    EXPECT_EQ(!calls.empty() && calls[0].rfind("ShowArticleList:2.", 0) == 0, c.opened);
    EXPECT_EQ(Item(kNew).subscribed != 0, c.subscribed);
    // The rig is a member and would outlive this round's settings and home, so it is taken down
    // before fresh goes.
    rig.reset();
  }
}

TEST_F(CabinetPaneTest, AnEmptyGroupWithAnActionFetchesWithoutAskingAndAGroupWithMessagesJustOpens) {
  // The defaults are changed for the whole program, so they are kept here and put back once both
  // groups are opened.
  const DefGroupProps saved = DefGroupProps::GetDefaults();
  DefGroupProps sample = saved;
  // Action 2 fetches with the same request kind as answer 101 of the question, but no dialog is
  // expected.
  sample.EmptyGroupAction = 2;
  DefGroupProps::SaveDefaults(sample);
  GroupPaneRig& r = Open();
  r.Select(kNew);
  r.Groups().OpenSelectedItem();
  r.Select(kSubscribed);
  r.Groups().OpenSelectedItem();
  DefGroupProps::SaveDefaults(saved);
  // Only alt.new causes a request; comp.sub has messages, so its list opens without one.
  EXPECT_EQ(tasks, (std::vector<Queued>{{2, {kNew}}}));
  std::vector<std::string> opened;
  for (const std::string& call : r.ListPane().TakeCalls())
    if (call.rfind("ShowArticleList:", 0) == 0) opened.push_back(call.substr(0, call.find('.')));
  EXPECT_EQ(opened, (std::vector<std::string>{"ShowArticleList:2", "ShowArticleList:3"}));
}

TEST_F(CabinetPaneTest, SkippingStaysOnAFreshSelectionThenMovesOnAndEndsAtTheLast) {
  GroupPaneRig& r = Open();
  r.Select(kNew);
  EXPECT_TRUE(r.Groups().SkipToNextUnread(true, false));
  EXPECT_EQ(r.Current(), kNew);
  EXPECT_TRUE(r.Groups().SkipToNextUnread(true, false));
  EXPECT_EQ(r.Current(), kSubscribed);
  // Inbox and Drafts have nothing unread, so the search fails and the selection stays where it
  // was.
  EXPECT_FALSE(r.Groups().SkipToNextUnread(true, false));
  EXPECT_EQ(r.Current(), kSubscribed);
  r.Select(kNew);
  EXPECT_TRUE(r.Groups().SkipToNextUnread(false, true));  // from the message list: never the current group
  EXPECT_EQ(r.Current(), kSubscribed);
}

TEST_F(CabinetPaneTest, MarkingSelectedGroupsReadAsksFirst) {
  SetIntParam(Setting::ConfirmMarkAllRead, 1);
  GroupPaneRig& r = Open();
  r.Select(kSubscribed);
  QueueMessageBoxAnswer(IDNO);
  r.Groups().MarkAllRead();
  // The answer No must leave the recorded count untouched.
  EXPECT_EQ(Item(kSubscribed).unread, 12);
  QueueMessageBoxAnswer(IDYES);
  r.Groups().MarkAllRead();
  EXPECT_EQ(Item(kSubscribed).unread, 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Mark all messages in the selected groups/folders read?");
  QueueMessageBoxAnswer(IDYES);
  r.Groups().MarkAllUnread();
  // The count is now 3, the messages really there, and not the 12 of the group record.
  EXPECT_EQ(Item(kSubscribed).unread, 3);
}

TEST_F(CabinetPaneTest, FindMovesToTheNextGroupWhoseNameHoldsTheText) {
  GroupPaneRig& r = Open();
  EXPECT_TRUE(r.Groups().FindNext("alt", true));
  EXPECT_EQ(r.Current(), kPlain);
  // With false the search goes on after the current row. It does not wrap: the third call finds
  // nothing and leaves the selection alone.
  EXPECT_TRUE(r.Groups().FindNext("alt", false));
  EXPECT_EQ(r.Current(), kNew);
  EXPECT_FALSE(r.Groups().FindNext("alt", false));
  EXPECT_EQ(r.Current(), kNew);
}

TEST_F(CabinetPaneTest, TheContextMenuRunsItsCommandOnTheSelectedGroups) {
  GroupPaneRig& r = Open();
  r.Select(kNew);
  // Queued before the click, which is what opens the menu.
  QueuePopupMenuChoice(4313);
  ListBrowser& list = *r.Groups().GetList();
  // Two pixels below the top edge of the row, counted from an unscrolled list.
  const int y = static_cast<int>(kNew) * list.GetRowHeightPixels() + 2;
  SimulateMouse(list.GetHandle(), WM_RBUTTONDOWN, 40, y, MK_RBUTTON);
  SimulateMouse(list.GetHandle(), WM_RBUTTONUP, 40, y);
  PumpMessagesFor(20);
  EXPECT_NE(Item(kNew).subscribed, 0);
  EXPECT_EQ(r.Window().GetBrowseClient().GetActivePane(), &r.Groups());
}

TEST_F(CabinetPaneTest, GroupCommandsActOnTheWholeSelectionAndTheListFollowsADeletion) {
  GroupPaneRig& r = Open();
  r.Select(kSubscribed);
  // Adds a second row to the selection while comp.sub stays the current one.
  r.Groups().GetView().selection.Set(kNew);
  QueueMessageBoxAnswer(IDYES);  // keep their messages
  // Were each group toggled by itself, alt.new would end up subscribed; the current group decides
  // for all.
  r.Groups().SendMessage(WM_COMMAND, 4313, 0);  // the current group is subscribed: both leave
  EXPECT_EQ(Item(kNew).subscribed, 0);
  EXPECT_EQ(Item(kSubscribed).subscribed, 0);

  r.Select(kDrafts);
  QueueMessageBoxAnswer(IDYES);
  r.Groups().SendMessage(WM_COMMAND, 4310, 0);
  EXPECT_EQ(r.Rows(), 4);
  EXPECT_EQ(Item(kInbox).name, "Inbox");
  // Drafts was the last row, so the selection falls back to the new last row.
  EXPECT_EQ(r.Current(), kInbox);
}

TEST_F(CabinetPaneTest, ANewNormalColourIsTakenWhenTheSettingsSayItChanged) {
  GroupPaneRig& r = Open();
  SetColorParam(Setting::ColorsBrowserNormalColor, RGB(255, 0, 0));
  // Paints the row of alt.plain and counts clearly red pixels. The limits let blended edges of the
  // letters through without taking in the normal text colour.
  auto redPixels = [&] {
    const int rowHeight = r.Groups().GetList()->GetRowHeightPixels();
    const TRect rect(0, 0, 300, rowHeight);
    TMemoryDC dc;
    TBitmap bitmap(TScreenDC(), 300, rowHeight);
    dc.SelectObject(bitmap);
    r.Groups().PaintRow(dc, kPlain, false, false, false, rect, rect);
    int red = 0;
    for (int y = 0; y < rowHeight; ++y)
      for (int x = r.Groups().GetTextLeft(); x < 300; ++x) {
        const COLORREF p = dc.GetPixel(x, y);
        red += GetRValue(p) > 160 && GetGValue(p) < 100 && GetBValue(p) < 100;
      }
    dc.RestoreBitmap();
    return red;
  };
  // The colour setting is already red here, yet a notice that names only another setting must
  // leave the pane painting in the old colour.
  SetN other;
  other.Set(Setting::DebuggingShowUID);
  r.Groups().SendMessage(WM_USER + 16, 0, reinterpret_cast<LPARAM>(&other));
  EXPECT_EQ(redPixels(), 0);
  SetN colour;
  colour.Set(Setting::ColorsBrowserNormalColor);
  r.Groups().SendMessage(WM_USER + 16, 0, reinterpret_cast<LPARAM>(&colour));
  EXPECT_GT(redPixels(), 10);
}

TEST_F(CabinetPaneTest, TheHeaderGoesInactiveWhenTheFocusLeavesThePane) {
  GroupPaneRig& r = Open();
  r.Groups().GetList()->SetFocus();
  EXPECT_FALSE(r.Groups().GetHeader()->SetActive(true));  // active already
  r.ListPane().list->SetFocus();
  // SetActive returns true only when it changes something, so true here shows that the header had
  // gone inactive.
  EXPECT_TRUE(r.Groups().GetHeader()->SetActive(true));
}

TEST_F(CabinetPaneTest, NewPostOpensAComposeWindowWithOrWithoutACurrentGroup) {
  for (bool groups : {true, false}) {
    SCOPED_TRACE(groups);
    IniFixture fresh;
    if (groups) WriteGroups();
    // Built without Open(), which always writes groups and sets the initial view. The default view
    // lists subscribed groups, so row 1 below is not kNew.
    GroupPaneRig r;
    if (groups) r.Select(1);
    const std::size_t before = GetMainWin()->GetNewsReaderClient().GetMDIChildren().size();
    r.Groups().SendMessage(WM_COMMAND, 4353, 0);
    PumpMessagesFor(10);
    EXPECT_EQ(GetMainWin()->GetNewsReaderClient().GetMDIChildren().size(), before + 1);
  }
}

TEST_F(CabinetPaneTest, ADoubleClickOpensTheGroupInTheMessageListAtOnce) {
  GroupPaneRig& r = Open();
  // With automatic opening off, the selection made by the first click cannot be what opens the
  // list.
  SetIntParam(Setting::ViewAutoOpenMode, 0);
  ListBrowser& list = *r.Groups().GetList();
  const int y = static_cast<int>(kSubscribed) * list.GetRowHeightPixels() + 2;
  // Together with the next two messages this is the order Windows sends for a double click: down,
  // up, double click, up.
  SimulateClick(list.GetHandle(), 60, y);
  SimulateMouse(list.GetHandle(), WM_LBUTTONDBLCLK, 60, y, MK_LBUTTON);
  SimulateMouse(list.GetHandle(), WM_LBUTTONUP, 60, y);
  PumpMessagesFor(10);
  const std::vector<std::string> calls = r.ListPane().TakeCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].rfind("ShowArticleList:3.", 0), 0u) << calls[0];
  EXPECT_EQ(r.Window().GetBrowseClient().GetActivePane(), &r.ListPane());
}

}  // namespace
