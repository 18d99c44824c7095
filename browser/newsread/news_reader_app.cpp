/*
 * Wires the parts of the program to each other and turns program-wide commands into calls on them.
 * The constructor publishes the application, registers the document kinds, opens the task manager
 * through a view and puts its own handlers into the store. The destructor takes the windows down
 * first and releases the task manager's view only after the store has its former handlers back.
 * Commands arrive through the response table and go on to the task manager, to a short-lived view
 * of the group file or outbox, or to a dialog function. A close request first passes questions
 * that may refuse it, then a sequence that waits for the connections to end.
 */
#include "browser/newsread/news_reader_app.h"

#include <unistd.h>

#include <string>

#include "browser/news_reader_main_win.h"
#include "browser/newsread/app_out_box_links.h"
#include "browser/newsread/app_string_ids.h"
#include "browser/rename_folder_runner.h"
#include "compose/copy_menu_mgr.h"
#include "compose/import_messages.h"
#include "compose/msg_win.h"
#include "compose/new_folder_dlg.h"
#include "compose/page_setup_dlg.h"
#include "compose/rename_folder_dlg.h"
#include "compose/save_binary_attachments.h"
#include "compose/spell/spell_dir.h"
#include "compose/spell/spell_dlg.h"
#include "config/group_props_dlg.h"
#include "config/inbound_email_dlg.h"
#include "config/news_font_dlg.h"
#include "config/preferences_dlg.h"
#include "config/refresh_groups_dlg.h"
#include "foundation/app_services.h"
#include "foundation/confirm.h"
#include "foundation/ini_paths.h"
#include "foundation/message_box.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/connection_dialog_boxes.h"
#include "online/debug_log.h"
#include "online/mail_mgr.h"
#include "online/start_log_dlg.h"
#include "online/task_mgr.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/window.h"
#include "platform/win/win_help.h"
#include "platform/win/win_message_queue.h"
#include "store/article.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/view.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/out_box.h"
#include "store/out_box_view.h"
#include "store/purge_on_exit.h"
#include "store/sig_dlg.h"
#include "store/store_neighbours.h"

namespace {

// Set in the constructor and cleared as the last step of the destructor, so GetNewsReaderApp still
// answers while the main window is being deleted.
NewsReaderApp* theApp = nullptr;

constexpr UINT kCmNewGroup = 4309;
constexpr UINT kCmNewFolder = 4311;
constexpr UINT kCmImportMessages = 4914;
constexpr UINT kCmPageSetup = 4321;
constexpr UINT kCmNewUsenetMessage = 4353;
constexpr UINT kCmNewEmailMessage = 4354;
constexpr UINT kCmBetaReport = 4398;
constexpr UINT kCmSupportQuestion = 4400;
constexpr unsigned kBetaReportSubject = 31921;
constexpr UINT kCmShowToolBar = 4340;
constexpr UINT kCmShowStatusBar = 4341;
constexpr UINT kCmNewGroups = 4375;
constexpr UINT kCmRefreshGroups = 4382;
constexpr UINT kCmPostOutBox = 4384;
constexpr UINT kCmPreferences = 4386;
constexpr UINT kCmSignatures = 4390;
constexpr UINT kCmDefaultProperties = 4394;
constexpr UINT kCmInboundEmail = 4880;
constexpr UINT kCmDebugLogOptions = 4418;
constexpr UINT kCmGetNewHeaders = 4376;
constexpr UINT kCmGetMarkedBodies = 4383;
constexpr UINT kCmOnline = 4391;
constexpr UINT kCmStopAllTasks = 4402;
constexpr UINT kCmFontsPopup = 4307;
constexpr UINT kCmBrowserFont = 4404;
constexpr UINT kCmFixedPitchBodyFont = 4407;
constexpr UINT kCmPurgePopup = 4308;
constexpr UINT kCmDebugLog = 4417;
constexpr UINT kCmPurgeAll = 4419;
constexpr UINT kCmPurgeSubscribed = 4421;
constexpr UINT kCmCompact = 4422;
constexpr UINT kCmHelpContents = 4429;
constexpr UINT kCmHelpSearch = 4430;
constexpr UINT kCmHelpHowTo = 4431;
constexpr UINT kCmHelpOnHelp = 4432;
constexpr UINT kCmHelpReleaseNotes = 4434;

// Goes to QueueNewArticlesTask as its first argument, the same place that the store's
// queueNewArticlesTask handler fills with its kind.
constexpr int kNewHeadersMode = 0;
constexpr unsigned kNewMessageCapacity = 2048;

// Any value other than 0 turns into 0, and 0 turns into 1, so a stored 5 comes back as 1 after two
// flips.
void FlipSetting(int id) { SetIntParam(id, GetIntParam(id) ? 0 : 1); }

}  // namespace

