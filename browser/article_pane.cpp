/*
 * Shows one message in an editor under a caption and runs the commands that act on it. The view
 * holds the message document and moves along its list, the pane builds caption and text from that
 * document in ComposeText, and the editor turns mouse and keyboard input into calls on the pane.
 * Moving the view changes only the document, so the pane has to call ComposeText afterwards and
 * then SyncList to bring the list pane along. The displayed text belongs to the document, which is
 * why the editor is switched to the pane's own empty buffer before the document is let go.
 */
#include "browser/article_pane.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "browser/article_pane_text.h"
#include "browser/browse_win_client.h"
#include "browser/news_reader_main_win.h"
#include "compose/launch_attachments.h"
#include "compose/save_attachment_dlg.h"
#include "compose/save_binary_attachments.h"
#include "compose/answer_builder.h"
#include "compose/article_printout.h"
#include "compose/copy_menu_mgr.h"
#include "compose/save_messages_as.h"
#include "foundation/app_services.h"
#include "foundation/confirm.h"
#include "foundation/resource_string.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "platform/framework/command_enabler.h"
#include "store/abs_date.h"
#include "store/article.h"
#include "store/article_item.h"
#include "store/article_list.h"
#include "store/time_zone.h"
#include "toolkit/header_win.h"

namespace {

constexpr char kPaneName[] = "Article";
constexpr int kContextMenuId = 20579;
constexpr UINT kMarkAllReadQuestion = 4724;
constexpr UINT kMarkAllUnreadQuestion = 4725;
constexpr UINT kViewItemText = 4484;

enum : UINT {
  kCmViewItem = 4325,
  kCmEscape = 4329,
  kCmWordWrap = 4333,
  kCmFixedFont = 4334,
  kCmShowHeaders = 4335,
  kCmDown = 4342,
  kCmUp = 4343,
  kCmNextUnreadInThread = 4347,
  kCmViewNextUnreadInThread = 4348,
  kCmRetrieveBodies = 4349,
  kCmMarkForRetrieval = 4350,
  kCmWatchThread = 4361,
  kCmIgnoreThread = 4362,
  kCmDeleteMessage = 4363,
  kCmKeep = 4364,
  kCmCancelMessage = 4365,
  // The four ids from here to kCmCollapseAll have to stay consecutive, because the response table
  // binds them to one handler as a range.
  kCmExpand = 4371,
  kCmCollapse = 4372,
  kCmExpandAll = 4373,
  kCmCollapseAll = 4374,
  kCmDeleteBody = 4423,
  kCmSaveAttachments = 4317,
  kCmLaunchAttachments = 4318,
  kCmSaveAttachmentManually = 4319,
  kCmDeleteAttachments = 4412,
  kCmSaveMessagesAs = 4315,
  kCmPrint = 24337,
};

// Settings that change how the editor draws the text.
constexpr int kAppearanceSettings[] = {Setting::ArticleTabSpacing,      Setting::ArticleVariableFont,
                                       Setting::ArticleFixedFont,       Setting::ArticleUseFixedFont,
                                       Setting::ColorsArticleNormalColor, Setting::ColorsArticleQuotedColor,
                                       Setting::ArticleQuotedTextMarkers};

// Services are tested first, so the task manager is not asked before they exist.
bool IsOnline() { return GetAppServices() && GetTaskMgr().IsOnline(); }

const char* FontSetting(bool fixed) {
  return GetStringParam(fixed ? Setting::ArticleFixedFont : Setting::ArticleVariableFont);
}

}  // namespace

// ---- ArticleView

ArticleView::ArticleView(DocMgr& manager, ArticlePane& pane)
    : View(manager, DocId::MakeNullArticle()),
      pane(pane),
      showAllHeaders(GetIntParam(Setting::ArticleShowHeader) ? 1 : 0) {}

// Whatever the document reports, caption and text are built anew; the notification's details are
// not looked at.
void ArticleView::Notify(WORD, WORD, LPARAM) { pane.ComposeText(); }

// The cast is unchecked and relies on this view being given article ids only. Without a document
// the result is null, which callers have to test.
Article* ArticleView::GetArticle() const { return static_cast<Article*>(GetDocument()); }

// A range that already contains the shown message changes nothing, so selecting the row of a
// collapsed thread keeps the article being read from it. True tells the caller that ComposeText is
// due.
bool ArticleView::SetArticle(const ArticleRange& range) {
  Article* article = GetArticle();
  if (article && article->IsValid() && range.Contains(ArticleRange{GetDocId(), 1})) return false;
  markedRead = 0;
  // Must come before SetDocId: the editor may still point at text owned by the document that is
  // about to be replaced.
  pane.ReleaseText();
  SetDocId(range.id);
  return true;
}

