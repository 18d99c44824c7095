// The outbox window in an MDI frame over a real outbox: the status icons and text colours of
// every state, the column setting read and written, deletion that keeps messages in use or
// being edited, reopening a message, searching and the settings notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "browser/newsread/news_reader_app.h"
#include "browser/out_box_win.h"
#include "browser/splash_screen.h"
#include "compose/msg_win.h"
#include "foundation/ini_access.h"
#include "foundation/text_buf.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/application.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_client.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/menu_resources.h"
#include "platform/win/menu_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "store/docmgr/doc_mgr.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/out_box_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_dialog.h"
#include "tests/support/show_main_window.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/header_win.h"
#include "toolkit/list_browser.h"

namespace {

constexpr UINT kFrameMenu = 61201;

// MF_END closes one level of the menu, so it has to stay on the last entry of each: &New ends the
// File popup, &Window ends the bar and &Cascade ends the Window popup. OWL takes separators on the
// bar itself as borders between menu groups, which is how a child window's menu can be merged
// between File and Window.
KOLVI_MENU_RESOURCE(kFrameMenuItems, kFrameMenu,
    {MF_POPUP, 0, "&File"},
      {MF_END, 61202, "&New"},
    {MF_SEPARATOR, 0, ""},
    {MF_SEPARATOR, 0, ""},
    {MF_SEPARATOR, 0, ""},
    {MF_SEPARATOR, 0, ""},
    {MF_POPUP | MF_END, 0, "&Window"},
      {MF_END, CM_CASCADECHILDREN, "&Cascade"})

constexpr COLORREF kNormal = RGB(10, 20, 30), kUnread = RGB(200, 0, 0), kSelectedUnread = RGB(0, 200, 0);

// The base classes are constructed before the members and destroyed after them, so the outbox
// fixture is ready before the application and frame are made. Tests store their messages first,
// then call Open and work through the client it returns.
class OutBoxWinTest : public ::testing::Test, public OutBoxFixture {
 protected:
  // The colours are set before any outbox window exists, because a window that is already open
  // takes a new colour only from a settings notice. The three values differ, so a returned colour
  // tells which setting it came from.
  void SetUp() override {
    SetColorParam(Setting::ColorsBrowserNormalColor, kNormal);
    SetColorParam(Setting::ColorsBrowserUnreadColor, kUnread);
    SetColorParam(Setting::ColorsBrowserSelectedUnreadColor, kSelectedUnread);
    ShowMainWindow(app, frame, 700, 500);
    PumpMessagesFor(20);
  }
  // Makes the outbox window and lets its first messages run before a test looks at it. The check
  // is EXPECT, not ASSERT, because an ASSERT cannot return from a function with a result.
  OutBoxClient& Open() {
    win = new OutBoxWin(*mdiClient, manager);
    EXPECT_TRUE(win->Create());
    PumpMessagesFor(20);
    return *win->GetOutBoxClient();
  }
  std::vector<long> Rows(OutBoxClient& client) {
    std::vector<long> rows;
    for (long r = 0; r < client.GetRowCount(); ++r) rows.push_back(r);
    return rows;
  }

  TApplication app{"kolvi"};
  TMDIClient* mdiClient = new TMDIClient;
  // The frame's initialiser uses mdiClient, and members are initialised in the order of
  // declaration, so mdiClient must stay declared above it.
  TDecoratedMDIFrame* frame = new TDecoratedMDIFrame("Frame", kFrameMenu, *mdiClient);
  // Null until Open has run, so a test must call Open before it sends commands through this
  // pointer.
  OutBoxWin* win = nullptr;
};

TEST(OutBoxItemIcons, EachStateAndTheFailedFlag) {
  // An outcome of 0 is the frown and 1 the smile; a progress of 0 is the arrow and 1 the icon of a
  // message in use; -1 leaves the slot empty. The failed flag matters only for held and queued
  // messages: a sent one keeps its smile and one in use shows no outcome, whatever the flag says.
  const struct {
    std::uint16_t state, failed;
    int outcome, progress;
  } cases[] = {
      {kOutBoxHeld, 0, -1, -1},  {kOutBoxHeld, 1, 0, -1},  {kOutBoxQueued, 0, -1, 0}, {kOutBoxQueued, 1, 0, 0},
      {kOutBoxSent, 0, 1, -1},   {kOutBoxSent, 1, 1, -1},  {kOutBoxInUse, 0, -1, 1},  {kOutBoxInUse, 1, -1, 1},
  };
  for (const auto& c : cases) {
    OutBoxItem item;
    item.state = c.state;
    item.failed = c.failed;
    const OutBoxIcons icons = OutBoxItemIcons(item);
    EXPECT_EQ(icons.outcome, c.outcome) << c.state << " " << c.failed;
    EXPECT_EQ(icons.progress, c.progress) << c.state << " " << c.failed;
  }
}

TEST_F(OutBoxWinTest, OpensMaximizedWithItsMenuAndTitle) {
  Open();
  EXPECT_TRUE(::IsZoomed(win->GetHandle()));
  EXPECT_STREQ(win->GetCaption(), "Out Box");
  HMENU bar = frame->GetMenu();
  bool found = false;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    char text[64];
    GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    // The whole bar is searched, so the test does not depend on the place where the popup is
    // merged. The text comes with its ampersand, so the access key is checked as well.
    found = found || std::string(text) == "Out&box";
  }
  EXPECT_TRUE(found);
}

