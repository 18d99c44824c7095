/*
 * Shows the outbox as a list of messages under a header with movable columns, in a child window of
 * the workspace. OutBoxWin is the frame and OutBoxClient its content, which owns a view of the
 * outbox document. Changes in the document reach the list through that view, and the list calls
 * back into the client for row counts, painting and mouse or key events. Column starts travel from
 * the INI file to the header, and from there as pixels into an array that painting reads, so this
 * array has to be refreshed after each move of a column.
 */
#include "browser/out_box_win.h"

#include <algorithm>
#include <iterator>

#include "browser/date_fmt.h"
#include "browser/news_reader_main_win.h"
#include "browser/news_reader_mdi_client.h"
#include "foundation/confirm.h"
#include "foundation/hour_glass.h"
#include "foundation/ini_access.h"
#include "foundation/message_box.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/decorated_mdi_frame.h"
#include "platform/framework/mdi_client.h"
#include "platform/framework/menu_descr.h"
#include "platform/framework/module.h"
#include "toolkit/find_dlg.h"
#include "toolkit/header_win.h"
#include "toolkit/list_browser.h"

namespace {

constexpr UINT kTitleId = 4293;
constexpr UINT kMenuDescrId = 20574;
constexpr UINT kContextMenuId = 20583;
constexpr int kIconId = 20491;
constexpr UINT kAcceleratorsId = 20587;
constexpr UINT kFindCaptionId = 4463;
constexpr UINT kNothingFoundId = 4464;
constexpr UINT kDeleteQuestionId = 4727;
constexpr UINT CM_FIND = 24351;
constexpr UINT CM_FIND_NEXT = 24353;
constexpr UINT kFindTextLimit = 100;
constexpr int kColumnCount = 4;
constexpr UINT kColumnTitles[kColumnCount] = {4474, 4476, 4477, 4475};
// The first column starts at 0 and is not stored, so four columns need three starts.
constexpr std::int16_t kDefaultStarts[kColumnCount - 1] = {100, 500, 700};

// Outcome icons 0 failed and 1 sent, then progress icons 0 queued and 1 being sent.
constexpr int kIconVariants[2] = {2, 2};
constexpr WORD kIconBitmaps[8] = {20513, 20514, 20515, 20516, 20511, 20512, 20509, 20510};

// Settings whose change alters what the rows show.
constexpr int kDisplaySettings[] = {Setting::TimeZoneMinutesFromGMT, Setting::TimeZoneObserveDST,
                                    Setting::ColorsBrowserNormalColor, Setting::ColorsBrowserUnreadColor,
                                    Setting::ColorsBrowserSelectedUnreadColor, Setting::BrowserNormalFont,
                                    Setting::BrowserBoldFont};

// Hands each search to the client, which remembers the text for Find Next. The reference is good
// because CmFind runs the dialog to its end inside a client method.
class OutBoxFindDlg : public FindDlg {
 public:
  OutBoxFindDlg(OutBoxClient& client, const std::string& text)
      : FindDlg(ResourceString(kFindCaptionId), text, kFindTextLimit), client(client) {}

 protected:
  bool Search(bool fromStart, const std::string& text) override { return client.FindText(fromStart, text); }

 private:
  OutBoxClient& client;
};

}  // namespace

// The value -1 leaves a place without an icon. A queued item that failed before gives {0, 0}, both
// icons; for a sent item or one in use the failed mark is not looked at.
OutBoxIcons OutBoxItemIcons(const OutBoxItem& item) {
  const int failed = item.failed ? 0 : -1;
  switch (item.state) {
    case kOutBoxQueued:
      return {failed, 0};
    case kOutBoxSent:
      return {1, -1};
    case kOutBoxInUse:
      return {-1, 1};
    default:
      return {failed, -1};
  }
}

void ReadOutBoxColumns(std::int16_t starts[3]) {
  // The defaults go in first, so the array has usable values before the INI file is read over
  // them. The caller must provide room for three.
  std::copy(std::begin(kDefaultStarts), std::end(kDefaultStarts), starts);
  IniGetIntList("Browser", "OutBoxColumns", starts, kColumnCount - 1);
}

// The list tells its owner when it gains or loses the focus, so that the header can show
// whether the outbox is the active window.
class OutBoxClient::List : public ListBrowser {
 public:
  explicit List(OutBoxClient& owner) : ListBrowser(&owner, &owner, &owner, false), owner(owner) {}

 protected:
  void EvSetFocusNotice() {
    // The list's own handling comes first, then the owner is told; the loss of focus below keeps
    // the same order and returns the list's result.
    EvSetFocus();
    owner.ListFocusChanged(true);
  }
  LRESULT EvKillFocusNotice() {
    const LRESULT result = EvKillFocus();
    owner.ListFocusChanged(false);
    return result;
  }
  DECLARE_RESPONSE_TABLE(List);

