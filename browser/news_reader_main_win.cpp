/*
 * Builds the main frame and its two bars, leads start-up from the splash to first-run setup, and
 * handles the messages that concern the whole program. The constructor makes the bars before any
 * window exists; SetupWindow then puts up the splash while the frame stays hidden and disabled,
 * and CmSplashClosed shows the frame, runs setup and starts the mail manager. The same splash
 * pointer serves the About box, so both end in CmSplashClosed. A settings change reaches shared
 * state and the bars first and the child windows last.
 */
#include "browser/news_reader_main_win.h"

#include <cstring>
#include <memory>
#include <string>

#include "browser/news_reader_mdi_client.h"
#include "browser/splash_screen.h"
#include "browser/text_gauge.h"
#include "compose/copy_menu_mgr.h"
#include "compose/launch_attachments.h"
#include "config/setup_dlg.h"
#include "foundation/allocation_count.h"
#include "foundation/app_services.h"
#include "foundation/filename.h"
#include "foundation/font_style.h"
#include "foundation/message_box.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/win_change.h"
#include "online/check_mail_task.h"
#include "online/mail_mgr.h"
#include "online/retrieve_files_info.h"
#include "online/retrieve_files_task.h"
#include "online/task_mgr.h"
#include "platform/framework/button_gadget.h"
#include "platform/framework/dc.h"
#include "platform/framework/module.h"
#include "platform/framework/printer.h"
#include "store/def_group_props.h"
#include "store/time_zone.h"
#include "toolkit/tip_gadgets.h"

namespace {

constexpr unsigned kMsgNewMailMany = 4902;
constexpr unsigned kMsgNewMailOne = 4903;
constexpr unsigned kMsgNewMailNone = 4904;
constexpr unsigned kMsgOffline = 4524;
constexpr unsigned kTextDebugLog = 4529;
constexpr unsigned kTextDebugLogOptions = 4530;
constexpr unsigned kTextSupportQuestion = 4531;
constexpr unsigned kTextBetaReport = 4532;

constexpr UINT kCmGetNewHeaders = 4376;
constexpr UINT kCmNewUsenetMessage = 4353;
constexpr UINT kCmDebugLog = 4417;
constexpr UINT kCmDebugLogOptions = 4418;
constexpr UINT kCmSupportQuestion = 4400;
constexpr UINT kCmBetaReport = 4398;
// Debugging/ShowBuild's value that offers the beta report.
constexpr int kBetaBuild = 10;

constexpr int kBarFontPoints = 10;
constexpr int kSeparatorWidth = 6;
constexpr int kGaugeChars = 10;
constexpr int kTasksChars = 7;
constexpr int kMemoryChars = 4;

// The tool bar's buttons, left to right; 0 stands for a separator.
constexpr UINT kToolBarButtons[] = {
    4376, 4377, 0, 4383, 4349, 0, 4353, 4355, 4354, 4356, 0, 4346, 4348, 0, 4344, 4347, 4345, 0, 4313, 0,
    24351, 24353, 0, 4350, 4361, 4364, 4362, 0, 4318, 0, 4391, 4402};

// Shared by the whole process and never null: SetFirstSetupRunner puts RunFirstSetup back when it
// is given null, so CmSplashClosed calls it unchecked.
NewsReaderMainWin::FirstSetupRunner firstSetupRunner = &RunFirstSetup;

std::string Caption() {
  std::string caption = kProductWord;
  if (GetIntParam(Setting::DebuggingShowBuild)) caption += std::string(" ") + kProductVersion;
  return caption;
}

// The position of the popup's item with the command, or -1.
int FindItem(HMENU popup, UINT id) {
  // An invalid menu handle gives a count of -1, so the loop does not run and the answer is -1. An
  // item that opens a submenu has the id 0xFFFFFFFF and matches none of the commands looked for
  // here.
  const int count = ::GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i)
    if (::GetMenuItemID(popup, i) == id) return i;
  return -1;
}

void AppendItem(HMENU popup, UINT id, unsigned textId) {
  const std::string text = ResourceString(textId);
  ::AppendMenu(popup, MF_STRING, id, text.c_str());
}

