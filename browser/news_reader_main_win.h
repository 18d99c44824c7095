// The main frame: the MDI frame of every browser, compose, outbox and log window, with the tool
// bar, the status bar and the menus. It runs the visible part of start-up, keeps its placement,
// passes settings and WIN.INI changes on to every window, keeps the program's printer and shows
// the new-mail notice.
#pragma once

#include <memory>

#include "foundation/app_services.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/geometry.h"

class NewsReaderMDIClient;
class SplashScreen;
class TextGauge;
class TPrinter;
class TTextGadget;
class TTipControlBar;
class TTipStatusBar;

constexpr UINT CM_DEBUGMENU = 20591;
constexpr UINT CM_ABOUT = 4433;
constexpr UINT CM_PRINTSETUP = 24338;
constexpr UINT CM_EXIT = 24310;
constexpr int IDM_MAINMENU = 20571;
constexpr int IDA_MAINFRAME = 20584;
constexpr int IDI_MAINFRAME = 20489;

class NewsReaderMainWin : public TDecoratedMDIFrame, public MainFrameServices {
 public:
  explicit NewsReaderMainWin(TModule* module);
  ~NewsReaderMainWin() override;

  void SetupWindow() override;
  // Stores the placement when every window agrees to close.
  bool CanClose() override;
  bool IdleAction(long idleCount) override;
  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;

  TTipControlBar& GetToolBar() const { return *toolBar; }
  TTipStatusBar& GetStatusBarWindow() const { return *statusBar; }
  TextGauge& GetProgressGauge() const { return *progress; }
  TTextGadget& GetTasksText() const { return *tasks; }
  TTextGadget* GetMemoryText() const { return memory; }
  SplashScreen* GetSplash() const { return splash.get(); }
  TPrinter* GetPrinter() const override { return printer.get(); }
  NewsReaderMDIClient& GetNewsReaderClient() const;

  void SetProgress(const char* text, int percent) override;
  void SetTasks(const char* text) override;
  void TrackContextMenu(int menuResId, const TPoint& screenPoint) override;
  // The run-time items of the Online and Post popups, and the folder submenus.
  void AdaptPopup(HMENU popup);

  // First-run setup's answer: 0 cancelled, 1 nothing more to do, 2 fetch the full group list.
  using FirstSetupRunner = int (*)();
  static void SetFirstSetupRunner(FirstSetupRunner runner);

 protected:
  void EvActivateApp(WPARAM wParam, LPARAM lParam);
  void CmSplashClosed();
  void CmPrintSetup();
  void CmAbout();
  void CmDebugMenu();
  void CmExit();
  LRESULT EvWinIniChange(WPARAM wParam, LPARAM lParam);
  LRESULT EvSettingsChanged(WPARAM wParam, LPARAM lParam);
  LRESULT EvFileSaved(WPARAM wParam, LPARAM lParam);
  LRESULT EvNewMail(WPARAM count, LPARAM);
  LRESULT EvQueryEndSession(WPARAM wParam, LPARAM lParam);
  void EvInitMenuPopup(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(NewsReaderMainWin);

 private:
  void BuildToolBar();
  void BuildStatusBar();
  void ShowBar(TWindow& bar, bool shown, TLocation location);
  void RestorePlacement();
  void PlayNewMailSound();
  void CheckDefaultPrinter();

  TTipControlBar* toolBar = nullptr;    // a child window: deleted with the frame's children
  TTipStatusBar* statusBar = nullptr;   // the same
  TextGauge* progress = nullptr;        // gadgets of the status bar
  TTextGadget* tasks = nullptr;
  TTextGadget* memory = nullptr;
  std::unique_ptr<SplashScreen> splash;
  int savedShowCmd = SW_SHOWNORMAL;
  std::unique_ptr<TPrinter> printer;
  // Set while the new-mail box is up, so that later notices do not pile boxes on it.
  bool alertShown = false;
};

// The main window as the main frame, or null.
NewsReaderMainWin* GetMainWin();
