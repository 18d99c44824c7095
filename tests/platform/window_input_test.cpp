// Input from the toolkit's events as window messages in Windows' order: clicks, double clicks,
// capture, keys and characters, focus, hooks, scroll bars, disabled windows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/win/input_test_hook.h"
#include "platform/win/window_record.h"
#include "platform/win/windows.h"
#include "tests/platform/test_windows.h"

namespace {

// Only messages in the set reach the log. The tests rely on this when they count entries or index
// them by position.
const std::set<UINT> kMouse = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE};
const std::set<UINT> kKeys = {WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR};

TEST(WindowInput, ClicksReachTheChildUnderTheMouseWithClientPointsAndKeyFlags) {
  TestWindows w(kMouse);
  HWND top = w.Top(0, 0, 200, 100);
  HWND child = w.Child(top, 50, 20, 60, 40);
  // The coordinates are relative to the client area of the window named, not to the top-level
  // window.
  SimulateMouse(child, WM_MOUSEMOVE, 5, 6);
  SimulateClick(child, 10, 12, MK_SHIFT);
  SimulateClick(top, 5, 5);
  // One move, then a press and a release for each of the two clicks.
  ASSERT_EQ(w.log.size(), 5u);
  EXPECT_EQ(w.log[0].msg, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(w.log[1].hwnd, child);
  EXPECT_EQ(w.log[1].msg, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(GET_X_LPARAM(w.log[1].lParam), 10);
  EXPECT_EQ(GET_Y_LPARAM(w.log[1].lParam), 12);
  // The flags describe the state after the event: the left button is included in its own press but
  // is gone from the release, where only Shift remains.
  EXPECT_EQ(w.log[1].wParam, MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(w.log[2].msg, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_EQ(w.log[2].wParam, MK_SHIFT);
  EXPECT_EQ(w.log[3].hwnd, top);
  EXPECT_EQ(w.log[3].msg, static_cast<UINT>(WM_LBUTTONDOWN));
}

TEST(WindowInput, DoubleClicksOnlyForClassesThatAskForThem) {
  TestWindows w(kMouse);
  HWND top = w.Top(0, 0, 200, 100);
  HWND wants = w.Child(top, 0, 0, 100, 100, WS_CHILD | WS_VISIBLE, true);
  HWND plain = w.Child(top, 100, 0, 100, 100, WS_CHILD | WS_VISIBLE, false);
  // Both windows get the same four toolkit events, so a difference in their logs comes from the
  // class style alone.
  for (HWND target : {wants, plain}) {
    SimulateMouse(target, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    SimulateMouse(target, WM_LBUTTONUP, 10, 10);
    SimulateMouse(target, WM_LBUTTONDBLCLK, 10, 10, MK_LBUTTON);
    SimulateMouse(target, WM_LBUTTONUP, 10, 10);
  }
  std::vector<UINT> clicks = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
  EXPECT_EQ(w.MessagesOf(wants), clicks);
  // Without CS_DBLCLKS the second press arrives as an ordinary button-down.
  clicks[2] = WM_LBUTTONDOWN;
  EXPECT_EQ(w.MessagesOf(plain), clicks);
}

TEST(WindowInput, CaptureKeepsTheMouseUntilItIsReleased) {
  TestWindows w(kMouse);
  HWND top = w.Top(0, 0, 200, 100);
  HWND source = w.Child(top, 0, 0, 50, 50);
  HWND other = w.Child(top, 100, 0, 50, 50);
  // Returning false lets each message go on to the default handling. The log is written before
  // this handler runs, so it holds these messages too.
  w.handle = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (hwnd == source && msg == WM_LBUTTONDOWN) SetCapture(hwnd);
    if (hwnd == source && msg == WM_LBUTTONUP) ReleaseCapture();
    return false;
  };
  SimulateMouse(source, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  EXPECT_EQ(GetCapture(), source);
  SimulateMouse(other, WM_MOUSEMOVE, 5, 5, MK_LBUTTON);  // over the other window
  // The release is aimed at other but must reach source, because only source's handler gives the
  // capture up.
  SimulateMouse(other, WM_LBUTTONUP, 5, 6);
  EXPECT_EQ(GetCapture(), nullptr);
  SimulateMouse(other, WM_MOUSEMOVE, 7, 7);
  std::vector<UINT> sourceGot = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP};
  EXPECT_EQ(w.MessagesOf(source), sourceGot);
  ASSERT_EQ(w.log.size(), 4u);
  // other starts at x 100 and source at x 0 of the same parent, so x 5 in other is 105 in source.
  EXPECT_EQ(GET_X_LPARAM(w.log[1].lParam), 105);  // in the capturing window's client coordinates
  EXPECT_EQ(w.log[3].hwnd, other);               // after the release, the window under the cursor
  EXPECT_EQ(w.log[3].msg, static_cast<UINT>(WM_MOUSEMOVE));
}

TEST(WindowInput, ALoopThatPeeksForTheMouseSeesInputWaitingInTheToolkit) {
  // An auto-scroll loop inside a mouse handler steps until a mouse message waits, and runs
  // nothing else of the program meanwhile.
  TestWindows w({WM_MOUSEMOVE, WM_USER + 1});
  HWND top = w.Top(0, 0, 100, 100);
  int steps = 0;
  bool sawWaiting = false, otherRanInside = false, inLoop = false;
  w.handle = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
    // The flag limits this check to the loop; the same message is expected later, when Pump
    // delivers it.
    if (msg == WM_USER + 1 && inLoop) otherRanInside = true;
    if (msg != WM_LBUTTONDOWN) return false;
    auto* widget = static_cast<QWidget*>(FindWindowRecord(hwnd)->host->Widget());
    // The event goes straight into Qt's queue, so nothing has turned it into a window message when
    // the loop starts. The queue takes ownership, which is why the event is made with new.
    QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseMove, QPointF(30, 30), widget->mapToGlobal(QPointF(30, 30)),
                                                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier));
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    inLoop = true;
    // PM_NOREMOVE leaves the mouse message waiting, so it is still delivered after the handler
    // returns. The step limit ends the loop if the message is never seen.
    MSG m;
    while (steps < 1000 && !(sawWaiting = PeekMessage(&m, hwnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE))) ++steps;
    inLoop = false;
    return true;
  };
  SimulateMouse(top, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  EXPECT_TRUE(sawWaiting);
  EXPECT_LT(steps, 1000);
  EXPECT_FALSE(otherRanInside);
  Pump();
  // WM_LBUTTONDOWN is missing here only because this test did not ask for it to be logged.
  std::vector<UINT> after = {WM_USER + 1, WM_MOUSEMOVE};  // posted before the input came
  EXPECT_EQ(w.MessagesOf(top), after);
}

TEST(WindowInput, FocusChangesSendKillFocusFirstWithTheOtherHandle) {
  TestWindows w({WM_SETFOCUS, WM_KILLFOCUS});
  HWND top = w.Top(0, 0, 200, 100);
  HWND a = w.Child(top, 0, 0, 50, 50);
  HWND pane = w.Child(top, 50, 0, 100, 100);
  HWND list = w.Child(pane, 0, 0, 50, 50);
  // A pane passes the focus on to its list from inside its own WM_SETFOCUS.
  w.handle = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (hwnd == pane && msg == WM_SETFOCUS) SetFocus(list);
    return false;
  };
  // Starting from a known focus window gives the next change a loser to notify; the log is then
  // cleared so that index 0 belongs to that change.
  SetFocus(a);
  w.ClearLog();
  SetFocus(pane);
  // The second change runs nested inside the first: a loses, pane gains, pane loses, list gains.
  // In each message wParam names the window on the other side of the change.
  ASSERT_EQ(w.log.size(), 4u);
  EXPECT_EQ(w.log[0].hwnd, a);
  EXPECT_EQ(w.log[0].msg, static_cast<UINT>(WM_KILLFOCUS));
  EXPECT_EQ(reinterpret_cast<HWND>(w.log[0].wParam), pane);
  EXPECT_EQ(w.log[1].hwnd, pane);
  EXPECT_EQ(w.log[1].msg, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(reinterpret_cast<HWND>(w.log[1].wParam), a);
  EXPECT_EQ(w.log[2].hwnd, pane);
  EXPECT_EQ(w.log[2].msg, static_cast<UINT>(WM_KILLFOCUS));
  EXPECT_EQ(reinterpret_cast<HWND>(w.log[2].wParam), list);
  EXPECT_EQ(w.log[3].hwnd, list);
  EXPECT_EQ(w.log[3].msg, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(GetFocus(), list);
  // A click does not move the focus: program-drawn windows take it when the program gives it.
  SimulateClick(a, 5, 5);
  EXPECT_EQ(GetFocus(), list);
}

TEST(WindowInput, KeysBecomeKeyDownCharAndKeyUpInTheFocusWindow) {
  TestWindows w(kKeys);
  HWND top = w.Top(0, 0, 100, 100);
  HWND focus = w.Child(top, 0, 0, 50, 50);
  SetFocus(focus);
  // The stroke is a press and a release of the key without Shift, so the key code is 'A' while the
  // character is 'a'.
  SimulateKeyStroke('A');
  Pump();
  std::vector<UINT> stroke = {WM_KEYDOWN, WM_CHAR, WM_KEYUP};
  EXPECT_EQ(w.MessagesOf(focus), stroke);
  ASSERT_EQ(w.log.size(), 3u);
  EXPECT_EQ(w.log[0].wParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(w.log[1].wParam, static_cast<WPARAM>('a'));
  EXPECT_EQ(w.log[0].lParam & 0xFFFF, 1);  // repeat count
  // Bit 30 holds the previous state of the key, which was up before this first press.
  EXPECT_EQ(w.log[0].lParam & (1 << 30), 0);
  EXPECT_NE(w.log[2].lParam & (1 << 30), 0);  // previous state and transition of a release
  // Bit 31 is the sign bit of a 32-bit value, so the test is made on an unsigned one.
  EXPECT_NE(static_cast<DWORD>(w.log[2].lParam) & 0x80000000u, 0u);

  // A character of -1 means that the key gives no character message, so the press must be the only
  // entry. Ctrl+A gives 1, as control characters count from A.
  struct Case { int vk; UINT modifiers; UINT down; int character; };
  const Case cases[] = {
      {'A', KEY_SHIFT, WM_KEYDOWN, 'A'},       {'A', KEY_CONTROL, WM_KEYDOWN, 1},
      {VK_ADD, 0, WM_KEYDOWN, '+'},           {VK_OEM_PLUS, KEY_SHIFT, WM_KEYDOWN, '+'},
      {VK_SUBTRACT, 0, WM_KEYDOWN, '-'},      {VK_RETURN, 0, WM_KEYDOWN, '\r'},
      {VK_BACK, 0, WM_KEYDOWN, '\b'},         {VK_DELETE, 0, WM_KEYDOWN, -1},
      {VK_DOWN, 0, WM_KEYDOWN, -1},           {'X', KEY_ALT, WM_SYSKEYDOWN, 'x'},
  };
  for (const Case& c : cases) {
    w.ClearLog();
    SimulateKey(c.vk, true, c.modifiers);
    Pump();
    ASSERT_FALSE(w.log.empty()) << c.vk;
    EXPECT_EQ(w.log[0].msg, c.down) << c.vk;
    EXPECT_EQ(w.log[0].wParam, static_cast<WPARAM>(c.vk)) << c.vk;
    if (c.character < 0) {
      EXPECT_EQ(w.log.size(), 1u) << c.vk;
    } else {
      ASSERT_EQ(w.log.size(), 2u) << c.vk;
      // Alt turns both messages into their system forms, so the character must be of the same kind
      // as the key press.
      EXPECT_EQ(w.log[1].msg, c.down == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR) << c.vk;
      EXPECT_EQ(w.log[1].wParam, static_cast<WPARAM>(c.character)) << c.vk;
    }
    // The release comes after the checks, so that the log examined holds the press and its
    // character alone.
    SimulateKey(c.vk, false, c.modifiers);
  }
  // GetKeyState is negative while a key is down, so a Shift left pressed by one of the rows would
  // fail here.
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // released again
  // A character typed that has a Windows-1252 byte arrives as that byte.
  w.ClearLog();
  // These two UTF-8 bytes encode U+00E9, and Windows-1252 has that character at the same value,
  // 0xE9.
  SimulateText("\xC3\xA9");
  Pump();
  ASSERT_EQ(w.log.size(), 1u);
  EXPECT_EQ(w.log[0].msg, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(w.log[0].wParam, 0xE9u);
}

TEST(WindowInput, KeyStateFollowsKeysAndToggles) {
  TestWindows w;
  HWND top = w.Top(0, 0, 100, 100);
  SetFocus(top);
  SimulateKey(VK_SHIFT, true, KEY_SHIFT);
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  SimulateKey(VK_SHIFT, false);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  // The low bit is the toggle state. It is read first, because the lock may be on or off when the
  // test starts.
  bool scrollLock = GetKeyState(VK_SCROLL) & 1;
  SimulateKeyStroke(VK_SCROLL);
  EXPECT_NE(static_cast<bool>(GetKeyState(VK_SCROLL) & 1), scrollLock);
  // A second stroke puts the lock back as the test found it.
  SimulateKeyStroke(VK_SCROLL);
  BYTE keys[256];
  GetKeyboardState(keys);
  DWORD c = 0;
  // The high bit marks a key as pressed, so ToAscii sees Shift as held without any simulated key.
  // This must follow GetKeyboardState, which fills the whole array.
  keys[VK_SHIFT] = 0x80;
  EXPECT_EQ(ToAscii('Q', 0, keys, &c, 0), 1);
  EXPECT_EQ(c, static_cast<DWORD>('Q'));
}

LRESULT SwallowF(int code, WPARAM vk, LPARAM lParam);
// A hook procedure gets no context argument, so the handle it needs for CallNextHookEx has to be a
// global.
HHOOK gHook = nullptr;
LRESULT SwallowF(int code, WPARAM vk, LPARAM lParam) {
  // A nonzero result swallows the key, so neither the press nor the release of F becomes a window
  // message. Other keys, and codes other than HC_ACTION, go on down the chain.
  if (code == HC_ACTION && vk == static_cast<WPARAM>('F')) return 1;
  return CallNextHookEx(gHook, code, vk, lParam);
}

TEST(WindowInput, AKeyboardHookSeesKeysBeforeAnyWindow) {
  TestWindows w(kKeys);
  HWND top = w.Top(0, 0, 100, 100);
  SetFocus(top);
  gHook = SetWindowsHookEx(WH_KEYBOARD, &SwallowF, nullptr, GetCurrentTask());
  SimulateKeyStroke('F');
  SimulateKeyStroke('G');
  // Keys still waiting must be handled before the hook is removed, or an F could slip through to
  // the window.
  Pump();
  UnhookWindowsHookEx(gHook);
  std::vector<UINT> onlyG = {WM_KEYDOWN, WM_CHAR, WM_KEYUP};
  EXPECT_EQ(w.MessagesOf(top), onlyG);
  EXPECT_EQ(w.log[0].wParam, static_cast<WPARAM>('G'));
}

TEST(WindowInput, ScrollBarsSendTheirCodesAndKeepThePositionTheProgramSets) {
  TestWindows w({WM_VSCROLL, WM_SIZE});
  HWND top = w.Top(0, 0, 200, 200);
  HWND list = w.Child(top, 0, 0, 100, 100, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER);
  RECT client;
  GetClientRect(list, &client);
  // The border takes one pixel on each side and the bar takes its width from the right. The height
  // loses only the border: 100 - 2 = 98.
  EXPECT_EQ(client.right, 100 - 2 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(client.bottom, 98);
  int min = -1, max = -1;
  GetScrollRange(list, SB_VERT, &min, &max);
  // A bar that was never given a range starts with 0 to 100.
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 100);
  // The bar lies right of the client area: press its arrows and track in window coordinates.
  HWND parent = top;
  // The x point is the left border, then the client width, then 8 pixels into the bar. The events
  // go to the parent, whose client coordinates match the list's window coordinates because the
  // list sits at 0, 0.
  int barX = 1 + client.right + 8, width = GetSystemMetrics(SM_CXVSCROLL);
  auto pressAt = [&](int y) {
    SimulateMouse(parent, WM_LBUTTONDOWN, barX, y, MK_LBUTTON);
    SimulateMouse(parent, WM_LBUTTONUP, barX, y);
  };
  w.ClearLog();
  pressAt(98 - 4);  // the down arrow
  // Counted from the top: the border, the up arrow, a small gap, the thumb and 20 pixels more. The
  // arrow and the thumb are each taken to be as high as the bar is wide.
  pressAt(1 + width + 2 + width + 20);  // the track below the thumb at 0
  pressAt(1 + 4);  // the up arrow
  std::vector<std::pair<UINT, int>> codes;
  for (const LoggedMessage& m : w.log)
    if (m.msg == WM_VSCROLL) codes.push_back({LOWORD(static_cast<DWORD>(m.wParam)), HIWORD(static_cast<DWORD>(m.wParam))});
  // Each press gives its action code and then SB_ENDSCROLL. The position in the high word stays 0,
  // since nothing here answers the codes with SetScrollPos.
  std::vector<std::pair<UINT, int>> want = {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}, {SB_PAGEDOWN, 0},
                                            {SB_ENDSCROLL, 0}, {SB_LINEUP, 0},   {SB_ENDSCROLL, 0}};
  EXPECT_EQ(codes, want);
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 0);  // the bar moves only where the program puts it

  // Dragging the thumb tracks positions; the end gives the last one.
  w.ClearLog();
  // Four pixels below the up arrow lies on the thumb, which still stands at 0.
  int thumbY = 1 + width + 4;
  SimulateMouse(parent, WM_LBUTTONDOWN, barX, thumbY, MK_LBUTTON);
  SimulateMouse(parent, WM_MOUSEMOVE, barX, thumbY + 100, MK_LBUTTON);  // far below: the end
  SimulateMouse(parent, WM_LBUTTONUP, barX, thumbY + 100);
  ASSERT_EQ(w.log.size(), 3u);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(w.log[0].wParam)), SB_THUMBTRACK);
  // The pointer goes beyond the end of the track, so the position is held at the maximum, 100.
  EXPECT_EQ(HIWORD(static_cast<DWORD>(w.log[0].wParam)), 100);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(w.log[1].wParam)), SB_THUMBPOSITION);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(w.log[1].wParam)), 100);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(w.log[2].wParam)), SB_ENDSCROLL);

  // An empty range takes the bar away; the client area grows.
  EXPECT_EQ(SetScrollPos(list, SB_VERT, 50, TRUE), 0);
  // The call above answered 0 as the previous position, so the drag to 100 had not moved the bar
  // by itself.
  EXPECT_EQ(GetScrollPos(list, SB_VERT), 50);
  w.ClearLog();
  SetScrollRange(list, SB_VERT, 0, 0, TRUE);
  GetClientRect(list, &client);
  // With the bar gone only the border is left to subtract, 100 - 2, and WM_SIZE must report the
  // same width.
  EXPECT_EQ(client.right, 98);
  ASSERT_FALSE(w.log.empty());
  EXPECT_EQ(w.log.back().msg, static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(w.log.back().lParam)), 98);
}

