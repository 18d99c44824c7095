// The message list pane's construction, painting, list notifications and the requests of the
// browser window. Its commands are in article_list_pane_commands.cpp.
#include "browser/article_list_pane.h"

#include <algorithm>

#include "browser/browse_win_client.h"
#include "browser/date_fmt.h"
#include "browser/news_reader_main_win.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/dc.h"
#include "toolkit/header_win.h"

namespace {

// Ties together a list window, its column header and a view that knows which article stands on
// which row. Keys and clicks in the list become calls on the view, which expands or collapses
// threads; the view's changes come back through NotifyList to the list and the titles. Painting
// and icon hit testing share columnPixels, a copy of the header's column positions that has to be
// refreshed whenever the widths may have changed.
constexpr const char* kPaneName = "ArticleList";
constexpr UINT kContextMenu = 20578;
constexpr UINT kColumnTitles[kArticleListColumnCount] = {4465, 4469, 4470, 4466};
// The widest status text the status column keeps room for.
constexpr const char* kWidestCount = "[+000]";

// Each variant takes two consecutive bitmaps below, in slot order: 1 + 2 + 1 + 5 + 2 makes 11
// variants and 22 bitmaps. A variant added here needs its pair at the matching place, or all later
// slots show wrong icons.
constexpr int kIconVariants[kStatusIconSlots] = {1, 2, 1, 5, 2};
constexpr WORD kIconBitmaps[] = {
    20501, 20502,                                                  // retrieval mark
    20523, 20524, 20525, 20526,                                    // watched, ignored
    20499, 20500,                                                  // kept
    20503, 20504, 20505, 20506, 20507, 20508, 20509, 20510, 20704, 20705,  // body states
    20519, 20520, 20521, 20522,                                    // collapsed, expanded
};

}  // namespace

ArticleListBrowser::ArticleListBrowser(ArticleListPane* pane, ListIterator* iterator, ListPainter* painter)
    : PaneListBrowser(*pane, iterator, painter, true), pane(pane) {}

DEFINE_RESPONSE_TABLE(ArticleListBrowser, PaneListBrowser,
                      Response::Message<&ArticleListBrowser::EvKeyDown>(WM_KEYDOWN),
                      Response::Message<&ArticleListBrowser::EvChar>(WM_CHAR),
                      Response::Message<&ArticleListBrowser::EvLButtonDown>(WM_LBUTTONDOWN),
                      Response::Message<&ArticleListBrowser::EvLButtonDblClk>(WM_LBUTTONDBLCLK))

bool ArticleListBrowser::IconTakes(LPARAM point, bool doubleClick) {
  // Mouse coordinates are signed 16-bit values: without the cast, a position of -1 would read as
  // 65535.
  const int x = static_cast<short>(LOWORD(point));
  const long row = RowFromY(static_cast<short>(HIWORD(point)));
  // The row is checked first because OnIconClick reads the item at that row, and a click below the
  // last row has none.
  if (row < 0 || row >= GetIterator()->RowCount() || !pane->OnIconClick(row, x, doubleClick)) return false;
  // A click taken by an icon skips the base class handler, so the focus is set here.
  if (::GetFocus() != HWindow) SetFocus();
  return true;
}

void ArticleListBrowser::EvLButtonDown(WPARAM keys, LPARAM point) {
  if (!IconTakes(point, false)) PaneListBrowser::EvLButtonDown(keys, point);
}

void ArticleListBrowser::EvLButtonDblClk(WPARAM keys, LPARAM point) {
  if (!IconTakes(point, true)) PaneListBrowser::EvLButtonDblClk(keys, point);
}

// A keypad plus or minus arrives twice, as this key message and then as a character. The flag
// makes EvChar drop the second one; otherwise Shift with keypad plus would expand everything and
// then run ExpandCurrent as well.
void ArticleListBrowser::EvKeyDown(WPARAM key, LPARAM flags) {
  keypadCharPending = false;
  if (key != static_cast<WPARAM>(VK_ADD) && key != static_cast<WPARAM>(VK_SUBTRACT)) {
    PaneListBrowser::EvKeyDown(key, flags);
    return;
  }
  const bool shift = ::GetKeyState(VK_SHIFT) < 0;
  ArticleListWinView& view = pane->GetView();
  if (key == static_cast<WPARAM>(VK_ADD)) {
    shift ? view.ExpandAll() : view.ExpandCurrent();
  } else if (shift) {
    view.CollapseAll();
  } else {
    // Collapsing removes rows, so the view returns the row that is to be current afterwards.
    SetCurrentRow(view.CollapseCurrent(), false);
  }
  keypadCharPending = true;
}