 private:
  OutBoxClient& owner;
};

DEFINE_RESPONSE_TABLE(OutBoxClient::List, ListBrowser,
                      Response::Message<&OutBoxClient::List::EvSetFocusNotice>(WM_SETFOCUS),
                      Response::Message<&OutBoxClient::List::EvKillFocusNotice>(WM_KILLFOCUS))

DEFINE_RESPONSE_TABLE(OutBoxClient, TLayoutWindow,
                      Response::Command<&OutBoxClient::CmOpenMessage>(CM_OUTBOX_OPEN_MESSAGE),
                      Response::CommandEnable<&OutBoxClient::CeOpenMessage>(CM_OUTBOX_OPEN_MESSAGE),
                      Response::Command<&OutBoxClient::CmDeleteMessages>(CM_OUTBOX_DELETE_MESSAGES),
                      Response::Command<&OutBoxClient::CmFind>(CM_FIND),
                      Response::CommandEnable<&OutBoxClient::CeFind>(CM_FIND),
                      Response::Command<&OutBoxClient::CmFindNext>(CM_FIND_NEXT),
                      Response::CommandEnable<&OutBoxClient::CeFindNext>(CM_FIND_NEXT),
                      Response::Command<&OutBoxClient::CmSelectAll>(CM_LIST_SELECT_ALL),
                      Response::CommandEnable<&OutBoxClient::CeSelectAll>(CM_LIST_SELECT_ALL),
                      Response::Message<&OutBoxClient::EvSetFocus>(WM_SETFOCUS),
                      Response::Message<&OutBoxClient::EvWinIniChange>(WM_WININICHANGE),
                      Response::Message<&OutBoxClient::EvSettingsChanged>(WM_SETTINGS_CHANGED))

void OutBoxClient::ClientView::Notify(WORD code, WORD, LPARAM value) {
  // The view exists before the constructor has made the list, so the list is checked first.
  if (owner.list) owner.list->ListChanged(&owner, code, value);
}

OutBoxClient::OutBoxClient(TWindow* parent, DocMgr& documents)
    : TLayoutWindow(parent, ""),
      BrowseHeaderMsgHandler(this),
      view(documents, *this),
      header(nullptr),
      list(nullptr),
      frameWidth(::GetSystemMetrics(SM_CXFRAME)),
      icons(kIconVariants, 2, kIconBitmaps) {
  ReadColors();
  Attr.AccelTable = kAcceleratorsId;
  list = new List(*this);
  header = new HeaderWin(this, 0, this, kColumnCount, false, false);
  for (int i = 0; i < kColumnCount; ++i) header->SetColumnTitle(i, ResourceString(kColumnTitles[i]).c_str());
  std::int16_t starts[kColumnCount - 1];
  ReadOutBoxColumns(starts);
  header->SetColumnPositions(starts);

  // The header lies along the top at its own height and the list takes all the room below it, so
  // both follow when the window is resized.
  TLayoutMetrics headerMetrics;
  headerMetrics.X.Absolute(lmLeft, 0);
  headerMetrics.Y.Absolute(lmTop, 0);
  headerMetrics.Width.SameAs(lmParent, lmRight);
  headerMetrics.Height.AsIs(lmHeight);
  SetChildLayoutMetrics(*header, headerMetrics);
  TLayoutMetrics listMetrics;
  listMetrics.X.Absolute(lmLeft, 0);
  listMetrics.Y.Below(header);
  listMetrics.Width.SameAs(lmParent, lmRight);
  listMetrics.Height.SameAs(lmParent, lmBottom);
  SetChildLayoutMetrics(*list, listMetrics);
}

OutBoxClient::~OutBoxClient() = default;

void OutBoxClient::SetupWindow() {
  TLayoutWindow::SetupWindow();
  // Read once before and once after the minimum width is set, because that minimum can push the
  // columns to new places.
  RefreshColumnPixels();
  header->SetMinColumnWidth(0, frameWidth + icons.GetTotalWidth());
  RefreshColumnPixels();
  Layout();
}

// Painting uses these copies, so they have to be read again when a colour setting changes;
// EvSettingsChanged does that.
void OutBoxClient::ReadColors() {
  normalColor = GetColorParam(Setting::ColorsBrowserNormalColor);
  unreadColor = GetColorParam(Setting::ColorsBrowserUnreadColor);
  selectedUnreadColor = GetColorParam(Setting::ColorsBrowserSelectedUnreadColor);
}

