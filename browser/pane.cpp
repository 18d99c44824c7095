/*
 * Turns window messages and command ids into calls on the pane that receives them, and lays that
 * pane out as a header, a zoom button and an optional main window. A command goes through Find to
 * a Cm handler, which either calls a virtual operation of the subclass or acts on a GroupCabinet
 * with the set filled by GetSelectedItems; its Ce partner sets the menu state from the matching
 * test. The group handlers rest on GetCabinet and GetCabinetIndex, which by default derive from
 * GetArticleList. SetChildren has to run before SetupWindow, because the layout made there uses
 * its metrics. The last search text is kept in the pane and shared by the Find dialog and Find
 * Next.
 */
#include "browser/pane.h"

#include <vector>

#include "browser/browse_key_command.h"
#include "browser/browse_win_client.h"
#include "browser/min_max_win.h"
#include "browser/rename_folder_runner.h"
#include "foundation/app_services.h"
#include "foundation/hour_glass.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/command_enabler.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/def_group_props.h"
#include "toolkit/header_win.h"

namespace {

// The copy, move and sort ids are registered as ranges from first to last, so each of these blocks
// must stay contiguous. An unrelated id placed inside one would reach the range's handler.
enum : UINT {
  kCmSubscribe = 4313,
  kCmDelete = 4310,
  kCmZoom = 4326,
  kCmSkipToNextUnread = 4344,
  kCmSkipToNextUnreadGroup = 4345,
  kCmViewNextUnread = 4346,
  kCmNewPost = 4353,
  kCmFollowUp = 4355,
  kCmReply = 4356,
  kCmForward = 4357,
  kCmMarkRead = 4366,
  kCmMarkAllRead = 4367,
  kCmMarkUnread = 4368,
  kCmMarkAllUnread = 4369,
  kCmGetNewHeaders = 4377,
  kCmCatchUp = 4379,
  kCmSampleHeaders = 4380,
  kCmGetAllHeaders = 4381,
  kCmProperties = 4395,
  kCmPropertiesKey = 4397,
  kCmPurge = 4420,
  kCmSortByThread = 4424,
  kCmSortBySubject = 4425,
  kCmSortByAuthor = 4426,
  kCmSortByDate = 4427,
  kCmSortBySize = 4428,
  kCmRenameFolder = 4861,
  kCmCopyToAllFolders = 4862,
  kCmMoveToAllFolders = 4864,
  kCmCopyFirst = 20671,
  kCmCopyLast = 20679,
  kCmMoveFirst = 20683,
  kCmMoveLast = 20691,
  kCmFind = 24351,
  kCmFindNext = 24353,
};

constexpr UINT kSampleHeadersText = 4485;

// IsChild is true for descendants at every depth but not for the window itself, hence the separate
// comparison. A null window counts as outside.
bool Inside(HWND outer, HWND w) { return w && (w == outer || ::IsChild(outer, w)); }

}  // namespace