TEST_F(OutBoxWinTest, AFailedQueuedMessageShowsTheFrownAndTheArrowInTheUnreadColour) {
  // Sending now puts the message in use at once. The failed attempt then returns it to the queue
  // with the failed flag set, the one case in the icon table that fills both slots.
  const LONG i = Store(true, false, kOutBoxSendNow, MailFields(), "Body\r\n");
  OutBoxClient& client = Open();
  OutBoxItem item = Box().ReadItem(i);
  EXPECT_EQ(item.state, kOutBoxInUse);
  Box().MarkSent(i, OutBox::kFailed, true);
  item = Box().ReadItem(i);
  ASSERT_EQ(item.state, kOutBoxQueued);
  ASSERT_EQ(item.failed, 1);
  EXPECT_EQ(client.ItemTextColor(item, false, false), kUnread);
  // Both flags together give the selected colour; with the second one false, as on the next line,
  // the plain unread colour stays.
  EXPECT_EQ(client.ItemTextColor(item, true, true), kSelectedUnread);
  EXPECT_EQ(client.ItemTextColor(item, true, false), kUnread);

  // The row shows the red face in the first slot and the green arrow in the second.
  client.GetList()->SetFocus();
  // Invalidate only marks the list for painting; the pump after it does the painting, and without
  // it the grab could read old pixels.
  client.GetList()->Invalidate(false);
  PumpMessagesFor(20);
  const int rowHeight = client.GetList()->GetRowHeightPixels();
  // The icons start one frame width from the left edge, in slots 14 pixels wide. With a frame
  // width of 4 the first slot covers x 4 to 17 and the second 18 to 31.
  const int x0 = ::GetSystemMetrics(SM_CXFRAME);
  auto has = [&](COLORREF colour, int from, int to) {
    int width = 0, height = 0;
    const std::vector<COLORREF> pixels = GrabClientPixels(client.GetList()->GetHandle(), &width, &height);
    for (int x = from; x < to && x < width; ++x)
      for (int y = 0; y < rowHeight && y < height; ++y)
        if (pixels[static_cast<std::size_t>(y * width + x)] == colour) return true;
    return false;
  };
  EXPECT_TRUE(has(RGB(0xE0, 0x20, 0x20), x0, x0 + 14));
  EXPECT_TRUE(has(RGB(0x00, 0xA0, 0x00), x0 + 14, x0 + 28));
  SaveClientScreenshot(win->GetHandle(), "outbox_failed_message");

  // Sent: the smiling face alone, in the normal colour.
  Box().MarkSent(i, OutBox::kSent, true);
  item = Box().ReadItem(i);
  ASSERT_EQ(item.state, kOutBoxSent);
  EXPECT_EQ(client.ItemTextColor(item, false, false), kNormal);
  EXPECT_EQ(client.ItemTextColor(item, true, true), ::GetSysColor(COLOR_HIGHLIGHTTEXT));
  // Nothing is invalidated by hand this time: the change in the outbox itself has to get the row
  // repainted while messages are pumped.
  PumpMessagesFor(20);
  EXPECT_TRUE(has(RGB(0xFF, 0xE0, 0x00), x0, x0 + 14));
  // A sent message has no progress icon, so the green arrow drawn earlier must be gone from the
  // second slot.
  EXPECT_FALSE(has(RGB(0x00, 0xA0, 0x00), x0 + 14, x0 + 28));
}

