// The menu loop by keyboard, typed as a person does: Alt and a mnemonic, F10 and Alt alone, the
// arrows, Return and Escape; in an MDI frame from the focus in a child's pane, and Alt+- for the
// child's system menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win/input_test_hook.h"
#include "platform/win/menu_test_hook.h"
#include "platform/win/windows.h"
#include "tests/platform/mdi_fixture.h"
#include "tests/platform/test_windows.h"

namespace {

constexpr UINT kOpen = 101, kSave = 102, kCopy = 201, kPaste = 202, kWatch = 203, kForward = 204, kAbout = 301;

struct MenuWindow {
  TestWindows windows{{WM_COMMAND, WM_KEYDOWN}};
  HWND top = windows.Top(20, 20, 400, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND pane = windows.Child(top, 0, 0, 100, 100);
  MenuWindow() {
    HMENU bar = CreateMenu();
    auto popup = [bar](const char* title, std::vector<std::pair<UINT, const char*>> items) {
      HMENU menu = CreatePopupMenu();
      for (auto [id, text] : items) AppendMenu(menu, MF_STRING, id, text);
      AppendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(menu), title);
    };
    popup("&File", {{kOpen, "&Open"}, {kSave, "&Save"}});
    popup("&Edit", {{kCopy, "&Copy"}, {kPaste, "&Paste"}});
    popup("&Help", {{kAbout, "&About"}});
    SetMenu(top, bar);
    SetFocus(pane);
    Pump();
  }
  ~MenuWindow() {
    // A test that failed half way leaves no popup open for the next.
    while (MenuPopupOpen()) SimulateKeyStroke(VK_ESCAPE);
    Pump();
  }
  std::vector<WPARAM> Commands() const {
    std::vector<WPARAM> ids;
    for (const LoggedMessage& m : windows.log)
      if (m.msg == WM_COMMAND) ids.push_back(LOWORD(static_cast<DWORD>(m.wParam)));
    return ids;
  }
  void AltWith(int key) {
    SimulateKey(VK_MENU, true, KEY_ALT);
    SimulateKeyStroke(key, KEY_ALT);
    SimulateKey(VK_MENU, false);
    Pump();
  }
  void Keys(std::initializer_list<int> keys) {
    for (int key : keys) SimulateKeyStroke(key);
    Pump();
  }
};

TEST(MenuKeyboard, AltAndAMnemonicOpensThePopupAndReturnChooses) {
  MenuWindow w;
  w.AltWith('F');
  EXPECT_TRUE(MenuPopupOpen());
  EXPECT_EQ(KeyboardMenuBarItem(w.top), 0);
  // The first item is selected as the popup opens; Down moves on.
  w.Keys({VK_DOWN, VK_RETURN});
  EXPECT_FALSE(MenuPopupOpen());
  EXPECT_EQ(w.Commands(), std::vector<WPARAM>{kSave});
  EXPECT_EQ(KeyboardMenuBarItem(w.top), -1);
  // Out of the loop, keys reach the focus window again.
  w.windows.ClearLog();
  w.Keys({'X'});
  ASSERT_FALSE(w.windows.MessagesOf(w.pane).empty());
  EXPECT_EQ(w.windows.MessagesOf(w.pane).front(), WM_KEYDOWN);
}

TEST(MenuKeyboard, F10AndAltAloneSelectTheBarAndTheArrowsMoveAlongIt) {
  MenuWindow w;
  w.Keys({VK_F10});
  EXPECT_EQ(KeyboardMenuBarItem(w.top), 0);
  EXPECT_FALSE(MenuPopupOpen());
  // Left goes round to the last item, Right back to the first and on.
  w.Keys({VK_LEFT});
  EXPECT_EQ(KeyboardMenuBarItem(w.top), 2);
  w.Keys({VK_RIGHT, VK_RIGHT});
  EXPECT_EQ(KeyboardMenuBarItem(w.top), 1);
  w.Keys({VK_DOWN});
  EXPECT_TRUE(MenuPopupOpen());
  // In an open popup, Right opens the next one along the bar.
  w.Keys({VK_RIGHT});
  EXPECT_EQ(KeyboardMenuBarItem(w.top), 2);
  EXPECT_TRUE(MenuPopupOpen());
  w.Keys({VK_LEFT, VK_DOWN, VK_RETURN});
  EXPECT_EQ(w.Commands(), std::vector<WPARAM>{kPaste});

  SimulateKey(VK_MENU, true, KEY_ALT);
  SimulateKey(VK_MENU, false);
  Pump();
  EXPECT_EQ(KeyboardMenuBarItem(w.top), 0);
  // A letter opens the popup it marks.
  w.Keys({'H', VK_RETURN});
  EXPECT_EQ(w.Commands(), (std::vector<WPARAM>{kPaste, kAbout}));
}

TEST(MenuKeyboard, EscapeClosesThePopupThenLeavesTheBar) {
  MenuWindow w;
  w.AltWith('E');
  EXPECT_TRUE(MenuPopupOpen());
  w.Keys({VK_ESCAPE});
  EXPECT_FALSE(MenuPopupOpen());
  EXPECT_EQ(KeyboardMenuBarItem(w.top), 1);
  w.Keys({VK_ESCAPE});
  EXPECT_EQ(KeyboardMenuBarItem(w.top), -1);
  EXPECT_TRUE(w.Commands().empty());
  // Alt with a key that marks nothing leaves the bar alone.
  w.AltWith('Q');
  EXPECT_EQ(KeyboardMenuBarItem(w.top), -1);
  EXPECT_FALSE(MenuPopupOpen());
}

TEST(MenuKeyboard, ALetterThatAGrayedItemSharesStillReachesTheOtherItem) {
  MenuWindow w;
  HMENU edit = GetSubMenu(GetMenu(w.top), 1);
  AppendMenu(edit, MF_STRING | MF_GRAYED, kWatch, "&Watch");
  AppendMenu(edit, MF_STRING, kForward, "For&ward");
  w.AltWith('E');
  // Two items share the letter, so it selects without choosing: first the grayed one, then the
  // other; the letter had stuck on the grayed item, and the other could not be reached by it.
  w.Keys({'W', 'W', VK_RETURN});
  EXPECT_FALSE(MenuPopupOpen());
  EXPECT_EQ(w.Commands(), std::vector<WPARAM>{kForward});
}

TEST(MenuKeyboard, RebuildingTheBarAndOpeningPopupsLeaveNoPopupsBehind) {
  MenuWindow w;
  HMENU edit = GetSubMenu(GetMenu(w.top), 1);
  HMENU more = CreatePopupMenu();
  AppendMenu(more, MF_STRING, kWatch, "&Watch");
  AppendMenu(edit, MF_POPUP, reinterpret_cast<std::uintptr_t>(more), "&More");
  // Objects the toolkit deletes later go when a message loop runs.
  auto runLoop = [] {
    SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT id, DWORD) {
      KillTimer(nullptr, id);
      EndMessageLoop(0);
    });
    RunMessageLoop();
  };
  DrawMenuBar(w.top);
  runLoop();
  const int popups = MenuBarPopupCount(w.top);
  EXPECT_EQ(popups, 4) << "three popups and the submenu";
  // A window merging its menu rebuilds the bar; a popup fills itself again as it opens. Each had
  // left its popups behind, a compose window's opening and closing about 2 MB of them.
  for (int i = 0; i < 5; ++i) {
    DrawMenuBar(w.top);
    w.AltWith('E');
    w.Keys({VK_ESCAPE, VK_ESCAPE});
  }
  runLoop();
  EXPECT_EQ(MenuBarPopupCount(w.top), popups);
}

