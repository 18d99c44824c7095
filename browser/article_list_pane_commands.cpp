// The message list pane's commands: its own table and the reader operations of the pane base.
#include <string>

#include "browser/article_list_pane.h"
#include "browser/browse_win_client.h"
#include "compose/answer_builder.h"
#include "compose/article_printout.h"
#include "compose/launch_attachments.h"
#include "compose/save_attachment_dlg.h"
#include "compose/save_binary_attachments.h"
#include "compose/copy_menu_mgr.h"
#include "compose/save_messages_as.h"
#include "foundation/confirm.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "platform/framework/command_enabler.h"
#include "store/article_state.h"
#include "store/counted_set.h"
#include "store/sort_orders.h"

namespace {

// CmFocusGroups is bound to kCmFocusUp, not to kCmFocusGroups. The latter has no entry in this
// pane's table: it is the id the method sends on to the client window.
enum : UINT {
  kCmSaveMessagesAs = 4315,
  kCmSaveAttachments = 4317,
  kCmLaunchAttachments = 4318,
  kCmSaveAttachmentManually = 4319,
  kCmViewItem = 4325,
  kCmFocusUp = 4329,
  kCmFocusGroups = 4330,
  kCmDown = 4342,
  kCmUp = 4343,
  kCmSkipNextInThread = 4347,
  kCmViewNextInThread = 4348,
  kCmGetBodies = 4349,
  kCmMarkForRetrieval = 4350,
  kCmWatch = 4361,
  kCmIgnore = 4362,
  kCmDelete = 4363,
  kCmKeep = 4364,
  kCmCancel = 4365,
  kCmExpand = 4371,
  kCmCollapse = 4372,
  kCmExpandAll = 4373,
  kCmCollapseAll = 4374,
  kCmDeleteAttachments = 4412,
  kCmDeleteBodies = 4423,
  kCmPrint = 24337,
};

constexpr UINT kViewItemText = 4483;
constexpr UINT kFindTitle = 4459;
constexpr UINT kNotFound = 4460;
constexpr UINT kFindTextLimit = 100;
constexpr UINT kMarkAllReadQuestion = 4724;
constexpr UINT kMarkAllUnreadQuestion = 4725;

}  // namespace