// Links each command number to its handler and, where the menu state depends on something, to an
// enabler. CmFont takes the whole range 4404 to 4407, so a new command must not get a number in
// between. The two popup numbers, 4307 and 4308, have an enabler but no command, as they only open
// submenus.
DEFINE_RESPONSE_TABLE(NewsReaderApp, TApplication,
    Response::Message<&NewsReaderApp::EvTaskMgr>(WM_TASKMGR),
    Response::Command<&NewsReaderApp::CmNewGroup>(kCmNewGroup),
    Response::Command<&NewsReaderApp::CmNewFolder>(kCmNewFolder),
    Response::Command<&NewsReaderApp::CmManageFolderMenus>(CopyMenuMgr::kCmManageMenus),
    Response::CommandEnable<&NewsReaderApp::CeHasFolders>(CopyMenuMgr::kCmManageMenus),
    Response::Command<&NewsReaderApp::CmImportMessages>(kCmImportMessages),
    Response::CommandEnable<&NewsReaderApp::CeHasFolders>(kCmImportMessages),
    Response::Command<&NewsReaderApp::CmPageSetup>(kCmPageSetup),
    Response::Command<&NewsReaderApp::CmNewUsenetMessage>(kCmNewUsenetMessage),
    Response::Command<&NewsReaderApp::CmNewEmailMessage>(kCmNewEmailMessage),
    Response::Command<&NewsReaderApp::CmBetaReport>(kCmBetaReport),
    Response::Command<&NewsReaderApp::CmSupportQuestion>(kCmSupportQuestion),
    Response::Command<&NewsReaderApp::CmGetNewHeaders>(kCmGetNewHeaders),
    Response::Command<&NewsReaderApp::CmGetMarkedBodies>(kCmGetMarkedBodies),
    Response::Command<&NewsReaderApp::CmShowToolBar>(kCmShowToolBar),
    Response::CommandEnable<&NewsReaderApp::CeShowToolBar>(kCmShowToolBar),
    Response::Command<&NewsReaderApp::CmShowStatusBar>(kCmShowStatusBar),
    Response::CommandEnable<&NewsReaderApp::CeShowStatusBar>(kCmShowStatusBar),
    Response::Command<&NewsReaderApp::CmNewGroups>(kCmNewGroups),
    Response::Command<&NewsReaderApp::CmRefreshGroups>(kCmRefreshGroups),
    Response::Command<&NewsReaderApp::CmCheckMail>(MailMgr::kCmCheckMail),
    Response::CommandEnable<&NewsReaderApp::CeCheckMail>(MailMgr::kCmCheckMail),
    Response::Command<&NewsReaderApp::CmPostOutBox>(kCmPostOutBox),
    Response::Command<&NewsReaderApp::CmDebugLogOptions>(kCmDebugLogOptions),
    Response::Command<&NewsReaderApp::CmSignatures>(kCmSignatures),
    Response::Command<&NewsReaderApp::CmPreferences>(kCmPreferences),
    Response::Command<&NewsReaderApp::CmDefaultProperties>(kCmDefaultProperties),
    Response::Command<&NewsReaderApp::CmInboundEmail>(kCmInboundEmail),
    Response::CommandRange<&NewsReaderApp::CmFont>(kCmBrowserFont, kCmFixedPitchBodyFont),
    Response::Command<&NewsReaderApp::CmOnline>(kCmOnline),
    Response::CommandEnable<&NewsReaderApp::CeOnline>(kCmOnline),
    Response::Command<&NewsReaderApp::CmStopAllTasks>(kCmStopAllTasks),
    Response::CommandEnable<&NewsReaderApp::CeStopAllTasks>(kCmStopAllTasks),
    Response::Command<&NewsReaderApp::CmDebugLog>(kCmDebugLog),
    Response::CommandEnable<&NewsReaderApp::CeDebugLog>(kCmDebugLog),
    Response::Command<&NewsReaderApp::CmPurgeAll>(kCmPurgeAll),
    Response::Command<&NewsReaderApp::CmPurgeSubscribed>(kCmPurgeSubscribed),
    Response::Command<&NewsReaderApp::CmCompact>(kCmCompact),
    Response::CommandEnable<&NewsReaderApp::CeAlwaysEnabled>(kCmFontsPopup),
    Response::CommandEnable<&NewsReaderApp::CeAlwaysEnabled>(kCmPurgePopup),
    Response::Command<&NewsReaderApp::CmHelpContents>(kCmHelpContents),
    Response::Command<&NewsReaderApp::CmHelpSearch>(kCmHelpSearch),
    Response::Command<&NewsReaderApp::CmHelpHowTo>(kCmHelpHowTo),
    Response::Command<&NewsReaderApp::CmHelpReleaseNotes>(kCmHelpReleaseNotes),
    Response::Command<&NewsReaderApp::CmHelpOnHelp>(kCmHelpOnHelp))

