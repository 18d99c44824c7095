/*
 * Arranges three panes, two splitters and a tab strip, and carries selections from the group pane
 * to the message list and on to the message text. Every placement starts from the layout's stored
 * offsets: Geometry turns them into rectangles, PositionSplitters moves the splitters,
 * ApplyArrangement sets metrics, stacking and visibility, and Layout puts the metrics into effect,
 * in that order. Selections arrive as requests that either open at once or set a pending flag
 * which IdleAction serves later. activePane and zoomed are shared by both halves: they decide
 * which pane is visible and where the focus goes.
 */
#include "browser/browse_win_client.h"

#include <algorithm>

#include "browser/browse_key_command.h"
#include "browser/browse_layout.h"
#include "browser/browse_win.h"
#include "browser/margin.h"
#include "browser/pane.h"
#include "browser/tabs_win.h"
#include "config/window_layout_dlg.h"
#include "foundation/app_services.h"
#include "foundation/hour_glass.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/win_updater.h"
#include "platform/framework/command_enabler.h"
#include "store/cabinet.h"

namespace {

// The show, text option and focus commands are registered as ranges in the response table, so each
// of these groups has to stay contiguous, with its first and last names at the ends.
enum : UINT {
  kCmZoom = 4326,
  kCmNextPane = 4327,
  kCmPreviousPane = 4328,
  kCmFocusGroups = 4330,
  kCmFocusList = 4331,
  kCmFocusText = 4332,
  kCmWordWrap = 4333,
  kCmFixedFont = 4334,
  kCmShowHeaders = 4335,
  kCmShowAllGroups = 4336,
  kCmShowFolders = 4339,
  kCmMarkAllGroupsRead = 4370,
  kCmWindowLayout = 4388,
  kCmMakeDefaultLayout = 4389,
  kTabGroups = 4859,
  kTabList = 4479,
  kTabText = 4480,
};

constexpr UINT kNoGroupsCaption = 4592;

// Serves menu commands and tab ids alike. Anything unlisted falls to the text pane, so a new
// command needs its own case before it is routed through here.
int PaneOfCommand(UINT command) {
  switch (command) {
    case kCmFocusGroups:
    case kTabGroups: return kGroupPane;
    case kCmFocusList:
    case kTabList: return kListPane;
    default: return kTextPane;
  }
}

TSize FrameThickness() { return TSize(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)); }

TLayoutMetrics AbsoluteMetrics(const TRect& r) {
  TLayoutMetrics m;
  m.X.Absolute(lmLeft, r.left);
  m.Y.Absolute(lmTop, r.top);
  m.Width.Absolute(lmWidth, r.Width());
  m.Height.Absolute(lmHeight, r.Height());
  return m;
}

}  // namespace

DEFINE_RESPONSE_TABLE(BrowseWinClient, TLayoutWindow,
                      Response::Message<&BrowseWinClient::EvSize>(WM_SIZE),
                      Response::Message<&BrowseWinClient::EvSetFocus>(WM_SETFOCUS),
                      Response::CommandRange<&BrowseWinClient::CmShowCabinet>(kCmShowAllGroups, kCmShowFolders),
                      Response::CommandEnable<&BrowseWinClient::CeShowCabinet>(4336),
                      Response::CommandEnable<&BrowseWinClient::CeShowCabinet>(4337),
                      Response::CommandEnable<&BrowseWinClient::CeShowCabinet>(4338),
                      Response::CommandEnable<&BrowseWinClient::CeShowCabinet>(4339),
                      Response::CommandRange<&BrowseWinClient::CmTextOption>(kCmWordWrap, kCmShowHeaders),
                      Response::CommandEnable<&BrowseWinClient::CeTextOption>(kCmWordWrap),
                      Response::CommandEnable<&BrowseWinClient::CeTextOption>(kCmFixedFont),
                      Response::CommandEnable<&BrowseWinClient::CeTextOption>(kCmShowHeaders),
                      Response::Command<&BrowseWinClient::CmMarkAllGroupsRead>(kCmMarkAllGroupsRead),
                      Response::CommandEnable<&BrowseWinClient::CeMarkAllGroupsRead>(kCmMarkAllGroupsRead),
                      Response::Command<&BrowseWinClient::CmZoom>(kCmZoom),
                      Response::CommandEnable<&BrowseWinClient::CeZoom>(kCmZoom),
                      Response::Command<&BrowseWinClient::CmNextPane>(kCmNextPane),
                      Response::Command<&BrowseWinClient::CmPreviousPane>(kCmPreviousPane),
                      Response::CommandRange<&BrowseWinClient::CmFocusPane>(kCmFocusGroups, kCmFocusText),
                      Response::CommandEnable<&BrowseWinClient::CeFocusPane>(kCmFocusGroups),
                      Response::CommandEnable<&BrowseWinClient::CeFocusPane>(kCmFocusList),
                      Response::CommandEnable<&BrowseWinClient::CeFocusPane>(kCmFocusText),
                      Response::Command<&BrowseWinClient::CmWindowLayout>(kCmWindowLayout),
                      Response::Command<&BrowseWinClient::CmMakeDefault>(kCmMakeDefaultLayout),
                      Response::Command<&BrowseWinClient::CmTab>(kTabGroups),
                      Response::Command<&BrowseWinClient::CmTab>(kTabList),
                      Response::Command<&BrowseWinClient::CmTab>(kTabText))