// The wheel scrolls the window under the pointer, or the nearest ancestor with a bar that can
// scroll, three lines a notch as its arrows do; a turn of less than a notch waits for the rest.
TEST(WindowInput, TheWheelScrollsThroughTheScrollBarOfTheWindowUnderThePointer) {
  TestWindows w({WM_VSCROLL, WM_HSCROLL});
  HWND top = w.Top(0, 0, 300, 200);
  HWND list = w.Child(top, 0, 0, 150, 150, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
  HWND inner = w.Child(list, 10, 10, 40, 40);
  HWND plain = w.Child(top, 160, 0, 100, 100, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
  SetScrollRange(plain, SB_VERT, 0, 0, TRUE);  // no range: nothing to scroll
  // Only messages sent to list count here, so a scroll that reached inner would be missing from
  // the result.
  auto codes = [&](UINT message) {
    std::vector<UINT> got;
    for (const LoggedMessage& m : w.log)
      if (m.msg == message && m.hwnd == list) got.push_back(LOWORD(static_cast<DWORD>(m.wParam)));
    return got;
  };
  // One notch is a delta of 120 and gives three line codes, closed by a single end code.
  const std::vector<UINT> threeDown = {SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL};
  const std::vector<UINT> threeUp = {SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_ENDSCROLL};
  // The rows depend on their order, because part of a notch carries over to the next row. In the
  // fourth row -60 is dropped when the turn reverses, and 60 + 120 = 180 gives one notch with 60
  // left. The fifth row's 60 over inner completes the next notch.
  const struct {
    HWND over;
    int y;
    std::vector<int> deltas;
    bool horizontal;
    std::vector<UINT> vertical, across;
  } cases[] = {
      {list, 5, {-120}, false, threeDown, {}},
      {list, 5, {-60}, false, {}, {}},
      {list, 5, {-60}, false, threeDown, {}},  // the rest of the notch
      {list, 5, {-60, 60, 120}, false, threeUp, {}},  // a turn back starts afresh
      {inner, 5, {60}, false, threeUp, {}},  // the child has no bar: its parent scrolls
      {list, 5, {-120}, true, {}, threeDown},
      {plain, 5, {-240}, false, {}, {}},
      {top, 180, {-120}, false, {}, {}},
  };
  for (const auto& c : cases) {
    w.ClearLog();
    for (int delta : c.deltas) SimulateWheel(c.over, 5, c.y, delta, c.horizontal);
    // The pointer difference is the row's index, printed when a check fails.
    EXPECT_EQ(codes(WM_VSCROLL), c.vertical) << &c - cases;
    EXPECT_EQ(codes(WM_HSCROLL), c.across) << &c - cases;
    // The helper ignores messages to windows other than list, so for these rows the whole log must
    // be empty. The last row's y of 180 lies below list, which ends at 150.
    if (c.over != list && c.over != inner) {
      EXPECT_TRUE(w.log.empty());
    }
  }
}

TEST(WindowInput, ADisabledTopLevelWindowTakesNoInputAndGreysNothing) {
  TestWindows w(kMouse);
  HWND top = w.Top(0, 0, 100, 100);
  HWND child = w.Child(top, 0, 0, 50, 50);
  EnableWindow(top, FALSE);
  SimulateClick(child, 5, 5);
  EXPECT_TRUE(w.log.empty());
  // The child keeps its own enabled state; its input stops only because the window above it is
  // disabled.
  EXPECT_TRUE(IsWindowEnabled(child));
  EnableWindow(top, TRUE);
  SimulateClick(child, 5, 5);
  // The press and the release of the second click, with nothing delivered late from the first.
  EXPECT_EQ(w.MessagesOf(child).size(), 2u);
}

TEST(WindowInput, ActivationTellsBothWindowsAndMovesTheFocus) {
  TestWindows w({WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_SYSCOLORCHANGE});
  HWND a = w.Top(0, 0, 100, 100);
  HWND b = w.Top(120, 0, 100, 100);
  SetActiveWindow(a);
  // The first activation only sets the starting point, so its messages are dropped.
  w.ClearLog();
  SetActiveWindow(b);
  // Only the two activation messages have fixed places; the focus messages follow them, so the
  // count is a lower bound. The window losing activation hears first, and lParam names the other
  // window.
  ASSERT_GE(w.log.size(), 4u);
  EXPECT_EQ(w.log[0].hwnd, a);
  EXPECT_EQ(w.log[0].msg, static_cast<UINT>(WM_ACTIVATE));
  EXPECT_EQ(LOWORD(static_cast<DWORD>(w.log[0].wParam)), WA_INACTIVE);
  EXPECT_EQ(reinterpret_cast<HWND>(w.log[0].lParam), b);
  EXPECT_EQ(w.log[1].hwnd, b);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(w.log[1].wParam)), WA_ACTIVE);
  EXPECT_EQ(reinterpret_cast<HWND>(w.log[1].lParam), a);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);  // DefWindowProc gives the activated window the focus
  // A click in the inactive window activates it.
  SimulateClick(a, 5, 5);
  EXPECT_EQ(GetActiveWindow(), a);
  // A colour scheme change reaches every top-level window.
  w.ClearLog();
  int index = COLOR_BTNFACE;
  // The current colour is written back unchanged, so the notice is sent while the colours stay as
  // they were.
  COLORREF colour = GetSysColor(COLOR_BTNFACE);
  SetSysColors(1, &index, &colour);
  EXPECT_EQ(w.MessagesOf(a), std::vector<UINT>{WM_SYSCOLORCHANGE});
  EXPECT_EQ(w.MessagesOf(b), std::vector<UINT>{WM_SYSCOLORCHANGE});
}