// Printing waits for its tool; until then it stays disabled here.
DEFINE_RESPONSE_TABLE(ArticleListPane, Pane,
                      Response::Command<&ArticleListPane::CmViewItem>(kCmViewItem),
                      Response::CommandEnable<&ArticleListPane::CeViewItem>(kCmViewItem),
                      Response::Command<&ArticleListPane::CmGetBodies>(kCmGetBodies),
                      Response::CommandEnable<&ArticleListPane::CeNotFolderSelected>(kCmGetBodies),
                      Response::Command<&ArticleListPane::CmUp>(kCmUp),
                      Response::CommandEnable<&ArticleListPane::CeUp>(kCmUp),
                      Response::Command<&ArticleListPane::CmDown>(kCmDown),
                      Response::CommandEnable<&ArticleListPane::CeDown>(kCmDown),
                      Response::Command<&ArticleListPane::CmViewNextInThread>(kCmViewNextInThread),
                      Response::CommandEnable<&ArticleListPane::CeNextInThread>(kCmViewNextInThread),
                      Response::Command<&ArticleListPane::CmSkipNextInThread>(kCmSkipNextInThread),
                      Response::CommandEnable<&ArticleListPane::CeNextInThread>(kCmSkipNextInThread),
                      Response::Command<&ArticleListPane::CmFocusGroups>(kCmFocusUp),
                      Response::Command<&ArticleListPane::CmExpand>(kCmExpand),
                      Response::CommandEnable<&ArticleListPane::CeThreads>(kCmExpand),
                      Response::Command<&ArticleListPane::CmExpandAll>(kCmExpandAll),
                      Response::CommandEnable<&ArticleListPane::CeThreads>(kCmExpandAll),
                      Response::Command<&ArticleListPane::CmCollapse>(kCmCollapse),
                      Response::CommandEnable<&ArticleListPane::CeThreads>(kCmCollapse),
                      Response::Command<&ArticleListPane::CmCollapseAll>(kCmCollapseAll),
                      Response::CommandEnable<&ArticleListPane::CeThreads>(kCmCollapseAll),
                      Response::Command<&ArticleListPane::CmMarkForRetrieval>(kCmMarkForRetrieval),
                      Response::CommandEnable<&ArticleListPane::CeNotFolderSelected>(kCmMarkForRetrieval),
                      Response::Command<&ArticleListPane::CmWatch>(kCmWatch),
                      Response::CommandEnable<&ArticleListPane::CeNotFolderSelected>(kCmWatch),
                      Response::Command<&ArticleListPane::CmIgnore>(kCmIgnore),
                      Response::CommandEnable<&ArticleListPane::CeNotFolderSelected>(kCmIgnore),
                      Response::Command<&ArticleListPane::CmDeleteMessages>(kCmDelete),
                      Response::CommandEnable<&ArticleListPane::CeSelected>(kCmDelete),
                      Response::Command<&ArticleListPane::CmCancel>(kCmCancel),
                      Response::CommandEnable<&ArticleListPane::CeCancel>(kCmCancel),
                      Response::Command<&ArticleListPane::CmDeleteBodies>(kCmDeleteBodies),
                      Response::CommandEnable<&ArticleListPane::CeNotFolderSelected>(kCmDeleteBodies),
                      Response::Command<&ArticleListPane::CmKeep>(kCmKeep),
                      Response::CommandEnable<&ArticleListPane::CeSelected>(kCmKeep),
                      Response::Command<&ArticleListPane::CmLaunchAttachments>(kCmLaunchAttachments),
                      Response::CommandEnable<&ArticleListPane::CeSelected>(kCmLaunchAttachments),
                      Response::Command<&ArticleListPane::CmSaveAttachments>(kCmSaveAttachments),
                      Response::CommandEnable<&ArticleListPane::CeSelected>(kCmSaveAttachments),
                      Response::Command<&ArticleListPane::CmSaveAttachmentManually>(kCmSaveAttachmentManually),
                      Response::CommandEnable<&ArticleListPane::CeNotFolderSelected>(kCmSaveAttachmentManually),
                      Response::Command<&ArticleListPane::CmDeleteAttachments>(kCmDeleteAttachments),
                      Response::CommandEnable<&ArticleListPane::CeSelected>(kCmDeleteAttachments),
                      Response::Command<&ArticleListPane::CmSaveMessagesAs>(kCmSaveMessagesAs),
                      Response::CommandEnable<&ArticleListPane::CeSelected>(kCmSaveMessagesAs),
                      Response::Command<&ArticleListPane::CmPrint>(kCmPrint),
                      Response::CommandEnable<&ArticleListPane::CeSelected>(kCmPrint),
                      Response::Message<&ArticleListPane::EvWinIniChange>(WM_WININICHANGE),
                      Response::Message<&ArticleListPane::EvSettingsChanged>(WM_SETTINGS_CHANGED))

bool ArticleListPane::IsOnline() { return GetTaskMgr().IsOnline(); }

// An order that was never chosen counts as threads, in step with GetSortTitles, which gives such a
// list the thread titles. CeThreads relies on this to leave expanding and collapsing available
// there.
bool ArticleListPane::InThreadOrder() {
  const int order = GetCurrentSortOrder();
  return order == kSortThreads || order == kSortNotChosen;
}