void AppendSeparator(HMENU popup) { ::AppendMenu(popup, MF_SEPARATOR, 0, nullptr); }

HINSTANCE InstanceOf(TModule* module) { return module ? module->GetInstance() : nullptr; }

}  // namespace

DEFINE_RESPONSE_TABLE(NewsReaderMainWin, TDecoratedMDIFrame,
    Response::Message<&NewsReaderMainWin::EvActivateApp>(WM_ACTIVATEAPP),
    Response::Command<&NewsReaderMainWin::CmSplashClosed>(CM_SPLASHCLOSED),
    Response::Command<&NewsReaderMainWin::CmPrintSetup>(CM_PRINTSETUP),
    Response::Command<&NewsReaderMainWin::CmAbout>(CM_ABOUT),
    Response::Command<&NewsReaderMainWin::CmDebugMenu>(CM_DEBUGMENU),
    Response::Command<&NewsReaderMainWin::CmExit>(CM_EXIT),
    Response::Message<&NewsReaderMainWin::EvWinIniChange>(WM_WININICHANGE),
    Response::Message<&NewsReaderMainWin::EvSettingsChanged>(WM_SETTINGS_CHANGED),
    Response::Message<&NewsReaderMainWin::EvFileSaved>(WM_FILE_SAVED),
    Response::Message<&NewsReaderMainWin::EvNewMail>(WM_NEWMAIL),
    Response::Message<&NewsReaderMainWin::EvQueryEndSession>(WM_QUERYENDSESSION),
    Response::Message<&NewsReaderMainWin::EvInitMenuPopup>(WM_INITMENUPOPUP))

NewsReaderMainWin::NewsReaderMainWin(TModule* module)
    : TDecoratedMDIFrame(Caption().c_str(), IDM_MAINMENU, *new NewsReaderMDIClient(module), true, module) {
  // Hidden and disabled until the start-up splash ends.
  Attr.Style = (Attr.Style & ~WS_VISIBLE) | WS_DISABLED;
  Attr.AccelTable = IDA_MAINFRAME;
  printer = std::make_unique<TPrinter>();
  // The tool bar has to come first, because the status bar's constructor is handed a reference to
  // it.
  BuildToolBar();
  BuildStatusBar();
}

// Defined here and not in the header, where SplashScreen and TPrinter are just declared: the
// unique_ptr members need the complete types to delete them.
NewsReaderMainWin::~NewsReaderMainWin() = default;

void NewsReaderMainWin::BuildToolBar() {
  toolBar = new TTipControlBar(this, TGadgetWindow::Horizontal, new TGadgetWindowFont(kBarFontPoints), GetModule());
  for (UINT id : kToolBarButtons) {
    if (id == 0)
      toolBar->Insert(*new TSeparatorGadget(kSeparatorWidth));
    else
      toolBar->Insert(*new TButtonGadget(static_cast<int>(id), static_cast<int>(id), TButtonGadget::Command, false));
  }
  ShowBar(*toolBar, GetIntParam(Setting::ViewShowToolBar) != 0, Top);
}

void NewsReaderMainWin::BuildStatusBar() {
  TScreenDC screen;
  // The unique_ptr holds the font until release() hands it to the status bar in the next
  // statement.
  std::unique_ptr<TFont> font = FontStyle(GetStringParam(Setting::ViewStatusBarFont)).CreateFont(screen);
  statusBar = new TTipStatusBar(*toolBar, this, TGadget::Recessed, 0, font.release(), GetModule());
  // The texts show whole: a field grows past its width in characters while its text needs it.
  progress = new TextGauge(0, TGadget::Recessed, TTextGadget::Left, kGaugeChars);
  progress->GrowsToText = true;
  statusBar->Insert(*progress);
  statusBar->Insert(*new TSeparatorGadget(kSeparatorWidth));
  const std::string offline = ResourceString(kMsgOffline);
  tasks = new TTextGadget(0, TGadget::Recessed, TTextGadget::Left, kTasksChars, offline.c_str());
  tasks->GrowsToText = true;
  statusBar->Insert(*tasks);
  // Read once, at construction: with the setting off, memory stays null for the life of the frame,
  // which is why IdleAction tests it.
  if (GetIntParam(Setting::DebuggingShowMemUsage)) {
    statusBar->Insert(*new TSeparatorGadget(kSeparatorWidth));
    memory = new TTextGadget(0, TGadget::Recessed, TTextGadget::Left, kMemoryChars);
    memory->GrowsToText = true;
    statusBar->Insert(*memory);
  }
  ShowBar(*statusBar, GetIntParam(Setting::ViewShowStatusBar) != 0, Bottom);
}

