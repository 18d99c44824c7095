/*
 * Checks which text, caption, style and owner a message box gets, without user input. Each test
 * empties the record of shown boxes, queues the answer, shows a box and then inspects the record
 * through OnlyBox. The first test runs with no windows; the second builds up windows step by step
 * to go through the choice of owner.
 */
#include "foundation/message_box.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>

#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/resource_registry.h"

namespace {

KOLVI_STRING_TABLE(kMessageBoxTestStrings,
  {30301, "Delete %d messages from %s?"},
  {30302, "Confirm"},
)

const ShownMessageBox& OnlyBox() {
  // ASSERT cannot be used in a function that returns a value, so a wrong count is only recorded as
  // a failure.
  EXPECT_EQ(ShownMessageBoxes().size(), 1u);
  return ShownMessageBoxes().back();
}

TEST(MessageBoxTest, WithoutWindowsTheApplicationNameIsTheCaption) {
  // A caption id takes precedence over MB_OWNERCAPTION. With neither an id nor an owner's title
  // the application name is used.
  struct Case {
    UINT flags;
    UINT captionId;
    const char* caption;
  } cases[] = {
      {MB_YESNO | MB_ICONQUESTION, 0, "Kolvi"},
      {MB_YESNO | MB_ICONQUESTION | MB_OWNERCAPTION, 0, "Kolvi"},  // no owner to take a title from
      {MB_OK | MB_OWNERCAPTION, 30302, "Confirm"},
  };
  for (const auto& c : cases) {
    ResetMessageBoxes();
    // IDNO is queued even for the MB_OK case, which shows that the answer is handed back
    // unchanged.
    QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(ResourceMessageBox(c.flags, 0, c.captionId, 30301, 3, "alt.test"), IDNO);
    const ShownMessageBox& box = OnlyBox();
    EXPECT_EQ(box.text, "Delete 3 messages from alt.test?");
    EXPECT_EQ(box.caption, c.caption);
    // MB_OWNERCAPTION only steers the choice of caption and must be stripped before the style
    // reaches the platform.
    EXPECT_EQ(box.style, c.flags & ~MB_OWNERCAPTION);
    EXPECT_EQ(box.owner, nullptr);
  }
  ResetMessageBoxes();
  QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(FormatMessageBox(MB_OK, 0, "Own caption", "%s: %u", "Count", 7u), IDOK);
  EXPECT_EQ(OnlyBox().caption, "Own caption");
  EXPECT_EQ(OnlyBox().text, "Count: 7");
}

class BoxApp : public TApplication {
 public:
  BoxApp() : TApplication("boxtest") {}
};

TWindow* MakeWindow(TWindow* parent, const char* title, DWORD style) {
  auto* window = new TWindow(parent, title);
  // The style has to be set between construction and Create, which makes the window from it.
  window->Attr.Style = style;
  EXPECT_TRUE(window->Create());
  return window;
}

// Shows one box and answers its owner and caption.
std::pair<HWND, std::string> OwnerAndCaption(UINT flags) {
  ResetMessageBoxes();
  QueueMessageBoxAnswer(IDOK);
  ResourceMessageBox(flags, 0, 0, 30301, 1, "x");
  const ShownMessageBox& box = OnlyBox();
  EXPECT_EQ(box.style & MB_OWNERCAPTION, 0u);
  // The caption is copied into the pair, so the result stays valid when the next call empties the
  // record.
  return {box.owner, box.caption};
}

TEST(MessageBoxTest, OwnerIsTheActiveWindowElseTheMainWindowsPopup) {
  BoxApp app;
  TWindow* main = MakeWindow(nullptr, "Main Window", WS_OVERLAPPEDWINDOW);
  app.SetMainWindow(main);
  HWND mainHandle = main->GetHandle();
  using Result = std::pair<HWND, std::string>;

  SetActiveWindow(nullptr);
  EXPECT_EQ(OwnerAndCaption(MB_OK | MB_OWNERCAPTION), Result(mainHandle, "Main Window"));
  // The caption is not the name "boxtest" given to the application object.
  EXPECT_EQ(OwnerAndCaption(MB_OK), Result(mainHandle, "Kolvi"));

  // A plain platform popup has no framework window: the main window owns the box.
  WNDCLASS wc;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "KolviBoxTestPlain";
  RegisterClass(&wc);
  HWND plain = CreateWindow("KolviBoxTestPlain", "Plain", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, mainHandle, nullptr,
                            nullptr, nullptr);
  // Makes sure the plain window really is the popup found first; otherwise the next check would
  // pass without testing the fallback to the main window.
  ASSERT_EQ(GetLastActivePopup(mainHandle), plain);
  SetActiveWindow(nullptr);
  EXPECT_EQ(OwnerAndCaption(MB_OK | MB_OWNERCAPTION), Result(mainHandle, "Main Window"));
  DestroyWindow(plain);

  TWindow* popup = MakeWindow(main, "Popup", WS_POPUP | WS_VISIBLE);
  // Clears any activation left by creating the window, so that the popup is reached through the
  // main window.
  SetActiveWindow(nullptr);
  EXPECT_EQ(OwnerAndCaption(MB_OK | MB_OWNERCAPTION), Result(popup->GetHandle(), "Popup"));

  TWindow* active = MakeWindow(nullptr, "Active Window", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetActiveWindow(active->GetHandle());
  // The popup still exists here, so the active window is shown to come before it.
  EXPECT_EQ(OwnerAndCaption(MB_OK | MB_OWNERCAPTION), Result(active->GetHandle(), "Active Window"));
  delete active;
  SetActiveWindow(nullptr);
}

}  // namespace