NewsReaderApp::NewsReaderApp(DocMgr& documents) : TApplication("kolvi"), docMgr(&documents) {
  SetDisplayName(kProductWord);
  // The application is made known before any document is opened below, so code that runs while the
  // task manager's document is being made can already find it.
  theApp = this;
  SetAppServices(this);
  ArticleList::SetMarkedFilesSaver(&SaveMarkedFiles);
  SetRunDocMgr(docMgr);
  // The kinds have to be registered before the view below asks the document manager for the task
  // manager, which is a document of one of them.
  docMgr->RegisterDocType(new CabinetIndexEntry);
  docMgr->RegisterDocType(new GroupFileIndexEntry);
  docMgr->RegisterDocType(new ArticleListIndexEntry);
  docMgr->RegisterDocType(new ArticleIndexEntry);
  docMgr->RegisterDocType(new TaskMgrIndexEntry);
  docMgr->RegisterDocType(new OutBoxIndexEntry);
  // The view keeps the task manager's document open. taskMgr is only a plain pointer taken from
  // that view, so taskMgrView must live longer than everything that was handed the pointer.
  taskMgrView = std::make_unique<View>(*docMgr, DocId::MakeTaskMgr());
  taskMgr = dynamic_cast<TaskMgr*>(taskMgrView->GetDocument());
  SetRunTaskMgr(taskMgr);
  // The application owns the dialogs and the task manager gets a bare pointer to them; the
  // destructor takes the pointer back before they are freed.
  connectionDialogs = std::make_unique<ConnectionDialogBoxes>();
  taskMgr->SetDialogs(connectionDialogs.get());
  copyMenuMgr = std::make_unique<CopyMenuMgr>(*docMgr);
  SetRenameFolderRunner([](TWindow* parent, LONG folderRecord) { RunRenameFolderDlg(parent, folderRecord); });
  // Needs docMgr and taskMgr already set, because the handlers copy both pointers when they are
  // created.
  ConnectStoreToTasks();
  MailMgr::SetEnvironment(docMgr, taskMgr);
}

