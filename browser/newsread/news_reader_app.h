// The application object: the document kinds, the task manager kept open for the whole run, the
// main window, the close check and close sequence, idle time, help, and the program-wide commands
// at the end of the command route.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/app_services.h"
#include "platform/framework/application.h"

class AppOutBoxLinks;
class ConnectionDialogBoxes;
class CopyMenuMgr;
class DocMgr;
struct StoreNeighbours;
class TaskMgr;
class TCommandEnabler;
class View;

class NewsReaderApp : public TApplication, public AppServices {
 public:
  explicit NewsReaderApp(DocMgr& documents);
  ~NewsReaderApp() override;

  DocMgr& GetDocMgr() const { return *docMgr; }
  TaskMgr& GetTaskMgr() const { return *taskMgr; }

  bool CanClose() override;
  // The close check and, when it agrees, the close sequence; true when the program may end. The
  // forced form (the end of a desktop session) never asks about purging and never quits help.
  bool QueryClose(bool forced) override;
  void InitMainWindow() override;
  bool IdleAction(long idleCount) override;
  // An exception that left a handler: its text is shown and the message loop goes on.
  int Error(TXOwl& x, unsigned captionResId, unsigned promptResId) override;
  // The task manager's connection message reaches the application whichever window is main.
  bool ProcessAppMsg(MSG& msg) override;

  // The one path to the help file.
  void HelpCommand(std::uint16_t command, std::uint32_t data);
  void ShowHelpContext(std::uint16_t contextId) override { HelpCommand(1, contextId); }
  bool IsClosing() const { return closing; }
  // How the shell asked the main window to be shown; the main frame keeps it for after the
  // splash and leaves SW_HIDE in its place.
  int GetCmdShow() const override { return CmdShow; }
  void SetCmdShow(int cmdShow) override { CmdShow = cmdShow; }

 private:
  void ConnectStoreToTasks();
  bool ConfirmCloseWithTasks();
  void RunCloseSequence(bool forced, int purgeAnswer, bool purge, bool compact);

  LRESULT EvTaskMgr(WPARAM wParam, LPARAM lParam);
  void CmGetNewHeaders();
  void CmGetMarkedBodies();
  void CmNewGroups();
  void CmRefreshGroups();
  void CmCheckMail();
  void CeCheckMail(TCommandEnabler& enabler);
  void CmPostOutBox();
  void CmDebugLogOptions();
  void CmSignatures();
  void CmFont(UINT commandId);
  void CmPreferences();
  void CmDefaultProperties();
  void CmInboundEmail();
  void CmOnline();
  void CeOnline(TCommandEnabler& enabler);
  void CmStopAllTasks();
  void CeStopAllTasks(TCommandEnabler& enabler);
  void CmDebugLog();
  void CeDebugLog(TCommandEnabler& enabler);
  void CmPurgeAll();
  void CmPurgeSubscribed();
  void CmCompact();
  void CmShowToolBar();
  void CeShowToolBar(TCommandEnabler& enabler);
  void CmShowStatusBar();
  void CeShowStatusBar(TCommandEnabler& enabler);
  void CeAlwaysEnabled(TCommandEnabler& enabler);
  void CmNewGroup();
  void CmNewFolder();
  void CmPageSetup();
  void CmManageFolderMenus();
  void CmImportMessages();
  void CeHasFolders(TCommandEnabler& enabler);
  void CmNewUsenetMessage();
  void CmNewEmailMessage();
  // A new e-mail to the address of the setting, with the subject given.
  void OpenSupportMail(int addressSetting, const std::string& subject);
  void CmBetaReport();
  void CmSupportQuestion();
  void CmHelpContents();
  void CmHelpSearch();
  void CmHelpHowTo();
  void CmHelpReleaseNotes();
  void CmHelpOnHelp();

  bool helpUsed = false;
  DocMgr* docMgr;
  std::unique_ptr<View> taskMgrView;
  TaskMgr* taskMgr = nullptr;
  bool closing = false;
  std::unique_ptr<StoreNeighbours> savedStoreHandlers;
  std::unique_ptr<AppOutBoxLinks> outBoxLinks;
  std::unique_ptr<ConnectionDialogBoxes> connectionDialogs;
  std::unique_ptr<CopyMenuMgr> copyMenuMgr;

  DECLARE_RESPONSE_TABLE(NewsReaderApp);
};

// The one application object, or null outside its lifetime.
NewsReaderApp* GetNewsReaderApp();