TEST(WindowInput, GeometryAndHitTesting) {
  TestWindows w({WM_MOVE, WM_SIZE});
  HWND top = w.Top(30, 40, 200, 100);
  HWND child = w.Child(top, 10, 20, 50, 30, WS_CHILD | WS_VISIBLE | WS_BORDER);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  // The child's client area starts inside its one-pixel border, so its origin is at 41, 61 on the
  // screen.
  EXPECT_EQ(p.x, 30 + 10 + 1);
  EXPECT_EQ(p.y, 40 + 20 + 1);
  RECT r;
  GetWindowRect(child, &r);
  // The window rectangle includes the border: it starts at 30 + 10 = 40 and ends 50 further on, at
  // 90.
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.right, 90);
  // WindowFromPoint takes screen coordinates, while ChildWindowFromPoint takes those of the
  // parent's client area. Screen 45, 65 and client 15, 25 are the same spot in the child.
  EXPECT_EQ(WindowFromPoint(POINT{45, 65}), child);
  EXPECT_EQ(WindowFromPoint(POINT{35, 45}), top);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{15, 25}), child);
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{5, 5}), top);
  w.ClearLog();
  // Both the place and the size change, so both messages are due, the move first.
  MoveWindow(child, 15, 20, 60, 30, TRUE);
  std::vector<UINT> moved = {WM_MOVE, WM_SIZE};
  EXPECT_EQ(w.MessagesOf(child), moved);
  // WM_MOVE gives the client origin within the parent, 15 + 1 for the border, and WM_SIZE gives
  // the client width, 60 - 2.
  EXPECT_EQ(LOWORD(static_cast<DWORD>(w.log[0].lParam)), 16);  // the client origin
  EXPECT_EQ(LOWORD(static_cast<DWORD>(w.log[1].lParam)), 58);  // the client width
  WINDOWPLACEMENT placement;
  GetWindowPlacement(child, &placement);
  // The placement describes the outer edge in the parent's coordinates, so it is 15 here and not
  // 16.
  EXPECT_EQ(placement.rcNormalPosition.left, 15);
  EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
}

}  // namespace