BrowseWinClient::BrowseWinClient(TWindow* parent, const TRect& mdiClientRect, const BrowsePaneMaker& makePanes)
    : TLayoutWindow(parent),
      layout(std::make_unique<ActiveLayoutInfo>(mdiClientRect)),
      // Every pane keeps room for its header and its scroll bar's two arrows.
      fit{mdiClientRect.Size(), ::GetSystemMetrics(SM_CYCAPTION) + 2 * ::GetSystemMetrics(SM_CYVSCROLL)} {
  // The order below matters: the splitters take their arrangement from the layout, and makePanes
  // receives a client whose layout and splitters already exist, while activePane and tabs are
  // still null.
  Attr.AccelTable = kBrowseWinAccelerators;
  zoomed = layout->zoomed != 0;
  for (int s = 0; s < 2; ++s) {
    splitters[static_cast<std::size_t>(s)] = new Margin(this, s);
    splitters[static_cast<std::size_t>(s)]->SetArrangement(layout->arrangement);
  }
  panes = makePanes(*this);
  activePane = panes[kGroupPane];
  // The ids stand in pane index order, because SetActivePane uses the pane's index as the tab
  // number.
  tabs = new TabsWin(this, {kTabGroups, kTabList, kTabText});
  tabs->Attr.X = 0;
  tabs->Attr.Y = 0;
}

// Defined here because the header only declares ActiveLayoutInfo, and unique_ptr needs the
// complete type to delete it.
BrowseWinClient::~BrowseWinClient() = default;

void BrowseWinClient::SetupWindow() {
  TLayoutWindow::SetupWindow();
  // Remembering the size here lets EvSize skip the placing when a later message reports the same
  // size.
  lastSize = GetClientRect().Size();
  PositionSplitters();
  ApplyArrangement();
  Layout();
  // Immediate, so the first group opens even with automatic opening switched off; the focus is not
  // moved to the list.
  RequestGroupOpen(true, false, false);
  TellPanesZoomState();
}

// Offsets are stored separately for each arrangement and pane order, so both choose the pair that
// is read. Without a window the client counts as 0 by 0, which lets callers ask before creation.
BrowseGeometry BrowseWinClient::Geometry() const {
  const int a = layout->arrangement;
  const int o = layout->paneOrder;
  const TSize size = HWindow ? GetClientRect().Size() : TSize(0, 0);
  return ComputeBrowseGeometry(a, size, FrameThickness(), {layout->Position(a, o, 0), layout->Position(a, o, 1)}, fit);
}

SplitterLimits BrowseWinClient::GetSplitterLimits(int splitter) const {
  return Geometry().limits[static_cast<std::size_t>(splitter)];
}

// Searches by place and not by index, since the pane order decides which pane stands where. A pane
// that is not one of the three gives -1.
int BrowseWinClient::PlaceOf(const Pane* pane) const {
  for (int place = 0; place < 3; ++place)
    if (panes[static_cast<std::size_t>(PaneInPlace(layout->paneOrder, place))] == pane) return place;
  return -1;
}

void BrowseWinClient::PositionSplitters() {
  const BrowseGeometry g = Geometry();
  for (std::size_t s = 0; s < 2; ++s)
    if (splitters[s]->HWindow) splitters[s]->MoveWindow(g.splitters[s], false);
}