// A bar out of the layout stays a hidden child of the frame, ready to come back.
void NewsReaderMainWin::ShowBar(TWindow& bar, bool shown, TLocation location) {
  // Safe to repeat for a bar that is already in the layout, since IsInserted prevents a second
  // Insert. The caller runs Layout when the frame is already on screen, as EvSettingsChanged does.
  if (shown) {
    if (!IsInserted(bar)) Insert(bar, location);
    return;
  }
  Remove(bar);
  // Clearing the style bit covers a bar that has no window yet, as when the constructor calls
  // this: it will be created hidden. A bar with a window also needs the explicit hide below.
  bar.Attr.Style &= ~WS_VISIBLE;
  if (bar.HWindow) bar.Show(SW_HIDE);
}

NewsReaderMDIClient& NewsReaderMainWin::GetNewsReaderClient() const {
  // The cast is not tested, because the constructor always passes a NewsReaderMDIClient to the
  // base as the client.
  return *dynamic_cast<NewsReaderMDIClient*>(GetMDIClient());
}

const char* NewsReaderMainWin::GetClassName() {
  // Static, because the caller receives a bare pointer into the string and it must outlive the
  // call.
  static const std::string name = std::string(kMakerWord) + kProductWord + ":Main";
  return name.c_str();
}

void NewsReaderMainWin::GetWindowClass(WNDCLASS& wndClass) {
  TDecoratedMDIFrame::GetWindowClass(wndClass);
  wndClass.hIcon = ::LoadIcon(InstanceOf(GetModule()), MAKEINTRESOURCE(IDI_MAINFRAME));
}

void NewsReaderMainWin::SetupWindow() {
  TDecoratedMDIFrame::SetupWindow();
  splash = std::make_unique<SplashScreen>(nullptr);
  splash->SetFocus();
  // Paints the splash at once; otherwise it would stay blank until the message loop runs, after
  // the browser window has been opened.
  splash->UpdateWindow();
  EnableWindow(false);
  RestorePlacement();
  GetNewsReaderClient().OpenBrowser();
}

// Works out where the frame goes and how it will be shown, but leaves it hidden. The show command
// is kept in savedShowCmd until CmSplashClosed uses it.
void NewsReaderMainWin::RestorePlacement() {
  WINDOWPLACEMENT placement;
  if (!GetPlacementParam(Setting::ViewMainWindowPosition, placement)) {
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    placement.flags = WPF_RESTORETOMAXIMIZED;
    placement.showCmd = SW_SHOWMAXIMIZED;
    placement.ptMinPosition = {-1, -1};
    placement.ptMaxPosition = {-4, -4};
    // With nothing stored, the normal rectangle leaves a margin of a fourteenth of the width and
    // an eighth of the height: a screen of 1400 by 800 gives left 100, top 100, right 1300, bottom
    // 700. The frame starts maximized, so this is the size it restores to.
    placement.rcNormalPosition = {cx / 14, cy / 8, cx - cx / 14, cy - cy / 8};
  }
  placement.flags &= ~WPF_SETMINPOSITION;
  AppServices* app = GetAppServices();
  const int given = app ? app->GetCmdShow() : SW_SHOWNORMAL;
  // A show command given to the program wins over the stored one unless it is plain SW_SHOWNORMAL.
  // Started with SW_SHOWMINIMIZED, the frame comes up minimized even if it was maximized last
  // time; started normally, it comes up maximized again.
  savedShowCmd = given == SW_SHOWNORMAL ? static_cast<int>(placement.showCmd) : given;
  placement.showCmd = SW_HIDE;
  ::SetWindowPlacement(HWindow, &placement);
  // The application's own show command becomes SW_HIDE too, so the wanted one survives just in
  // savedShowCmd.
  if (app) app->SetCmdShow(SW_HIDE);
}

