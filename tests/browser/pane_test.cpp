// The pane base: its frame, the group commands on a group database, keys run as menus run them,
// commands its main window takes, and Find Next.
#include <gtest/gtest.h>

#include "browser/min_max_win.h"
#include "browser/rename_folder_runner.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/command_enabler.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/resource_registry.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/docmgr/view.h"
#include "store/group_file.h"
#include "store/store_neighbours.h"
#include "tests/browser/browser_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/header_win.h"

// The strings that the tests name in PaneFindInfo: the title for the dialog and the message box,
// and the text for a failed search, where %s takes the words searched for.
KOLVI_STRING_TABLE(kPaneTestStrings, {30260, "Find Group"}, {30261, "Cannot find \"%s\"."})

namespace {

using Calls = std::vector<std::string>;

struct Enabled {
  bool enabled;
  int check;
  std::string text;
};

// Stands in for a menu item when a pane is asked about a command. The text is copied into a
// string, so it can be read after the pane's own buffer is gone.
class TextEnabler : public TCommandEnabler {
 public:
  using TCommandEnabler::TCommandEnabler;
  void SetText(const char* t) override { text = t; }
  std::string text;
};

// A command counts as enabled only if something handled the question too, so one without any
// handler is reported as off.
Enabled Ask(Pane& pane, UINT id) {
  TextEnabler ce(id);
  pane.EvCommandEnable(ce);
  return {ce.GetHandled() && ce.IsEnabled(), ce.GetCheck(), ce.text};
}

// SendMessage runs the command to its end, so a test can check the effect on the next line.
void Send(Pane& pane, UINT id) { pane.SendMessage(WM_COMMAND, id, 0); }

// A browser window over a small group database. The tests address the groups by row: 0 is alt.one,
// subscribed; 1 is alt.two, not subscribed; 2 is alt.three, subscribed; 3 is the folder Inbox. The
// document types must be registered before the view asks the manager for the cabinet.
struct PaneFixture : BrowserFixture {
  PaneFixture() {
    manager.RegisterDocType(new CabinetIndexEntry);
    manager.RegisterDocType(new GroupFileIndexEntry);
    manager.RegisterDocType(new ArticleListIndexEntry);
    WriteGroupFiles({
        {"alt.one", kGroupSubscribed, 1},
        {"alt.two", 0, 2},
        {"alt.three", kGroupSubscribed, 3},
        {"Inbox", kGroupFolder, 4},
    });
    all = std::make_unique<View>(manager, DocId::MakeCabinet(0));
    window = Open();
    groups = panes[0];
    groups->cabinet = Cabinet();
  }
  // The rename runner is shared by the whole program and may refer to a local variable of the test
  // that set it, so it must not stay installed for the next test.
  ~PaneFixture() {
    ResetStoreNeighbours();
    SetRenameFolderRunner(nullptr);
    ResetMessageBoxes();
  }
  // The leading :: is needed because inside this struct the method's own name hides the type.
  GroupCabinet* Cabinet() const { return static_cast<GroupCabinet*>(static_cast<::Cabinet*>(all->GetDocument())); }
  bool Subscribed(LONG item) const { return Cabinet()->GetItem(item).subscribed != 0; }