// Viewing takes two decisions. DecideViewItemFetch first settles whether the body must be
// requested, the message only marked for retrieval, or nothing done; then DecideViewItemAction
// chooses what to show, launch or mark. The command flag is true for the user's own View Item and
// false when NextUnread or NextUnreadInThread calls. It reaches MarkForRetrieval as skip, so a row
// that a search has just reached is not left again at once.
void ArticleListPane::ViewItem(bool command) {
  if (view.RowCount() <= 0) return;
  std::uint16_t articles;
  ArticleItem item = view.CurrentItem(articles);
  const int autoView = GetIntParam(Setting::OnlineAutoView);
  const bool online = IsOnline();
  switch (DecideViewItemFetch(item, autoView, online)) {
    case ViewItemFetch::kRetrieveFirst:
      view.GetList()->RetrieveBodies(view.SelectedFirstPositions(), true);
      break;
    case ViewItemFetch::kMarkInstead:
      MarkForRetrieval(command);
      return;
    case ViewItemFetch::kStop:
      return;
    case ViewItemFetch::kGoOn:
      break;
  }
  // The item is read a second time because RetrieveBodies may have changed its display state, and
  // the second decision must rest on the present one. A binary file that is not retrieved also
  // gets here, with no request made: offline with autoView 1 and launching switched off, it ends
  // in kNothing.
  item = view.CurrentItem(articles);
  switch (DecideViewItemAction(item, CanRetrieveNow(autoView, online), GetIntParam(Setting::BrowserViewLaunchesBinary))) {
    case ViewItemAction::kMarkRead:
      view.GetList()->MarkArticleRead(view.FirstPositionOfCurrentRow(), true);
      break;
    case ViewItemAction::kShow:
      GetClient().ShowMessage(view.CurrentRange());
      break;
    case ViewItemAction::kLaunchBinaries:
      SaveBinaryAttachments(*view.GetList(), view.SelectedPositions(), false, true, true);
      break;
    case ViewItemAction::kNothing:
      break;
  }
}

// Moves to the next unread message, and on to another group when this list has none left. With
// nextThread the view is asked to search from the next thread, as CmWatch needs after dealing with
// the current one.
void ArticleListPane::NextUnread(bool viewIt, bool nextThread) {
  long row, position;
  // Without a hit, row and position are not used. ViewItem runs only if the client reports that it
  // found a group, and it then works on whatever row the view has as current after that change.
  if (!view.FindNextUnread(false, nextThread, row, position)) {
    // As in the text pane: the next group's first unread message is viewed when asked.
    if (GetClient().NextUnreadGroup(false) && viewIt) ViewItem(false);
    return;
  }
  // The notification is left out when ViewItem follows, since that call deals with the same row
  // itself.
  SetCurrentRow(row, !viewIt);
  if (viewIt) ViewItem(false);
}

// Unlike NextUnread, this search does not go on to another group: when the thread has no further
// unread message it beeps and leaves the current row as it is.
void ArticleListPane::NextUnreadInThread(bool viewIt) {
  long row;
  if (!view.FindNextUnreadInThread(row)) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  SetCurrentRow(row, !viewIt);
  if (viewIt) ViewItem(false);
}

// The current row decides the direction for the whole selection. If it is marked, all selected
// messages are unmarked, even those that had no mark; if it is not, all are marked.
void ArticleListPane::MarkForRetrieval(bool skip) {
  if (view.RowCount() <= 0) return;
  std::uint16_t articles;
  const bool wasMarked = view.CurrentItem(articles).marked;
  view.GetList()->MarkForRetrieval(view.SelectedPositions(), !wasMarked);
  // Reading the item again shows whether the mark was really set. The skip follows only a new mark
  // on a message that is not a binary file, so unmarking keeps the user on the row.
  const ArticleItem now = view.CurrentItem(articles);
  if (!wasMarked && now.marked && !now.binaryFile && skip && GetIntParam(Setting::BrowserMarkSkipsToNextUnread))
    SkipToNextUnread();
}

// Both questions depend on the one setting ConfirmMarkAllRead, so they cannot be switched
// separately. A refusal returns before the list is touched.
void ArticleListPane::MarkAll(bool read) {
  if (!ConfirmSettingMsg(Setting::ConfirmMarkAllRead, read ? kMarkAllReadQuestion : kMarkAllUnreadQuestion)) return;
  view.GetList()->MarkAllRead(read);
}

void ArticleListPane::GetHeaders(int mode) {
  if (!IsFolder()) view.GetList()->StartTask(mode);
}

// Marking comes before the move, while the view still holds the group being left. MarkAllRead goes
// through MarkAll and may ask first; a refusal there leaves the messages unread but does not stop
// the move to the next group.
void ArticleListPane::SkipToNextUnreadGroup() {
  if (GetIntParam(Setting::BrowserSkipGroupMarksRead) && CanMarkAllRead()) MarkAllRead();
  GetClient().NextUnreadGroup(true);
}

void ArticleListPane::NewPost() { ComposeNewPost(*view.GetList()); }

