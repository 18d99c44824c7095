// Menus from resources, their item operations, menu bars and context menus, and the command
// route of frame windows: commands from the focus window up to the frame and the application,
// command enablers greying items, accelerators taken before the focus window sees the key.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

#include <string>

#include "platform/framework/application.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/menu.h"
#include "platform/win/input_test_hook.h"
#include "platform/win/menu_resources.h"
#include "platform/win/menu_test_hook.h"
#include "platform/win/window_record.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"

namespace {

constexpr UINT kMenu = 60001;
constexpr UINT kKeys = 60002;
constexpr UINT kPaneKeys = 60003;
constexpr UINT kOpen = 60101, kCopy = 60102, kNever = 60103, kAbout = 60104, kPaneNext = 60105, kChecked = 60106;

// MF_END closes the innermost open level: on Checked it ends Recent, on Never it ends File, on
// Help the bar itself. The tests address items by position, and separators count, so File holds
// Open at 0, the separator at 1, Recent at 2 and Never at 3. Reordering the entries breaks those
// indexes.
KOLVI_MENU_RESOURCE(kTestMenu, kMenu,
    {MF_POPUP, 0, "&File"},
      {MF_STRING, kOpen, "&Open...\tCtrl+O"},
      {MF_SEPARATOR, 0, ""},
      {MF_POPUP, 0, "&Recent"},
        {MF_END, kChecked, "&Checked"},
      {MF_END, kNever, "&Never handled"},
    {MF_POPUP, 0, "&Edit"},
      {MF_STRING, kCopy, "&Copy\tCtrl+C"},
      {MF_END, kPaneNext, "&Next"},
    {MF_POPUP | MF_END, 0, "&Help"},
      {MF_END, kAbout, "&About"})

KOLVI_ACCELERATOR_RESOURCE(kTestKeys, kKeys,
    {FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(kOpen)},
    {FVIRTKEY | FCONTROL, 'C', static_cast<WORD>(kCopy)})

KOLVI_ACCELERATOR_RESOURCE(kTestPaneKeys, kPaneKeys,
    {FVIRTKEY, 'N', static_cast<WORD>(kPaneNext)},
    {FVIRTKEY | FSHIFT, 'N', static_cast<WORD>(kPaneNext)})

std::string Text(HMENU menu, UINT item, UINT flags) {
  // The size passed below bounds the copy, so a title of 64 characters or more would not fit
  // whole. Returning a std::string copies the text out before the buffer goes.
  char buffer[64];
  GetMenuString(menu, item, buffer, sizeof buffer, flags);
  return buffer;
}

TEST(Menus, ResourcesBuildPopupsItemsAndSeparators) {
  TMenu menu(nullptr, kMenu);
  ASSERT_TRUE(menu.IsOK());
  ASSERT_EQ(menu.GetMenuItemCount(), 3);
  // A popup item has no command id of its own, so asking for one answers -1.
  EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1));
  HMENU file = menu.GetSubMenu(0);
  ASSERT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 0), kOpen);
  EXPECT_EQ(Text(file, kOpen, MF_BYCOMMAND), "&Open...\tCtrl+O");
  EXPECT_TRUE(GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(file, 2), 0), kChecked);
  EXPECT_EQ(GetMenuItemID(file, 3), kNever);
  EXPECT_EQ(Text(menu, 2, MF_BYPOSITION), "&Help");
  EXPECT_EQ(GetMenuItemID(menu.GetSubMenu(2), 0), kAbout);
  // No resource is registered under 60999, so loading it yields a null handle instead of an empty
  // menu.
  EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(60999)), nullptr);
}

