/*
 * Shows a centred popup picture with version and notice text drawn over it, and reports its end by
 * posting a command to the main window. A key, a mouse button or, in splash mode, a timer tick
 * leads to PostSplashClosed, which lets one notice through. The window is created inside the
 * constructor, so the mode, picture and fonts are set up before the constructor body runs.
 */
#include "browser/splash_screen.h"

#include <algorithm>
#include <string>

#include "foundation/app_services.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/dc.h"
#include "platform/framework/module.h"
#include "platform/win/windows.h"

namespace {

constexpr unsigned kVersionText = 4525, kVersionBuildText = 4526, kNoticeLine1 = 4527, kNoticeLine2 = 4528;
// The build of this version, shown after it when Debugging/ShowBuild is on.
constexpr char kBuildNumber[] = "1";
constexpr int kTextCentreX = 383;
constexpr int kTextBaseY = 330;

// A negative font height asks GDI for character height rather than cell height: 8 points at 96
// pixels per inch give -MulDiv(8, 96, 72) = -11.
int PointsToHeight(int points) {
  TScreenDC screen;
  return -::MulDiv(points, screen.GetDeviceCaps(LOGPIXELSY), 72);
}

HINSTANCE ProgramInstance(TWindow* parent) {
  TModule* module = parent ? parent->GetModule() : nullptr;
  return module ? module->GetInstance() : nullptr;
}

}  // namespace

DEFINE_RESPONSE_TABLE(SplashScreen, TWindow,
                      Response::Message<&SplashScreen::EvEnd>(WM_KEYDOWN),
                      Response::Message<&SplashScreen::EvEnd>(WM_LBUTTONDOWN),
                      Response::Message<&SplashScreen::EvEnd>(WM_RBUTTONDOWN))

std::uint16_t SplashScreen::IntervalFor(int splashSeconds) {
  // The upper limit keeps the result within 16 bits: 60 * 1000 = 60000, below 65535. A setting of
  // 0 still gives a period of 1000 ms.
  return static_cast<std::uint16_t>(std::clamp(splashSeconds, 1, 60) * 1000);
}

SplashScreen::MyTimer::MyTimer(SplashScreen& splash, bool aboutMode)
    : WinTimer(IntervalFor(GetIntParam(Setting::TimingSplashTime))), splash(splash), aboutMode(aboutMode) {}

// The setting is read again at each tick; while it is 0, or in the About box, ticks end nothing.
void SplashScreen::MyTimer::OnTimer(DWORD) {
  if (!aboutMode && GetIntParam(Setting::TimingSplashTime) != 0) splash.PostSplashClosed();
}

// aboutMode is declared before timer in the class, so it already has its value when timer copies
// it.
SplashScreen::SplashScreen(TWindow* parent)
    : TWindow(parent, kProductWord),
      aboutMode(parent != nullptr),
      picture(ProgramInstance(parent), IDB_SPLASH),
      timer(*this, aboutMode),
      textFont("Arial", PointsToHeight(8)),
      boldFont("Arial", PointsToHeight(8), 0, 0, 0, FW_BOLD) {
  Attr.Style = WS_POPUP | WS_VISIBLE;
  Attr.W = picture.Width();
  Attr.H = picture.Height();
  // Centring needs the size set just above, and Create needs all of Attr filled in.
  Attr.X = (::GetSystemMetrics(SM_CXSCREEN) - Attr.W) / 2;
  Attr.Y = (::GetSystemMetrics(SM_CYSCREEN) - Attr.H) / 2;
  SetCursor(nullptr, aboutMode ? IDC_ARROW : IDC_WAIT);
  Create();
}

SplashScreen::~SplashScreen() = default;

const char* SplashScreen::GetClassName() {
  static const std::string name = std::string(kMakerWord) + kProductWord + ":Splash";
  return name.c_str();
}

void SplashScreen::SetupWindow() {
  TWindow::SetupWindow();
  if (aboutMode) return;
  SetFocus();
  // Paints at once instead of waiting for the message loop, so the picture is visible while
  // start-up goes on.
  UpdateWindow();
}

void SplashScreen::PostSplashClosed() {
  // A key and a tick before the main window handles the first notice must not run the rest
  // of start-up twice.
  if (closePosted) return;
  TWindow* main = GetMainWindow();
  // The flag stays clear without a main window, so a later key or tick can try again.
  if (!main || !main->HWindow) return;
  closePosted = true;
  // Posting rather than sending lets the handler on this window return before the main window
  // destroys it.
  main->PostMessage(WM_COMMAND, CM_SPLASHCLOSED, 0);
}

void SplashScreen::EvEnd() { PostSplashClosed(); }

void SplashScreen::Paint(TDC& dc, bool, TRect&) {
  {
    TMemoryDC memory(dc);
    memory.SelectObject(picture);
    dc.BitBlt(0, 0, picture.Width(), picture.Height(), memory, 0, 0, SRCCOPY);
  }
  dc.SetTextAlign(TA_CENTER | TA_TOP);
  dc.SetBkMode(TRANSPARENT);
  TEXTMETRIC bold = boldFont.GetTextMetrics();
  int lineHeight = bold.tmHeight + bold.tmExternalLeading;
  // With a line height of 14, y0 is 330 - 70 = 260, so the version is drawn at 274 and the notices
  // at 288 and 302.
  int y0 = kTextBaseY - 5 * lineHeight;
  std::string version = GetIntParam(Setting::DebuggingShowBuild)
                            ? FormatResourceString(kVersionBuildText, kProductVersion, kBuildNumber)
                            : FormatResourceString(kVersionText, kProductVersion);
  dc.SelectObject(textFont);
  dc.TextOut(kTextCentreX, y0 + lineHeight, version.c_str());
  std::string line = ResourceString(kNoticeLine1);
  dc.TextOut(kTextCentreX, y0 + 2 * lineHeight, line.c_str());
  line = ResourceString(kNoticeLine2);
  dc.TextOut(kTextCentreX, y0 + 3 * lineHeight, line.c_str());
  dc.RestoreFont();
}
