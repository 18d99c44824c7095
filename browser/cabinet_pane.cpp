/*
 * Shows one of four cabinets, three of groups and one of folders, in a single list and tells the
 * browser client which row to open. Each cabinet has a view that is created on first use and kept,
 * and current selects the one that list, title, menu and commands work on. Opening a row, skipping
 * to unread groups and similar actions end in RequestGroupOpen, where the client decides when the
 * message list is filled. Painting draws on measurements taken in SetupWindow and on colors and
 * fonts that EvSettingsChanged renews.
 */
#include "browser/cabinet_pane.h"

#include <algorithm>
#include <cstdio>

#include "browser/browse_win_client.h"
#include "browser/news_reader_main_win.h"
#include "browser/pane_list_browser.h"
#include "browser/view_group_dlg.h"
#include "compose/answer_builder.h"
#include "foundation/confirm.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/command_enabler.h"
#include "platform/win/win_message_box.h"
#include "store/article_list.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file_view.h"
#include "toolkit/header_win.h"
#include "toolkit/list_browser.h"

namespace {

constexpr UINT kCmViewItem = 4325;
constexpr UINT kCmShowAllGroups = 4336;
constexpr UINT kCmShowNewGroups = 4337;
constexpr UINT kCmShowSubscribed = 4338;
constexpr UINT kCmShowFolders = 4339;
constexpr unsigned kAskMarkSelectedRead = 4733;
constexpr unsigned kAskMarkAllRead = 4734;
constexpr unsigned kAskMarkSelectedUnread = 4735;

// The show command of each cabinet, in the order they are searched.
constexpr struct {
  UINT command;
  int index;
} kCabinetCommands[] = {{kCmShowAllGroups, 0}, {kCmShowSubscribed, 1}, {kCmShowNewGroups, 2}, {kCmShowFolders, 3}};

// Goes through the table because command order and index order differ: 4337 gives 2 and 4338 gives
// 1. An unknown command gives -1, which ShowCabinet ignores.
int CabinetViewFromCommand(UINT command) {
  for (const auto& c : kCabinetCommands)
    if (c.command == command) return c.index;
  return -1;
}

// New group; folder or subscribed; marked work.
constexpr int kIconCounts[] = {1, 2, 1};
constexpr WORD kIconBitmaps[] = {20497, 20498, 20517, 20518, 20669, 20670, 20501, 20502};

// An empty database shows everything, so that the first group list is seen at once.
int FirstIndex() {
  if (GroupFileView(GetDocMgr()).IsEmpty()) return 0;
  // The unsigned cast brings negative settings under the upper limit too: -1 becomes 65535 and
  // ends as 3, so the result is a valid index from 0 to 3.
  const auto initial = static_cast<std::uint16_t>(GetIntParam(Setting::ViewInitialView));
  return initial > 3 ? 3 : initial;
}

}  // namespace

DEFINE_RESPONSE_TABLE(CabinetPane, Pane, Response::Message<&CabinetPane::EvSettingsChanged>(WM_SETTINGS_CHANGED),
                      Response::Command<&CabinetPane::CmViewItem>(kCmViewItem),
                      Response::CommandEnable<&CabinetPane::CeViewItem>(kCmViewItem),
                      Response::CommandRange<&CabinetPane::CmShowCabinet>(kCmShowAllGroups, kCmShowFolders),
                      Response::CommandEnable<&CabinetPane::CeShowCabinet>(kCmShowAllGroups),
                      Response::CommandEnable<&CabinetPane::CeShowCabinet>(kCmShowNewGroups),
                      Response::CommandEnable<&CabinetPane::CeShowCabinet>(kCmShowSubscribed),
                      Response::CommandEnable<&CabinetPane::CeShowCabinet>(kCmShowFolders))