TEST_F(OutBoxWinTest, TheColumnSettingKeepsDefaultsForMissingValuesAndIsWrittenOnResize) {
  // The null case must stay first, since every string written later remains in the ini file for
  // the cases after it. Values fill the columns from the left and the rest keep their defaults, so
  // "150" gives 150, 500, 700. A stored zero counts as a value, not as a missing one.
  const struct {
    const char* stored;
    std::int16_t starts[3];
  } cases[] = {{nullptr, {100, 500, 700}}, {"150", {150, 500, 700}}, {"120, 300,400", {120, 300, 400}},
               {"0,0,0", {0, 0, 0}}};
  for (const auto& c : cases) {
    if (c.stored) IniWriteString("Browser", "OutBoxColumns", c.stored);
    std::int16_t starts[3];
    ReadOutBoxColumns(starts);
    EXPECT_EQ(std::vector<std::int16_t>(starts, starts + 3), std::vector<std::int16_t>(c.starts, c.starts + 3))
        << (c.stored ? c.stored : "(missing)");
  }

  // The loop left "0,0,0" in the ini file, so the setting is written again, and before Open, for
  // the header to show it.
  IniWriteString("Browser", "OutBoxColumns", "150");
  OutBoxClient& client = Open();
  std::int16_t shown[3];
  client.GetHeader()->GetColumnPositions(shown);
  EXPECT_EQ(std::vector<std::int16_t>(shown, shown + 3), (std::vector<std::int16_t>{150, 500, 700}));
  const std::int16_t moved[3] = {200, 450, 800};
  client.GetHeader()->SetColumnPositions(moved);
  // Called directly after the positions are set, in place of dragging a column; this is the step
  // after which the setting must hold the new positions.
  client.ColumnsResized();
  char text[64];
  IniGetString("Browser", "OutBoxColumns", "", text, sizeof text);
  EXPECT_STREQ(text, "200,450,800");
}

TEST_F(OutBoxWinTest, DeletionAsksAndKeepsMessagesBeingSentOrEdited) {
  // Rows 0 to 3 hold m0 to m3, all queued for later.
  for (int n = 0; n < 4; ++n) Store(true, false, kOutBoxSendLater, MailFields("a@b.c", "m" + std::to_string(n)), "x\r\n");
  OutBoxRec record;
  ASSERT_TRUE(Box().ReadRecord(1, record));
  // Row 1 is now being sent.
  Box().QueueMessage(1, record);
  ASSERT_TRUE(Box().ReadRecord(2, record));
  // A message is known to its editor by the head of its record, so this makes row 2 count as open
  // for editing. Only m0 and m3 are left free to delete.
  links.openIds.insert(record.head);
  OutBoxClient& client = Open();
  ASSERT_EQ(client.GetRowCount(), 4);
  EXPECT_EQ(Box().ReadItem(1).state, kOutBoxInUse);

  // Nothing happens when the user says no.
  client.GetList()->CmSelectAll();
  // The answer must be queued before the command, because SendMessage returns only after the
  // message box has been answered.
  QueueMessageBoxAnswer(IDNO);
  win->SendMessage(WM_COMMAND, CM_OUTBOX_DELETE_MESSAGES);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Delete the selected message(s)?");
  EXPECT_EQ(Box().GetCount(), 4);

  QueueMessageBoxAnswer(IDYES);
  // The refusal left all four rows selected, so the same command can be repeated. It deletes m0
  // and m3, and the kept messages move up to rows 0 and 1.
  win->SendMessage(WM_COMMAND, CM_OUTBOX_DELETE_MESSAGES);
  ASSERT_EQ(Box().GetCount(), 2);
  EXPECT_EQ(Box().ReadItem(0).subject, "m1");
  EXPECT_EQ(Box().ReadItem(1).subject, "m2");
  EXPECT_EQ(client.RowCount(), 2);
  // The current row has to lie inside the shortened list, even if it stood on a row that is gone.
  EXPECT_LT(client.GetCurrent(), 2);

  // Without the confirmation setting nothing is asked.
  SetIntParam(Setting::ConfirmDeleteOutboxMessage, 0);
  // With no message open for editing, m2, now in row 1, can be deleted, while m1 is still in use.
  links.openIds.clear();
  client.GetList()->SetCurrentRow(1, true);
  win->SendMessage(WM_COMMAND, CM_OUTBOX_DELETE_MESSAGES);
  // The list of boxes runs on from the start of the test: the two asked earlier and no third.
  EXPECT_EQ(ShownMessageBoxes().size(), 2u);
  ASSERT_EQ(Box().GetCount(), 1);
  EXPECT_EQ(Box().ReadItem(0).subject, "m1");
}