void OutBoxClient::RefreshColumnPixels() {
  // Entry i is the left edge of column i. The header supplies only the three inner edges, which go
  // in from entry 1 on.
  columnPixels[0] = 0;
  header->GetColumnPixels(columnPixels + 1);
}

long OutBoxClient::GetRowCount() { return GetOutBox()->GetCount(); }

// Queued messages use the unread colours and all others the normal ones. A selected row gets its
// highlight colour only if the highlight is shown; otherwise it looks like an unselected one.
COLORREF OutBoxClient::ItemTextColor(const OutBoxItem& item, bool isSelected, bool showHighlight) const {
  const bool highlighted = isSelected && showHighlight;
  if (item.state == kOutBoxQueued) return highlighted ? selectedUnreadColor : unreadColor;
  return highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : normalColor;
}

void OutBoxClient::PaintRowContents(TDC& dc, long row, bool, bool isSelected, bool showHighlight, const TRect& rowRect,
                                    const TRect&) {
  const OutBoxItem item = GetOutBox()->ReadItem(row);
  dc.SetTextColor(ItemTextColor(item, isSelected, showHighlight));
  if (normalFont) dc.SelectObject(*normalFont);
  const std::string texts[kColumnCount] = {"", item.subject, item.recipients, DateFmt::Get().Format(static_cast<std::uint32_t>(item.date))};
  for (int i = 0; i < kColumnCount; ++i) {
    const int x = columnPixels[i] + frameWidth;
    // Each cell is set in by the frame width on both sides. With a frame of 4 and columns at 30
    // and 130, the text runs from 34 to 126; the last column ends at the row's edge less 4.
    const int right = (i + 1 < kColumnCount ? columnPixels[i + 1] : rowRect.right) - frameWidth;
    if (i == 0) {
      const OutBoxIcons shown = OutBoxItemIcons(item);
      const int variants[2] = {shown.outcome, shown.progress};
      icons.Draw(dc, TPoint(x, rowRect.top), rowRect.Height(), variants);
      continue;
    }
    // Keeps the rectangle from turning inside out in a very narrow column. With a frame of 4 and
    // edges 50 and 54, x is 54 and right is 50, so the width becomes 0 and no text shows.
    const TRect clip(x, rowRect.top, std::max(x, right), rowRect.bottom);
    dc.ExtTextOut(x, rowRect.top + normalTextOffset, ETO_OPAQUE | ETO_CLIPPED, &clip, texts[i].c_str(),
                  static_cast<int>(texts[i].size()));
  }
  if (normalFont) dc.RestoreFont();
}

void OutBoxClient::AdjustRowHeight(TDC&, int& height, int normalHeight, int) {
  // Rows must hold the icons as well as the text, so the taller of the two decides.
  height = std::max(normalHeight, icons.GetGreatestHeight());
}

std::int16_t OutBoxClient::Notify(int kind, WPARAM, long, TPoint point) {
  switch (kind) {
    case kListDoubleClick:
    case kListEnter:
      OpenCurrentMessage();
      break;
    case kListRightClick:
      // A right click with nothing selected opens no menu. The point comes in the list's
      // coordinates and is turned into screen coordinates before the menu is placed.
      if (CountSelected() > 0) {
        SetFocus();
        list->ClientToScreen(point);
        ShowContextMenu(kContextMenuId, point);
      }
      break;
    default:
      break;
  }
  return 0;
}

void OutBoxClient::OpenCurrentMessage() {
  const long row = GetCurrent();
  // A negative row means that there is no current message, and nothing is opened.
  if (row >= 0) GetOutBox()->OpenMessage(row);
}

void OutBoxClient::CmOpenMessage() { OpenCurrentMessage(); }

void OutBoxClient::CeOpenMessage(TCommandEnabler& ce) { ce.Enable(RowCount() > 0 && CountSelected() > 0); }

void OutBoxClient::CmDeleteMessages() {
  // The response table has no enabler for this command, so an empty list or selection is caught
  // here.
  if (RowCount() == 0 || CountSelected() == 0) return;
  // Lives until the method returns, and so covers both the question and the deletion.
  ListBrowserHighlightKeeper keeper(list);
  if (!ConfirmSettingMsg(Setting::ConfirmDeleteOutboxMessage, kDeleteQuestionId)) return;
  GetOutBox()->DeleteMessages(GetSelection());
}

void OutBoxClient::CmFind() {
  OutBoxFindDlg dialog(*this, searchText);
  dialog.Execute();
}

void OutBoxClient::CeFind(TCommandEnabler& ce) { ce.Enable(RowCount() > 0); }

void OutBoxClient::CmFindNext() {
  if (!searchText.empty()) Search(false, searchText);
}