void ArticleView::MarkReadOnce() {
  Article* article = GetArticle();
  if (markedRead || !article) return;
  const std::uint16_t state = article->GetBodyState();
  // In any other state the flag stays clear, so a later call can still mark the message once its
  // state has changed.
  if (state != 1 && state != 2) return;
  // Set ahead of MarkRead, whose notification can lead back into this method before it returns.
  markedRead = 1;
  article->MarkRead(true);
}

// In a list of 5, moving down is possible from positions 0 to 3 and moving up from 1 to 4.
bool ArticleView::CanMove(bool down) {
  Article* article = GetArticle();
  if (!article || !article->IsValid()) return false;
  const long position = article->GetPosition();
  const long count = static_cast<long>(article->GetList()->GetCount());
  return down ? position < count - 1 : position > 0 && count > 0;
}

// Needs an open document, since the list is taken from it. The result is false when that position
// is already shown.
bool ArticleView::ShowPosition(long position) {
  ArticleList* list = GetArticle()->GetList();
  return SetArticle(ArticleRange{list->GetArticleDocId(position), 1});
}

bool ArticleView::Move(bool down) {
  if (!CanMove(down)) return false;
  return ShowPosition(GetArticle()->GetPosition() + (down ? 1 : -1));
}

// On failure the shown message stays. Success means that an unread message was found, even if it
// is the one already on show.
bool ArticleView::NextUnread(bool fromCurrent, bool nextThread) {
  Article* article = GetArticle();
  if (!article || article->GetList()->GetCount() == 0) return false;
  const long position = article->GetPosition();
  // From position 7 the plain search begins at 8. The other two modes begin at 7, and the list
  // itself does the stepping to a later thread.
  const long start = fromCurrent || nextThread ? position : position + 1;
  long found = -1;
  if (!article->GetList()->FindNextUnread(start, nextThread, found)) return false;
  ShowPosition(found);
  return true;
}

// Searches only behind the current message and stops at the end of its thread, without wrapping to
// the thread's start.
bool ArticleView::NextUnreadInThread() {
  Article* article = GetArticle();
  if (!article || !article->IsValid() || article->IsLastInThread()) return false;
  ArticleList* list = article->GetList();
  const long count = static_cast<long>(list->GetCount());
  for (long p = article->GetPosition() + 1; p < count; ++p) {
    if (list->GetItem(p, p + 1).unread) {
      ShowPosition(p);
      return true;
    }
    // Checked after the unread test, so the last article of the thread can still be the one found.
    if (list->IsLastInThread(p)) break;
  }
  return false;
}

// ---- ArticleViewer

DEFINE_RESPONSE_TABLE(ArticleViewer, BigEdit,
                      Response::Message<&ArticleViewer::EvLButtonDblClk>(WM_LBUTTONDBLCLK),
                      Response::Message<&ArticleViewer::EvRButtonDown>(WM_RBUTTONDOWN),
                      Response::Message<&ArticleViewer::EvRButtonUp>(WM_RBUTTONUP),
                      Response::Message<&ArticleViewer::EvKeyDownFirst>(WM_KEYDOWN),
                      Response::Message<&ArticleViewer::EvCharFirst>(WM_CHAR),
                      Response::Message<&ArticleViewer::EvSetFocusFirst>(WM_SETFOCUS),
                      Response::Message<&ArticleViewer::EvKillFocusFirst>(WM_KILLFOCUS))

ArticleViewer::ArticleViewer(ArticlePane& pane)
    : BigEdit(&pane, true, GetIntParam(Setting::ArticleWordWrap) != 0, 0, GetIntParam(Setting::ArticleTabSpacing),
              FontSetting(GetIntParam(Setting::ArticleUseFixedFont) != 0),
              GetColorParam(Setting::ColorsArticleNormalColor), GetColorParam(Setting::ColorsArticleQuotedColor),
              GetStringParam(Setting::ArticleQuotedTextMarkers), nullptr),
      pane(pane),
      fixedFont(GetIntParam(Setting::ArticleUseFixedFont) ? 1 : 0) {}

// The font follows the viewer's own fixedFont flag, while tab spacing, colors and quote markers
// are read from the settings. A change of font therefore has to set the flag before calling this.
void ArticleViewer::ApplyAppearance() {
  SetAppearance(0, GetIntParam(Setting::ArticleTabSpacing), FontSetting(fixedFont != 0),
                GetColorParam(Setting::ColorsArticleNormalColor), GetColorParam(Setting::ColorsArticleQuotedColor),
                GetStringParam(Setting::ArticleQuotedTextMarkers));
}

// A double click counts as viewing with skip set, so marking a message offline may move on to the
// next unread one.
void ArticleViewer::EvLButtonDblClk(WPARAM, LPARAM) { pane.ViewItem(true); }