void ArticleListPane::FollowUp() {
  if (CanFollowUp()) ComposeFollowUp(*view.GetList(), view.FirstPositionOfCurrentRow());
}

// OneRowSelected must stay first: it also rules out an empty list, so CurrentItem is asked only
// when there is a row. Mail messages are excluded here but can still be answered through Reply.
// The articles count is merely the output that CurrentItem requires.
bool ArticleListPane::CanFollowUp() {
  std::uint16_t articles;
  return OneRowSelected() && !view.CurrentItem(articles).mailMessage;
}

void ArticleListPane::Reply() {
  if (CanReply()) ComposeReplyOrForward(*view.GetList(), view.FirstPositionOfCurrentRow(), true);
}

void ArticleListPane::Forward() {
  if (CanForward()) ComposeReplyOrForward(*view.GetList(), view.FirstPositionOfCurrentRow(), false);
}

// Forwarding needs the stored body, whereas CanReply asks for no more than a single selected row.
bool ArticleListPane::CanForward() {
  std::uint16_t articles;
  return OneRowSelected() && view.CurrentItem(articles).displayState == kBodyStored;
}

bool ArticleListPane::FindNext(const std::string& text, bool fromStart) {
  return view.FindNext(fromStart, text.c_str(), *list);
}

void ArticleListPane::GetFindInfo(PaneFindInfo& info) {
  info.titleId = kFindTitle;
  info.notFoundId = kNotFound;
  info.textLimit = kFindTextLimit;
}

void ArticleListPane::CeViewItem(TCommandEnabler& ce) {
  ce.SetText(ResourceString(kViewItemText).c_str());
  ce.Enable(HasSelection());
}

void ArticleListPane::CmGetBodies() {
  if (!IsFolder() && HasSelection()) view.GetList()->RetrieveBodies(view.SelectedPositions(), true);
}

// Shared by the commands that make no sense in a folder. Their handlers repeat the same test, so
// they stay harmless when called without the enabler having run; a new command bound to this
// enabler should do likewise.
void ArticleListPane::CeNotFolderSelected(TCommandEnabler& ce) { ce.Enable(!IsFolder() && HasSelection()); }

void ArticleListPane::CmUp() { list->MoveCurrentRow(false); }

void ArticleListPane::CeUp(TCommandEnabler& ce) { ce.Enable(view.RowCount() > 0 && view.GetCurrent() > 0); }

void ArticleListPane::CmDown() { list->MoveCurrentRow(true); }

// With 10 rows the command is enabled on rows 0 to 8. A negative current row disables it, and so
// does an empty list, where the upper bound is -1.
void ArticleListPane::CeDown(TCommandEnabler& ce) {
  const long current = view.GetCurrent();
  ce.Enable(current >= 0 && current < view.RowCount() - 1);
}

// The row count is tested first so that IsLastInThread is not asked about a row of an empty list.
// On a thread's last row there is nothing further down to find.
void ArticleListPane::CeNextInThread(TCommandEnabler& ce) {
  ce.Enable(view.RowCount() > 0 && !view.IsLastInThread(view.GetCurrent()));
}

// The window handle is tested because the command is sent to the client's window, which must exist
// to receive it.
void ArticleListPane::CmFocusGroups() {
  if (GetClient().HWindow) GetClient().SendMessage(WM_COMMAND, kCmFocusGroups, 0);
}

// Collapsing from a follow-up takes that follow-up's row away, so the current row has to be set to
// the one CollapseCurrent returns. No notification is asked for.
void ArticleListPane::CmCollapse() { SetCurrentRow(view.CollapseCurrent(), false); }

void ArticleListPane::CeThreads(TCommandEnabler& ce) { ce.Enable(HasSelection() && InThreadOrder()); }

// Toggles on the current row's state and applies the result to the whole selection. An ignored
// thread becomes watched directly; only a watched one goes back to kThreadNone.
void ArticleListPane::CmWatch() {
  if (IsFolder() || !HasSelection()) return;
  std::uint16_t articles;
  const int state = view.CurrentItem(articles).threadState == kThreadWatched ? kThreadNone : kThreadWatched;
  view.GetList()->SetThreadState(view.SelectedFirstPositions(), state);
  // The mark is read after SetThreadState, so it is the one the list holds now. The search starts
  // with the next thread, as the rest of this one has just been dealt with.
  if (GetIntParam(Setting::BrowserWatchSkipsToNextUnread) && view.CurrentItem(articles).marked) NextUnread(false, true);
}