// The four header commands share CmGetHeaders, which tells them apart by id. The range entries
// here cover execution only; their enablers are supplied by FindRangeEnabler. kCmPropertiesKey and
// kCmZoom have no enabler entry, so nothing in this table disables them.
DEFINE_RESPONSE_ENTRIES(Pane,
                        Response::Message<&Pane::EvSetFocus>(WM_SETFOCUS),
                        Response::Command<&Pane::CmSkipToNextUnread>(kCmSkipToNextUnread),
                        Response::CommandEnable<&Pane::CeSkipToNextUnread>(kCmSkipToNextUnread),
                        Response::Command<&Pane::CmSkipToNextUnreadGroup>(kCmSkipToNextUnreadGroup),
                        Response::CommandEnable<&Pane::CeSkipToNextUnreadGroup>(kCmSkipToNextUnreadGroup),
                        Response::Command<&Pane::CmGetHeaders>(kCmGetNewHeaders),
                        Response::CommandEnable<&Pane::CeGetHeaders>(kCmGetNewHeaders),
                        Response::Command<&Pane::CmGetHeaders>(kCmCatchUp),
                        Response::CommandEnable<&Pane::CeGetHeaders>(kCmCatchUp),
                        Response::Command<&Pane::CmGetHeaders>(kCmSampleHeaders),
                        Response::CommandEnable<&Pane::CeSampleHeaders>(kCmSampleHeaders),
                        Response::Command<&Pane::CmGetHeaders>(kCmGetAllHeaders),
                        Response::CommandEnable<&Pane::CeGetHeaders>(kCmGetAllHeaders),
                        Response::Command<&Pane::CmMarkRead>(kCmMarkRead),
                        Response::CommandEnable<&Pane::CeMarkRead>(kCmMarkRead),
                        Response::Command<&Pane::CmMarkAllRead>(kCmMarkAllRead),
                        Response::CommandEnable<&Pane::CeMarkAllRead>(kCmMarkAllRead),
                        Response::Command<&Pane::CmMarkUnread>(kCmMarkUnread),
                        Response::CommandEnable<&Pane::CeMarkUnread>(kCmMarkUnread),
                        Response::Command<&Pane::CmMarkAllUnread>(kCmMarkAllUnread),
                        Response::CommandEnable<&Pane::CeMarkAllUnread>(kCmMarkAllUnread),
                        Response::Command<&Pane::CmViewNextUnread>(kCmViewNextUnread),
                        Response::CommandEnable<&Pane::CeViewNextUnread>(kCmViewNextUnread),
                        Response::Command<&Pane::CmNewPost>(kCmNewPost),
                        Response::CommandEnable<&Pane::CeNewPost>(kCmNewPost),
                        Response::Command<&Pane::CmFollowUp>(kCmFollowUp),
                        Response::CommandEnable<&Pane::CeFollowUp>(kCmFollowUp),
                        Response::Command<&Pane::CmReply>(kCmReply),
                        Response::CommandEnable<&Pane::CeReply>(kCmReply),
                        Response::Command<&Pane::CmForward>(kCmForward),
                        Response::CommandEnable<&Pane::CeForward>(kCmForward),
                        Response::CommandRange<&Pane::CmCopyToFolder>(kCmCopyFirst, kCmCopyLast),
                        Response::Command<&Pane::CmCopyToFolder>(kCmCopyToAllFolders),
                        Response::CommandEnable<&Pane::CeCopyOrMove>(kCmCopyToAllFolders),
                        Response::CommandRange<&Pane::CmMoveToFolder>(kCmMoveFirst, kCmMoveLast),
                        Response::Command<&Pane::CmMoveToFolder>(kCmMoveToAllFolders),
                        Response::CommandEnable<&Pane::CeCopyOrMove>(kCmMoveToAllFolders),
                        Response::Command<&Pane::CmSubscribe>(kCmSubscribe),
                        Response::CommandEnable<&Pane::CeSubscribe>(kCmSubscribe),
                        Response::Command<&Pane::CmProperties>(kCmProperties),
                        Response::CommandEnable<&Pane::CeProperties>(kCmProperties),
                        Response::Command<&Pane::CmProperties>(kCmPropertiesKey),
                        Response::CommandRange<&Pane::CmSort>(kCmSortByThread, kCmSortBySize),
                        Response::Command<&Pane::CmRenameFolder>(kCmRenameFolder),
                        Response::CommandEnable<&Pane::CeRenameFolder>(kCmRenameFolder),
                        Response::Command<&Pane::CmPurge>(kCmPurge),
                        Response::CommandEnable<&Pane::CePurge>(kCmPurge),
                        Response::Command<&Pane::CmDelete>(kCmDelete),
                        Response::CommandEnable<&Pane::CeDelete>(kCmDelete),
                        Response::Command<&Pane::CmZoom>(kCmZoom),
                        Response::Command<&Pane::CmFind>(kCmFind),
                        Response::CommandEnable<&Pane::CeFind>(kCmFind),
                        Response::Command<&Pane::CmFindNext>(kCmFindNext),
                        Response::CommandEnable<&Pane::CeFindNext>(kCmFindNext))

// Enablers of command ranges, one entry per command.
bool Pane::FindRangeEnabler(TEventInfo& info) {
  // Built once, on the first call, and kept for later lookups: 9 copy, 9 move and 5 sort ids give
  // 23 entries.
  static const std::vector<TResponseTableEntry> entries = [] {
    std::vector<TResponseTableEntry> table;
    for (UINT id = kCmCopyFirst; id <= kCmCopyLast; ++id) table.push_back(Response::CommandEnable<&Pane::CeCopyOrMove>(id));
    for (UINT id = kCmMoveFirst; id <= kCmMoveLast; ++id) table.push_back(Response::CommandEnable<&Pane::CeCopyOrMove>(id));
    for (UINT id = kCmSortByThread; id <= kCmSortBySize; ++id) table.push_back(Response::CommandEnable<&Pane::CeSort>(id));
    return table;
  }();
  return SearchEntries(entries.data(), entries.data() + entries.size(), info);
}