bool NewsReaderMainWin::CanClose() {
  // The base is asked first, so a refused close leaves the stored placement as it was.
  if (!TDecoratedMDIFrame::CanClose()) return false;
  WINDOWPLACEMENT placement;
  if (::GetWindowPlacement(HWindow, &placement)) SetPlacementParam(Setting::ViewMainWindowPosition, placement);
  return true;
}

bool NewsReaderMainWin::IdleAction(long idleCount) {
  // Count 0 is the first idle pass after a run of messages, so the figure is refreshed once per
  // idle period and not on each further pass.
  if (idleCount == 0 && memory) memory->SetText(std::to_string(AllocatedObjects().load()).c_str());
  return TDecoratedMDIFrame::IdleAction(idleCount);
}

void NewsReaderMainWin::SetProgress(const char* text, int percent) {
  progress->SetText(text);
  progress->SetPercent(percent);
  // Paints right away instead of waiting for WM_PAINT, so the text moves on even while the caller
  // keeps the message loop busy.
  statusBar->UpdateWindow();
}

void NewsReaderMainWin::SetTasks(const char* text) {
  tasks->SetText(text);
  statusBar->UpdateWindow();
}

void NewsReaderMainWin::SetFirstSetupRunner(FirstSetupRunner runner) {
  firstSetupRunner = runner ? runner : &RunFirstSetup;
}

void NewsReaderMainWin::EvActivateApp(WPARAM wParam, LPARAM) {
  // A nonzero wParam means the program is becoming active; on the way out an open tool tip is
  // taken down.
  if (wParam)
    GetTaskMgr().RestoreConnectDlg();
  else
    toolBar->HideTip();
  DefaultProcessing();
}

void NewsReaderMainWin::CmSplashClosed() {
  // Enabled before the splash is destroyed, so that Windows can activate the frame when the splash
  // window goes; a disabled window would be passed over.
  EnableWindow(true);
  if (!splash) return;
  // Must be read before reset() deletes the splash. Closing the About box ends here, while the
  // start-up splash goes on to show the frame and run setup.
  const bool wasAbout = splash->IsAboutMode();
  splash.reset();
  if (wasAbout) return;
  Show(savedShowCmd);
  const int setup = firstSetupRunner();
  // A cancelled setup closes the program before any task is queued or the mail manager started.
  if (setup == kFirstSetupCancelled) {
    CloseWindow();
    return;
  }
  // The group list is queued in addition to the mail start, not instead of it: every answer but
  // cancelled reaches MailMgr::StartUp.
  if (setup == kFirstSetupFetchGroups) GetTaskMgr().QueueNewGroupsTask(true, 0);
  MailMgr::StartUp();
}

void NewsReaderMainWin::CmPrintSetup() {
  if (printer) printer->Setup(this);
}

void NewsReaderMainWin::CmAbout() {
  // A splash that is still up, from start-up or an earlier About, makes the command do nothing.
  if (splash) return;
  EnableWindow(false);
  splash = std::make_unique<SplashScreen>(this);
  splash->SetFocus();
}

void NewsReaderMainWin::CmDebugMenu() {
  // Just the setting is flipped here; AdaptPopup reads it and adds or removes the debug items when
  // their popup next opens.
  SetIntParam(Setting::DebuggingEnableMenu, GetIntParam(Setting::DebuggingEnableMenu) ? 0 : 1);
}

void NewsReaderMainWin::CmExit() { CloseWindow(); }

LRESULT NewsReaderMainWin::EvWinIniChange(WPARAM wParam, LPARAM lParam) {
  const char* section = reinterpret_cast<const char*>(lParam);
  BroadcastWinIniChange(section);
  SendMessageToChildren(WM_WININICHANGE, wParam, lParam);
  // The default printer is kept in the "windows" section, and a null section means that anything
  // may have changed. So "intl" stops here, while "Windows", compared without regard to case, and
  // null go on to the printer check.
  if ((section && lstrcmpi(section, "windows") != 0) || !printer) return 0;
  CheckDefaultPrinter();
  return 0;
}