void ArticleViewer::ShowMenuAt(LPARAM point) {
  // Coordinates are signed 16-bit values: a low word of 0xFFFB means -5, a point left of the
  // client area, and not 65531.
  TPoint p(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)));
  ClientToScreen(p);
  pane.ShowContextMenuAt(p);
}

// The press activates the pane in either case. The menu opens on the press or on the release
// depending on one setting, so exactly one of the two handlers shows it.
void ArticleViewer::EvRButtonDown(WPARAM, LPARAM point) {
  pane.GetClient().ActivatePane(&pane);
  if (!GetIntParam(Setting::BrowserRightButtonSelects)) ShowMenuAt(point);
}

void ArticleViewer::EvRButtonUp(WPARAM, LPARAM point) {
  if (GetIntParam(Setting::BrowserRightButtonSelects)) ShowMenuAt(point);
}

// Takes the keypad's plus and minus before the editor sees them. The kinds are 0 expand, 1 expand
// all, 2 collapse and 3 collapse all, so Shift with minus gives 2 + 1 = 3.
void ArticleViewer::EvKeyDownFirst(WPARAM key, LPARAM flags) {
  if (key == VK_ADD || key == VK_SUBTRACT) {
    const bool all = ::GetKeyState(VK_SHIFT) < 0;
    // Remembered because the same key press also produces a WM_CHAR message, which EvCharFirst has
    // to recognize.
    keypadChar = key == VK_ADD ? '+' : '-';
    pane.ExpandOrCollapse((key == VK_ADD ? 0 : 2) + (all ? 1 : 0));
    return;
  }
  // Another key forgets the keypad press, so a later plus or minus from the main keys is not
  // mistaken for it.
  keypadChar = 0;
  EvKeyDown(key, flags);
}

void ArticleViewer::EvCharFirst(WPARAM key, LPARAM flags) {
  const char c = static_cast<char>(key);
  if (c == '+' || c == '-') {
    // A keypad character was already acted on at key down; acting again would send the command
    // twice. Either way the character is kept from the editor.
    const bool fromKeypad = c == keypadChar;
    keypadChar = 0;
    if (!fromKeypad) pane.ExpandOrCollapse(c == '+' ? 0 : 2);
    return;
  }
  EvChar(key, flags);
}

void ArticleViewer::EvSetFocusFirst() {
  EvSetFocus();
  // In a zoomed window ComposeText marks a message read only if the editor has the focus, so one
  // composed earlier is marked when the focus arrives.
  if (pane.GetClient().IsZoomed()) pane.GetView().MarkReadOnce();
}

LRESULT ArticleViewer::EvKillFocusFirst(WPARAM gaining, LPARAM lParam) {
  // The editor handles the loss first, and its result is what the window procedure returns; the
  // pane then learns which window gains the focus.
  const LRESULT result = EvKillFocus(gaining, lParam);
  pane.FocusLeaving(HWindow, reinterpret_cast<HWND>(gaining));
  return result;
}

// ---- ArticlePane