// The pane's own entries come first, so it wins over its main window for a command both handle.
// Only commands and their enabling are offered to the main window; other messages, such as
// WM_SETFOCUS, must not be answered by the child in the pane's place.
bool Pane::Find(TEventInfo& info) {
  if (FindOwnEntry(info) || FindRangeEnabler(info)) return true;
  const bool command = info.Msg == WM_COMMAND || info.Msg == WM_COMMAND_ENABLE;
  if (command && mainWindow && mainWindow->Find(info)) return true;
  return TLayoutWindow::Find(info);
}

// The zoom button exists from construction on, while header and main window stay null until
// SetChildren; that is why later code tests those two and not the button. A null name is stored as
// an empty string.
Pane::Pane(BrowseWinClient* parent, const char* name)
    : TLayoutWindow(parent, name), client(parent), name(name ? name : ""), zoomButton(new MinMaxWin(this)) {
  Attr.AccelTable = kPaneAccelerators;
  Attr.Style |= WS_BORDER;
}

Pane::~Pane() = default;

// The header is required, since it is dereferenced for the layout; the main window may be null and
// then gets no metrics.
void Pane::SetChildren(TWindow* mainWin, HeaderWin* headerWin) {
  mainWindow = mainWin;
  header = headerWin;
  const int button = ::GetSystemMetrics(SM_CXSIZE);
  // The header reaches the zoom button, which stands one caption-button width less a pixel
  // left of the right edge; the main window's left border lies outside the pane.
  TLayoutMetrics headerMetrics;
  headerMetrics.X.Absolute(lmLeft, 0);
  headerMetrics.Y.Absolute(lmTop, 0);
  // With a pane 300 pixels wide and a button of 18, the header ends at 300 + 1 - 18 = 283. The
  // button then spans 283 to 301, so its last pixel column lies beyond the pane's right edge.
  headerMetrics.Width.Set(lmRight, lmSameAs, lmParent, lmRight, 1 - button);
  // The header keeps its own height, and both the zoom button and the top of the main window
  // follow from it.
  headerMetrics.Height.AsIs(lmHeight);
  SetChildLayoutMetrics(*header, headerMetrics);
  TLayoutMetrics zoomMetrics;
  zoomMetrics.X.Set(lmLeft, lmSameAs, header, lmRight);
  zoomMetrics.Y.Absolute(lmTop, 0);
  zoomMetrics.Width.Absolute(lmWidth, button);
  zoomMetrics.Height.SameAs(header, lmHeight);
  SetChildLayoutMetrics(*zoomButton, zoomMetrics);
  if (mainWindow) {
    TLayoutMetrics mainMetrics;
    mainMetrics.X.Absolute(lmLeft, -1);
    mainMetrics.Y.Below(header);
    mainMetrics.Width.SameAs(lmParent, lmWidth);
    mainMetrics.Height.Set(lmBottom, lmSameAs, lmParent, lmBottom);
    SetChildLayoutMetrics(*mainWindow, mainMetrics);
  }
}

void Pane::SetupWindow() {
  TLayoutWindow::SetupWindow();
  // The header knows its height only now.
  Layout();
}

// The pane argument is ignored: the header mark and the button depend on the zoom flag alone.
void Pane::ShowZoomState(Pane*, bool zoomed) {
  if (header) header->ShowActiveMark(!zoomed);
  zoomButton->SetZoomed(zoomed);
}

// Focus moving between two windows of the pane leaves the header active. A null gaining window
// counts as outside, so the header also goes inactive when no window is named as receiving the
// focus.
void Pane::FocusLeaving(HWND losing, HWND gaining) {
  if (header && Inside(HWindow, losing) && !Inside(HWindow, gaining)) header->SetActive(false);
}

// The pane does not keep the focus when its main window has been created; it passes it on after
// marking itself active.
void Pane::EvSetFocus(WPARAM, LPARAM) {
  client->SetActivePane(this);
  if (header) header->SetActive(true);
  if (mainWindow && mainWindow->HWindow) mainWindow->SetFocus();
}

