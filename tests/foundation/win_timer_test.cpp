/*
 * Tests timers that share one platform timer, and the stopwatch. Each WinTimer has its own due
 * time; a tick of the shared timer reaches WinTimerProc, which fires the timers that are due. Some
 * tests pump messages to let real ticks arrive, while the handler test calls WinTimerProc directly
 * to control the moment. Limits on measured time are loose where the tick count is coarse.
 */
#include "foundation/win_timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/stopwatch.h"
#include "foundation/xerror.h"
#include "platform/win/win_timer.h"
#include "tests/support/message_pump.h"

namespace {

// Records the tick value of each firing, then runs an optional handler, through which a test can
// change the set of timers in the middle of a tick.
class CountingTimer : public WinTimer {
 public:
  using WinTimer::WinTimer;
  void OnTimer(DWORD now) override {
    fired.push_back(now);
    if (onTimer) onTimer();
  }
  std::vector<DWORD> fired;
  std::function<void()> onTimer;
};

}  // namespace

TEST(WinTimer, SharedPlatformTimerLivesWhileATimerDoes) {
  EXPECT_EQ(WinTimerStatics::TimerId(), 0u);
  {
    CountingTimer a(1000);
    UINT id = WinTimerStatics::TimerId();
    EXPECT_NE(id, 0u);
    CountingTimer b(5000);
    // A second timer joins the platform timer that exists, even with another interval.
    EXPECT_EQ(WinTimerStatics::TimerId(), id);
  }
  EXPECT_EQ(WinTimerStatics::TimerId(), 0u);
  CountingTimer c(1000);
  EXPECT_NE(WinTimerStatics::TimerId(), 0u);
}

TEST(WinTimer, IntervalZeroIsAnInternalError) {
  try {
    CountingTimer t(0);
    ADD_FAILURE();
  } catch (const XError& e) {
    EXPECT_STREQ(e.what(), "Internal error [048.042.00268]");
  }
  // The failed constructor must not leave a platform timer running.
  EXPECT_EQ(WinTimerStatics::TimerId(), 0u);
}

TEST(WinTimer, DueTimesSurviveTheTickWrap) {
  // Tick counts wrap at 32 bits, so 0xFFFFFFF0 + 100 is 84. A plain now >= due would call
  // 0xFFFFFFF0 due already, although 100 ticks remain.
  struct Case {
    DWORD now, due;
    bool fires;
  } cases[] = {{10000, 10000, true}, {9999, 10000, false}, {10001, 10000, true},
               {0xFFFFFFF0u, 0xFFFFFFF0u + 100, false},  // due lies past the wrap
               {50, 0xFFFFFFF0u + 100, false},          // due = 84 after the wrap
               {84, 0xFFFFFFF0u + 100, true},
               {0x10, 0xFFFFFF00u, true}};               // now wrapped past due
  for (const Case& c : cases) EXPECT_EQ(WinTimer::IsDue(c.now, c.due), c.fires) << c.now << " " << c.due;
}

TEST(WinTimer, FiresAtTheFirstSharedTickAfterItsDueTime) {
  CountingTimer t(1200);
  DWORD created = GetTickCount();
  t.FireIfDue();
  EXPECT_TRUE(t.fired.empty());
  ASSERT_TRUE(PumpMessagesUntil([&] { return !t.fired.empty(); }, 4000));
  // Unsigned subtraction gives the right elapsed time even if the tick count wraps in between.
  EXPECT_GE(t.fired[0] - created, 1200u);
  EXPECT_EQ(t.GetDue(), t.fired[0] + 1200);  // the period counts from the firing
  EXPECT_EQ(t.fired.size(), 1u);
}

TEST(WinTimer, HandlersMayCreateAndDestroyTimersAndAreNotReentered) {
  auto self = std::make_unique<CountingTimer>(1);
  auto other = std::make_unique<CountingTimer>(1);  // registered after self
  bool otherFired = false;
  other->onTimer = [&] { otherFired = true; };
  std::unique_ptr<CountingTimer> created;
  int nested = 0;
  // While self fires, the handler destroys a timer that is still waiting its turn, creates a new
  // one and re-enters the tick. The outer pass must skip the first, leave the second for a later
  // tick and let the inner call run no handler.
  self->onTimer = [&] {
    other.reset();
    created = std::make_unique<CountingTimer>(1);
    WinTimerProc(nullptr, 0, 0, 0);  // a nested loop's tick while this one runs
    ++nested;
  };
  // Lets the 1 ms intervals pass, so that both timers are due at the direct call.
  PumpMessagesFor(5);
  WinTimerProc(nullptr, 0, 0, 0);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(self->fired.size(), 1u);
  EXPECT_FALSE(otherFired);  // destroyed before its turn
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->fired.empty());  // not in the tick that created it
}

TEST(Stopwatch, AccumulatesRunningTimeOnce) {
  Stopwatch w(true);
  PumpMessagesFor(30);
  w.Stop();
  DWORD once = w.Elapsed();
  // The limit is below the 30 ms waited because the tick count moves in coarse steps.
  EXPECT_GE(once, 25u);
  // A second Stop must not add the time since the first one.
  w.Stop();
  PumpMessagesFor(20);
  EXPECT_EQ(w.Elapsed(), once);
  // Start continues from the time collected so far, while Restart begins again from zero.
  w.Start();
  PumpMessagesFor(20);
  EXPECT_GE(w.Elapsed(), once + 15);
  w.Restart();
  EXPECT_LT(w.Elapsed(), 15u);
  w.Clear();
  EXPECT_EQ(w.Elapsed(), 0u);
  EXPECT_EQ(Stopwatch::TicksPerSecond(), 1000u);
}
