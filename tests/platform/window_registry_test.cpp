/*
 * Builds small window trees and checks their parent links, the order in which their messages
 * arrive, and what remains after a failed creation. The fixture's windows share one procedure,
 * which logs selected messages with the window's text in gEvents, so a test proves an order by
 * comparing the whole log. SetUp empties that log before each test, and destroying the top window
 * at the end of a test takes its children with it. The last test stands apart, with a class of its
 * own whose procedure throws during creation.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/win/windows.h"

namespace {

std::vector<std::string> gEvents;

// Also called from WM_NCDESTROY, so the text must still be readable that late. Texts are cut to 31
// characters plus the terminator.
std::string Name(HWND hwnd) {
  char text[32];
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) gEvents.push_back("destroy " + Name(hwnd));
  if (msg == WM_NCDESTROY) gEvents.push_back("ncdestroy " + Name(hwnd));
  if (msg == WM_USER) gEvents.push_back("user " + Name(hwnd));
  // Returning -1 from WM_CREATE makes CreateWindow fail and return null. The text selects this, so
  // one class serves both outcomes.
  if (msg == WM_CREATE && Name(hwnd) == "refuse") return -1;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class WindowRegistry : public testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    WNDCLASS wc;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "RegistryTest";
    // Room for the value that SetWindowLong stores at offset 0.
    wc.cbWndExtra = 8;
    RegisterClass(&wc);
  }
  HWND Make(const char* name, HWND parent, int id = 0) {
    // Without a parent the style is 0, and WS_VISIBLE is never set, so these windows start hidden.
    // For a child, the menu argument carries the control id.
    return CreateWindow("RegistryTest", name, parent ? WS_CHILD : 0, 0, 0, 10, 10, parent,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
  }
};

TEST_F(WindowRegistry, TreeRelationsAndControlIds) {
  HWND top = Make("top", nullptr);
  HWND a = Make("a", top, 101);
  HWND b = Make("b", top, 102);
  HWND a1 = Make("a1", a, 201);
  EXPECT_EQ(GetParent(a), top);
  EXPECT_EQ(GetWindow(top, GW_CHILD), a) << "children keep creation order";
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetDlgItem(top, 102), b);
  EXPECT_EQ(GetDlgCtrlID(a1), 201);
  EXPECT_TRUE(IsChild(top, a1));
  EXPECT_FALSE(IsChild(a, b));
  // A top-level window reports no parent, although it is found as a child of the desktop.
  EXPECT_EQ(GetParent(GetWindow(GetDesktopWindow(), GW_CHILD)), nullptr);
  char cls[32];
  EXPECT_EQ(GetClassName(a, cls, sizeof cls), 12);
  EXPECT_STREQ(cls, "RegistryTest");
  SetWindowLong(a, 0, 0x1234);
  EXPECT_EQ(GetWindowLong(a, 0), 0x1234);
  DestroyWindow(top);
}

TEST_F(WindowRegistry, DestroyGoesParentFirstThenNcDestroyChildFirst) {
  HWND top = Make("top", nullptr);
  HWND a = Make("a", top);
  Make("a1", a);
  DestroyWindow(top);
  // The log is compared once the whole tree is gone: WM_DESTROY runs down from the top,
  // WM_NCDESTROY comes back up from the deepest child.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"destroy top", "destroy a", "destroy a1", "ncdestroy a1",
                                               "ncdestroy a", "ncdestroy top"}));
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(top));
}

TEST_F(WindowRegistry, RefusedCreationLeavesNoWindow) {
  HWND top = Make("top", nullptr);
  EXPECT_EQ(Make("refuse", top), nullptr);
  // The refused child must also be unlinked from its parent, not just reported as null.
  EXPECT_EQ(GetWindow(top, GW_CHILD), nullptr);
  EXPECT_EQ(CreateWindow("NoSuchClass", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
  DestroyWindow(top);
}

TEST_F(WindowRegistry, SendToDescendantsIsDepthFirst) {
  HWND top = Make("top", nullptr);
  HWND a = Make("a", top);
  Make("a1", a);
  Make("b", top);
  SendMessageToDescendants(top, WM_USER, 0, 0);
  // The top window itself gets no message, and a1 comes before its parent's sibling b.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"user a", "user a1", "user b"}));
  DestroyWindow(top);
}

TEST_F(WindowRegistry, VisibilityFollowsTheParentsAndTextIsKept) {
  HWND top = Make("top", nullptr);
  HWND a = CreateWindow("RegistryTest", "a", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, top, nullptr, nullptr, nullptr);
  // The child has WS_VISIBLE, but its parent was made hidden, and visibility needs both.
  EXPECT_FALSE(IsWindowVisible(a));
  ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(a));
  // EnableWindow returns whether the window was disabled before the call: FALSE here, TRUE on the
  // second call.
  EXPECT_FALSE(EnableWindow(a, FALSE));
  EXPECT_FALSE(IsWindowEnabled(a));
  EXPECT_TRUE(EnableWindow(a, TRUE));
  SendMessage(a, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("renamed"));
  // Four bytes hold "ren" and the terminator, so 3 is returned while the stored text keeps its 7
  // characters.
  char text[4];
  EXPECT_EQ(GetWindowText(a, text, sizeof text), 3) << "cut to the buffer";
  EXPECT_EQ(GetWindowTextLength(a), 7);
  DestroyWindow(top);
}

}  // namespace

namespace {

LRESULT ThrowingCreateProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The exception must pass through CreateWindow to its caller.
  if (msg == WM_CREATE) throw std::runtime_error("no");
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(WindowCreation, AHandlerThatThrowsLeavesNoWindow) {
  WNDCLASS wc;
  wc.lpfnWndProc = ThrowingCreateProc;
  wc.lpszClassName = "ThrowingCreate";
  RegisterClass(&wc);
  HWND before = GetWindow(GetDesktopWindow(), GW_CHILD);
  EXPECT_THROW(CreateWindow("ThrowingCreate", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), std::runtime_error);
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), before);
}

}  // namespace