// Messages are seen here before they are dispatched, so a press on a nested child also activates
// the pane. The message still goes on to the base class and reaches its target.
bool Pane::PreProcessMsg(MSG& msg) {
  const bool press = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN || msg.message == WM_MBUTTONDOWN ||
                     msg.message == WM_LBUTTONDBLCLK || msg.message == WM_RBUTTONDBLCLK;
  if (press && HWindow && Inside(HWindow, msg.hwnd)) {
    client->SetActivePane(this);
    if (header) header->SetActive(true);
  }
  return TLayoutWindow::PreProcessMsg(msg);
}

LRESULT Pane::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  // An accelerator arrives with no control handle and notification code 1, whereas a menu choice
  // has code 0. Only key commands are routed through RouteKeyCommand; menu and control commands
  // take the normal path.
  if (!hWndCtl && notifyCode == 1) {
    RouteKeyCommand(*this, id);
    return 0;
  }
  return TLayoutWindow::EvCommand(id, hWndCtl, notifyCode);
}

GroupCabinet* Pane::GetCabinet() {
  ArticleList* list = GetArticleList();
  return list ? &list->GetCabinet() : nullptr;
}

// Without a list the index is -1 and GetCabinet is null; HasCurrentItem turns both into a plain
// "no".
LONG Pane::GetCabinetIndex() {
  ArticleList* list = GetArticleList();
  return list ? list->GetCabinetIndex() : -1;
}

bool Pane::IsFolder() {
  ArticleList* list = GetArticleList();
  return list && list->IsFolder();
}

// With this default, GetCabinet yields null and IsFolder false, so IsGroupShown, its negation, is
// true even though no list is shown.
ArticleList* Pane::GetArticleList() { return nullptr; }

void Pane::GetSelectedItems(SetN& items) {
  items.ClearAll();
  if (HasCurrentItem()) {
    const auto current = static_cast<std::uint32_t>(GetCabinetIndex());
    // The set must be large enough for the index before it is set: index 5 needs a size of 6. The
    // conversion to unsigned is used only after HasCurrentItem has accepted the index.
    items.Resize(current + 1);
    items.Set(current);
  }
}

// A pane that does not override CanFind has Find and Find Next disabled, and CmFindNext does
// nothing in it. One that does override it also needs FindNext and GetFindInfo, or every search
// fails with zero resource ids.
bool Pane::CanFind() { return false; }
bool Pane::FindNext(const std::string&, bool) { return false; }
void Pane::GetFindInfo(PaneFindInfo&) {}

// These defaults let the client send a request to a pane that has no part in it: actions do
// nothing, and queries answer null, false, empty or a null article range.
const TMenuDescr* Pane::GetMenuDescr() { return nullptr; }
bool Pane::SkipToNextUnread(bool, bool) { return false; }
void Pane::ShowArticleList(const DocId&, bool) {}
void Pane::SelectArticle(const DocId&, LONG) {}
void Pane::ExpandOrCollapseAt(int, const DocId&, LONG) {}
ArticleRange Pane::CurrentRange() { return ArticleRange{DocId::MakeNullArticle(), 0}; }
std::string Pane::ListName() { return std::string(); }
void Pane::ShowArticle(const ArticleRange&) {}

// A true result guarantees a non-null cabinet and an index it accepts. Callers rely on this when
// they use GetCabinet() without testing it again.
bool Pane::HasCurrentItem() {
  GroupCabinet* cabinet = GetCabinet();
  return cabinet && cabinet->IsValidIndex(GetCabinetIndex());
}

bool Pane::IsCurrentSubscribed() {
  return HasCurrentItem() && GetCabinet()->GetItem(GetCabinetIndex()).subscribed != 0;
}

// Only the first item the iterator yields decides: a selection that starts with a group passes
// even if folders follow. A negative first value means the set held nothing.
bool Pane::IsGroupSelected() {
  if (!HasCurrentItem()) return false;
  SetN items;
  GetSelectedItems(items);
  SetNIter it(items);
  const long first = it++;
  return first >= 0 && GetCabinet()->GetItem(first).folder == 0;
}

// The 0 returned without a current item equals the order for sorting by thread, so CeSort has to
// test for a current item separately.
int Pane::GetCurrentSortOrder() { return HasCurrentItem() ? GetCabinet()->GetSortOrder(GetCabinetIndex()) : 0; }

void Pane::CeSkipToNextUnread(TCommandEnabler& ce) { ce.Enable(CanSkipToNextUnread()); }
void Pane::CeSkipToNextUnreadGroup(TCommandEnabler& ce) { ce.Enable(CanSkipToNextUnreadGroup()); }