DEFINE_RESPONSE_TABLE(ArticlePane, Pane,
                      Response::Command<&ArticlePane::CmViewItem>(kCmViewItem),
                      Response::CommandEnable<&ArticlePane::CeViewItem>(kCmViewItem),
                      Response::Command<&ArticlePane::CmRetrieveBody>(kCmRetrieveBodies),
                      Response::CommandEnable<&ArticlePane::CeViewItem>(kCmRetrieveBodies),
                      Response::Command<&ArticlePane::CmUp>(kCmUp),
                      Response::CommandEnable<&ArticlePane::CeUp>(kCmUp),
                      Response::Command<&ArticlePane::CmDown>(kCmDown),
                      Response::CommandEnable<&ArticlePane::CeDown>(kCmDown),
                      Response::Command<&ArticlePane::CmViewNextUnreadInThread>(kCmViewNextUnreadInThread),
                      Response::CommandEnable<&ArticlePane::CeAlways>(kCmViewNextUnreadInThread),
                      Response::Command<&ArticlePane::CmNextUnreadInThread>(kCmNextUnreadInThread),
                      Response::CommandEnable<&ArticlePane::CeAlways>(kCmNextUnreadInThread),
                      Response::Command<&ArticlePane::CmActivateList>(kCmEscape),
                      Response::CommandEnable<&ArticlePane::CeAlways>(kCmEscape),
                      Response::CommandRange<&ArticlePane::CmExpandOrCollapse>(kCmExpand, kCmCollapseAll),
                      Response::CommandEnable<&ArticlePane::CeExpandOrCollapse>(kCmExpand),
                      Response::CommandEnable<&ArticlePane::CeExpandOrCollapse>(kCmCollapse),
                      Response::CommandEnable<&ArticlePane::CeExpandOrCollapse>(kCmExpandAll),
                      Response::CommandEnable<&ArticlePane::CeExpandOrCollapse>(kCmCollapseAll),
                      Response::Command<&ArticlePane::CmMarkForRetrieval>(kCmMarkForRetrieval),
                      Response::CommandEnable<&ArticlePane::CeMarkForRetrieval>(kCmMarkForRetrieval),
                      Response::Command<&ArticlePane::CmWatchThread>(kCmWatchThread),
                      Response::CommandEnable<&ArticlePane::CeThreadCommand>(kCmWatchThread),
                      Response::Command<&ArticlePane::CmIgnoreThread>(kCmIgnoreThread),
                      Response::CommandEnable<&ArticlePane::CeThreadCommand>(kCmIgnoreThread),
                      Response::Command<&ArticlePane::CmKeep>(kCmKeep),
                      Response::CommandEnable<&ArticlePane::CeValidMessage>(kCmKeep),
                      Response::Command<&ArticlePane::CmSaveAttachments>(kCmSaveAttachments),
                      Response::CommandEnable<&ArticlePane::CeValidMessage>(kCmSaveAttachments),
                      Response::Command<&ArticlePane::CmLaunchAttachments>(kCmLaunchAttachments),
                      Response::CommandEnable<&ArticlePane::CeValidMessage>(kCmLaunchAttachments),
                      Response::Command<&ArticlePane::CmSaveAttachmentManually>(kCmSaveAttachmentManually),
                      Response::CommandEnable<&ArticlePane::CeThreadCommand>(kCmSaveAttachmentManually),
                      Response::Command<&ArticlePane::CmDeleteAttachments>(kCmDeleteAttachments),
                      Response::CommandEnable<&ArticlePane::CeValidMessage>(kCmDeleteAttachments),
                      Response::Command<&ArticlePane::CmSaveMessagesAs>(kCmSaveMessagesAs),
                      Response::CommandEnable<&ArticlePane::CeValidMessage>(kCmSaveMessagesAs),
                      Response::Command<&ArticlePane::CmPrint>(kCmPrint),
                      Response::CommandEnable<&ArticlePane::CeValidMessage>(kCmPrint),
                      Response::Command<&ArticlePane::CmDelete>(kCmDeleteMessage),
                      Response::CommandEnable<&ArticlePane::CeValidMessage>(kCmDeleteMessage),
                      Response::Command<&ArticlePane::CmDeleteBody>(kCmDeleteBody),
                      Response::CommandEnable<&ArticlePane::CeThreadCommand>(kCmDeleteBody),
                      Response::Command<&ArticlePane::CmCancelMessage>(kCmCancelMessage),
                      Response::CommandEnable<&ArticlePane::CeThreadCommand>(kCmCancelMessage),
                      Response::Command<&ArticlePane::CmWordWrap>(kCmWordWrap),
                      Response::CommandEnable<&ArticlePane::CeWordWrap>(kCmWordWrap),
                      Response::Command<&ArticlePane::CmFixedFont>(kCmFixedFont),
                      Response::CommandEnable<&ArticlePane::CeFixedFont>(kCmFixedFont),
                      Response::Command<&ArticlePane::CmShowHeader>(kCmShowHeaders),
                      Response::CommandEnable<&ArticlePane::CeShowHeader>(kCmShowHeaders),
                      Response::Command<&ArticlePane::CmEditFind>(CM_EDITFIND),
                      Response::CommandEnable<&ArticlePane::CeEditFind>(CM_EDITFIND),
                      Response::Command<&ArticlePane::CmEditFindNext>(CM_EDITFINDNEXT),
                      Response::CommandEnable<&ArticlePane::CeEditFindNext>(CM_EDITFINDNEXT),
                      Response::Message<&ArticlePane::EvSettingsChanged>(WM_SETTINGS_CHANGED))

ArticlePane::ArticlePane(BrowseWinClient* parent, DocMgr& documents)
    : Pane(parent, kPaneName),
      BrowseHeaderMsgHandler(this),
      view(documents, *this),
      header(new HeaderWin(this, 0, this, 1, false, true)),
      viewer(new ArticleViewer(*this)) {
  SetChildren(viewer, header);
}

// The editor goes after the view, which holds the document that owns the text.
ArticlePane::~ArticlePane() { ReleaseText(); }

// Detaches the editor from the document's text. The empty buffer is cleared too, since ComposeText
// may have appended explanatory lines to it.
void ArticlePane::ReleaseText() {
  emptyText.Clear();
  viewer->SetTextBuf(&emptyText);
}

