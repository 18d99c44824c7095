// The picture with the version lines: the splash at start-up (no parent) and the About box (the
// main window as parent). Its end is told to the main window, which destroys it.
#pragma once

#include <memory>

#include "foundation/win_timer.h"
#include "platform/framework/gdi_objects.h"
#include "platform/framework/window.h"

// The main window's command that ends a splash window.
constexpr UINT CM_SPLASHCLOSED = 20593;
constexpr int IDB_SPLASH = 20496;

class SplashScreen : public TWindow {
 public:
  // Creates the window.
  explicit SplashScreen(TWindow* parent);
  ~SplashScreen() override;

  bool IsAboutMode() const { return aboutMode; }
  class MyTimer;
  MyTimer& GetTimer() { return timer; }
  const char* GetClassName() override;
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  // The timer's period for a Timing/SplashTime in seconds.
  static std::uint16_t IntervalFor(int splashSeconds);

  class MyTimer : public WinTimer {
   public:
    MyTimer(SplashScreen& splash, bool aboutMode);
    void OnTimer(DWORD now) override;

   private:
    SplashScreen& splash;
    bool aboutMode;
  };

  // Tells the main window, once per splash window, that it has ended.
  void PostSplashClosed();

 protected:
  void EvEnd();
  DECLARE_RESPONSE_TABLE(SplashScreen);

 private:
  bool aboutMode;
  TBitmap picture;
  MyTimer timer;
  TFont textFont;
  TFont boldFont;
  bool closePosted = false;
};