// A new default printer replaces the program's printer object.
void NewsReaderMainWin::CheckDefaultPrinter() {
  char device[256];
  ::GetProfileString("windows", "device", "", device, sizeof device);
  // The entry has the form device,driver,output: "Office,winspool,LPT1:" fills the parts with
  // "Office", "winspool" and "LPT1:" and leaves part at 2.
  std::string parts[3];
  int part = 0;
  for (const char* p = device; *p && part < 3; ++p) {
    if (*p == ',')
      ++part;
    else
      parts[part] += *p;
  }
  // An empty entry leaves part at 0, and a third comma takes it to 3; both count as incomplete.
  const bool complete = part == 2 && !parts[0].empty() && !parts[1].empty() && !parts[2].empty();
  // The old object stays when it has no error and all three names still match, so changes
  // elsewhere in the section cost nothing. An incomplete entry always makes a new one.
  if (printer->GetError() != 0 || !complete || parts[0] != printer->GetDevice() || parts[1] != printer->GetDriver() ||
      parts[2] != printer->GetOutput())
    printer = std::make_unique<TPrinter>();
}

LRESULT NewsReaderMainWin::EvSettingsChanged(WPARAM wParam, LPARAM lParam) {
  // The set belongs to the sender and has to stay alive for the whole call, because the same
  // pointer is passed on to the children below.
  const SetN& changed = *reinterpret_cast<const SetN*>(lParam);
  // Time zone, tasks and group defaults are refreshed before the children hear of the change, so
  // that they find the new values when they respond.
  if (changed.Test(Setting::TimeZoneMinutesFromGMT) || changed.Test(Setting::TimeZoneObserveDST)) AbsDateStatics::Reload();
  GetTaskMgr().SettingsChanged(changed);
  DefGroupProps::ReloadDefaults();
  const bool toolBarChanged = changed.Test(Setting::ViewShowToolBar);
  const bool statusBarChanged = changed.Test(Setting::ViewShowStatusBar);
  if (toolBarChanged) ShowBar(*toolBar, GetIntParam(Setting::ViewShowToolBar) != 0, Top);
  if (statusBarChanged) ShowBar(*statusBar, GetIntParam(Setting::ViewShowStatusBar) != 0, Bottom);
  // One Layout serves both bars, and it runs after both have been put in or taken out.
  if (toolBarChanged || statusBarChanged) Layout();
  SendMessageToChildren(WM_SETTINGS_CHANGED, wParam, lParam);
  return 0;
}

// A file the task has just written, to launch; the info is the window's to free.
LRESULT NewsReaderMainWin::EvFileSaved(WPARAM, LPARAM lParam) {
  // Owned before anything else happens, so the info is freed even if launching throws.
  std::unique_ptr<RetrieveFilesInfo> file(reinterpret_cast<RetrieveFilesInfo*>(lParam));
  if (file) LaunchAttachments(*file);
  return 0;
}

LRESULT NewsReaderMainWin::EvNewMail(WPARAM count, LPARAM) {
  // The sound is not held back by an open box: a second notice still plays it, then returns below.
  // A count of 0 is silent but can show the box.
  if (count != 0 && GetIntParam(Setting::EMailAlertSound)) PlayNewMailSound();
  if (!GetIntParam(Setting::EMailAlertBox) || alertShown) return 0;
  alertShown = true;
  // The box runs its own message loop, so another WM_NEWMAIL can arrive inside it and meets the
  // flag. The destructor clears the flag even when the box call throws.
  struct ClearFlag {
    bool& flag;
    ~ClearFlag() { flag = false; }
  } clear{alertShown};
  // Count 0 picks 4904, 1 picks 4903 and 5 picks 4902; the count goes along as an argument for the
  // text.
  const unsigned id = count == 0 ? kMsgNewMailNone : count == 1 ? kMsgNewMailOne : kMsgNewMailMany;
  ResourceMessageBox(MB_OK | MB_ICONINFORMATION, 0, 0, id, static_cast<unsigned>(count));
  return 0;
}

