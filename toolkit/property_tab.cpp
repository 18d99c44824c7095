/*
 * Keeps the row of tabs above the pages and decides which page is current. Layout runs from
 * measuring titles, through splitting them into rows, to stretching the rows; the scroll arrows
 * and the page area follow from its result. Mouse, keys and mnemonics end in SelectPage, which
 * asks the old page, hides or destroys it, and shows the new one. An entry's index is its place in
 * the list throughout, while rowOrder alone says where a row is displayed.
 */
#include "toolkit/property_tab.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <utility>

#include "foundation/resource_string.h"
#include "platform/win/ctl3d.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_input.h"
#include "platform/win/win_sys_params.h"
#include "platform/win/win_window.h"
#include "toolkit/property_dialog.h"
#include "toolkit/property_keyboard.h"
#include "toolkit/property_page.h"
#include "toolkit/property_style.h"

namespace {

constexpr int kArrowGap = 8;
constexpr int kLabelSlack = 7;
// Measure widens a label's box by this step and gives up once the box passes kWidestWrap.
constexpr int kWrapStep = 8;
constexpr int kWidestWrap = 2000;

}  // namespace

DEFINE_RESPONSE_TABLE(TPropertyTab, TControl,
    Response::Message<&TPropertyTab::EvLButtonDown>(WM_LBUTTONDOWN),
    Response::Message<&TPropertyTab::EvSize>(WM_SIZE),
    Response::Message<&TPropertyTab::EvFocusChange>(WM_SETFOCUS),
    Response::Message<&TPropertyTab::EvFocusChange>(WM_KILLFOCUS),
    Response::Message<&TPropertyTab::EvKeyDown>(WM_KEYDOWN),
    Response::Message<&TPropertyTab::EvGetDlgCode>(WM_GETDLGCODE))

TPropertyTab::TPropertyTab(TWindow* parent, std::uint16_t styleWord)
    : TControl(parent, kControlId, nullptr, 0, 0, 0, 0),
      normalFont(ToFont(::GetStockObject(ANSI_VAR_FONT))),
      outlinePen(std::make_unique<TPen>(TColor::Black)),
      style(styleWord),
      look3d(Ctl3dEnabled()) {
  using namespace PropertyStyle;
  entries.reserve(11);
  // Hidden tabs drop the row styles first, so the next line cannot bring stretching back. With
  // several rows, disabled tabs stay visible.
  if (style & kTabsHidden) style &= ~(kTwoLineLabels | kStretchRows | kSeveralRows);
  if (style & kSeveralRows) style = (style & ~kStateHides) | kStretchRows;
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | ((style & kTabsHidden) ? 0 : WS_TABSTOP);
  LOGFONT logFont{};
  normalFont.GetObject(logFont);
  logFont.lfWeight = FW_BOLD;
  boldFont = std::make_unique<TFont>(logFont);
  TScreenDC dc;
  // Titles are measured in bold here and in LayoutTabs, so heights and widths belong to the same
  // font.
  dc.SelectObject(*boldFont);
  TRect sample(0, 0, 0, 0);
  dc.DrawText("(|&y#", -1, sample, DT_CALCRECT | DT_CENTER);
  dc.RestoreFont();
  textHeight = sample.Height();
  // A text height of 13 gives rows of 34 with two-line labels and 23 without.
  rowHeight = (style & kTwoLineLabels) ? 2 * textHeight + 8 : textHeight + 10;
  // rowOrder[0] is the row displayed at the bottom, next to the page.
  std::iota(std::begin(rowOrder), std::end(rowOrder), 0);
  UpdateColors();
}

TPropertyTab::~TPropertyTab() = default;

const char* TPropertyTab::GetClassName() { return "tbProperty"; }

void TPropertyTab::GetWindowClass(WNDCLASS& wndClass) {
  TControl::GetWindowClass(wndClass);
  wndClass.style = CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
  // Without a brush Windows does not erase the background, so painting has to cover the area
  // itself.
  wndClass.hbrBackground = nullptr;
}