// Until the application exists the store's questions about online work get "nothing runs" and
// its outbox figures are empty.
void NewsReaderApp::ConnectStoreToTasks() {
  StoreNeighbours& store = GetStoreNeighbours();
  // The whole set is copied before the first handler is replaced, so the destructor can put the
  // former ones back. A handler added below also needs its line in the destructor.
  savedStoreHandlers = std::make_unique<StoreNeighbours>(store);
  // The handlers hold copies of the pointers and not the application itself, so they stay good
  // exactly as long as the task manager and document manager do.
  TaskMgr* tasks = taskMgr;
  store.hasActiveTasks = [tasks] { return tasks->HasActiveTasks(true); };
  store.queueNewArticlesTask = [tasks](int kind, const SetN& records) { return tasks->QueueNewArticlesTask(kind, records); };
  store.queueRetrieveBodiesTask = [tasks](const DocId& list, const SetN& positions, bool priority) {
    return tasks->QueueRetrieveBodiesTask(list, positions, priority);
  };
  store.isArticleListInUse = [tasks](const DocId& list) { return tasks->IsArticleListInUse(list); };
  DocMgr* documents = docMgr;
  // A new OutBoxView is made for each call and is gone when the call returns, so the store's
  // questions do not hold a view of the outbox in between.
  store.outBoxStats = [documents](std::uint32_t& size, std::uint32_t& used, std::uint32_t& needed) {
    OutBoxView(*documents).GetStats(size, used, needed);
  };
  store.outBoxCompact = [documents](ProgressDlg& progress) { OutBoxView(*documents).Compact(progress); };
  store.runGroupPropsDlg = RunSelectedGroupsPropsDlg;
  // Kept as a member because SetOutBoxLinks receives only a pointer; the destructor sets that to
  // null while the object still exists.
  outBoxLinks = std::make_unique<AppOutBoxLinks>(*taskMgr);
  SetOutBoxLinks(outBoxLinks.get());
}

// The main window goes first: its windows may still hold documents that need the task manager.
NewsReaderApp::~NewsReaderApp() {
  // SetMainWindow hands back the window it replaces, which is deleted here. With no main window
  // the result is null, and deleting null does nothing.
  delete SetMainWindow(nullptr);
  MailMgr::SetEnvironment(nullptr, nullptr);
  SetOutBoxLinks(nullptr);
  StoreNeighbours& store = GetStoreNeighbours();
  // Only the seven handlers replaced by ConnectStoreToTasks are put back, so other members of the
  // store's set keep what they hold now. This has to come before the view is released, as the
  // handlers point to the task manager.
  store.hasActiveTasks = savedStoreHandlers->hasActiveTasks;
  store.queueNewArticlesTask = savedStoreHandlers->queueNewArticlesTask;
  store.queueRetrieveBodiesTask = savedStoreHandlers->queueRetrieveBodiesTask;
  store.isArticleListInUse = savedStoreHandlers->isArticleListInUse;
  store.outBoxStats = savedStoreHandlers->outBoxStats;
  store.outBoxCompact = savedStoreHandlers->outBoxCompact;
  store.runGroupPropsDlg = savedStoreHandlers->runGroupPropsDlg;
  SetRenameFolderRunner(nullptr);
  copyMenuMgr.reset();
  // The task manager is still reachable here but not after the next line, and the dialogs
  // themselves are freed only when the members are destroyed, after this body.
  taskMgr->SetDialogs(nullptr);
  taskMgrView.reset();
  SetRunTaskMgr(nullptr);
  SetRunDocMgr(nullptr);
  SetAppServices(nullptr);
  ArticleList::SetMarkedFilesSaver(nullptr);
  theApp = nullptr;
}

NewsReaderApp* GetNewsReaderApp() { return theApp; }

void NewsReaderApp::InitMainWindow() { SetMainWindow(new NewsReaderMainWin(this)); }

// The framework's question is the unforced close. QueryClose names TApplication::CanClose
// explicitly, since a plain CanClose there would come back here without end.
bool NewsReaderApp::CanClose() { return QueryClose(false); }

// Without active tasks the answer is yes and no question appears. Otherwise the question goes
// through ConfirmSetting under its own setting.
bool NewsReaderApp::ConfirmCloseWithTasks() {
  if (!taskMgr->HasActiveTasks(true)) return true;
  const std::string question = FormatResourceString(kMsgCloseWithTasks, kProductWord);
  return ConfirmSetting(Setting::ConfirmCloseWithTasks, question.c_str());
}