TEST(Menus, ItemOperationsAnswerThePreviousState) {
  TMenu menu(nullptr, kMenu);
  // By command the popups are searched too.
  EXPECT_EQ(menu.CheckMenuItem(kChecked, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  // Each call returns the state it replaces: the first found the item unchecked and checked it, so
  // this one reports MF_CHECKED while clearing it.
  EXPECT_EQ(menu.CheckMenuItem(kChecked, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(menu.EnableMenuItem(kCopy, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
  EXPECT_TRUE(menu.GetMenuState(kCopy, MF_BYCOMMAND) & MF_GRAYED);
  // No item carries the id 60998; -1 tells a missing item from one that was enabled before, which
  // answers MF_ENABLED.
  EXPECT_EQ(menu.EnableMenuItem(60998, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(-1));
  HMENU edit = menu.GetSubMenu(1);
  EXPECT_TRUE(ModifyMenu(edit, kCopy, MF_BYCOMMAND | MF_STRING, kCopy, "C&opy"));
  EXPECT_EQ(Text(edit, 0, MF_BYPOSITION), "C&opy");
  EXPECT_TRUE(InsertMenu(edit, 0, MF_BYPOSITION | MF_STRING, 60200, "&First"));
  EXPECT_TRUE(AppendMenu(edit, MF_SEPARATOR, 0, nullptr));
  // Copy and Next from the resource, First inserted ahead of them and the separator appended: four
  // items.
  EXPECT_EQ(GetMenuItemCount(edit), 4);
  EXPECT_EQ(GetMenuItemID(edit, 0), 60200u);
  // Removing a popup item leaves its menu; deleting it destroys the menu.
  HMENU recent = GetSubMenu(menu.GetSubMenu(0), 2);
  // File shrinks from four items to three here, so the popup appended again below lands at
  // position 3, which is the position then deleted.
  EXPECT_TRUE(RemoveMenu(menu.GetSubMenu(0), 2, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(recent));
  EXPECT_TRUE(AppendMenu(menu.GetSubMenu(0), MF_POPUP, reinterpret_cast<std::uintptr_t>(recent), "&Recent"));
  EXPECT_TRUE(DeleteMenu(menu.GetSubMenu(0), 3, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(recent));
}

// A frame whose client holds a list; the client handles Copy (with an enabler), the frame
// handles Open, the application About, and nobody Never.
class ListWindow : public TWindow {
 public:
  using TWindow::TWindow;
  std::vector<UINT> keys;
  // Records the key messages before the base class handles them. An accelerator that takes a key
  // leaves no entry here, which is how the tests tell a taken key from a delivered one.
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == WM_KEYDOWN || msg == WM_CHAR) keys.push_back(msg);
    return TWindow::WindowProc(msg, wParam, lParam);
  }
};

// The middle of the command route: parent of the focused list and client of the frame. Its
// counters show which commands stopped here, and copyEnabled lets a test switch Copy on and off.
class Client : public TWindow {
 public:
  explicit Client() : TWindow(nullptr, "Client") { Attr.AccelTable = kPaneKeys; }
  ListWindow* list = new ListWindow(this, "List");
  int copies = 0, nexts = 0;
  bool copyEnabled = false;
  void CmCopy() { ++copies; }
  // One flag drives both the enabled state and the check mark, so a test can flip copyEnabled and
  // see both change once the enabler runs again.
  void CeCopy(TCommandEnabler& ce) {
    ce.Enable(copyEnabled);
    ce.SetCheck(copyEnabled ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
  }
  void CmNext() { ++nexts; }
  void CeChecked(TCommandEnabler& ce) {
    ce.Enable(true);
    ce.SetText("Re&named");
  }
  // Does nothing: the tests look at the text that CeChecked gives the item, not at the command.
  void CmChecked() {}
  DECLARE_RESPONSE_TABLE(Client);
};
// Next has a handler but no enabler on purpose: it covers the case of an item that stays enabled
// merely because something handles its command.
DEFINE_RESPONSE_TABLE(Client, TWindow, Response::Command<&Client::CmCopy>(kCopy),
                      Response::CommandEnable<&Client::CeCopy>(kCopy), Response::Command<&Client::CmNext>(kPaneNext),
                      Response::Command<&Client::CmChecked>(kChecked),
                      Response::CommandEnable<&Client::CeChecked>(kChecked))

class Frame : public TFrameWindow {
 public:
  // The menu, accelerator table and placement are set in the constructor because FrameFixture
  // calls Create right after it.
  explicit Frame(Client* client) : TFrameWindow(nullptr, "Frame", client) {
    AssignMenu(kMenu);
    Attr.AccelTable = kKeys;
    Attr.X = 0;
    Attr.Y = 0;
    Attr.W = 300;
    Attr.H = 200;
  }
  int opens = 0;
  void CmOpen() { ++opens; }
  DECLARE_RESPONSE_TABLE(Frame);
};
DEFINE_RESPONSE_TABLE(Frame, TFrameWindow, Response::Command<&Frame::CmOpen>(kOpen))

class App : public TApplication {
 public:
  App() : TApplication("kolvi") {}
  int abouts = 0;
  void CmAbout() { ++abouts; }
  DECLARE_RESPONSE_TABLE(App);
};
DEFINE_RESPONSE_TABLE(App, TApplication, Response::Command<&App::CmAbout>(kAbout))

struct FrameFixture {
  // Members are initialized in the order declared: the application exists before its windows, and
  // the client before the frame that receives it.
  App app;
  Client* client = new Client;
  Frame* frame = new Frame(client);
  FrameFixture() {
    app.SetMainWindow(frame);
    frame->Create();
    frame->Show(SW_SHOW);
    Pump();
    // Commands and keys start their route at the focus window, so the tests depend on the list
    // having the focus; it is set after the frame has been created and shown.
    client->list->SetFocus();
  }
  // Reaches the Qt menu behind a bar item, so that tests can emit its signals and trigger its
  // actions directly. Index 1 gives Edit. The result is null if the frame's widget has no menu
  // bar; the index must be within the bar.
  QMenu* Popup(int index) {
    auto* widget = static_cast<QWidget*>(FindWindowRecord(frame->GetHandle())->host->Widget());
    QMenuBar* bar = widget->findChild<QMenuBar*>();
    return bar ? bar->actions().at(index)->menu() : nullptr;
  }
};

TEST(CommandRoute, MenuCommandsGoFromTheFocusWindowUpToTheFrameAndTheApplication) {
  FrameFixture f;
  ASSERT_EQ(GetFocus(), f.client->list->GetHandle());
  f.client->copyEnabled = true;
  // The commands are posted, so no counter moves until Pump runs the queue. kNever goes along to
  // show that a command without a handler passes through without disturbing the others.
  for (UINT id : {kCopy, kOpen, kAbout, kNever}) f.frame->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
  Pump();
  EXPECT_EQ(f.client->copies, 1);  // the focus window's parent
  EXPECT_EQ(f.frame->opens, 1);
  EXPECT_EQ(f.app.abouts, 1);
}

TEST(CommandRoute, EnablersGreyCheckAndRenameItemsBeforeThePopupShows) {
  FrameFixture f;
  QMenu* file = f.Popup(0);
  QMenu* edit = f.Popup(1);
  ASSERT_TRUE(file && edit);
  f.client->copyEnabled = false;
  // Emitting the signal runs the enablers as an opening popup would, without putting one on the
  // screen.
  emit edit->aboutToShow();
  HMENU bar = GetMenu(f.frame->GetHandle());
  EXPECT_TRUE(GetMenuState(bar, kCopy, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(bar, kPaneNext, MF_BYCOMMAND) & MF_GRAYED);  // handled, no enabler
  EXPECT_FALSE(edit->actions().at(0)->isEnabled());
  EXPECT_TRUE(edit->actions().at(1)->isEnabled());
  f.client->copyEnabled = true;
  // Changing copyEnabled does not touch the item by itself; the enabler has to run again, hence
  // the second signal.
  emit edit->aboutToShow();
  EXPECT_TRUE(edit->actions().at(0)->isEnabled());
  EXPECT_TRUE(edit->actions().at(0)->isChecked());
  emit file->aboutToShow();
  EXPECT_TRUE(GetMenuState(bar, kNever, MF_BYCOMMAND) & MF_GRAYED);  // nobody handles it
  EXPECT_FALSE(GetMenuState(bar, kOpen, MF_BYCOMMAND) & MF_GRAYED);
  // The separator takes index 1 among the actions too, so Recent is at 2. As a popup of its own it
  // needs its own aboutToShow before Checked is renamed.
  QMenu* recent = file->actions().at(2)->menu();
  ASSERT_TRUE(recent);
  emit recent->aboutToShow();
  EXPECT_EQ(Text(bar, kChecked, MF_BYCOMMAND), "Re&named");
  // Choosing an item sends its command.
  edit->actions().at(0)->trigger();
  Pump();
  EXPECT_EQ(f.client->copies, 1);
}

TEST(CommandRoute, AcceleratorsTakeKeysBeforeTheFocusWindowAndHonourGreyedItems) {
  FrameFixture f;
  SimulateKeyStroke('N');  // the client's plain-letter accelerator
  // The pane's table lists N with and without FSHIFT as separate entries, both giving kPaneNext,
  // so the two strokes together count 2.
  SimulateKeyStroke('N', KEY_SHIFT);
  Pump();
  EXPECT_EQ(f.client->nexts, 2);
  EXPECT_TRUE(f.client->list->keys.empty());  // the list saw neither the key nor its character
  // M is in none of the accelerator tables, so it reaches the list as a key press followed by its
  // character.
  SimulateKeyStroke('M');
  Pump();
  std::vector<UINT> plain = {WM_KEYDOWN, WM_CHAR};
  EXPECT_EQ(f.client->list->keys, plain);

  SimulateKeyStroke('O', KEY_CONTROL);  // the frame's table, up the chain
  Pump();
  EXPECT_EQ(f.frame->opens, 1);
  f.client->copyEnabled = false;
  SimulateKeyStroke('C', KEY_CONTROL);  // the item is greyed: no command
  Pump();
  EXPECT_EQ(f.client->copies, 0);
  // No popup is opened between the two strokes, so the changed flag has to be noticed when the key
  // arrives, not when Edit is next shown.
  f.client->copyEnabled = true;
  SimulateKeyStroke('C', KEY_CONTROL);
  Pump();
  EXPECT_EQ(f.client->copies, 1);
}

// A click on the menu bar as the desktop delivers it: to the bar's widget, at the item.
void ClickBarItem(QMenuBar* bar, int index) {
  // The center of the item's rectangle is in the bar's own coordinates; the event also needs the
  // same point on the screen, hence mapToGlobal.
  const QPointF at = bar->actionGeometry(bar->actions().at(index)).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // The last button argument is the set of buttons held after the event: the left one at the
    // press, none at the release.
    QMouseEvent event(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &event);
  }
  Pump();
}

TEST(CommandRoute, AFrameThatItsModalBoxDisablesOpensNoMenuAndAClickActivatesTheBox) {
  FrameFixture f;
  HWND frame = f.frame->GetHandle();
  auto* widget = static_cast<QWidget*>(FindWindowRecord(frame)->host->Widget());
  QMenuBar* bar = widget->findChild<QMenuBar*>();
  ASSERT_TRUE(bar);
  TestWindows boxes;
  HWND box = CreateWindow("KolviTestWindow", "Box", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 120, 80, frame,
                          nullptr, nullptr, nullptr);
  EnableWindow(frame, FALSE);
  // Asks for the frame to be active before the click, so that finding the box active afterwards
  // says something about the click.
  SetActiveWindow(frame);
  Pump();
  ClickBarItem(bar, 0);
  EXPECT_FALSE(MenuPopupOpen());
  EXPECT_EQ(GetActiveWindow(), box);

  // The box gone and the frame enabled again, the same click opens the popup.
  DestroyWindow(box);
  EnableWindow(frame, TRUE);
  Pump();
  ClickBarItem(bar, 0);
  EXPECT_TRUE(MenuPopupOpen());
  while (MenuPopupOpen()) SimulateKeyStroke(VK_ESCAPE);
  // Closing the popups with Escape first keeps an open menu from reaching into the next test.
  Pump();
}

TEST(CommandRoute, ContextMenusTakeTheQueuedChoice) {
  TestWindows w({WM_COMMAND, WM_INITMENUPOPUP});
  HWND top = w.Top(0, 0, 100, 100);
  TPopupMenu popup;
  popup.AppendMenu(MF_STRING, 50001, "&One");
  popup.AppendMenu(MF_STRING | MF_GRAYED, 50002, "&Two");
  // The count of two tracked menus further down includes only this test's calls if the record
  // starts empty.
  ResetPopupMenus();
  // Each tracking call takes one queued choice, in order: the first gets 50001, the second the
  // greyed 50002.
  QueuePopupMenuChoice(50001);
  QueuePopupMenuChoice(50002);
  popup.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, 0, top);
  popup.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 10, 0, top);  // a greyed item cannot be chosen
  Pump();
  EXPECT_EQ(TrackedPopupMenus().size(), 2u);
  std::vector<UINT> got = w.MessagesOf(top);
  // Both popups announce themselves before the single command arrives, because the chosen command
  // waits in the queue until Pump. The greyed choice adds no second WM_COMMAND.
  std::vector<UINT> want = {WM_INITMENUPOPUP, WM_INITMENUPOPUP, WM_COMMAND};
  EXPECT_EQ(got, want);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(w.log.back().wParam)), 50001);
}

TEST(CommandRoute, ClosingTheMainWindowFromTheDesktopEndsTheLoop) {
  FrameFixture f;
  // Run does not return until the loop ends, so the close has to come from a timer inside it. The
  // callback has no captures, as a plain function pointer requires, and finds the window through
  // the application object. Killing the timer first makes it fire once.
  SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT id, DWORD) {
    KillTimer(nullptr, id);
    TWindow* main = GetApplicationObject()->GetMainWindow();
    static_cast<QWidget*>(FindWindowRecord(main->GetHandle())->host->Widget())->close();
  });
  // If closing the window failed to end the loop, the test would hang; after five seconds this
  // ends it with -1, which fails the comparison with 0.
  UINT guard = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT, DWORD) { EndMessageLoop(-1); });
  EXPECT_EQ(f.app.Run(), 0);
  // Left running, the guard could end the message loop of a later test.
  KillTimer(nullptr, guard);
}

}  // namespace