// Besides checking validity this proves that a document exists, so code behind this test may use
// the article and its list without a null check.
bool ArticlePane::IsValidArticle() {
  Article* article = view.GetArticle();
  return article && article->IsValid();
}

// Falls back to kNoArticle, which lets callers compare states without checking for a document
// first.
std::uint16_t ArticlePane::GetDisplayState() {
  return IsValidArticle() ? view.GetArticle()->GetBodyState() : ArticleItem::kNoArticle;
}

ArticleList* ArticlePane::GetArticleList() {
  Article* article = view.GetArticle();
  return article ? article->GetList() : nullptr;
}

void ArticlePane::CopyToFolder(UINT command) {
  if (!IsValidArticle()) return;
  // The copy takes a set of positions, so the one shown message is passed as a set with a single
  // member.
  SetN position;
  position.Set(static_cast<std::uint32_t>(view.GetArticle()->GetPosition()));
  CopyMessagesToFolder(*GetArticleList(), position, command);
}

bool ArticlePane::CanCopyOrMove(UINT command) {
  return IsValidArticle() && CanCopyMessagesToFolder(command, GetCabinetIndex());
}

// Asks about the list and not the shown message, so the commands for the whole list also work when
// no valid message is on show.
bool ArticlePane::HasMessages() {
  ArticleList* list = GetArticleList();
  return list && list->GetCount() > 0;
}

void ArticlePane::ShowArticle(const ArticleRange& range) {
  if (view.SetArticle(range)) ComposeText();
}

// Builds the whole display from the document's present state, so it can be called again at any
// time. Without a valid message the default item and kNoArticle leave the caption blank, and the
// text consists of whatever ArticleExtraText supplies.
void ArticlePane::ComposeText() {
  Article* article = view.GetArticle();
  const bool valid = IsValidArticle();
  const ArticleItem item = valid ? article->GetItem() : ArticleItem();
  ArticleTextFacts facts;
  facts.displayState = valid ? article->GetBodyState() : ArticleItem::kNoArticle;
  facts.binaryFile = item.binaryFile != 0;
  facts.folder = IsFolder();
  facts.lines = item.lines;
  facts.threadRole = item.threadRole;
  std::string caption;
  if (facts.displayState != ArticleItem::kNoArticle) {
    const AbsDate date(static_cast<std::int32_t>(item.date), GetCurrentTimeZone(), kSecondPrecision);
    const std::string author(item.GetAuthorText());
    // The default picture leaves a blank where a time marker would go.
    std::string when = date.Format("");
    while (!when.empty() && when.back() == ' ') when.pop_back();
    // The precisions cap the subject at 250 characters and the author at 150, so an overlong
    // header cannot swell the caption. The result reads as subject (author, date).
    caption = FormatString("%.250s (%.150s, %s)", item.subject, author.c_str(), when.c_str());
    std::uint16_t lines = 0;
    facts.number = article->GetList()->GetNumberAndLines(article->GetPosition(), lines);
    facts.headerBlock = article->GetList()->GetHeaderBlock(article->GetPosition());
  }
  // Set even when empty, so that the caption of the previous message does not stay behind.
  header->SetColumnTitle(0, caption.c_str());
  const std::string extra = ArticleExtraText(facts, CurrentArticleTextSettings(IsOnline()));

  // Marking read may notify this pane again; the flag it sets keeps that from going round.
  if (!GetClient().IsZoomed() || (viewer->HWindow && ::GetFocus() == viewer->HWindow)) view.MarkReadOnce();

  TextBuf* text = &emptyText;
  // A valid message lends its own buffer, and the extra lines are appended directly to it. The
  // pane's empty buffer is cleared on the other path because it may hold lines from an earlier
  // call.
  if (valid) text = &article->GetText(view.GetShowAllHeaders());
  else emptyText.Clear();
  if (!extra.empty()) text->AppendLines(extra.data(), static_cast<unsigned>(extra.size()));
  // Handed over last, when the extra lines are already in the buffer.
  viewer->SetTextBuf(text);
}

// Unlike IsMarkable, this also accepts state 1 as long as the body is incomplete. Folders are
// always refused.
bool ArticlePane::CanFetchBody() {
  if (IsFolder()) return false;
  const std::uint16_t state = GetDisplayState();
  if (state == 0 || state == ArticleItem::kMarkedForRetrieval || state == ArticleItem::kBeingRetrieved) return true;
  return state == 1 && !view.GetArticle()->IsBodyComplete();
}

// Limited to messages in state 0 or already marked or under way, so that the same command can also
// take a mark off again.
bool ArticlePane::IsMarkable() {
  const std::uint16_t state = GetDisplayState();
  return !IsFolder() &&
         (state == 0 || state == ArticleItem::kMarkedForRetrieval || state == ArticleItem::kBeingRetrieved);
}