// Handles plus and minus from the main keyboard. The flag is cleared before it is tested, so it
// suppresses one character only. Other characters end here and are not passed to the base class.
void ArticleListBrowser::EvChar(WPARAM key, LPARAM) {
  const bool afterKeypad = keypadCharPending;
  keypadCharPending = false;
  if (afterKeypad || (key != '+' && key != '-')) return;
  ArticleListWinView& view = pane->GetView();
  if (key == '+')
    view.ExpandCurrent();
  else
    SetCurrentRow(view.CollapseCurrent(), false);
}

// The list and header pointers start as null because NotifyList and UpdateTitles test them, which
// lets a notice arrive before the windows exist. The view starts on a null article list until
// ShowArticleList gives it another.
ArticleListPane::ArticleListPane(BrowseWinClient* parent, DocMgr& documents)
    : Pane(parent, kPaneName),
      BrowseHeaderMsgHandler(this),
      header(nullptr),
      list(nullptr),
      view(this, documents, DocId::MakeNullArticleList()),
      frameWidth(::GetSystemMetrics(SM_CXFRAME)),
      icons(kIconVariants, kStatusIconSlots, kIconBitmaps) {
  ReadColors();
  list = new ArticleListBrowser(this, &view, this);
  header = new HeaderWin(this, 0, this, kArticleListColumnCount, true, true);
  for (int i = 0; i < kArticleListColumnCount; ++i)
    header->SetColumnTitle(i, ResourceString(kColumnTitles[i]).c_str());
  // One start fewer than there are columns, as the first column begins at the left edge.
  std::int16_t starts[kArticleListColumnCount - 1];
  ReadArticleListColumns(starts);
  header->SetColumnPositions(starts);
  SetChildren(list, header);
}

ArticleListPane::~ArticleListPane() {
  // The list window goes before the view it shows.
  delete list;
}

// The base class comes first because measuring needs the list's window. The minimum width is set
// before the pixels are read, since it can move the columns. Without a font, room is kept for the
// icons alone.
void ArticleListPane::SetupWindow() {
  Pane::SetupWindow();
  if (normalFont) {
    TClientDC dc(*list);
    FitStatusColumn(dc);
  } else {
    header->SetMinColumnWidth(kStatusColumn, frameWidth + icons.GetTotalWidth());
  }
  RefreshColumnPixels();
  UpdateTitles();
}

// The status column holds the icons and the widest follow-up count in the font the rows are
// drawn in, measured again whenever that font changes.
void ArticleListPane::FitStatusColumn(TDC& dc) {
  dc.SelectObject(*normalFont);
  const int countWidth = dc.GetTextExtent(kWidestCount, static_cast<int>(std::char_traits<char>::length(kWidestCount))).cx;
  dc.RestoreFont();
  header->SetMinColumnWidth(kStatusColumn, countWidth + frameWidth + icons.GetTotalWidth());
}

// Nothing is asked or saved if the base class refuses to close. The answer to AskKeepSample is not
// used here, so it cannot stop the closing.
bool ArticleListPane::CanClose() {
  if (!Pane::CanClose()) return false;
  view.GetList()->AskKeepSample();
  view.Save();
  return true;
}

void ArticleListPane::ReadColors() {
  normalTextColor = GetColorParam(Setting::ColorsBrowserNormalColor);
  unreadColor = GetColorParam(Setting::ColorsBrowserUnreadColor);
  selectedUnreadColor = GetColorParam(Setting::ColorsBrowserSelectedUnreadColor);
}

void ArticleListPane::RefreshColumnPixels() {
  // The header supplies positions from the second column on. The first is fixed at -1, so with a
  // frame width of 4 its contents start at pixel 3.
  columnPixels[0] = -1;
  header->GetColumnPixels(columnPixels + 1);
}

void ArticleListPane::RepaintAll() {
  if (!HWindow) return;
  Invalidate(false);
  header->Invalidate(false);
  list->Invalidate(false);
}

void ArticleListPane::SetCurrentRow(long row, bool notify) { list->SetCurrentRow(row, notify); }

std::string ArticleListPane::ListName() {
  ArticleList* shown = view.GetList();
  // A negative cabinet index means that the list has no entry there, and so no name to show.
  return shown->GetCabinetIndex() < 0 ? std::string() : shown->GetName();
}

// If the view does not take the list, nothing else happens, not even the search for an unread
// article. The view object stays the same while its rows change, so the list window is handed it
// again.
void ArticleListPane::ShowArticleList(const DocId& shown, bool forceAndSelect) {
  if (!view.SetArticleList(shown, forceAndSelect)) return;
  list->SetIterator(&view);
  long row, position;
  if (forceAndSelect && view.FindNextUnread(true, false, row, position)) SetCurrentRow(row, true);
  UpdateTitles();
}

void ArticleListPane::SelectArticle(const DocId& shown, LONG position) {
  long row;
  if (view.RowOfArticle(shown, position, row)) SetCurrentRow(row, false);
}