CabinetPane::CabinetPane(BrowseWinClient* parent)
    : Pane(parent, "Cabinet"),
      BrowseHeaderMsgHandler(this),
      leftMargin(static_cast<std::int16_t>(::GetSystemMetrics(SM_CXFRAME))),
      showIds(GetIntParam(Setting::DebuggingShowUID) != 0),
      icons(std::make_unique<IconRow>(kIconCounts, 3, kIconBitmaps)),
      textColor(GetColorParam(Setting::ColorsBrowserNormalColor)) {
  // The first view has to exist before the list, which receives a raw pointer to it, and SetTitle
  // comes last because it writes into the header handed over by SetChildren.
  current = static_cast<std::uint16_t>(FirstIndex());
  CreateView(current);
  list = new PaneListBrowser(*this, views[current].get(), this, false);
  SetChildren(list, new HeaderWin(this, 0, this, 1, true, true));
  SetTitle();
}

// The list and the header use this pane's views, painter and header handler: they go first.
CabinetPane::~CabinetPane() {
  delete list;
  delete GetHeader();
}

void CabinetPane::SetupWindow() {
  // The character width needs a device context of the created window, so it is measured here and
  // not in the constructor. Painting uses it as the unit for its columns.
  Pane::SetupWindow();
  TClientDC dc(*this);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(tm);
  aveCharWidth = static_cast<std::int16_t>(tm.tmAveCharWidth);
}

// Index 3 gets the folder view and 0 to 2 a group view; any other index leaves views unchanged.
void CabinetPane::CreateView(int index) {
  const DocId id = DocId::MakeCabinet(index);
  if (index == 3)
    views[3] = std::make_unique<FolderCabinetView>(*this, GetDocMgr(), id);
  else if (index >= 0 && index < 3)
    views[static_cast<std::size_t>(index)] = std::make_unique<GroupCabinetView>(*this, GetDocMgr(), id);
}

void CabinetPane::SetTitle() { GetHeader()->SetColumnTitle(0, GetView().GetCabinet().GetTitle().c_str()); }

// Invalid indices and the cabinet already shown are ignored. current is switched before title,
// list and menu are renewed, as these take their contents from the current view. The former view
// stays alive, so returning to it does not build it again.
void CabinetPane::ShowCabinet(int index) {
  if (index < 0 || index >= kCabinetCount || index == current) return;
  if (!views[static_cast<std::size_t>(index)]) CreateView(index);
  current = static_cast<std::uint16_t>(index);
  SetTitle();
  list->SetIterator(views[current].get());
  GetClient().MergePaneMenu();
}

void CabinetPane::ShowCabinetForCommand(UINT command) { ShowCabinet(CabinetViewFromCommand(command)); }

// The mask wraps because there are four cabinets: from 3, (3 + 1) & 3 is 0. A different number of
// cabinets would need a different wrap.
void CabinetPane::NextCabinet() { ShowCabinet((current + 1) & 3); }