// Works in two parts. The first may still refuse: tasks, then open windows, then purging. The
// second carries the closing out, and from there the answer is true even if a step fails.
bool NewsReaderApp::QueryClose(bool forced) {
  // True only while the close sequence waits for the connections. It handles messages during that
  // wait, so a second close request can arrive and is refused here.
  if (closing) return false;
  // Stays IDNO in the forced form, which skips the purge question, so the close sequence then
  // neither purges nor compacts.
  int purgeAnswer = IDNO;
  bool purge = false;
  bool compact = false;
  try {
    // The order matters: when the user decides to keep the tasks running, the windows are not
    // asked about closing at all.
    if (!ConfirmCloseWithTasks() || !TApplication::CanClose()) return false;
    if (!forced) {
      purgeAnswer = AskPurgeOnExit(purge, compact);
      if (purgeAnswer == IDCANCEL) return false;
    }
  } catch (...) {
    ShowErrorBox(std::current_exception());
    // Closing anyway would drop the compose windows that were never asked. The end of a session
    // closes regardless, and still writes the settings and ends the connections.
    if (!forced) return false;
    purgeAnswer = IDNO;
  }
  try {
    RunCloseSequence(forced, purgeAnswer, purge, compact);
  } catch (...) {
    // The user has already agreed to close, so an error in the sequence is shown and does not keep
    // the program open.
    ShowErrorBox(std::current_exception());
  }
  // Reset after success and failure alike; left set, it would make every later close request fail
  // at the first check.
  closing = false;
  return true;
}

// Spell sessions end and settings are written first, so both are done before the wait for the
// connections. Purging comes last, when the task manager is offline.
void NewsReaderApp::RunCloseSequence(bool forced, int purgeAnswer, bool purge, bool compact) {
  CloseSpellSessions();
  FlushSettings();
  // Help is told to quit only if this run has opened it, which HelpCommand records in helpUsed.
  if (helpUsed && !forced) WinHelp(GetMainWindow() ? GetMainWindow()->GetHandle() : nullptr, SharedPath("kolvi.hlp").c_str(), HELP_QUIT, 0);
  taskMgr->SetOnline(false, true);
  closing = true;
  // Connection messages reach the task manager as window messages, so the wait has to keep
  // handling them. The second test skips the pause of 10000 microseconds, or 10 ms, once the last
  // connection has gone.
  while (taskMgr->IsOnline()) {
    PumpWaitingMessages();
    if (taskMgr->IsOnline()) ::usleep(10000);
  }
  // Yes may stand for purging, compacting or both, as the two flags are read separately: with
  // purge false and compact true only Compact runs. The menu commands pass true to the same
  // methods where this passes false.
  if (purgeAnswer == IDYES) {
    GroupFileView groups(*docMgr);
    if (purge) groups.PurgeAll(false);
    if (compact) groups.Compact(false);
  }
}

bool NewsReaderApp::IdleAction(long idleCount) {
  // Both results are taken before they are combined. Written as one expression with ||, the
  // framework's idle work would be skipped whenever the tasks want more time.
  const bool tasksWantMore = taskMgr->IdleAction();
  const bool frameworkWantsMore = TApplication::IdleAction(idleCount);
  return tasksWantMore || frameworkWantsMore;
}

int NewsReaderApp::Error(TXOwl& x, unsigned, unsigned) {
  ShowErrorText(x.what());
  return 0;
}

bool NewsReaderApp::ProcessAppMsg(MSG& msg) {
  // Only messages sent to the main window's own handle are taken here. Returning true marks them
  // as dealt with, so they are not dispatched a second time through the response table.
  if (msg.message == WM_TASKMGR && GetMainWindow() && msg.hwnd == GetMainWindow()->GetHandle()) {
    EvTaskMgr(msg.wParam, msg.lParam);
    return true;
  }
  // The end of a spell check carries its result in wParam and the address of the edit control in
  // lParam, hence the two casts.
  if (msg.message == WM_SPELL_DONE && GetMainWindow() && msg.hwnd == GetMainWindow()->GetHandle()) {
    EndSpellCheck(static_cast<int>(msg.wParam), reinterpret_cast<BigEdit*>(msg.lParam));
    return true;
  }
  return TApplication::ProcessAppMsg(msg);
}