bool TPropertyTab::MultiRow() const { return style & PropertyStyle::kSeveralRows; }

void TPropertyTab::AddEntry(UINT titleId, TPropertyPage* page, std::uint16_t state) {
  entries.push_back(TPropertyEntry{ResourceString(titleId), page, 0, state});
}

void TPropertyTab::SetupWindow() {
  TControl::SetupWindow();
  for (TPropertyEntry& entry : entries) {
    TPropertyPage* page = entry.page;
    // A page window kept from an earlier run is used as it is.
    if ((style & PropertyStyle::kKeepPageWindows) && page->GetHandle()) continue;
    // The parent has to be right before Create makes the child window.
    if (page->GetParent() != this) page->SetParent(this);
    if (!(style & PropertyStyle::kLazyPages) && !page->GetHandle()) {
      page->Create();
      if (style & PropertyStyle::kLightFont) SetLightFont(*page);
    }
  }
  // The first entry that is shown and enabled becomes current; if there is none, entry 0 does.
  current = 0;
  for (int i = 0; i < GetEntryCount(); ++i)
    if (IsEntryShown(i) && entries[i].state) {
      current = i;
      break;
    }
  if (entries.empty()) return;
  if (auto* dialog = dynamic_cast<TPropertyDialog*>(Parent)) dialog->PageSelected(current);
  entries[current].page->PageSelected();
  ShowCurrentPage();
}

TPropertyPage* TPropertyTab::GetEntryPage(int index) const {
  if (index < 0) index = current;
  return index < GetEntryCount() ? entries[index].page : nullptr;
}

std::uint16_t TPropertyTab::GetEntryState(int index) const {
  return index >= 0 && index < GetEntryCount() ? entries[index].state : 0;
}

// The index must be valid; it is not checked here.
bool TPropertyTab::IsEntryShown(int index) const {
  return !(style & PropertyStyle::kStateHides) || entries[index].state != 0;
}

int TPropertyTab::ShownWidth(int index) const { return IsEntryShown(index) ? entries[index].width : 0; }

// 0 until the window exists.
int TPropertyTab::ClientRight() const { return HWindow ? GetClientRect().right : 0; }

int TPropertyTab::Measure(TDC& dc, const TPropertyEntry& entry) const {
  if (style & PropertyStyle::kMinimumWidthTabs) return minTabWidth;
  const char* title = entry.title.c_str();
  int width;
  // A title without a space or carriage return has nowhere to break and is measured as one line.
  if ((style & PropertyStyle::kTwoLineLabels) && std::strpbrk(title, " \r")) {
    // Widen the wrapping box until the label takes fewer than three lines.
    for (int box = minTabWidth;; box += kWrapStep) {
      TRect wrapped(0, 0, box, 0);
      dc.DrawText(title, -1, wrapped, DT_CALCRECT | DT_WORDBREAK);
      width = wrapped.Width();
      // With a text height of 13, a height of 39 means three lines and goes on widening; 26 means
      // two and stops.
      if (wrapped.Height() < 3 * textHeight || box > kWidestWrap) break;
    }
  } else {
    TRect line(0, 0, 0, 0);
    dc.DrawText(title, -1, line, DT_CALCRECT | DT_SINGLELINE);
    width = line.Width();
  }
  width += kLabelSlack;
  if (style & PropertyStyle::kPaddedTabs) width += 2 * labelPadding;
  return std::max(width, minTabWidth);
}