TEST_F(OutBoxWinTest, EnterAndTheOpenCommandReopenTheCurrentMessage) {
  Store(true, false, kOutBoxHold, MailFields("a@b.c", "first"), "x\r\n");
  Store(false, false, kOutBoxHold, NewsFields("kolvi.test", "second"), "y\r\n");
  OutBoxRec second;
  ASSERT_TRUE(Box().ReadRecord(1, second));
  OutBoxClient& client = Open();
  // Clears what was recorded while storing and opening, so the list holds only the reopening.
  links.calls.clear();
  client.GetList()->SetCurrentRow(1, true);
  client.GetList()->SetFocus();
  // The key goes straight to the list's window procedure, so no message loop is needed; the 1 is
  // the repeat count.
  client.GetList()->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  const std::string expected = "open " + std::to_string(second.head) + " 1 news";
  ASSERT_EQ(links.calls, (std::vector<std::string>{expected}));
  // The command takes the other road, through the window instead of the list, and must record the
  // very same call.
  win->SendMessage(WM_COMMAND, CM_OUTBOX_OPEN_MESSAGE);
  EXPECT_EQ(links.calls.size(), 2u);
  EXPECT_EQ(links.calls[1], expected);
}

TEST_F(OutBoxWinTest, FindSelectsTheNextMatchAndSaysWhenThereIsNone) {
  for (const char* subject : {"alpha", "beta", "alphabet"}) Store(true, false, kOutBoxHold, MailFields("a@b.c", subject), "x\r\n");
  OutBoxClient& client = Open();
  EXPECT_TRUE(client.FindText(true, "alpha"));
  EXPECT_EQ(client.GetCurrent(), 0);
  EXPECT_EQ(client.GetSearchText(), "alpha");
  // Find Next goes on after the current row, then reports the end.
  win->SendMessage(WM_COMMAND, 24353);
  // Row 1, "beta", is passed over, and "alphabet" in row 2 matches because the text may be part of
  // a word.
  EXPECT_EQ(client.GetCurrent(), 2);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // An answer is queued only for this second step, where the search runs out; the current row must
  // then stay where it was.
  QueueMessageBoxAnswer(IDOK);
  win->SendMessage(WM_COMMAND, 24353);
  EXPECT_EQ(client.GetCurrent(), 2);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Find Message");
  EXPECT_EQ(ShownMessageBoxes()[0].text, "No more messages contain \"alpha\".");
  // The recipients are searched too.
  EXPECT_TRUE(client.FindText(true, "A@B"));
  EXPECT_EQ(client.GetCurrent(), 0);
}

TEST_F(OutBoxWinTest, TheFindDialogSearchesFromTheTopOrOnFromTheCurrentMessage) {
  for (const char* subject : {"alpha", "beta", "alphabet"}) Store(true, false, kOutBoxHold, MailFields("a@b.c", subject), "x\r\n");
  OutBoxClient& client = Open();
  // Starting in the middle tells the two buttons apart: from the top the first match is row 0,
  // whereas going on from row 1 would reach row 2.
  client.GetList()->SetCurrentRow(1, true);
  std::string caption;
  // The handler has to be in place before the command, since the dialog runs inside SendMessage
  // and returns only when a button has closed it.
  OnNextDialog([&](HWND dialog) {
    char text[64] = {};
    GetWindowText(dialog, text, sizeof text);
    caption = text;
    SetDlgItemText(dialog, 101, "alpha");
    PressButton(dialog, 102);
  });
  win->SendMessage(WM_COMMAND, 24351);
  EXPECT_EQ(caption, "Find Message");
  EXPECT_EQ(client.GetCurrent(), 0);
  EXPECT_EQ(client.GetSearchText(), "alpha");
  std::string shown;
  // This time the text is only read, not set: button 103 searches on with the text kept from the
  // last search, from row 0 to row 2.
  OnNextDialog([&](HWND dialog) {
    shown = GetDlgItemString(dialog, 101);
    PressButton(dialog, 103);
  });
  win->SendMessage(WM_COMMAND, 24351);
  EXPECT_EQ(shown, "alpha");
  EXPECT_EQ(client.GetCurrent(), 2);
  SaveClientScreenshot(win->GetHandle(), "outbox_window");
}

TEST_F(OutBoxWinTest, AColourChangeIsShownAndOtherSettingsAreIgnored) {
  Store(true, false, kOutBoxHold, MailFields(), "x\r\n");
  OutBoxClient& client = Open();
  const OutBoxItem item = Box().ReadItem(0);
  SetColorParam(Setting::ColorsBrowserNormalColor, RGB(1, 2, 3));
  SetN unrelated;
  unrelated.Set(Setting::ArticleWordWrap);
  // The notice carries a pointer to the changed settings. The set is a local variable, so it must
  // be sent and not posted, which could deliver the pointer after its end. As the set does not
  // name the colour, the client keeps the old one although the stored value has changed.
  client.SendMessage(WM_USER + 16, 0, reinterpret_cast<LPARAM>(&unrelated));
  EXPECT_EQ(client.ItemTextColor(item, false, false), kNormal);
  SetN colours;
  colours.Set(Setting::ColorsBrowserNormalColor);
  client.SendMessage(WM_USER + 16, 0, reinterpret_cast<LPARAM>(&colours));
  EXPECT_EQ(client.ItemTextColor(item, false, false), RGB(1, 2, 3));
}