TEST(MenuKeyboard, FromAnMdiChildsPaneTheFramesMenuAndAltMinusTheChildsSystemMenu) {
  MdiFixture f;
  LoggingChild* a = f.Open("A");
  LoggingChild* b = f.Open("B");
  SetFocus(b->Pane->GetHandle());
  ResetPopupMenus();
  // Window > Tile: W opens the Window popup, Down reaches Tile.
  SimulateKey(VK_MENU, true, KEY_ALT);
  SimulateKeyStroke('W', KEY_ALT);
  SimulateKey(VK_MENU, false);
  Pump();
  EXPECT_TRUE(MenuPopupOpen());
  SimulateKeyStroke(VK_DOWN);
  SimulateKeyStroke(VK_RETURN);
  Pump();
  TRect client = f.client->GetClientRect();
  EXPECT_EQ(f.PlaceInClient(*a).Width() + f.PlaceInClient(*b).Width(), client.Width());

  QueuePopupMenuChoice(SC_MAXIMIZE);
  SimulateKey(VK_MENU, true, KEY_ALT);
  SimulateKeyStroke(VK_OEM_MINUS, KEY_ALT);
  SimulateKey(VK_MENU, false);
  Pump();
  ASSERT_FALSE(TrackedPopupMenus().empty());
  EXPECT_EQ(TrackedPopupMenus().back(), GetSystemMenu(b->GetHandle(), FALSE));
  EXPECT_TRUE(IsZoomed(b->GetHandle()));
  ResetPopupMenus();
}

}  // namespace