void TPropertyTab::LayoutTabs() {
  {
    TScreenDC dc;
    dc.SelectObject(*boldFont);
    for (TPropertyEntry& entry : entries) entry.width = static_cast<std::uint16_t>(Measure(dc, entry));
    dc.RestoreFont();
  }
  const int count = GetEntryCount();
  const int oldRowCount = rowCount;
  if (!MultiRow()) {
    rowCount = 1;
    rows[0] = {0, count - 1};
  } else {
    const int right = RowsRect().right;
    rowCount = 0;
    // The second condition gives an empty list one row as well, so rowCount is at least 1.
    for (int first = 0; first < count || rowCount == 0;) {
      Row row{first, count - 1};
      // The last permitted row takes all the remaining tabs, however wide they are.
      if (rowCount < kMaxRows - 1) {
        int x = 0;
        bool anyShown = false;
        // With a right edge of 300 and widths 120, 100 and 90, the sum reaches 310 at the third
        // tab: the row ends with the second, and the third opens the next row.
        for (int j = first; j < count; ++j) {
          x += ShownWidth(j);
          if (x >= right) {
            // A tab that alone reaches the edge keeps its row; otherwise it starts the next one.
            row.last = anyShown ? j - 1 : j;
            break;
          }
          anyShown = anyShown || ShownWidth(j) > 0;
        }
      }
      rows[rowCount++] = row;
      first = row.last + 1;
    }
  }
  if (rowCount != oldRowCount) {
    std::iota(std::begin(rowOrder), std::end(rowOrder), 0);
    // After a reset the current tab's row has to be moved back to the bottom.
    if (const int p = RowPositionOf(current); p != 0) std::swap(rowOrder[0], rowOrder[p]);
  }
}

void TPropertyTab::StretchRows() {
  // Measuring afresh first keeps the shares of an earlier stretch from piling up.
  LayoutTabs();
  if (!(style & PropertyStyle::kStretchRows) || (!MultiRow() && AreArrowsShown())) return;
  const int width = RowsRect().Width();
  for (int r = 0; r < rowCount; ++r) {
    int leftover = width;
    int shown = 0;
    for (int j = rows[r].first; j <= rows[r].last; ++j)
      if (IsEntryShown(j)) {
        leftover -= entries[j].width;
        ++shown;
      }
    for (int j = rows[r].first; j <= rows[r].last && shown > 0; ++j) {
      if (!IsEntryShown(j)) continue;
      // Dividing by the tabs still to come loses no pixel to rounding: 10 over three tabs is
      // shared as 3, 3 and 4. A row that is too wide has a negative leftover, so its tabs shrink.
      const int share = leftover / shown--;
      entries[j].width = static_cast<std::uint16_t>(entries[j].width + share);
      leftover -= share;
    }
  }
}

void TPropertyTab::RestretchRows() {
  StretchRows();
  RepaintRows();
}

TRect TPropertyTab::RowsRect() const {
  // A single row ends short of the arrows when they are shown.
  const int right = (!MultiRow() && AreArrowsShown()) ? ArrowRect(true).left - kArrowGap : ClientRight();
  return TRect(0, 0, right, rowHeight * rowCount);
}

// With a client right edge of 300 and arrows 17 wide, the left arrow spans 266 to 283 and the
// right one 283 to 300.
TRect TPropertyTab::ArrowRect(bool left) const {
  const int cx = ::GetSystemMetrics(SM_CXHSCROLL);
  const int cy = ::GetSystemMetrics(SM_CYHSCROLL);
  const int right = ClientRight() - (left ? cx : 0);
  return TRect(right - cx, rowHeight - cy, right, rowHeight);
}

TRect TPropertyTab::ArrowArea() const { return TRect(ArrowRect(true).left - kArrowGap, 0, ClientRight(), rowHeight); }

int TPropertyTab::RowPositionOf(int index) const {
  for (int p = 0; p < rowCount; ++p) {
    const Row& row = rows[rowOrder[p]];
    if (index >= row.first && index <= row.last) return p;
  }
  return 0;
}

int TPropertyTab::TabLeft(int index) const {
  // A single row is counted from the first tab scrolled into view; an index before it yields 0.
  const int start = MultiRow() ? rows[rowOrder[RowPositionOf(index)]].first : firstShown;
  int x = 0;
  for (int j = start; j < index; ++j) x += ShownWidth(j);
  return x;
}