void Pane::CmGetHeaders(UINT command) {
  switch (command) {
    case kCmGetNewHeaders: GetHeaders(0); break;
    case kCmCatchUp: GetHeaders(1); break;
    case kCmSampleHeaders: GetHeaders(2); break;
    // Of the ids registered for this handler only kCmGetAllHeaders is left here, giving mode 3.
    default: GetHeaders(3); break;
  }
}

void Pane::CeGetHeaders(TCommandEnabler& ce) { ce.Enable(CanGetHeaders()); }

// The menu text is rebuilt at each enabling, so it shows the present default sample count.
void Pane::CeSampleHeaders(TCommandEnabler& ce) {
  ce.SetText(FormatResourceString(kSampleHeadersText, static_cast<int>(DefGroupProps::GetDefaults().GetSampleCount())).c_str());
  ce.Enable(CanGetHeaders());
}

void Pane::CeMarkRead(TCommandEnabler& ce) { ce.Enable(CanMarkRead()); }
void Pane::CeMarkAllRead(TCommandEnabler& ce) { ce.Enable(CanMarkAllRead()); }
void Pane::CeMarkUnread(TCommandEnabler& ce) { ce.Enable(CanMarkUnread()); }
void Pane::CeMarkAllUnread(TCommandEnabler& ce) { ce.Enable(CanMarkAllUnread()); }
void Pane::CeViewNextUnread(TCommandEnabler& ce) { ce.Enable(CanViewNextUnread()); }
void Pane::CeNewPost(TCommandEnabler& ce) { ce.Enable(CanNewPost()); }
void Pane::CeFollowUp(TCommandEnabler& ce) { ce.Enable(CanFollowUp()); }
void Pane::CeReply(TCommandEnabler& ce) { ce.Enable(CanReply()); }
void Pane::CeForward(TCommandEnabler& ce) { ce.Enable(CanForward()); }
// One enabler serves the 18 range commands and the two "all folders" commands; the id passed on
// lets the subclass decide for each of them.
void Pane::CeCopyOrMove(TCommandEnabler& ce) { ce.Enable(CanCopyOrMove(ce.GetId())); }

void Pane::CmSubscribe() {
  if (!HasCurrentItem()) return;
  // The new state is the opposite of the current item's and is applied to the whole selection. If
  // the current group is subscribed, all selected groups become unsubscribed, including those that
  // already were.
  const bool subscribe = !IsCurrentSubscribed();
  SetN items;
  GetSelectedItems(items);
  GetCabinet()->SetSubscribed(items, subscribe);
}