  DocMgr manager;
  // Declared after the manager, so the view is released while its manager still exists.
  std::unique_ptr<View> all;
  BrowseWin* window = nullptr;
  TestPane* groups = nullptr;
};

TEST(Pane, HeaderAcrossTheTopZoomButtonInTheCornerMainWindowBelow) {
  BrowserFixture f;
  f.Open();
  TestPane& pane = *f.panes[1];
  const TRect client = pane.GetClientRect();
  const int button = GetSystemMetrics(SM_CXSIZE);
  const TRect header = BrowserFixture::PlaceInParent(*pane.GetHeader());
  const TRect zoom = BrowserFixture::PlaceInParent(*pane.GetZoomButton());
  const TRect list = BrowserFixture::PlaceInParent(*pane.list);
  EXPECT_EQ(header.left, 0);
  EXPECT_EQ(header.top, 0);
  EXPECT_GT(header.Height(), 0);
  EXPECT_EQ(header.right, zoom.left);
  // The button's last column lies outside the client area. With a client 200 wide and a button of
  // 18, the header spans 0 to 183, the button 183 to 201 and the list -1 to 199.
  EXPECT_EQ(zoom.left, client.right - button + 1);
  EXPECT_EQ(zoom.Width(), button);
  EXPECT_EQ(zoom.Height(), header.Height());
  EXPECT_EQ(list, TRect(-1, header.bottom, client.right - 1, client.bottom));
}

TEST(Pane, SubscribeFollowsTheCurrentItemForAllSelectedGroups) {
  PaneFixture f;
  f.groups->current = 0;  // subscribed
  f.groups->selection = {0, 1, 2};
  EXPECT_EQ(Ask(*f.groups, 4313).check, TCommandEnabler::Checked);
  // The current group is subscribed, so the command unsubscribes the whole selection. It does not
  // toggle each group: alt.two was unsubscribed before and stays so.
  Send(*f.groups, 4313);
  EXPECT_FALSE(f.Subscribed(0));
  EXPECT_FALSE(f.Subscribed(1));
  EXPECT_FALSE(f.Subscribed(2));
  f.groups->current = 1;
  f.groups->selection = {1, 2};
  EXPECT_EQ(Ask(*f.groups, 4313).check, TCommandEnabler::Unchecked);
  // Now the current group is unsubscribed, so both selected groups become subscribed; alt.one lies
  // outside the selection and is left alone.
  Send(*f.groups, 4313);
  EXPECT_TRUE(f.Subscribed(1));
  EXPECT_TRUE(f.Subscribed(2));
  EXPECT_FALSE(f.Subscribed(0));
  // A folder first in the selection is no group: Subscribe, Properties and Purge are off.
  f.groups->current = 3;
  f.groups->selection = {3};
  EXPECT_FALSE(Ask(*f.groups, 4313).enabled);
  EXPECT_FALSE(Ask(*f.groups, 4395).enabled);
  EXPECT_FALSE(Ask(*f.groups, 4420).enabled);
  EXPECT_TRUE(Ask(*f.groups, 4310).enabled);
}

TEST(Pane, SortStoresTheOrderAndChecksItsCommand) {
  PaneFixture f;
  f.groups->current = 1;
  f.groups->selection = {1, 2};
  // The direction is read from the setting when the command runs: sorting by date stores 4 when
  // descending and 3 when ascending.
  SetIntParam(Setting::BrowserSortDateDescending, 1);
  Send(*f.groups, 4427);
  EXPECT_EQ(f.Cabinet()->GetSortOrder(1), 4);
  EXPECT_EQ(f.Cabinet()->GetSortOrder(2), 4);
  // Not in the selection, so it keeps the order it had.
  EXPECT_EQ(f.Cabinet()->GetSortOrder(0), 0);
  EXPECT_EQ(Ask(*f.groups, 4427).check, TCommandEnabler::Checked);
  EXPECT_EQ(Ask(*f.groups, 4424).check, TCommandEnabler::Unchecked);
  SetIntParam(Setting::BrowserSortDateDescending, 0);
  Send(*f.groups, 4427);
  EXPECT_EQ(f.Cabinet()->GetSortOrder(1), 3);
  // The command is checked for either direction, for order 3 here as for order 4 above.
  EXPECT_EQ(Ask(*f.groups, 4427).check, TCommandEnabler::Checked);
  SetIntParam(Setting::BrowserSortSizeDescending, 1);
  Send(*f.groups, 4428);
  EXPECT_EQ(f.Cabinet()->GetSortOrder(2), 6);
  EXPECT_EQ(Ask(*f.groups, 4428).check, TCommandEnabler::Checked);
  Send(*f.groups, 4425);
  EXPECT_EQ(f.Cabinet()->GetSortOrder(1), 1);
  EXPECT_EQ(Ask(*f.groups, 4425).check, TCommandEnabler::Checked);
  EXPECT_EQ(Ask(*f.groups, 4428).check, TCommandEnabler::Unchecked);
}

TEST(Pane, GroupCommandsAreOffWithNoGroupShown) {
  PaneFixture f;
  TestPane& list = *f.panes[1];  // shows no list, so no group
  for (UINT id : {4313u, 4395u, 4420u, 4310u, 4424u, 4427u, 4861u}) EXPECT_FALSE(Ask(list, id).enabled) << id;
  // The commands are sent although they are off; with no group behind the pane they must leave the
  // database unchanged.
  Send(list, 4313);
  Send(list, 4427);
  EXPECT_TRUE(f.Subscribed(0));
  EXPECT_EQ(f.Cabinet()->GetSortOrder(0), 0);
}

TEST(Pane, RenameFolderNeedsOneFolderAndTheDialog) {
  PaneFixture f;
  f.groups->current = 3;
  // The current row is a folder, but no runner is installed yet, and without one the command stays
  // off.
  EXPECT_FALSE(Ask(*f.groups, 4861).enabled);
  LONG renamed = -1;
  SetRenameFolderRunner([&](TWindow*, LONG record) { renamed = record; });
  EXPECT_TRUE(Ask(*f.groups, 4861).enabled);
  // Two selected rows are too many, even though one of them is the folder.
  f.groups->selection = {2, 3};
  EXPECT_FALSE(Ask(*f.groups, 4861).enabled);
  // With nothing selected the current row decides: off for the group in row 1, on again for the
  // folder in row 3.
  f.groups->selection.clear();
  f.groups->current = 1;
  EXPECT_FALSE(Ask(*f.groups, 4861).enabled);
  f.groups->current = 3;
  Send(*f.groups, 4861);
  // The runner gets the index of the folder's record, not the row it is shown in.
  EXPECT_EQ(renamed, f.Cabinet()->GetRecordIndex(3));
}

TEST(Pane, SampleHeadersShowsTheDefaultSampleCount) {
  PaneFixture f;
  // Drops the calls recorded so far, so the comparison below sees only the two commands.
  f.groups->TakeCalls();
  const Enabled sample = Ask(*f.groups, 4380);
  EXPECT_TRUE(sample.enabled);
  EXPECT_EQ(sample.text, "&Sample 50 Headers from Selected Groups");
  Send(*f.groups, 4380);
  Send(*f.groups, 4381);
  EXPECT_EQ(f.groups->TakeCalls(), (Calls{"GetHeaders:2", "GetHeaders:3"}));
}

TEST(Pane, KeysRunAsMenusDoAndReachTheMainWindow) {
  BrowserFixture f;
  BrowseWinClient& client = f.Client(f.Open());
  TestPane& list = *f.panes[1];
  // Keys go to the active pane, so the list must be made active, and the pump lets the change of
  // focus settle before the first key.
  client.ActivatePane(&list);
  PumpMessagesFor(5);
  // Activating the pane may itself be recorded, so the list of calls is emptied once more before
  // the keys.
  list.TakeCalls();
  SimulateKeyStroke('N');
  SimulateKeyStroke('N', KEY_SHIFT);
  PumpMessagesFor(5);
  // The key with and without Shift ends in the same call.
  EXPECT_EQ(list.TakeCalls(), (Calls{"SkipToNextUnread", "SkipToNextUnread"}));
  // A disabled command does not run from its key.
  list.enabled = false;
  SimulateKeyStroke('N');
  PumpMessagesFor(5);
  EXPECT_TRUE(list.TakeCalls().empty());
  // Select All is the main window's: from its key and sent to the pane.
  SimulateKeyStroke('A', KEY_CONTROL);
  PumpMessagesFor(5);
  Send(list, 4322);
  // One call comes from the key and one from the command sent straight to the pane.
  EXPECT_EQ(list.TakeCalls(), (Calls{"SelectAll", "SelectAll"}));
  // The browser window's own keys pass through the pane.
  SimulateKeyStroke('G');
  PumpMessagesFor(5);
  // The list was active until now, so the change to the first pane shows that the key was not
  // swallowed on the way.
  EXPECT_EQ(client.GetActivePane(), f.panes[0]);
}

TEST(Pane, FindNextSearchesThePanesOwnTextAndTellsWhenNothingIsFound) {
  BrowserFixture f;
  f.Open();
  TestPane& list = *f.panes[1];
  TestPane& text = *f.panes[2];
  for (TestPane* pane : {&list, &text}) {
    pane->TakeCalls();
    pane->findable = true;
    pane->findInfo = PaneFindInfo{30260, 30261, 80};
  }
  EXPECT_TRUE(Ask(list, 24351).enabled);
  // Find is available at once, but Find Next needs a text from an earlier search.
  EXPECT_FALSE(Ask(list, 24353).enabled);
  list.findsText = "kolvi";
  EXPECT_TRUE(list.Search("kolvi", true));
  EXPECT_TRUE(Ask(list, 24353).enabled);
  // The search text belongs to the pane that searched, so the other pane still has nothing to
  // repeat.
  EXPECT_FALSE(Ask(text, 24353).enabled);
  // From here on the pane no longer finds "kolvi", so Find Next must fail and report it.
  list.findsText = "";
  QueueMessageBoxAnswer(IDOK);
  Send(list, 24353);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Find Group");
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Cannot find \"kolvi\".");
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_ICONMASK, 0u);
  // The first search begins at the start and the repeat goes on from the current place, both with
  // the same text.
  EXPECT_EQ(list.TakeCalls(), (Calls{"FindNext:kolvi:start", "FindNext:kolvi:next"}));
  ResetMessageBoxes();
  list.findable = false;
  // The search text is still there, but a pane that cannot be searched turns the command off all
  // the same.
  EXPECT_FALSE(Ask(list, 24353).enabled);
}

}  // namespace