TRect TPropertyTab::GetTabRect(int index) const {
  // Tabs that are hidden or scrolled off to the left get an empty rectangle, which no point hits
  // and RepaintTab ignores.
  if (index < 0 || index >= GetEntryCount() || !IsEntryShown(index) || (!MultiRow() && index < firstShown))
    return TRect(0, 0, 0, 0);
  // With three rows of 23, position 0 starts at 46, right above the page, and position 2 at 0.
  const int top = (rowCount - RowPositionOf(index) - 1) * rowHeight;
  const int left = TabLeft(index);
  return TRect(left, top, left + entries[index].width, top + rowHeight);
}

int TPropertyTab::EntryAt(const TPoint& point) const {
  for (int i = MultiRow() ? 0 : firstShown; i < GetEntryCount(); ++i) {
    const TRect tab = GetTabRect(i);
    // A tab that starts at or beyond the limit lies under the arrows.
    if (tab.left >= rowLimit) continue;
    if (point.x >= tab.left && point.x < tab.right && point.y >= tab.top && point.y < tab.bottom) return i;
  }
  return -1;
}

void TPropertyTab::UpdateScrollArrows() {
  if (MultiRow()) {
    leftArrow = rightArrow = false;
    rowLimit = ClientRight();
    return;
  }
  const bool wasLeft = leftArrow;
  const bool wasRight = rightArrow;
  const int arrowLimit = ArrowRect(true).left - kArrowGap;
  int end = 0;
  for (int j = firstShown; j < GetEntryCount(); ++j) end += ShownWidth(j);
  leftArrow = firstShown > 0;
  // While nothing is scrolled off, the tabs may use the full width; once the left arrow shows,
  // both arrows take their room.
  rightArrow = end > (leftArrow ? arrowLimit : ClientRight());
  rowLimit = AreArrowsShown() ? arrowLimit : ClientRight();
  if (wasLeft != leftArrow || wasRight != rightArrow) {
    InvalidateRect(ArrowArea(), false);
    // StretchRows depends on whether arrows are shown, so a change makes the widths out of date.
    RestretchRows();
  }
}

void TPropertyTab::ScrollTabs(int step) {
  const int count = GetEntryCount();
  if (MultiRow() || count == 0) return;
  int first = firstShown;
  // Passes over disabled tabs, stopping at either end of the list; the clamp catches a step beyond
  // it.
  do first += step;
  while (first > 0 && first < count - 1 && !entries[first].state);
  first = std::clamp(first, 0, count - 1);
  if (first == firstShown) return;
  firstShown = first;
  RepaintRows();
  UpdateScrollArrows();
  UpdateWindow();
}

// Returns true when the row moved; SelectPage then brings the arrows up to date.
bool TPropertyTab::ScrollToEntry(int index) {
  if (MultiRow()) return false;
  const int old = firstShown;
  if (index < firstShown) {
    firstShown = index;
  } else {
    const int arrowLimit = ArrowRect(true).left - kArrowGap;
    auto right = [&] { return TabLeft(index) + entries[index].width; };
    // Scrolling to the right brings up the left arrow, so a tab that overflows is fitted to the
    // narrower room at once. With tabs of 100, a client width of 300 and an arrow limit of 258,
    // reaching index 3 moves firstShown to 2, where the tab ends at 200. A tab too wide for the
    // room ends up leftmost.
    const int limit = (AreArrowsShown() || right() > ClientRight()) ? arrowLimit : ClientRight();
    while (firstShown < index && right() > limit) ++firstShown;
  }
  if (firstShown == old) return false;
  RepaintRows();
  return true;
}