// A binary file goes to the attachment code, and only if the setting allows launching; its body is
// not retrieved here.
void ArticlePane::ViewItem(bool skip) {
  if (!IsValidArticle()) return;
  Article* article = view.GetArticle();
  if (article->GetItem().binaryFile) {
    if (GetIntParam(Setting::BrowserViewLaunchesBinary))
      SaveBinaryAttachments(*article->GetList(), article->GetSelection(), false, true, true);
    return;
  }
  const int autoView = GetIntParam(Setting::OnlineAutoView);
  // With autoView 0 the body is requested even when offline. Online any value does so; offline, 1
  // toggles the retrieval mark and other values do nothing.
  if (autoView == 0 || IsOnline())
    article->RetrieveBody(true);
  else if (autoView == 1)
    ToggleRetrievalMark(skip);
}

void ArticlePane::ToggleRetrievalMark(bool skip) {
  if (!IsValidArticle()) return;
  // ToggleMarked returns the state before the change, hence the negation. Skipping follows only a
  // newly set mark, not one taken off.
  const bool nowMarked = !view.GetArticle()->ToggleMarked();
  if (nowMarked && skip && GetIntParam(Setting::BrowserMarkSkipsToNextUnread)) SkipToNextUnread();
}

// Identifies the message to the list pane by list id and position, and needs just a document, not
// a valid message.
void ArticlePane::SyncList() {
  Article* article = view.GetArticle();
  if (!article) return;
  GetClient().SyncListToMessage(DocId::MakeArticleListOf(view.GetDocId()), article->GetPosition());
}

// At either end of the list the user hears a beep, and both panes stay as they are.
void ArticlePane::Step(bool down) {
  if (!view.CanMove(down)) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  if (view.Move(down)) ComposeText();
  SyncList();
}

// Looks behind the current message first and turns to the next unread group only when this list
// has nothing left.
void ArticlePane::NextUnread(bool viewIt, bool nextThread) {
  if (!view.NextUnread(false, nextThread)) {
    // The next group opens on its first unread message, shown as it stands; viewing reads it
    // too, or the next View Next Unread would pass it by and leave it unread.
    if (GetClient().NextUnreadGroup(false) && viewIt) ViewItem(false);
    return;
  }
  ComposeText();
  // Skip is false here: if viewing only marks the message offline, the pane stays on it instead of
  // moving on at once.
  if (viewIt) ViewItem(false);
  SyncList();
}

void ArticlePane::NextUnreadInThread(bool viewIt) {
  if (!view.NextUnreadInThread()) {
    // With nothing unread left in the thread, control goes back to the list pane; no other thread
    // or group is searched.
    GetClient().ActivateListPane();
    return;
  }
  ComposeText();
  if (viewIt) ViewItem(false);
  SyncList();
}

// The rows belong to the list pane, so the request is passed there with the message's list and
// position. Kinds run from 0 to 3 as in the key handler.
void ArticlePane::ExpandOrCollapse(int kind) {
  Article* article = view.GetArticle();
  // Threads can be expanded or collapsed only in sort order 0; the menu items are disabled by the
  // same condition.
  if (!article || GetCurrentSortOrder() != 0) return;
  GetClient().GetPane(kListPane)->ExpandOrCollapseAt(kind, DocId::MakeArticleListOf(view.GetDocId()),
                                                     article->GetPosition());
}

void ArticlePane::ShowContextMenuAt(TPoint screenPoint) { ShowContextMenu(kContextMenuId, screenPoint); }

bool ArticlePane::GetWordWrap() const { return viewer->GetWordWrap(); }

// Applied to the open editor and stored, because a new editor takes its initial wrapping from the
// setting.
void ArticlePane::SetWordWrap(bool flag) {
  viewer->SetWordWrap(flag);
  SetIntParam(Setting::ArticleWordWrap, flag ? 1 : 0);
}

bool ArticlePane::GetFixedFont() const { return viewer->GetFixedFont(); }

void ArticlePane::SetFixedFont(bool flag) {
  if (flag == viewer->GetFixedFont()) return;
  // The flag goes first, since ApplyAppearance picks the font by it.
  viewer->SetFixedFont(flag);
  SetIntParam(Setting::ArticleUseFixedFont, flag ? 1 : 0);
  viewer->ApplyAppearance();
}

bool ArticlePane::GetShowHeader() const { return view.GetShowAllHeaders(); }

void ArticlePane::SetShowHeader(bool flag) {
  if (flag == view.GetShowAllHeaders()) return;
  SetIntParam(Setting::ArticleShowHeader, flag ? 1 : 0);
  // ComposeText asks the view which headers to show, so the view has to know before the text is
  // built.
  view.SetShowAllHeaders(flag);
  ComposeText();
}