namespace {

TEST(Pane, FindRunsTheDialogWithThePanesTitleAndKeepsItsText) {
  BrowserFixture f;
  f.Open();
  TestPane& list = *f.panes[1];
  list.TakeCalls();
  list.findable = true;
  list.findInfo = PaneFindInfo{30260, 30261, 80};
  list.findsText = "kolvi";
  std::string caption;
  // Installed before the command is sent, because the dialog is opened, filled in and closed
  // before Send returns.
  OnNextDialog([&](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    SetDlgItemText(dialog, 101, "kolvi");
    PressButton(dialog, 102);
  });
  Send(list, 24351);
  EXPECT_EQ(caption, "Find Group");
  EXPECT_EQ(list.GetSearchText(), "kolvi");
  // Button 102 searches from the start, so one call is recorded and it carries the text typed in
  // the dialog.
  EXPECT_EQ(list.TakeCalls(), (Calls{"FindNext:kolvi:start"}));
  // The next Find starts from the pane's text.
  std::string initial;
  // Cancel closes the dialog and lets Send return; the field is read first, while its window still
  // exists.
  OnNextDialog([&](HWND dialog) {
    char text[64] = {};
    GetDlgItemText(dialog, 101, text, sizeof text);
    initial = text;
    PressButton(dialog, IDCANCEL);
  });
  Send(list, 24351);
  EXPECT_EQ(initial, "kolvi");
}

}  // namespace
