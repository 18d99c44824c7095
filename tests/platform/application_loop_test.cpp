/*
 * Runs the application's message loop over a small main window whose handlers append what they do
 * to one shared log, then compares that log with the expected order. A WM_USER + 1 message carries
 * a step number, and some steps post the next one, so a single post can start a whole chain. The
 * fixture empties the log and builds application and window anew for each test. Where a loop might
 * not end by itself, a guard timer ends it with -1, a result that no test expects.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "tests/support/message_pump.h"

namespace {

std::vector<std::string> gLog;

class LoopApp : public TApplication {
 public:
  LoopApp() : TApplication("looptest") { SetDisplayName("Loop Test"); }
  bool IdleAction(long idleCount) override {
    idleCalls.push_back(idleCount);
    TApplication::IdleAction(idleCount);
    // True asks for another idle call, so one quiet period gives the counts 0, 1 and 2 and then
    // stops. The base class's answer is dropped, which keeps that length fixed here.
    return idleCount < 2;
  }
  std::vector<long> idleCalls;
};

class LoopWin : public TWindow {
 public:
  explicit LoopWin(LoopApp& app) : TWindow(nullptr), app_(app) { Attr.Style = 0; }

  LRESULT EvStep(WPARAM step, LPARAM) {
    gLog.push_back("step " + std::to_string(step));
    switch (step) {
      case 1:  // a modal loop that keeps posts and timers flowing until a timer ends it
        // The post and the timer must be set up before BeginModal, which returns only after the
        // modal loop has ended. The "modal" entry is therefore written after the steps served
        // inside it.
        PostMessage(WM_USER + 1, 2);
        SetTimer(1, 5);
        gLog.push_back("modal " + std::to_string(app_.BeginModal(this)));
        break;
      case 3:
        PostQuitMessage(42);  // inside the modal loop: it must not end the modal loop
        PostMessage(WM_USER + 1, 4);
        break;
      case 5:
        throw std::runtime_error("handler failed");
      default:
        break;
    }
    return 0;
  }
  void EvTimer(WPARAM id, LPARAM) {
    // Only the third tick acts; one still queued after KillTimer would raise the count to 4 and do
    // nothing. "ticks" is logged before "step 3" because PostMessage merely queues.
    if (++ticks == 3) {
      KillTimer(static_cast<UINT>(id));
      PostMessage(WM_USER + 1, 3);
    }
    if (ticks == 3) gLog.push_back("ticks");
  }
  // The 7 comes back as the result of BeginModal, hence "modal 7" in the log.
  void EvEndModal() { app_.EndModal(7); }
  DECLARE_RESPONSE_TABLE(LoopWin);

 private:
  LoopApp& app_;
  int ticks = 0;
};
DEFINE_RESPONSE_TABLE(LoopWin, TWindow,
                      Response::Message<&LoopWin::EvStep>(WM_USER + 1),
                      Response::Message<&LoopWin::EvTimer>(WM_TIMER),
                      Response::Message<&LoopWin::EvEndModal>(WM_USER + 2))

class ApplicationLoop : public testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    app = std::make_unique<LoopApp>();
    // The fixture never deletes this window itself; the closing test still calls the object after
    // its handle is gone.
    win = new LoopWin(*app);
    app->SetMainWindow(win);
    ASSERT_TRUE(win->Create());
  }
  void TearDown() override { app.reset(); }
  std::unique_ptr<LoopApp> app;
  LoopWin* win = nullptr;
};

TEST_F(ApplicationLoop, ModalLoopServesPostsAndTimersAndQuitWaitsForTheOutermostLoop) {
  win->PostMessage(WM_USER + 1, 1);
  // After step 4, end the modal loop from a post; the quit posted in step 3 then ends the outer loop.
  SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT id, DWORD) {
    KillTimer(nullptr, id);
    if (auto* main = GetApplicationObject()->GetMainWindow()) main->PostMessage(WM_USER + 2);
  });
  // A bound on the whole test: end every loop after two seconds.
  UINT guard = SetTimer(nullptr, 0, 2000, [](HWND, UINT, UINT, DWORD) { EndMessageLoop(-1); });
  int result = app->MessageLoop();
  KillTimer(nullptr, guard);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(gLog, (std::vector<std::string>{"step 1", "step 2", "ticks", "step 3", "step 4", "modal 7"}));
  EXPECT_FALSE(IsQuitPending());
}

TEST_F(ApplicationLoop, ExceptionInAHandlerReachesTheErrorHookAndTheLoopGoesOn) {
  // The error hook reports in a message box, so the answer has to be waiting before step 5 throws.
  QueueMessageBoxAnswer(IDOK);
  win->PostMessage(WM_USER + 1, 5);
  win->PostMessage(WM_USER + 1, 6);
  PumpWaitingMessages();
  EXPECT_EQ(gLog, (std::vector<std::string>{"step 5", "step 6"}));
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "handler failed");
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "looptest");
}

TEST_F(ApplicationLoop, IdleActionCountsFromZeroAfterEachMessageAndStopsWhenDone) {
  SetTimer(nullptr, 0, 40, [](HWND, UINT, UINT id, DWORD) {
    KillTimer(nullptr, id);
    GetApplicationObject()->GetMainWindow()->PostMessage(WM_USER + 1, 9);
  });
  SetTimer(nullptr, 0, 120, [](HWND, UINT, UINT id, DWORD) {
    KillTimer(nullptr, id);
    EndMessageLoop(0);
  });
  app->MessageLoop();
  const auto& calls = app->idleCalls;
  // Two runs of three calls, one at the start and one after the step posted at 40 ms, make at
  // least six.
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(std::vector<long>(calls.begin(), calls.begin() + 3), (std::vector<long>{0, 1, 2}));
  int restarts = 0;
  for (std::size_t i = 1; i < calls.size(); ++i) {
    EXPECT_TRUE(calls[i] == 0 || calls[i] == calls[i - 1] + 1) << "at " << i;
    EXPECT_LE(calls[i], 2) << "no idle call after it asked for no more";
    restarts += calls[i] == 0;
  }
  EXPECT_GE(restarts, 1) << "a message starts idle processing again";
}

TEST_F(ApplicationLoop, ClosingTheMainWindowAsksCanCloseAndEndsTheLoop) {
  win->PostMessage(WM_CLOSE);
  UINT guard = SetTimer(nullptr, 0, 2000, [](HWND, UINT, UINT, DWORD) { EndMessageLoop(-1); });
  EXPECT_EQ(app->MessageLoop(), 0);
  KillTimer(nullptr, guard);
  EXPECT_FALSE(win->IsWindow());
}

}  // namespace

namespace {

int gDeleted = 0;

class ChildWin : public TWindow {
 public:
  explicit ChildWin(TWindow* parent) : TWindow(parent) {}
  ~ChildWin() override { ++gDeleted; }
  void EvShutDown() {
    ShutDownWindow();
    // The handle goes at once; the object itself lives until this message is done.
    gLog.push_back(IsWindow() ? "handle alive" : "handle gone");
  }
  DECLARE_RESPONSE_TABLE(ChildWin);
};
DEFINE_RESPONSE_TABLE(ChildWin, TWindow, Response::Message<&ChildWin::EvShutDown>(WM_USER + 3))

TEST_F(ApplicationLoop, ShutDownWindowDeletesTheObjectAfterTheCurrentMessage) {
  gDeleted = 0;
  auto* child = new ChildWin(win);
  ASSERT_TRUE(child->Create());
  // Kept now because the child object is deleted during the pump; afterwards only the raw handle
  // can still be asked about.
  HWND handle = child->GetHandle();
  child->PostMessage(WM_USER + 3);
  PumpWaitingMessages();
  EXPECT_EQ(gLog, (std::vector<std::string>{"handle gone"}));
  EXPECT_EQ(gDeleted, 1);
  EXPECT_FALSE(::IsWindow(handle));
  EXPECT_TRUE(win->GetChildren().empty());
}

}  // namespace