// The article becomes current first, because ExpandCurrent and CollapseCurrent work on the current
// row. Kinds 0 and 1 expand, 2 collapses one thread and any other value collapses all.
void ArticleListPane::ExpandOrCollapseAt(int kind, const DocId& shown, LONG position) {
  long row;
  if (!view.RowOfArticle(shown, position, row)) return;
  SetCurrentRow(row, false);
  switch (kind) {
    case 0:
      view.ExpandCurrent();
      break;
    case 1:
      view.ExpandAll();
      break;
    case 2:
      SetCurrentRow(view.CollapseCurrent(), false);
      return;
    default:
      view.CollapseAll();
      return;
  }
  // Expanding shifts row numbers: an article on row 10 moves to 14 when a thread above it opens
  // four follow-ups. The row is therefore looked up again.
  if (view.RowOfArticle(shown, position, row)) SetCurrentRow(row, false);
}

void ArticleListPane::NotifyList(int kind, LPARAM detail) {
  if (list) list->ListChanged(&view, kind, detail);
  // One article's change leaves the order and so the titles as they are; marking a whole list
  // sends one such notice per article.
  if (kind != kListRowChanged) UpdateTitles();
}

void ArticleListPane::ListSelectionChanged() { GetClient().RequestMessageOpen(false); }

void ArticleListPane::ShowRowMenu(TPoint point) {
  GetClient().ActivatePane(this);
  // The point arrives in the list's client coordinates and is converted in place to the screen
  // coordinates the menu needs.
  list->ClientToScreen(point);
  ShowContextMenu(kContextMenu, point);
}

void ArticleListPane::UpdateTitles() {
  if (!header) return;
  const SortTitles titles = GetSortTitles(GetCurrentSortOrder());
  header->SetColumnTitle(kStatusColumn, ResourceString(titles.statusTitle).c_str());
  header->SetColumnTitle(kDateColumn, ResourceString(titles.dateTitle).c_str());
  header->SetSortColumn(titles.sortColumn);
}

// The sort itself is left to the command handler. The current order is passed too, since the
// command depends on it as well as on the column.
void ArticleListPane::ColumnClicked(int column) {
  if (HWindow) SendMessage(WM_COMMAND, SortCommandForColumn(column, GetCurrentSortOrder()), 0);
}

void ArticleListPane::ColumnsResized() {
  std::int16_t starts[kArticleListColumnCount - 1];
  header->GetColumnPositions(starts);
  WriteArticleListColumns(starts);
  // Has to come before the repaint, or the rows would be drawn at the old column positions.
  RefreshColumnPixels();
  RepaintAll();
}

// A result of 1 means that the click is used up; 0 leaves it to the list's normal handling. The
// body icon reacts only to a double click on a binary file. A click in the thread slot is used up
// even when the article has no follow-ups.
std::int16_t ArticleListPane::OnIconClick(long row, int x, bool doubleClick) {
  const int slot = icons.HitTest(columnPixels[0] + frameWidth, x);
  if (slot == kBodySlot) {
    std::uint16_t articles;
    if (!doubleClick || !view.RowItem(row, articles).binaryFile) return 0;
    CmLaunchAttachments();
    return 1;
  }
  if (slot != kThreadHeadSlot) return 0;
  // A double click's first press already expanded or collapsed the thread.
  if (doubleClick) return 1;
  std::uint16_t articles;
  const ArticleItem item = view.RowItem(row, articles);
  if (item.StartsThreadWithFollowUps()) {
    // The count is the number of articles the row stands for. A closed thread of five gives 5 and
    // is expanded; an open one gives 1 for its head and is collapsed.
    if (articles == 1)
      SetCurrentRow(view.CollapseRow(row), false);
    else
      view.ExpandRow(row);
  }
  return 1;
}

void ArticleListPane::AdjustRowHeight(TDC& dc, int& height, int, int) {
  // The height is only ever raised: text 13 pixels high beside icons of 16 gives rows of 16.
  height = std::max(height, icons.GetGreatestHeight());
  // A font changed after set-up: the set-up measured the first one.
  if (normalFont && header && header->HWindow) {
    FitStatusColumn(dc);
    RefreshColumnPixels();
  }
}

void ArticleListPane::PaintColumnText(TDC& dc, int x, int y, int left, int right, const TRect& rowRect,
                                      const std::string& text) {
  // The opaque rectangle fills the background along with the text, which suits the repaints that
  // do not erase first. If a column is so narrow that left passes right, say 300 and 280, the
  // rectangle becomes empty instead of reversed.
  const TRect clip(left, rowRect.top, std::max(left, right), rowRect.bottom);
  dc.ExtTextOut(x, y, ETO_OPAQUE | ETO_CLIPPED, &clip, text.c_str(), static_cast<int>(text.size()));
}