void CabinetPane::CeShowCabinet(TCommandEnabler& ce) {
  ce.Enable(true);
  ce.SetCheck(CabinetViewFromCommand(ce.GetId()) == current ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
}

void CabinetPane::CeViewItem(TCommandEnabler& ce) {
  ce.SetText(ResourceString(GetView().GetInfo().viewItemTextId).c_str());
  ce.Enable(GetView().CountSelected() > 0);
}

void CabinetPane::RequestGroupOpen(bool immediate, bool activateList, bool selectFirstUnread) {
  GetClient().RequestGroupOpen(immediate, activateList, selectFirstUnread);
}

void CabinetPane::ShowContextMenuAt(UINT menuId, TPoint listPoint) {
  // The pane is activated before the menu opens, so the menu's commands meet it as the active
  // pane. The point arrives in list coordinates and is converted for the menu.
  GetClient().ActivatePane(this);
  list->ClientToScreen(listPoint);
  ShowContextMenu(static_cast<int>(menuId), listPoint);
}

// Looks at the group before opening it: an empty one may first need a task that fetches headers,
// or a question to the user. Any action other than the three below goes straight to opening.
void CabinetPane::OpenSelectedItem() {
  CabinetView& view = GetView();
  if (view.CountSelected() == 0) return;
  const long item = view.GetCurrent();
  std::uint16_t sampleCount = 0;
  std::uint16_t action = 0;
  {
    ArticleListView articles(GetDocMgr(), view.GetCabinet().GetArticleListDocId(item), true);
    action = articles.GetEmptyGroupAction(sampleCount);
  }
  enum : std::uint16_t { kActionGetAll = 1, kActionSample = 2, kActionAsk = 3 };
  if (action == kActionGetAll) view.StartTask(3);
  if (action == kActionSample) view.StartTask(2);
  if (action == kActionAsk) {
    ViewGroupDlg question(nullptr, sampleCount, view.IsSubscribed(item));
    question.RunModal();
    switch (question.GetResult()) {
      case ViewGroupDlg::kSample:
        view.StartTask(2);
        break;
      case ViewGroupDlg::kGetAll:
        view.StartTask(3);
        break;
      // Changing the subscription replaces the opening, as does leaving the dialog without a
      // choice: both return before the request at the end.
      case ViewGroupDlg::kToggleSubscription:
        view.ToggleCurrentSubscription();
        return;
      default:
        return;
    }
  }
  // Immediate, so it works with automatic opening switched off as well, and the focus moves to the
  // message list.
  RequestGroupOpen(true, true, false);
}

// Beeps and returns false when there is no further unread group. With callerChoosesPane the list
// is not activated here, and the opening is left to idle time unless the caller opens the group
// itself, as the client's NextUnreadGroup can.
bool CabinetPane::SkipToNextUnread(bool includeCurrent, bool callerChoosesPane) {
  if (!GetView().FindNextUnread(*list, includeCurrent)) {
    ::MessageBeep(MB_ICONEXCLAMATION);
    return false;
  }
  const bool activateList = !callerChoosesPane && GetIntParam(Setting::BrowserNextStaysInPane) != 0;
  RequestGroupOpen(false, activateList, true);
  return true;
}

// Tests just whether a row follows the current one, not whether it has unread messages: with 10
// rows, row 8 passes and row 9 does not.
bool CabinetPane::CanSkipToNextUnread() {
  const long row = GetView().GetCurrent();
  return row >= 0 && row < GetView().RowCount() - 1;
}

bool CabinetPane::HasValidCurrent() { return GetView().GetCabinet().IsValidIndex(GetView().GetCurrent()); }

void CabinetPane::GetHeaders(int mode) { GetView().StartTask(mode); }

// Judged by the first selected row alone: a folder there disables the command, since it has no
// headers to get.
bool CabinetPane::CanGetHeaders() {
  long count = 0, first = 0;
  if (!HasValidCurrent() || !GetView().GetSelectionInfo(count, first)) return false;
  return first >= 0 && !GetView().GetCabinet().GetItem(first).folder;
}

void CabinetPane::MarkAllRead() {
  if (!ConfirmSettingMsg(Setting::ConfirmMarkAllRead, kAskMarkSelectedRead)) return;
  const SetN items = GetView().GetSelectedItems();
  GetView().GetCabinet().MarkGroupsRead(&items, true);
}

// The null set stands for every group of the cabinet, where MarkAllRead passes the selected rows.
// Both ask under the same confirmation setting, as does MarkAllUnread.
void CabinetPane::MarkAllGroupsRead() {
  if (ConfirmSettingMsg(Setting::ConfirmMarkAllRead, kAskMarkAllRead)) GetView().GetCabinet().MarkGroupsRead(nullptr, true);
}

void CabinetPane::MarkAllUnread() {
  if (!ConfirmSettingMsg(Setting::ConfirmMarkAllRead, kAskMarkSelectedUnread)) return;
  const SetN items = GetView().GetSelectedItems();
  GetView().GetCabinet().MarkGroupsRead(&items, false);
}

// Marking comes before the skip, while the group being left is still selected. Declining the
// confirmation leaves the messages unread but does not stop the skip.
void CabinetPane::SkipToNextUnreadGroup() {
  if (GetIntParam(Setting::BrowserSkipGroupMarksRead)) MarkAllRead();
  SkipToNextUnread(false, false);
}

void CabinetPane::NewPost() {
  const DocId id = GetView().GetCabinet().GetArticleListDocId(GetView().GetCurrent());
  // The group's properties give the Newsgroups line; they are read from its database.
  ArticleListView articles(GetDocMgr(), id, true);
  ComposeNewPost(*articles.GetList());
}

bool CabinetPane::CanFind() { return GetView().RowCount() != 0; }

bool CabinetPane::FindNext(const std::string& text, bool fromStart) { return GetView().FindNext(text.c_str(), fromStart, *list); }

void CabinetPane::GetFindInfo(PaneFindInfo& info) {
  const CabinetViewInfo& shown = GetView().GetInfo();
  info.titleId = shown.findTitleId;
  info.notFoundId = shown.notFoundId;
  info.textLimit = shown.findTextLimit;
}

void CabinetPane::PaintRowContents(TDC& dc, long row, bool, bool isSelected, bool showHighlight, const TRect& rowRect,
                                   const TRect&) {
  CabinetView& view = GetView();
  const CabinetItem item = view.GetCabinet().GetItem(row);
  if (normalFont) dc.SelectObject(*normalFont);
  dc.SetTextColor(isSelected && showHighlight ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);

  // One state per icon column, with -1 for an icon that does not apply. A folder takes state 1 in
  // the middle column whatever its subscription says.
  const int states[3] = {item.isNew ? 0 : -1, item.folder ? 1 : item.subscribed ? 0 : -1, item.marked ? 0 : -1};
  icons->Draw(dc, TPoint(leftMargin + rowRect.left, rowRect.top), rowRect.Height(), states);

  const int baseX = leftMargin + rowRect.left + icons->GetTotalWidth();
  const int textY = rowRect.top + normalTextOffset;
  // The longest text is a name cut to 400 characters, a space, 8 hex digits and the terminator,
  // 410 in all, so it fits.
  char text[420];
  if (item.unread > 0) {
    std::snprintf(text, 100, "%u", static_cast<unsigned>(item.unread));
    const UINT oldAlign = dc.SetTextAlign(TA_RIGHT);
    // The number ends at five character widths and the name starts at six. With a width of 7 that
    // is 35 and 42 pixels after the icons, which leaves a gap of 7. The alignment is put back at
    // once, because the name is drawn from its left edge.
    dc.TextOut(baseX + 5 * aveCharWidth, textY, text);
    dc.SetTextAlign(oldAlign);
  }
  if (showIds) {
    // Going through the unsigned 32-bit type avoids sign extension where long is wider, so the id
    // keeps to eight digits.
    const auto databaseId = static_cast<unsigned long>(static_cast<std::uint32_t>(view.GetCabinet().GetArticleListDocId(row).name1));
    std::snprintf(text, sizeof text, "%.400s %08lx", item.name.c_str(), databaseId);
    dc.TextOut(baseX + 6 * aveCharWidth, textY, text);
  } else {
    dc.TextOut(baseX + 6 * aveCharWidth, textY, item.name.c_str());
  }
  if (normalFont) dc.RestoreFont();
}

// Rows grow to the tallest icon when the font is smaller: a text height of 13 with icons 16 high
// gives 16.
void CabinetPane::AdjustRowHeight(TDC&, int& height, int normalHeight, int) {
  height = std::max(normalHeight, icons->GetGreatestHeight());
}

LRESULT CabinetPane::EvSettingsChanged(WPARAM, LPARAM changedIds) {
  // The parameter carries a pointer to the sender's set, so the message has to be sent and not
  // posted: the set must still exist while this runs.
  const SetN& changed = *reinterpret_cast<const SetN*>(changedIds);
  if (!changed.Test(Setting::ColorsBrowserNormalColor) && !changed.Test(Setting::BrowserNormalFont)) return 0;
  textColor = GetColorParam(Setting::ColorsBrowserNormalColor);
  // A new font can change the height of the rows, so it is recomputed before the repaint.
  list->UpdateRowHeight();
  Invalidate(false);
  list->Invalidate(false);
  return 0;
}