void TPropertyTab::SelectPage(int index) {
  if (index < 0 || index >= GetEntryCount()) return;
  auto* dialog = dynamic_cast<TPropertyDialog*>(Parent);
  // Choosing the current tab again just moves the focus to the tabs. This branch also ends the
  // call that a refusing page makes through Activate, before the page is asked again.
  if (index == current) {
    if (dialog) dialog->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(HWindow), 1);
    return;
  }
  TPropertyPage* oldPage = entries[current].page;
  if (!oldPage->CanDeactivate()) {
    oldPage->Activate();
    return;
  }
  const bool scrolled = ScrollToEntry(index);
  TPropertyPage* newPage = entries[index].page;
  // Two entries may share one page, which then must not be hidden.
  if (newPage != oldPage && oldPage->GetHandle()) {
    if (style & PropertyStyle::kLazyPages) {
      // The data has to be taken before the controls holding it are destroyed.
      oldPage->ApplyData();
      ::DestroyWindow(oldPage->GetHandle());
    } else {
      if (style & PropertyStyle::kApplyOnLeave) oldPage->ApplyData();
      oldPage->Show(SW_HIDE);
    }
  }
  // The new tab's row changes places with the bottom one, so the current tab touches its page.
  if (MultiRow())
    if (const int p = RowPositionOf(index); p != 0) std::swap(rowOrder[0], rowOrder[p]);
  current = index;
  if (scrolled) UpdateScrollArrows();
  RepaintRows();
  ShowCurrentPage();
  if (dialog) dialog->PageSelected(index);
  newPage->PageSelected();
}

void TPropertyTab::ShowCurrentPage() {
  TPropertyPage* page = entries[current].page;
  // A lazy page gets its window on first being shown and again after each time it was left. It
  // missed the earlier MovePages calls, so it is placed here.
  if ((style & PropertyStyle::kLazyPages) && !page->GetHandle()) {
    page->Create();
    page->SetWindowPos(nullptr, pageRect, SWP_NOZORDER);
    if (style & PropertyStyle::kLightFont) SetLightFont(*page);
  }
  if (IsWindowVisible() && ::GetFocus() != HWindow && Parent)
    Parent->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(HWindow), 1);
  page->Show(SW_SHOW);
}

void TPropertyTab::StepPage(int direction) {
  const int count = GetEntryCount();
  int i = current;
  for (int k = 1; k < count; ++k) {
    // Adding count keeps the remainder from going negative: from 0 back among 5 entries gives 4.
    // The loop ends after one round if no other entry can be chosen.
    i = ((i + direction) % count + count) % count;
    if (IsEntryShown(i) && entries[i].state) {
      SelectPage(i);
      UpdateWindow();
      return;
    }
  }
}

bool TPropertyTab::SelectByMnemonic(char key) {
  if (!key) return false;
  for (int i = 0; i < GetEntryCount(); ++i)
    if (entries[i].state && HasMnemonic(entries[i].title.c_str(), key)) {
      SelectPage(i);
      return true;
    }
  return false;
}

void TPropertyTab::SetEntryState(int index, std::uint16_t state) {
  if (index < 0 || index >= GetEntryCount() || entries[index].state == state) return;
  entries[index].state = state;
  // Only when states hide tabs does a new state alter the layout. The current page stays current
  // even if its own entry is disabled.
  if ((style & PropertyStyle::kStateHides) && HWindow) {
    StretchRows();
    UpdateScrollArrows();
    ScrollToEntry(current);
  }
  RepaintRows();
}

// Asks in tab order and stops at the first refusal, bringing that page forward.
bool TPropertyTab::CanClosePages() {
  for (TPropertyEntry& entry : entries)
    if (!entry.page->CanDeactivate()) {
      entry.page->Activate();
      return false;
    }
  return true;
}

bool TPropertyTab::ApplyPages() {
  for (TPropertyEntry& entry : entries)
    if (entry.page->GetHandle() && !entry.page->ApplyData()) return false;
  return true;
}

// Destroys the windows; the page objects and their entries stay.
void TPropertyTab::DestroyPages() {
  for (TPropertyEntry& entry : entries)
    if (entry.page->GetHandle()) ::DestroyWindow(entry.page->GetHandle());
}

void TPropertyTab::MovePages() const {
  for (const TPropertyEntry& entry : entries)
    if (entry.page->GetHandle()) entry.page->SetWindowPos(nullptr, pageRect, SWP_NOZORDER);
}

void TPropertyTab::Relayout() {
  // Before the window exists it is enough to keep the new setting, as EvSize does the layout
  // later.
  if (!HWindow) return;
  StretchRows();
  UpdateScrollArrows();
  Invalidate(false);
}

void TPropertyTab::SetMinTabWidth(int pixels) {
  // 0 restores the default width.
  minTabWidth = pixels ? pixels : kDefaultMinTabWidth;
  Relayout();
}