void NewsReaderApp::HelpCommand(std::uint16_t command, std::uint32_t data) {
  if (GetIntParam(Setting::DebuggingTraceHelp))
    DiagnosticTrace(("Help command=" + std::to_string(command) + " data=" + std::to_string(data)).c_str());
  // Help may be asked for before there is a main window or after it has gone; it then gets a null
  // window handle.
  TWindow* main = GetMainWindow();
  WinHelp(main ? main->GetHandle() : nullptr, SharedPath("kolvi.hlp").c_str(), command, data);
  // Lets the close sequence know that there is a help window to shut.
  helpUsed = true;
}

// Reached in two ways: directly from ProcessAppMsg for the main window's messages, and through the
// response table.
LRESULT NewsReaderApp::EvTaskMgr(WPARAM wParam, LPARAM lParam) {
  taskMgr->HandleConnectionMsg(wParam, lParam);
  return 0;
}

// Shows a message box with text from the resources and changes nothing.
void NewsReaderApp::CmNewGroup() {
  const std::string caption = ResourceString(kMsgNewGroupCaption);
  const std::string text = ResourceString(kMsgNewGroupText);
  TWindow* main = GetMainWindow();
  ::MessageBox(main ? main->GetHandle() : nullptr, text.c_str(), caption.c_str(), MB_OK);
}

void NewsReaderApp::CmNewFolder() { RunNewFolderDlg(GetMainWindow(), false); }

void NewsReaderApp::CmPageSetup() { RunPageSetupDlg(); }

void NewsReaderApp::CmManageFolderMenus() { copyMenuMgr->ManageFolderMenus(GetMainWindow(), ""); }

void NewsReaderApp::CmImportMessages() { ImportMessages(GetMainWindow()); }

// Shared by the folder menu and import commands, which are both greyed while there are no folders.
void NewsReaderApp::CeHasFolders(TCommandEnabler& enabler) { enabler.Enable(copyMenuMgr->HasFolders()); }

// The first argument chooses the kind of message: false here for Usenet, true in the e-mail
// commands. Fields and text start out new for each window.
void NewsReaderApp::CmNewUsenetMessage() {
  OpenNewMsgWin(false, Ptr<MsgFields>(new MsgFields), Ptr<TextBuf>(new TextBuf(kNewMessageCapacity)));
}

void NewsReaderApp::CmNewEmailMessage() {
  OpenNewMsgWin(true, Ptr<MsgFields>(new MsgFields), Ptr<TextBuf>(new TextBuf(kNewMessageCapacity)));
}

// Takes the same way as a new e-mail, with To and Subject filled in beforehand. The address is
// read from the settings at each call, so a changed setting counts at once.
void NewsReaderApp::OpenSupportMail(int addressSetting, const std::string& subject) {
  Ptr<MsgFields> fields(new MsgFields);
  fields->Set(kFieldTo, GetStringParam(addressSetting));
  fields->Set(kFieldSubject, subject);
  OpenNewMsgWin(true, fields, Ptr<TextBuf>(new TextBuf(kNewMessageCapacity)));
}

void NewsReaderApp::CmBetaReport() {
  OpenSupportMail(Setting::SupportBetaReportAddress,
                  FormatResourceString(kBetaReportSubject, kProductWord, kProductVersion));
}

void NewsReaderApp::CmSupportQuestion() { OpenSupportMail(Setting::SupportSupportQuestionAddress, ""); }

void NewsReaderApp::CmGetNewHeaders() {
  GroupFileView groups(*docMgr);
  const SetN subscribed = groups.GetSubscribedSet();
  // With no subscribed group there would be nothing to fetch, so the user gets a message and no
  // task is queued.
  if (subscribed.Count() == 0)
    ResourceMessageBox(MB_OK | MB_ICONINFORMATION, 0, 0, kMsgNoSubscribedGroups);
  else
    taskMgr->QueueNewArticlesTask(kNewHeadersMode, subscribed);
}

void NewsReaderApp::CmGetMarkedBodies() {
  // Checked before the group file is opened; without a news server the command ends here.
  if (!taskMgr->CheckNewsServerSet()) return;
  GroupFileView groups(*docMgr);
  groups.RetrieveMarkedBodies();
}