TEST(OutBoxWorkspace, IsSingleOffersItsMenuAndReopensAMessageInItsOneComposeWindow) {
  // The order of these three locals matters: the application is destroyed first, while the
  // documents and the ini files it works with still exist.
  IniFixture ini;
  DocMgr documents;
  NewsReaderApp app{documents};
  app.InitMainWindow();
  NewsReaderMainWin* main = GetMainWin();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->Create());
  main->SendMessage(WM_COMMAND, CM_SPLASHCLOSED, 0);
  NewsReaderMDIClient& client = main->GetNewsReaderClient();
  // Counted after the splash screen has closed, so that the browser window opened at that moment
  // is part of the base number.
  const std::size_t before = client.GetMDIChildren().size();
  client.SendMessage(WM_COMMAND, CM_OPENOUTBOX, 0);
  TMDIChild* outBox = client.GetOutBoxWin();
  ASSERT_NE(dynamic_cast<OutBoxWin*>(outBox), nullptr);
  EXPECT_STREQ(outBox->GetClassName(), "TamsiKolvi:OutBox");
  client.SendMessage(WM_COMMAND, CM_OPENOUTBOX, 0);
  // The second command finds the window already open: it stays the same object, and the child
  // count has grown by one, not two.
  EXPECT_EQ(client.GetOutBoxWin(), outBox);
  EXPECT_EQ(client.GetMDIChildren().size(), before + 1);
  EXPECT_EQ(client.GetActiveMDIChild(), outBox);

  // A right click on a selected row offers the context menu, whose commands reach the window.
  {
    // A second view on the same document manager stores the message, and the open window must show
    // it without being told. The block lets this view go before the message is deleted.
    OutBoxView view(documents);
    MsgFields fields = MailFields();
    TextBuf text;
    view.GetOutBox()->StoreMessage(true, false, kOutBoxHold, 0, 0, fields, text);
  }
  ListBrowser* list = dynamic_cast<OutBoxWin*>(outBox)->GetOutBoxClient()->GetList();
  ASSERT_EQ(list->GetIterator()->RowCount(), 1);
  ResetPopupMenus();
  ResetMessageBoxes();
  // Both answers are queued ahead, first for the popup menu and then for the confirmation that the
  // chosen command brings up.
  QueuePopupMenuChoice(CM_OUTBOX_DELETE_MESSAGES);
  QueueMessageBoxAnswer(IDYES);
  list->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 5));
  list->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(30, 5));
  PumpMessagesFor(20);
  EXPECT_EQ(TrackedPopupMenus().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(list->GetIterator()->RowCount(), 0);

  // Reopening a message that a compose window already shows activates that window.
  OutBoxView view(documents);
  {
    MsgFields fields = MailFields("b@example.org", "again");
    TextBuf text;
    view.GetOutBox()->StoreMessage(true, false, kOutBoxHold, 0, 0, fields, text);
  }
  OutBoxRec record;
  ASSERT_TRUE(view.GetOutBox()->ReadRecord(0, record));
  list->SetCurrentRow(0, true);
  list->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  PumpMessagesFor(20);
  // The compose window is found by the record's head, the same identity that keeps a second window
  // from opening for the message.
  MsgWin* composer = FindMsgWin(record.head);
  ASSERT_NE(composer, nullptr);
  const std::size_t withComposer = client.GetMDIChildren().size();
  EXPECT_EQ(withComposer, before + 2);
  // Puts the outbox in front again; otherwise the composer would be active already and the last
  // check would prove nothing.
  client.ActivateChild(outBox);
  list->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
  PumpMessagesFor(20);
  EXPECT_EQ(client.GetMDIChildren().size(), withComposer);
  EXPECT_EQ(client.GetActiveMDIChild(), composer);

  // The close command acts on the active child, so the outbox must be in front for it to be the
  // one that closes.
  client.ActivateChild(outBox);
  client.SendMessage(WM_COMMAND, CM_CLOSEACTIVECHILD, 0);
  EXPECT_EQ(client.GetOutBoxWin(), nullptr);
  PumpMessagesFor(20);
  // The composer outlives the outbox it was opened from: it is the one child left beyond the base
  // number.
  EXPECT_EQ(client.GetMDIChildren().size(), before + 1);
}

}  // namespace