void NewsReaderMainWin::PlayNewMailSound() {
  Filename sound(GetStringParam(Setting::EMailAlertSoundFile));
  // A setting of "ding" becomes "ding.wav". A setting without a file name falls back to the sound
  // name below.
  if (!sound.HasExtension()) sound.SetExtension(".wav");
  const std::string name = sound.HasName() ? sound.Path() : std::string("ZelkRcv");
  // SND_ASYNC returns at once, so the notice box need not wait for the sound to end. With
  // SND_NOSTOP the call fails while another sound is playing, and the beep stands in.
  if (!::sndPlaySound(name.c_str(), SND_ASYNC | SND_NOSTOP)) ::MessageBeep(MB_ICONASTERISK);
}

// FALSE tells Windows that the session must not end.
LRESULT NewsReaderMainWin::EvQueryEndSession(WPARAM, LPARAM) { return QueryCloseForced() ? TRUE : FALSE; }

void NewsReaderMainWin::EvInitMenuPopup(WPARAM wParam, LPARAM lParam) {
  // A nonzero high word marks the window's system menu, which is left alone. Adapting comes before
  // the base handler, so that the base sees the added items as well.
  if (!HIWORD(static_cast<DWORD>(lParam))) AdaptPopup(reinterpret_cast<HMENU>(wParam));
  TDecoratedMDIFrame::EvInitMenuPopup(wParam, lParam);
}

void NewsReaderMainWin::AdaptPopup(HMENU popup) {
  if (::GetMenuItemCount(popup) <= 0) return;
  // A popup is recognised by its first command, so a change to the first item of either menu must
  // be matched here.
  const UINT first = ::GetMenuItemID(popup, 0);
  if (first == kCmGetNewHeaders) {
    // The menu bar's popups live on between openings, so each addition first looks for its item;
    // otherwise every opening would append it again.
    const int debugLog = FindItem(popup, kCmDebugLog);
    if (GetIntParam(Setting::DebuggingEnableMenu) && debugLog < 0) {
      AppendSeparator(popup);
      AppendItem(popup, kCmDebugLog, kTextDebugLog);
      AppendItem(popup, kCmDebugLogOptions, kTextDebugLogOptions);
    } else if (!GetIntParam(Setting::DebuggingEnableMenu) && debugLog > 0) {
      // Removes the separator and the two debug items. Each deletion moves the rest up, so the
      // position stays the same: with the separator at 7 and the log at 8, position 7 is deleted
      // three times.
      for (int i = 0; i < 3; ++i) ::DeleteMenu(popup, static_cast<UINT>(debugLog - 1), MF_BYPOSITION);
    }
  } else if (first == kCmNewUsenetMessage) {
    if (FindItem(popup, kCmSupportQuestion) < 0) {
      AppendSeparator(popup);
      AppendItem(popup, kCmSupportQuestion, kTextSupportQuestion);
    }
    // Tested apart from the support item, so the beta item can still be added at a later opening,
    // once the setting has the beta value.
    if (GetIntParam(Setting::DebuggingShowBuild) == kBetaBuild && FindItem(popup, kCmBetaReport) < 0) {
      AppendSeparator(popup);
      AppendItem(popup, kCmBetaReport, kTextBetaReport);
    }
  }
  if (CopyMenuMgr* folderMenus = GetCopyMenuMgr()) folderMenus->UpdateFolderMenu(popup);
}

NewsReaderMainWin* GetMainWin() { return dynamic_cast<NewsReaderMainWin*>(GetMainWindow()); }

void NewsReaderMainWin::TrackContextMenu(int menuResId, const TPoint& screenPoint) {
  if (!HWindow) return;
  // Loaded afresh for each call and destroyed afterwards, so what AdaptPopup adds to it does not
  // carry over to the next context menu.
  HMENU menu = ::LoadMenu(InstanceOf(GetModule()), MAKEINTRESOURCE(menuResId));
  if (!menu) return;
  // Tracking sends the frame WM_INITMENUPOPUP, which adapts the popup and runs its enablers.
  if (HMENU popup = ::GetSubMenu(menu, 0))
    ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, 0, HWindow, nullptr);
  ::DestroyMenu(menu);
}