void NewsReaderApp::CmNewGroups() { taskMgr->QueueNewGroupsTask(false, 0); }
void NewsReaderApp::CmRefreshGroups() { RunRefreshGroupsDlg(GetMainWindow()); }

void NewsReaderApp::CmCheckMail() { MailMgr::CmCheckMail(); }
void NewsReaderApp::CeCheckMail(TCommandEnabler& enabler) { enabler.Enable(MailMgr::CanCheckMail()); }

// The temporary view lasts until the end of the statement, which covers the whole call.
void NewsReaderApp::CmPostOutBox() { OutBoxView(*docMgr).SendQueuedMessages(); }
void NewsReaderApp::CmDebugLogOptions() { RunDebugLogOptionsDlg(); }
void NewsReaderApp::CmSignatures() { ShowSignaturesDialog(GetMainWindow()); }
// The number tells which of the fonts in the range was chosen, so it has to be passed on.
void NewsReaderApp::CmFont(UINT commandId) { RunFontCommand(commandId); }

void NewsReaderApp::CmPreferences() { RunPreferencesDlg(GetMainWindow()); }
void NewsReaderApp::CmDefaultProperties() { RunDefaultPropsDlg(GetMainWindow()); }
void NewsReaderApp::CmInboundEmail() { RunInboundEmailDlg(GetMainWindow()); }

// Switches to the opposite of the present state. The second argument is false here, while the
// close sequence passes true.
void NewsReaderApp::CmOnline() { taskMgr->SetOnline(!taskMgr->IsOnline(), false); }
void NewsReaderApp::CeOnline(TCommandEnabler& enabler) { enabler.SetCheck(taskMgr->IsOnline() ? 1 : 0); }

void NewsReaderApp::CmStopAllTasks() { taskMgr->StopAllTasks(); }
// Uses the same test as the close question, so the command is available exactly when closing would
// find active tasks.
void NewsReaderApp::CeStopAllTasks(TCommandEnabler& enabler) { enabler.Enable(taskMgr->HasActiveTasks(true)); }

void NewsReaderApp::CmDebugLog() { ToggleDebugLog(); }
void NewsReaderApp::CeDebugLog(TCommandEnabler& enabler) { enabler.SetCheck(IsDebugLogOpen() ? 1 : 0); }

void NewsReaderApp::CmPurgeAll() { GroupFileView(*docMgr).PurgeAll(true); }
void NewsReaderApp::CmPurgeSubscribed() { GroupFileView(*docMgr).PurgeSubscribed(); }
void NewsReaderApp::CmCompact() { GroupFileView(*docMgr).Compact(true); }

// Only the setting is changed here. The enabler reads the same setting, so the check mark follows
// without a state of its own.
void NewsReaderApp::CmShowToolBar() { FlipSetting(Setting::ViewShowToolBar); }
void NewsReaderApp::CeShowToolBar(TCommandEnabler& enabler) { enabler.SetCheck(GetIntParam(Setting::ViewShowToolBar) ? 1 : 0); }
void NewsReaderApp::CmShowStatusBar() { FlipSetting(Setting::ViewShowStatusBar); }
void NewsReaderApp::CeShowStatusBar(TCommandEnabler& enabler) { enabler.SetCheck(GetIntParam(Setting::ViewShowStatusBar) ? 1 : 0); }
// For the two popups, which have no command handler that could make them available.
void NewsReaderApp::CeAlwaysEnabled(TCommandEnabler& enabler) { enabler.Enable(true); }

void NewsReaderApp::CmHelpContents() { HelpCommand(HELP_CONTENTS, 0); }
// The empty key opens the help search.
void NewsReaderApp::CmHelpSearch() { HelpCommand(HELP_PARTIALKEY, 0); }
// The command number doubles as the help topic: 4431 travels through ShowHelpContext as the data
// of help command 1. Renumbering the command would therefore open another topic.
void NewsReaderApp::CmHelpHowTo() { ShowHelpContext(kCmHelpHowTo); }
void NewsReaderApp::CmHelpReleaseNotes() { ShowHelpContext(kCmHelpReleaseNotes); }
void NewsReaderApp::CmHelpOnHelp() { HelpCommand(HELP_HELPONHELP, 0); }