void ArticlePane::ShowZoomState(Pane* activePane, bool zoomed) {
  Pane::ShowZoomState(activePane, zoomed);
  // Leaving the zoom with another pane active brings the message into view without giving the
  // editor the focus, so neither focus nor composing would mark it read.
  if (!zoomed && activePane != this) view.MarkReadOnce();
}

// Folders are left out, and so is a pane without a document.
void ArticlePane::GetHeaders(int mode) {
  if (ArticleList* list = GetArticleList(); list && !IsFolder()) list->StartTask(mode);
}

bool ArticlePane::CanGetHeaders() { return GetArticleList() && HasCurrentItem() && !IsFolder(); }

void ArticlePane::MarkRead() {
  if (IsValidArticle()) view.GetArticle()->MarkRead(true);
}

// If the message was already marked on display, the view's flag remains set, so the recomposition
// after this change does not mark it read again.
void ArticlePane::MarkUnread() {
  if (IsValidArticle()) view.GetArticle()->MarkRead(false);
}

void ArticlePane::MarkAllRead() {
  // The question is asked only when there are messages. Marking all unread has its own text but
  // shares this confirmation setting.
  if (HasMessages() && ConfirmSettingMsg(Setting::ConfirmMarkAllRead, kMarkAllReadQuestion))
    GetArticleList()->MarkAllRead(true);
}

void ArticlePane::MarkAllUnread() {
  if (HasMessages() && ConfirmSettingMsg(Setting::ConfirmMarkAllRead, kMarkAllUnreadQuestion))
    GetArticleList()->MarkAllRead(false);
}

// The move to the next group takes place even if the user declines the question about marking.
void ArticlePane::SkipToNextUnreadGroup() {
  if (GetIntParam(Setting::BrowserSkipGroupMarksRead)) MarkAllRead();
  GetClient().NextUnreadGroup(true);
}

// Needs only a list to post to, so it works without a valid message on show.
void ArticlePane::NewPost() {
  if (ArticleList* list = GetArticleList()) ComposeNewPost(*list);
}

bool ArticlePane::CanNewPost() { return true; }

void ArticlePane::FollowUp() {
  if (CanFollowUp()) ComposeFollowUp(*GetArticleList(), view.GetArticle()->GetPosition());
}

// Mail messages cannot be followed up; they can still be answered through Reply.
bool ArticlePane::CanFollowUp() { return IsValidArticle() && !view.GetArticle()->GetItem().mailMessage; }

void ArticlePane::Reply() {
  if (CanReply()) ComposeReplyOrForward(*GetArticleList(), view.GetArticle()->GetPosition(), true);
}

bool ArticlePane::CanReply() { return IsValidArticle(); }

void ArticlePane::Forward() {
  if (CanForward()) ComposeReplyOrForward(*GetArticleList(), view.GetArticle()->GetPosition(), false);
}

// Stricter than a reply, which any valid message allows: forwarding requires body state 1.
bool ArticlePane::CanForward() { return GetDisplayState() == 1; }

// Serves two commands, and only the view command gets its text replaced; both are enabled by the
// same condition.
void ArticlePane::CeViewItem(TCommandEnabler& ce) {
  if (ce.GetId() == kCmViewItem) ce.SetText(ResourceString(kViewItemText).c_str());
  ce.Enable(CanFetchBody());
}

// Requests the body directly, without the binary file and offline choices that ViewItem makes.
void ArticlePane::CmRetrieveBody() {
  if (IsValidArticle()) view.GetArticle()->RetrieveBody(true);
}

void ArticlePane::CeUp(TCommandEnabler& ce) { ce.Enable(view.CanMove(false)); }

void ArticlePane::CeDown(TCommandEnabler& ce) { ce.Enable(view.CanMove(true)); }

void ArticlePane::CeAlways(TCommandEnabler& ce) { ce.Enable(true); }

void ArticlePane::CmActivateList() { GetClient().ActivateListPane(); }

void ArticlePane::CmExpandOrCollapse(UINT command) {
  switch (command) {
    case kCmExpand: ExpandOrCollapse(0); break;
    case kCmExpandAll: ExpandOrCollapse(1); break;
    case kCmCollapse: ExpandOrCollapse(2); break;
    // The range binding delivers four ids, so kCmCollapseAll is the one left for this branch.
    default: ExpandOrCollapse(3); break;
  }
}

void ArticlePane::CeExpandOrCollapse(TCommandEnabler& ce) { ce.Enable(HasCurrentItem() && GetCurrentSortOrder() == 0); }

void ArticlePane::CeMarkForRetrieval(TCommandEnabler& ce) { ce.Enable(IsMarkable()); }

