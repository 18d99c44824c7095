// The small yellow tip that names a tool-bar button after the mouse has rested on it.
#pragma once

#include <cstdint>

#include "platform/framework/geometry.h"
#include "platform/framework/window.h"
#include "toolkit/tip_timer.h"

class TToolTip : public TWindow {
 public:
  static constexpr UINT kTimerId = 1000;
  static constexpr UINT kFirstDelayMs = 750;
  static constexpr UINT kNextDelayMs = 200;  // a tip was asked for a moment ago
  static constexpr UINT kShowMs = 5000;

  // Creates the window at once.
  explicit TToolTip(TipTimer& timer = SystemTipTimer());
  ~TToolTip() override;

  void SetTip(const char* text);
  void Hide();
  void Reset();
  void Show();
  void StartTimer(UINT milliseconds);
  void StopTimer();

  bool IsShown() const { return shown; }
  bool WasRecentlyAsked() const { return recentlyAsked; }
  bool IsTimerRunning() const { return timerRunning != 0; }
  TSize GetTipSize() const { return tipSize; }

  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  // Where a tip of this size goes for the cursor on a screen of this size.
  static TRect Placement(const TSize& size, const TPoint& cursor, const TSize& screen);

 protected:
  void EvTimer(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(TToolTip);

 private:
  static bool MainWindowIsActive();

  bool shown = false;
  bool recentlyAsked = false;
  std::int16_t timerRunning = 0;
  TSize tipSize{0, 0};
  TipTimer& timer;
};