void OutBoxClient::CeFindNext(TCommandEnabler& ce) { ce.Enable(RowCount() > 0 && !searchText.empty()); }

void OutBoxClient::CmSelectAll() { list->CmSelectAll(); }

void OutBoxClient::CeSelectAll(TCommandEnabler& ce) { list->CeSelectAll(ce); }

bool OutBoxClient::FindText(bool fromStart, const std::string& text) {
  // Remembered even if the search fails, so Find Next and the next opening of the dialog start
  // from the last text entered.
  searchText = text;
  return Search(fromStart, text);
}

bool OutBoxClient::Search(bool fromStart, const std::string& text) {
  HourGlass wait;
  // A continued search begins after the current row: from row 4 it starts at 5. It does not wrap
  // round, so from the last row it ends at once with the message.
  const long start = fromStart ? 0 : GetCurrent() + 1;
  LONG found = -1;
  if (start < RowCount() && GetOutBox()->FindText(text.c_str(), start, found)) {
    list->SetCurrentRow(found, true);
    return true;
  }
  ResourceMessageBox(MB_OK, 0, kFindCaptionId, kNothingFoundId, text.c_str());
  return false;
}

void OutBoxClient::ColumnsResized() {
  std::int16_t starts[kColumnCount - 1];
  header->GetColumnPositions(starts);
  // Saved under the same key that ReadOutBoxColumns reads, so a new window takes over the widths.
  // The pixels are then refreshed before the repaint, which depends on them.
  IniWriteIntList("Browser", "OutBoxColumns", starts, kColumnCount - 1);
  RefreshColumnPixels();
  Invalidate(false);
  list->Invalidate(false);
}

void OutBoxClient::EvSetFocus() {
  // The client does not keep the focus but passes it to the list, where the keys are handled.
  list->SetFocus();
  header->SetActive(true);
}

void OutBoxClient::ListFocusChanged(bool gained) { header->SetActive(gained); }

// The system's highlight text colour is fetched during painting and not stored, so a repaint is
// enough to pick up a new one.
void OutBoxClient::EvWinIniChange() {
  Invalidate(false);
  list->Invalidate(false);
}

LRESULT OutBoxClient::EvSettingsChanged(WPARAM, LPARAM changedIds) {
  // The message carries the address of the set of changed settings; without a set there is nothing
  // to compare.
  const auto* changed = reinterpret_cast<const SetN*>(changedIds);
  if (!changed) return 0;
  const bool affected = std::any_of(std::begin(kDisplaySettings), std::end(kDisplaySettings),
                                    [changed](int id) { return changed->Test(static_cast<std::uint32_t>(id)); });
  if (!affected) return 0;
  // Colours and row height are brought up to date before the repaint, since fonts are among the
  // settings watched and may change the height.
  ReadColors();
  list->UpdateRowHeight();
  list->Invalidate(false);
  return 0;
}

// The client is made without a parent and gets its place when SetClientWindow hands it to the
// frame.
OutBoxWin::OutBoxWin(TMDIClient& parent, DocMgr& documents)
    : TMDIChild(parent, ResourceString(kTitleId).c_str(), nullptr), client(new OutBoxClient(nullptr, documents)) {
  SetClientWindow(client);
}

const char* OutBoxWin::GetClassName() {
  // Static, because the caller gets a bare pointer that must stay good after the return.
  static const std::string name = std::string(kMakerWord) + kProductWord + ":OutBox";
  return name.c_str();
}

void OutBoxWin::GetWindowClass(WNDCLASS& wndClass) {
  TMDIChild::GetWindowClass(wndClass);
  wndClass.hIcon = ::LoadIcon(GetModule() ? GetModule()->GetInstance() : nullptr, MAKEINTRESOURCE(kIconId));
}

void OutBoxWin::CleanupWindow() {
  // The workspace is told before the window is taken down, so it does not go on holding a window
  // that is ending. In any other kind of client area this step is skipped.
  if (auto* workspace = dynamic_cast<NewsReaderMDIClient*>(GetMDIClient())) workspace->ForgetOutbox();
  TMDIChild::CleanupWindow();
}

bool OutBoxWin::Create() {
  TMDIClient* mdiClient = GetMDIClient();
  // The first window of the workspace starts maximized, as one beside a maximized one does.
  if (mdiClient && !mdiClient->GetActiveMDIChild()) Attr.Style |= WS_MAXIMIZE;
  // The menu is set only once the window exists; the frame's menu bar is then redrawn to show it.
  if (!TMDIChild::Create()) return false;
  SetMenuDescr(TMenuDescr(kMenuDescrId));
  if (mdiClient && mdiClient->GetFrame()) mdiClient->GetFrame()->DrawMenuBar();
  return true;
}