void ArticleListPane::PaintRowContents(TDC& dc, long row, bool, bool isSelected, bool showHighlight,
                                       const TRect& rowRect, const TRect&) {
  // The value -1 marks the indent settings as unread; EvSettingsChanged sets it again so that the
  // next painted row fetches them.
  if (indentUnit == -1) {
    indentUnit = GetIntParam(Setting::BrowserFollowUpIndent) * list->GetAveCharWidth();
    maxNestLevel = GetIntParam(Setting::BrowserMaxNestLevel);
  }
  std::uint16_t articles;
  const ArticleItem item = view.RowItem(row, articles);
  const bool highlighted = isSelected && showHighlight;
  if (item.unread)
    dc.SetTextColor(highlighted ? selectedUnreadColor : unreadColor);
  else
    dc.SetTextColor(highlighted ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : normalTextColor);
  if (!normalFont) return;
  dc.SelectObject(*normalFont);
  const int normalY = rowRect.top + normalTextOffset;
  for (int i = 0; i < kArticleListColumnCount; ++i) {
    const int x = columnPixels[i] + frameWidth;
    // The last column has no right neighbour and runs to the edge of the row.
    const int right = i + 1 < kArticleListColumnCount ? columnPixels[i + 1] : rowRect.right;
    switch (i) {
      case kStatusColumn: {
        int shown[kStatusIconSlots];
        GetStatusIcons(item, articles, shown);
        icons.Draw(dc, TPoint(x, rowRect.top), rowRect.Height(), shown);
        dc.SetTextAlign(TA_RIGHT);
        // The count is right-aligned, so its x is the right edge, and its background starts after
        // the icons so as not to cover them. With x at 3, icons 80 wide and the edge at 120, it
        // fills 83 to 120; with the edge at 60, nothing.
        PaintColumnText(dc, right, normalY, std::min(x + icons.GetTotalWidth(), right), right, rowRect,
                        GetStatusText(item, articles));
        dc.SetTextAlign(TA_LEFT);
        break;
      }
      case kSubjectColumn:
        // A follow-up shows its author here, indented by depth, in place of the subject; the
        // author column is then painted empty.
        if (item.IsFollowUp()) {
          const std::string author(item.GetAuthorText());
          const FollowUpPlacement place = PlaceFollowUp(x, right, item.depth, maxNestLevel, indentUnit);
          if (place.marked)
            PaintColumnText(dc, place.x, normalY, x, right, rowRect, MarkedFollowUpText(author));
          else
            PaintColumnText(dc, place.x, normalY, place.x, right, rowRect, author);
        } else if (boldFont) {
          dc.SelectObject(*boldFont);
          PaintColumnText(dc, x, rowRect.top + boldTextOffset, x, right, rowRect, item.subject);
          dc.RestoreFont();
          // RestoreFont does not bring back the normal font, which the columns after this one
          // need.
          dc.SelectObject(*normalFont);
        }
        break;
      case kAuthorColumn:
        PaintColumnText(dc, x, normalY, x, right, rowRect, item.IsFollowUp() ? std::string() : std::string(item.GetAuthorText()));
        break;
      default:
        PaintColumnText(dc, x, normalY, x, right, rowRect, DateFmt::Get().Format(item.date));
        break;
    }
  }
  dc.RestoreFont();
}

void ArticleListPane::EvWinIniChange() { RepaintAll(); }

// The second parameter carries a pointer to the set of changed setting numbers; null, or a set
// with none of these, changes nothing. Otherwise the cached indent and colours are renewed and the
// row height updated before the repaint, which then uses the new values. The list may not have a
// window yet, so that is checked.
LRESULT ArticleListPane::EvSettingsChanged(WPARAM, LPARAM changedIds) {
  static constexpr int kDisplaySettings[] = {
      Setting::TimeZoneMinutesFromGMT,    Setting::TimeZoneObserveDST,       Setting::BrowserFollowUpIndent,
      Setting::BrowserMaxNestLevel,       Setting::ColorsBrowserNormalColor, Setting::ColorsBrowserUnreadColor,
      Setting::ColorsBrowserSelectedUnreadColor, Setting::BrowserNormalFont, Setting::BrowserBoldFont,
      Setting::ArticleShowFullAddress,
  };
  const auto* changed = reinterpret_cast<const SetN*>(changedIds);
  if (!changed || std::none_of(std::begin(kDisplaySettings), std::end(kDisplaySettings),
                               [changed](int id) { return changed->Test(static_cast<std::uint32_t>(id)); }))
    return 0;
  indentUnit = -1;
  ReadColors();
  if (list->HWindow) list->UpdateRowHeight();
  RepaintAll();
  return 0;
}