// Enabling depends on the first selected item, the check mark on the current one, which is also
// the item CmSubscribe inverts.
void Pane::CeSubscribe(TCommandEnabler& ce) {
  ce.Enable(IsGroupSelected());
  ce.SetCheck(IsCurrentSubscribed() ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

// The cabinet may receive an empty set here, because only a missing cabinet ends the command
// early.
void Pane::CmProperties() {
  GroupCabinet* cabinet = GetCabinet();
  if (!cabinet) return;
  SetN items;
  GetSelectedItems(items);
  cabinet->EditGroupProps(items);
}

void Pane::CeProperties(TCommandEnabler& ce) { ce.Enable(IsGroupSelected()); }

void Pane::CmSort(UINT command) {
  if (!HasCurrentItem()) return;
  int order = 0;
  switch (command) {
    case kCmSortByThread: order = 0; break;
    case kCmSortBySubject: order = 1; break;
    case kCmSortByAuthor: order = 2; break;
    // Date and size each have two orders, and a setting picks the direction: 3 or 4 for date, 5 or
    // 6 for size, the higher number being descending.
    case kCmSortByDate: order = GetIntParam(Setting::BrowserSortDateDescending) ? 4 : 3; break;
    default: order = GetIntParam(Setting::BrowserSortSizeDescending) ? 6 : 5; break;
  }
  SetN items;
  GetSelectedItems(items);
  GetCabinet()->SetSortOrder(items, order);
}

void Pane::CeSort(TCommandEnabler& ce) {
  const bool current = HasCurrentItem();
  ce.Enable(current);
  // Indexed by sort order, the reverse of the mapping in CmSort. Both directions share a command,
  // so order 4 checks kCmSortByDate just as order 3 does. A new order needs an entry here and a
  // wider range test below.
  static constexpr UINT kCommandOfOrder[] = {kCmSortByThread, kCmSortBySubject, kCmSortByAuthor, kCmSortByDate,
                                             kCmSortByDate,   kCmSortBySize,    kCmSortBySize};
  const int order = GetCurrentSortOrder();
  // The range test must precede the table access; an order outside 0 to 6 leaves every sort
  // command unchecked.
  const bool checked = current && order >= 0 && order <= 6 && kCommandOfOrder[order] == ce.GetId();
  ce.SetCheck(checked ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void Pane::CmRenameFolder() {
  if (!HasCurrentItem() || !GetRenameFolderRunner()) return;
  // The runner takes the record index, which the cabinet translates from the cabinet index; the
  // two must not be interchanged.
  GetRenameFolderRunner()(GetMainWindow(), GetCabinet()->GetRecordIndex(GetCabinetIndex()));
}

void Pane::CeRenameFolder(TCommandEnabler& ce) {
  bool enable = false;
  if (HasCurrentItem() && GetRenameFolderRunner()) {
    SetN items;
    GetSelectedItems(items);
    // Exactly one item must be selected, but the folder flag is read from the current item, the
    // one CmRenameFolder acts on.
    enable = items.Count() == 1 && GetCabinet()->GetItem(GetCabinetIndex()).folder != 0;
  }
  ce.Enable(enable);
}

void Pane::CmPurge() {
  GroupCabinet* cabinet = GetCabinet();
  if (!cabinet) return;
  SetN items;
  GetSelectedItems(items);
  cabinet->PurgeItems(items);
}

void Pane::CePurge(TCommandEnabler& ce) { ce.Enable(IsGroupSelected()); }

void Pane::CmDelete() {
  GroupCabinet* cabinet = GetCabinet();
  if (!cabinet) return;
  SetN items;
  GetSelectedItems(items);
  cabinet->DeleteItems(items);
}

// Unlike purging, deleting needs no group at the head of the selection, so it is enabled for
// folders too.
void Pane::CeDelete(TCommandEnabler& ce) { ce.Enable(HasCurrentItem()); }

void Pane::CmZoom() {
  // The pane is made active first, so that the zoom change finds it as the active pane.
  client->SetActivePane(this);
  client->ToggleZoom();
}

bool Pane::Search(const std::string& text, bool fromStart) {
  // Stored before the search runs, so a text that was not found is still offered by the dialog and
  // by Find Next. From CmFindNext the argument is searchText itself, and the assignment then
  // changes nothing.
  searchText = text;
  bool found;
  {
    // The inner block ends the hour glass before the message box can appear.
    HourGlass wait;
    found = FindNext(text, fromStart);
  }
  if (!found) {
    PaneFindInfo info;
    GetFindInfo(info);
    const std::string caption = ResourceString(info.titleId);
    const std::string message = FormatResourceString(info.notFoundId, text.c_str());
    // The finished message goes through "%s", so a percent sign in the search text is not taken as
    // a format directive.
    FormatMessageBox(MB_OK, 0, caption.c_str(), "%s", message.c_str());
  }
  return found;
}

void Pane::CmFind() {
  PaneFindInfo info;
  GetFindInfo(info);
  PaneFindDlg dialog(*this, ResourceString(info.titleId), info.textLimit);
  // The result is not needed: the dialog runs its searches itself through PaneFindDlg::Search
  // while it is open.
  dialog.RunModal();
}

void Pane::CeFind(TCommandEnabler& ce) { ce.Enable(CanFind()); }

void Pane::CmFindNext() {
  // Repeats the enabler's test, so the command does nothing if it arrives while disabled. Passing
  // false asks FindNext not to begin at the start.
  if (CanFind() && !searchText.empty()) Search(searchText, false);
}

void Pane::CeFindNext(TCommandEnabler& ce) { ce.Enable(CanFind() && !searchText.empty()); }

// The dialog opens with the pane's last search text. It holds a reference to the pane, which must
// therefore outlive it.
PaneFindDlg::PaneFindDlg(Pane& pane, const std::string& caption, UINT textLimit)
    : FindDlg(caption, pane.GetSearchText(), textLimit), pane(pane) {}

// The two arguments change places between the dialog's and the pane's Search.
bool PaneFindDlg::Search(bool fromStart, const std::string& text) { return pane.Search(text, fromStart); }