void TPropertyTab::SetTextPadding(int pixels) {
  labelPadding = pixels;
  Relayout();
}

void TPropertyTab::SetLineColor(TColor colour) {
  outlinePen = std::make_unique<TPen>(colour);
  if (HWindow) Invalidate(false);
}

void TPropertyTab::UpdateColors() {
  frame = ::GetSysColor(COLOR_WINDOWFRAME);
  if (look3d) {
    highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    face = ::GetSysColor(COLOR_BTNFACE);
    shadow = ::GetSysColor(COLOR_BTNSHADOW);
  } else {
    // Without the 3D look both edge colours become the frame colour.
    highlight = frame;
    face = ::GetSysColor(COLOR_WINDOW);
    shadow = frame;
  }
  if (HWindow) Invalidate(false);
}

void TPropertyTab::FocusFirstPageItem() {
  TPropertyPage* page = GetEntryPage(-1);
  if (!page || !page->GetHandle()) return;
  if (HWND first = GetEdgeTabItem(*page, false)) page->PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), 1);
}

void TPropertyTab::RepaintTab(int index) {
  const TRect tab = GetTabRect(index);
  // One pixel more than the tab, to take in the line between the tabs and the page area.
  if (HWindow && !tab.IsEmpty()) InvalidateRect(TRect(tab.left, tab.top, tab.right, tab.bottom + 1), false);
}

void TPropertyTab::RepaintRows() {
  if (HWindow) InvalidateRect(TRect(0, 0, ClientRight(), rowHeight * rowCount + 1), false);
}

void TPropertyTab::EvLButtonDown(WPARAM, LPARAM point) {
  const TPoint at(GET_X_LPARAM(point), GET_Y_LPARAM(point));
  auto inside = [&](const TRect& r) { return at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom; };
  // The arrows are tested before the tabs, because a tab may run on beneath them. A click on an
  // idle arrow or in the gap is swallowed.
  if (!MultiRow() && AreArrowsShown()) {
    if (inside(ArrowRect(true))) {
      if (leftArrow) ScrollTabs(-1);
      return;
    }
    if (inside(ArrowRect(false))) {
      if (rightArrow) ScrollTabs(+1);
      return;
    }
    if (inside(ArrowArea())) return;
  }
  const int index = EntryAt(at);
  if (index >= 0 && entries[index].state) SelectPage(index);
}

void TPropertyTab::EvSize(WPARAM, LPARAM size) {
  const int cx = LOWORD(static_cast<DWORD>(size));
  const int cy = HIWORD(static_cast<DWORD>(size));
  // The rows come first, since the page area below depends on how many there are. At 300 by 200
  // with one row of 23, the pages get 1, 24, 298, 198.
  if (cx > 1) StretchRows();
  UpdateScrollArrows();
  pageRect = TRect(1, rowHeight * rowCount + 1, cx - 2, cy - 2);
  MovePages();
  Invalidate(false);
}

void TPropertyTab::EvFocusChange() {
  // Gaining and losing the focus both come here, and either one redraws the current tab.
  RepaintTab(current);
  DefaultProcessing();
}

void TPropertyTab::EvKeyDown(WPARAM key, LPARAM) {
  // With Ctrl down, PgUp and PgDn are handled by the keyboard hook; acting here too would turn two
  // pages.
  if (::GetKeyState(VK_CONTROL) >= 0) {
    switch (static_cast<int>(key)) {
      case VK_PRIOR:
      case VK_LEFT:
      case VK_UP: StepPage(-1); return;
      case VK_NEXT:
      case VK_RIGHT:
      case VK_DOWN: StepPage(+1); return;
      default: break;
    }
  }
  DefaultProcessing();
}

// Without DLGC_WANTARROWS the dialog manager would use the arrow keys itself and EvKeyDown would
// not see them.
LRESULT TPropertyTab::EvGetDlgCode(WPARAM, LPARAM) { return DefaultProcessing() | DLGC_WANTARROWS; }