// Works like CmWatch, but the skip depends on the new state: ignoring may move on to the next
// unread message, while lifting the ignore state stays on the row. The setting is the one
// MarkForRetrieval uses, not the one for watching.
void ArticleListPane::CmIgnore() {
  if (IsFolder() || !HasSelection()) return;
  std::uint16_t articles;
  const int state = view.CurrentItem(articles).threadState == kThreadIgnored ? kThreadNone : kThreadIgnored;
  view.GetList()->SetThreadState(view.SelectedFirstPositions(), state);
  if (state == kThreadIgnored && GetIntParam(Setting::BrowserMarkSkipsToNextUnread)) SkipToNextUnread();
}

// The current row's flag is inverted and given to all selected messages, so a mixed selection ends
// up uniform.
void ArticleListPane::CmKeep() {
  if (!HasSelection()) return;
  std::uint16_t articles;
  view.GetList()->SetKept(view.SelectedPositions(), !view.CurrentItem(articles).kept);
}

// The inner block ends the highlight keeper's life before the client is asked to open a message.
// Without the braces the keeper would still be active during that request, when the current
// message may change.
void ArticleListPane::CmDeleteMessages() {
  if (!HasSelection()) return;
  {
    ListBrowserHighlightKeeper keeper(list);
    DeleteMessagesAndOfferFiles(*view.GetList(), view.SelectedPositions());
  }
  GetClient().RequestMessageOpen(true);
}

void ArticleListPane::CmDeleteBodies() {
  if (IsFolder() || !HasSelection()) return;
  ListBrowserHighlightKeeper keeper(list);
  view.GetList()->DeleteBodies(view.SelectedPositions());
}

// MoveToFolder calls this too with its command unchanged, so whether messages are copied or moved
// has to follow from the command id alone.
void ArticleListPane::CopyToFolder(UINT command) {
  if (!HasSelection()) return;
  ListBrowserHighlightKeeper keeper(list);
  CopyMessagesToFolder(*view.GetList(), view.SelectedPositions(), command);
}

bool ArticleListPane::CanCopyOrMove(UINT command) {
  return HasSelection() && CanCopyMessagesToFolder(command, GetCabinetIndex());
}

void ArticleListPane::CeSelected(TCommandEnabler& ce) { ce.Enable(HasSelection()); }

void ArticleListPane::CmSaveMessagesAs() {
  if (HasSelection()) SaveMessagesAs(this, *view.GetList(), view.SelectedPositions());
}

void ArticleListPane::CmPrint() {
  if (HasSelection()) PrintMessages(*view.GetList(), view.SelectedPositions());
}

// A cancel is composed for one message at a time, so a larger selection is refused rather than cut
// down to its current row.
void ArticleListPane::CmCancel() {
  if (!IsFolder() && OneRowSelected()) ComposeCancel(*view.GetList(), view.FirstPositionOfCurrentRow());
}

void ArticleListPane::CeCancel(TCommandEnabler& ce) { ce.Enable(!IsFolder() && OneRowSelected()); }

// Serves both the save and the launch command, which differ only in the launch flag passed on.
void ArticleListPane::SaveAttachments(bool launch) {
  if (HasSelection()) SaveBinaryAttachments(*view.GetList(), view.SelectedPositions(), false, launch, false);
}

void ArticleListPane::CmSaveAttachmentManually() {
  if (!IsFolder() && HasSelection()) RunSaveAttachmentDlg(*view.GetList(), view.SelectedFirstPositions());
}

// The keeper is created before the files are deleted and lives until the method returns, so it
// spans the whole change to the list.
void ArticleListPane::CmDeleteAttachments() {
  if (!HasSelection()) return;
  ListBrowserHighlightKeeper keeper(list);
  DeleteAttachmentFiles(*view.GetList(), view.SelectedFirstPositions());
}