void ArticlePane::CmWatchThread() {
  if (IsFolder() || !IsValidArticle()) return;
  const bool nowMarked = !view.GetArticle()->ToggleWatchThread();
  // Goes on to a later thread, because the rest of this one is what the user has just chosen to
  // watch. Taking the watch off stays put.
  if (nowMarked && GetIntParam(Setting::BrowserWatchSkipsToNextUnread)) NextUnread(false, true);
}

void ArticlePane::CmIgnoreThread() {
  if (IsFolder() || !IsValidArticle()) return;
  // The toggle returns the earlier state, so the skip happens only when the thread becomes
  // ignored. The setting is the one used for retrieval marks.
  const bool wasIgnored = view.GetArticle()->ToggleIgnoreThread();
  if (!wasIgnored && GetIntParam(Setting::BrowserMarkSkipsToNextUnread)) SkipToNextUnread();
}

// Also guards commands on single messages that are not offered in folders, such as deleting a body
// or canceling.
void ArticlePane::CeThreadCommand(TCommandEnabler& ce) { ce.Enable(!IsFolder() && IsValidArticle()); }

void ArticlePane::CmKeep() {
  if (IsValidArticle()) view.GetArticle()->ToggleKeep();
}

void ArticlePane::SaveAttachments(bool launch) {
  if (IsValidArticle()) SaveBinaryAttachments(*GetArticleList(), view.GetArticle()->GetSelection(), false, launch, false);
}

void ArticlePane::CmSaveAttachmentManually() {
  if (IsValidArticle()) RunSaveAttachmentDlg(*GetArticleList(), view.GetArticle()->GetSelection());
}

void ArticlePane::CmDeleteAttachments() {
  if (IsValidArticle()) DeleteAttachmentFiles(*GetArticleList(), view.GetArticle()->GetSelection());
}

void ArticlePane::CmSaveMessagesAs() {
  if (IsValidArticle()) SaveMessagesAs(this, *GetArticleList(), view.GetArticle()->GetSelection());
}

void ArticlePane::CmPrint() {
  if (IsValidArticle()) PrintMessages(*GetArticleList(), view.GetArticle()->GetSelection());
}

void ArticlePane::CmDelete() {
  if (!IsValidArticle()) return;
  // List and selection are taken from the shown message, so the client is asked for a message to
  // open only after the deletion.
  DeleteMessagesAndOfferFiles(*GetArticleList(), view.GetArticle()->GetSelection());
  GetClient().RequestMessageOpen(true);
}

void ArticlePane::CmDeleteBody() {
  if (!IsFolder() && IsValidArticle()) view.GetArticle()->DeleteBody();
}

// Checks the folder and the message again itself, matching the condition that enables the menu
// item.
void ArticlePane::CmCancelMessage() {
  if (!IsFolder() && IsValidArticle()) ComposeCancel(*GetArticleList(), view.GetArticle()->GetPosition());
}

void ArticlePane::CeValidMessage(TCommandEnabler& ce) { ce.Enable(IsValidArticle()); }

// Available without a message, since wrapping belongs to the editor and not to the text. The font
// and header items work alike.
void ArticlePane::CeWordWrap(TCommandEnabler& ce) {
  ce.Enable(true);
  ce.SetCheck(GetWordWrap() ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void ArticlePane::CeFixedFont(TCommandEnabler& ce) {
  ce.Enable(true);
  ce.SetCheck(GetFixedFont() ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void ArticlePane::CeShowHeader(TCommandEnabler& ce) {
  ce.Enable(true);
  ce.SetCheck(GetShowHeader() ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

// Find commands arrive at the pane and are passed to the editor, which holds the text and the
// search state; their enabling is left to it as well.
void ArticlePane::CmEditFind() { viewer->CmEditFind(); }

void ArticlePane::CmEditFindNext() { viewer->CmEditFindNext(); }

void ArticlePane::CeEditFind(TCommandEnabler& ce) { viewer->CeHasText(ce); }

void ArticlePane::CeEditFindNext(TCommandEnabler& ce) { viewer->CeEditFindNext(ce); }

// The parameter carries a pointer to the set of changed setting ids; a null pointer is ignored.
LRESULT ArticlePane::EvSettingsChanged(WPARAM, LPARAM changedIds) {
  const auto* changed = reinterpret_cast<const SetN*>(changedIds);
  if (!changed) return 0;
  // One redraw covers any number of changed appearance settings.
  if (std::any_of(std::begin(kAppearanceSettings), std::end(kAppearanceSettings),
                  [changed](int id) { return changed->Test(static_cast<std::uint32_t>(id)); }))
    viewer->ApplyAppearance();
  // The way addresses are shown affects the composed output, so new colors or fonts alone would
  // not be enough here.
  if (changed->Test(Setting::ArticleShowFullAddress)) ComposeText();
  return 0;
}