// Can run before the windows exist: metrics are set regardless, while showing, enabling and
// stacking wait for a window handle. It moves nothing itself, so callers follow it with Layout or,
// in EvSize, with the base handler.
void BrowseWinClient::ApplyArrangement() {
  const BrowseGeometry g = Geometry();
  for (std::size_t s = 0; s < 2; ++s) {
    SetChildLayoutMetrics(*splitters[s], AbsoluteMetrics(g.splitters[s]));
    if (splitters[s]->HWindow) {
      splitters[s]->Show(zoomed ? SW_HIDE : SW_SHOWNA);
      splitters[s]->EnableWindow(!zoomed);
    }
  }
  const TRect client = HWindow ? GetClientRect() : TRect(0, 0, 0, 0);
  const int stripHeight = tabs->GetStripHeight();
  TLayoutMetrics tabMetrics;
  tabMetrics.X.Absolute(lmLeft, 0);
  tabMetrics.Y.Absolute(lmTop, 0);
  tabMetrics.Width.SameAs(lmParent, lmWidth);
  tabMetrics.Height.Absolute(lmHeight, stripHeight);
  SetChildLayoutMetrics(*tabs, tabMetrics);
  // The first created pane goes to the top and each later one directly behind its predecessor, so
  // the stacking order follows the places. A pane without a window is skipped and does not become
  // the predecessor.
  HWND previous = HWND_TOP;
  for (int place = 0; place < 3; ++place) {
    Pane* pane = panes[static_cast<std::size_t>(PaneInPlace(layout->paneOrder, place))];
    const bool zoomedPane = zoomed && pane == activePane;
    // The zoomed pane gets the client below the tab strip. The hidden panes still receive their
    // ordinary places.
    const TRect rect = zoomedPane ? TRect(0, stripHeight, client.right, client.bottom) : g.places[static_cast<std::size_t>(place)];
    SetChildLayoutMetrics(*pane, AbsoluteMetrics(rect));
    if (!pane->HWindow) continue;
    pane->SetWindowPos(previous, TRect(0, 0, 0, 0), SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = pane->HWindow;
    const bool visible = !zoomed || pane == activePane;
    pane->Show(visible ? SW_SHOWNA : SW_HIDE);
    // A hidden pane is disabled as well, which keeps keyboard and mouse input away from it until
    // it is shown again.
    pane->EnableWindow(visible);
  }
  if (tabs->HWindow) tabs->Show(zoomed ? SW_SHOWNA : SW_HIDE);
}

// The offset is what the user sees in the present client and is converted back to the reference
// size before storing. With a reference width of 800 and a client 1600 wide, a vertical splitter
// shown at 600 is stored as about 300.
void BrowseWinClient::SplitterMoved(int splitter, int offset) {
  std::int16_t& stored = layout->Position(layout->arrangement, layout->paneOrder, splitter);
  const int unscaled = StoredOffset(layout->arrangement, splitter, GetClientRect().Size(), fit, offset);
  // Compared after conversion, so a drag that ends on the stored value causes no new placing.
  if (stored == unscaled) return;
  // The layout holds 16-bit offsets. Without the clamp, 40000 would turn into -25536; with it,
  // 32767 is stored.
  stored = static_cast<std::int16_t>(std::clamp(unscaled, 0, 32767));
  WinUpdater noRedraw(HWindow);
  PositionSplitters();
  ApplyArrangement();
  Layout();
}

// Nothing is converted between arrangements: the new pair brings its own stored offsets. The
// splitters learn the arrangement before they are moved, so their direction and their rectangle
// agree.
void BrowseWinClient::ChangeLayout(int arrangement, int paneOrder) {
  if (arrangement == layout->arrangement && paneOrder == layout->paneOrder) return;
  layout->arrangement = static_cast<std::uint16_t>(arrangement);
  layout->paneOrder = static_cast<std::uint16_t>(paneOrder);
  WinUpdater noRedraw(HWindow);
  for (Margin* splitter : splitters) splitter->SetArrangement(arrangement);
  PositionSplitters();
  ApplyArrangement();
  Layout();
}

void BrowseWinClient::EvSize(WPARAM wParam, LPARAM lParam) {
  const TSize size = GetClientRect().Size();
  // The metrics are absolute numbers and do not follow the client by themselves, so they are
  // renewed before the base class lays out the children with them.
  if (!(size == lastSize)) {
    lastSize = size;
    PositionSplitters();
    ApplyArrangement();
  }
  TLayoutWindow::EvSize(wParam, lParam);
}

// The client does not keep the focus; it hands it to the active pane, for example when the window
// is activated again.
void BrowseWinClient::EvSetFocus(WPARAM, LPARAM) {
  if (activePane && activePane->HWindow) activePane->SetFocus();
}

LRESULT BrowseWinClient::EvCommand(UINT id, HWND hWndCtl, UINT notifyCode) {
  // Windows sends a null control handle and notification code 1 for an accelerator key, against
  // code 0 for a menu choice. Keys go through RouteKeyCommand; menu and control commands take the
  // base class's path.
  if (!hWndCtl && notifyCode == 1) {
    RouteKeyCommand(*this, id);
    return 0;
  }
  return TLayoutWindow::EvCommand(id, hWndCtl, notifyCode);
}

void BrowseWinClient::ToggleZoom() {
  {
    WinUpdater noRedraw(HWindow);
    zoomed = !zoomed;
    ApplyArrangement();
    Layout();
  }
  if (zoomed && tabs->HWindow) tabs->UpdateWindow();
  TellPanesZoomState();
}

void BrowseWinClient::TellPanesZoomState() {
  for (Pane* pane : panes) pane->ShowZoomState(activePane, zoomed);
}

// Changes the state without moving the focus, and returns false when the pane was active already.
// While zoomed, activePane has to be set before ApplyArrangement, which shows that pane and hides
// the former one.
bool BrowseWinClient::SetActivePane(Pane* pane) {
  if (pane == activePane) return false;
  for (int i = 0; i < 3; ++i)
    if (panes[static_cast<std::size_t>(i)] == pane) tabs->SetActiveTab(i);
  activePane = pane;
  if (zoomed) {
    WinUpdater noRedraw(HWindow);
    ApplyArrangement();
    Layout();
  }
  return true;
}

// Activation comes first because in a zoomed window the target is still hidden and disabled, and a
// disabled window cannot take the focus.
void BrowseWinClient::ActivatePane(Pane* pane) {
  SetActivePane(pane);
  if (pane->HWindow) pane->SetFocus();
}

void BrowseWinClient::ActivateListPane() { ActivatePane(panes[kListPane]); }

// Steps through the places as shown, wrapping at both ends. Adding 3 keeps the remainder from
// going negative: from place 0 with step -1 it is (0 - 1 + 3) % 3 = 2, and from place 2 with step
// 1 it is 6 % 3 = 0.
void BrowseWinClient::MovePaneFocus(int step) {
  const int place = PlaceOf(activePane);
  if (place < 0) return;
  ActivatePane(panes[static_cast<std::size_t>(PaneInPlace(layout->paneOrder, (place + step + 3) % 3))]);
}

// Reads the group pane's row at the moment of opening, not at the moment of the request. With no
// cabinet or an invalid row the list pane is given the null list, so it does not keep the previous
// group.
void BrowseWinClient::OpenGroup(bool selectFirstUnread) {
  Pane* groups = panes[kGroupPane];
  GroupCabinet* cabinet = groups->GetCabinet();
  const LONG item = groups->GetCabinetIndex();
  const DocId list = cabinet && cabinet->IsValidIndex(item) ? cabinet->GetArticleListDocId(item) : DocId::MakeNullArticleList();
  panes[kListPane]->ShowArticleList(list, selectFirstUnread);
  UpdateCaption();
}

void BrowseWinClient::OpenMessage() { panes[kTextPane]->ShowArticle(panes[kListPane]->CurrentRange()); }

std::string BrowseWinClient::CaptionText() const {
  std::string text = panes[kListPane]->ListName();
  return text.empty() ? ResourceString(kNoGroupsCaption) : text;
}

void BrowseWinClient::UpdateCaption() {
  if (Parent) Parent->SetCaption(CaptionText().c_str());
}

// An immediate request ignores the automatic opening setting. Otherwise, with the setting on, a
// request that activates the list opens now, so the focus lands on the new contents, and the rest
// wait for idle time. With the setting off, activateList still moves the focus but nothing is
// opened.
void BrowseWinClient::RequestGroupOpen(bool immediate, bool activateList, bool selectFirstUnread) {
  if (immediate || GetIntParam(Setting::ViewAutoOpenMode)) {
    if (immediate || activateList) {
      groupOpenPending = false;
      OpenGroup(selectFirstUnread);
    } else {
      // Moving quickly over several groups just sets this flag again, so one idle pass opens the
      // last of them with the latest selectFirstUnread.
      groupOpenPending = true;
      pendingSelectFirstUnread = selectFirstUnread;
    }
  }
  if (activateList) ActivateListPane();
}

void BrowseWinClient::RequestMessageOpen(bool immediate) {
  // Unlike for groups, the setting also stops immediate requests.
  if (!GetIntParam(Setting::ViewAutoOpenMode)) return;
  if (immediate) {
    messageOpenPending = false;
    OpenMessage();
  } else {
    messageOpenPending = true;
  }
}

void BrowseWinClient::ShowMessage(const ArticleRange& range) {
  // Drops waiting requests; otherwise the next idle pass could replace the messages shown here
  // with the list's own selection.
  groupOpenPending = messageOpenPending = false;
  panes[kTextPane]->ShowArticle(range);
  ActivatePane(panes[kTextPane]);
}

void BrowseWinClient::SyncListToMessage(const DocId& list, LONG position) {
  if (GetIntParam(Setting::ViewAutoOpenMode)) panes[kListPane]->SelectArticle(list, position);
}

// Returns true when the group and its message were opened here. A false result means either that
// no unread group was found or that the focus moved to the group pane for the user to decide.
bool BrowseWinClient::NextUnreadGroup(bool force) {
  bool found;
  {
    HourGlass wait;
    found = panes[kGroupPane]->SkipToNextUnread(false, true);
  }
  if (found && (force || GetIntParam(Setting::BrowserNextStaysInPane))) {
    // The successful search has itself requested a deferred opening through the client. It is
    // cancelled because both panes are filled right here, the list first, since the message is
    // taken from its current range.
    groupOpenPending = messageOpenPending = false;
    OpenGroup(true);
    OpenMessage();
    return true;
  }
  ActivatePane(panes[kGroupPane]);
  return false;
}

void BrowseWinClient::MergePaneMenu() {
  if (auto* window = dynamic_cast<BrowseWin*>(Parent)) window->MergePaneMenu();
}

bool BrowseWinClient::IdleAction(long idleCount) {
  // The group goes before the message, because OpenMessage reads the list that OpenGroup fills.
  // Each flag is cleared before its opening, so a request made during that call survives for the
  // next pass.
  if (groupOpenPending) {
    groupOpenPending = false;
    OpenGroup(pendingSelectFirstUnread);
  }
  if (messageOpenPending) {
    messageOpenPending = false;
    OpenMessage();
  }
  return TLayoutWindow::IdleAction(idleCount);
}

// Sent on as WM_COMMAND so that the pane's own response table handles it, whichever pane has the
// focus.
void BrowseWinClient::CmShowCabinet(UINT command) {
  if (panes[kGroupPane]->HWindow) panes[kGroupPane]->SendMessage(WM_COMMAND, command, 0);
}

void BrowseWinClient::CeShowCabinet(TCommandEnabler& ce) { panes[kGroupPane]->EvCommandEnable(ce); }

void BrowseWinClient::CmTextOption(UINT command) {
  if (panes[kTextPane]->HWindow) panes[kTextPane]->SendMessage(WM_COMMAND, command, 0);
}

void BrowseWinClient::CeTextOption(TCommandEnabler& ce) { panes[kTextPane]->EvCommandEnable(ce); }

void BrowseWinClient::CmMarkAllGroupsRead() { panes[kGroupPane]->MarkAllGroupsRead(); }

void BrowseWinClient::CeMarkAllGroupsRead(TCommandEnabler& ce) { ce.Enable(panes[kGroupPane]->CanMarkAllGroupsRead()); }

void BrowseWinClient::CeZoom(TCommandEnabler& ce) {
  ce.Enable(true);
  ce.SetCheck(zoomed ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void BrowseWinClient::CmFocusPane(UINT command) { ActivatePane(panes[static_cast<std::size_t>(PaneOfCommand(command))]); }

void BrowseWinClient::CeFocusPane(TCommandEnabler& ce) {
  ce.Enable(true);
  const bool active = panes[static_cast<std::size_t>(PaneOfCommand(ce.GetId()))] == activePane;
  ce.SetCheck(active ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void BrowseWinClient::CmWindowLayout() {
  // The dialog works on copies. ChangeLayout compares against the values in the layout, so these
  // must stay untouched until it is called.
  std::uint16_t arrangement = layout->arrangement;
  std::uint16_t paneOrder = layout->paneOrder;
  if (RunBrowserLayoutDlg(GetMainWindow(), &arrangement, &paneOrder)) ChangeLayout(arrangement, paneOrder);
}

// The zoom state is passed separately because toggling changes the member and not the layout's
// field, which is read at construction.
void BrowseWinClient::CmMakeDefault() { DefaultLayoutInfo::MakeDefault(*layout, zoomed); }

void BrowseWinClient::CmTab(UINT command) { ActivatePane(panes[static_cast<std::size_t>(PaneOfCommand(command))]); }
