/*
 * Shows a text buffer as laid-out lines, each known by the byte offset of its start, with caret
 * and anchor held as line and byte column. Layout waits for the first Paint, which sets
 * layoutStarted; until then the line table stays empty. Later edits go through TextChanged, which
 * lays out again from near the edit, while a new width, font or wrap setting goes through
 * RebuildLines. Either way caret and anchor are fitted to the new lines. caretX and anchorX are
 * cached pixel widths, so a change of position or layout must be followed by ComputeCaretX.
 */
#include "toolkit/big_edit.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/product.h"
#include "foundation/text_buf.h"
#include "platform/framework/dc.h"
#include "platform/framework/gdi_objects.h"
#include "toolkit/spell_editor_link.h"

// Each command has a handler and a CommandEnable entry for the same id; a new command needs both
// for its menu item to follow the editor's state.
DEFINE_RESPONSE_TABLE(BigEdit, TWindow,
                      Response::Message<&BigEdit::EvSize>(WM_SIZE),
                      Response::Message<&BigEdit::EvVScroll>(WM_VSCROLL),
                      Response::Message<&BigEdit::EvHScroll>(WM_HSCROLL),
                      Response::Message<&BigEdit::EvSetFocus>(WM_SETFOCUS),
                      Response::Message<&BigEdit::EvKillFocus>(WM_KILLFOCUS),
                      Response::Message<&BigEdit::EvKeyDown>(WM_KEYDOWN),
                      Response::Message<&BigEdit::EvChar>(WM_CHAR),
                      Response::Message<&BigEdit::EvLButtonDown>(WM_LBUTTONDOWN),
                      Response::Message<&BigEdit::EvMouseMove>(WM_MOUSEMOVE),
                      Response::Message<&BigEdit::EvLButtonUp>(WM_LBUTTONUP),
                      Response::Message<&BigEdit::EvGetDlgCode>(WM_GETDLGCODE),
                      Response::Command<&BigEdit::CmEditUndo>(CM_EDITUNDO),
                      Response::Command<&BigEdit::CmEditCut>(CM_EDITCUT),
                      Response::Command<&BigEdit::CmEditCopy>(CM_EDITCOPY),
                      Response::Command<&BigEdit::CmEditPaste>(CM_EDITPASTE),
                      Response::Command<&BigEdit::CmEditPasteQuote>(CM_EDITPASTEQUOTE),
                      Response::Command<&BigEdit::CmEditDelete>(CM_EDITDELETE),
                      Response::Command<&BigEdit::CmEditSelectAll>(CM_EDITSELECTALL),
                      Response::Command<&BigEdit::CmEditRot13>(CM_EDITROT13),
                      Response::Command<&BigEdit::CmEditInsertFile>(CM_EDITINSERTFILE),
                      Response::Command<&BigEdit::CmEditCopyUrl>(CM_EDITCOPYURL),
                      Response::Command<&BigEdit::CmEditFind>(CM_EDITFIND),
                      Response::Command<&BigEdit::CmEditFindNext>(CM_EDITFINDNEXT),
                      Response::CommandEnable<&BigEdit::CeEditUndo>(CM_EDITUNDO),
                      Response::CommandEnable<&BigEdit::CeWritableSelection>(CM_EDITCUT),
                      Response::CommandEnable<&BigEdit::CeSelection>(CM_EDITCOPY),
                      Response::CommandEnable<&BigEdit::CeWritable>(CM_EDITPASTE),
                      Response::CommandEnable<&BigEdit::CeWritable>(CM_EDITPASTEQUOTE),
                      Response::CommandEnable<&BigEdit::CeWritable>(CM_EDITDELETE),
                      Response::CommandEnable<&BigEdit::CeHasText>(CM_EDITSELECTALL),
                      Response::CommandEnable<&BigEdit::CeSelection>(CM_EDITROT13),
                      Response::CommandEnable<&BigEdit::CeWritable>(CM_EDITINSERTFILE),
                      Response::CommandEnable<&BigEdit::CeHasText>(CM_EDITCOPYURL),
                      Response::CommandEnable<&BigEdit::CeHasText>(CM_EDITFIND),
                      Response::CommandEnable<&BigEdit::CeEditFindNext>(CM_EDITFINDNEXT))

// Either the injected measurer or the text font on a device context (the paint DC, or a
// client DC made for the operation).
class BigEdit::Measuring {
 public:
  // An injected measurer wins and no device context is made. A paint DC is used as it comes, so
  // the caller must have selected textFont into it; only the client DC made here gets the font
  // selected.
  explicit Measuring(BigEdit& editor, HDC paintDc = nullptr) {
    if (editor.injectedMeasurer) {
      measurer = editor.injectedMeasurer.get();
      return;
    }
    HDC dc = paintDc;
    if (!dc) {
      clientDc = std::make_unique<TClientDC>(editor.HWindow);
      if (editor.textFont) clientDc->SelectObject(*editor.textFont);
      dc = *clientDc;
    }
    fontMeasurer = std::make_unique<DcTextMeasurer>(dc);
    measurer = fontMeasurer.get();
  }
  const TextMeasurer& operator*() const { return *measurer; }

 private:
  // Declared before fontMeasurer so that it is destroyed after it: the measurer works on this DC's
  // handle.
  std::unique_ptr<TClientDC> clientDc;
  std::unique_ptr<DcTextMeasurer> fontMeasurer;
  const TextMeasurer* measurer = nullptr;
};

namespace {

int ClampToShort(long value) { return static_cast<int>(std::clamp(value, -32768L, 32767L)); }

}  // namespace

// Out-of-range numbers are corrected here rather than refused: a negative wrapColumn becomes 0,
// which means no wrapping at a column, and tabSpacing is at least 1. Null strings become empty
// ones.
BigEdit::BigEdit(TWindow* parent, bool readOnly, bool wordWrap, int wrapColumn, int tabSpacing,
                 const char* fontDescription, COLORREF normalColor, COLORREF quotedColor, const char* quoteMarkers,
                 const char* spellingLanguage)
    : TWindow(parent, "BigEdit"),
      readOnly(readOnly),
      wordWrap(wordWrap),
      wrapColumn(std::max(wrapColumn, 0)),
      tabSpacing(std::max(tabSpacing, 1)),
      font(fontDescription ? fontDescription : ""),
      normalColor(normalColor),
      quotedColor(quotedColor),
      quoteMarkers(quoteMarkers ? quoteMarkers : ""),
      spellingLanguage(spellingLanguage ? spellingLanguage : "") {
  Attr.Style |= WS_BORDER | WS_VSCROLL | WS_HSCROLL;
}

BigEdit::~BigEdit() {
  // Tells the spelling side that this editor's pointer is about to become invalid. The hook may be
  // unset.
  if (GetSpellEditorLink().editorClosed) GetSpellEditorLink().editorClosed(this);
}

const char* BigEdit::GetClassName() {
  // Static, so the returned pointer stays valid after the call.
  static const std::string name = std::string(kMakerWord) + kProductWord + ":BigEdit";
  return name.c_str();
}

void BigEdit::GetWindowClass(WNDCLASS& wndClass) {
  TWindow::GetWindowClass(wndClass);
  wndClass.hCursor = ::LoadCursor(nullptr, IDC_IBEAM);
}

void BigEdit::SetupWindow() {
  TWindow::SetupWindow();
  SetBkgndColor(TColor::Transparent);
  // margin and textWidth must be known before CreateFontAndMetrics, which uses textWidth to limit
  // the horizontal scroll. A client width of 400 with a margin of 4 leaves 392 for text.
  margin = ::GetSystemMetrics(SM_CXFRAME);
  const TRect client = GetClientRect();
  textWidth = std::max(client.Width() - 2 * margin, 0);
  CreateFontAndMetrics(true);
}

// Takes ownership. Before the window exists the measurer is only stored, and the later layout
// picks it up.
void BigEdit::SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer) {
  injectedMeasurer = std::move(measurer);
  if (HWindow) LayOutAgain();
}

// For changes that leave the text as it is, so the spelling check is not notified. The clamps
// follow the rebuild because the line count and the widest line may both have shrunk.
void BigEdit::LayOutAgain() {
  CaretHider hider(*this, false);
  RebuildLines(false);
  ClampTopLine();
  ClampX();
  UpdateScrollBars();
  Invalidate(true);
}

// Gathers what the line layout depends on. A change to one of these fields takes effect only after
// a rebuild.
LayoutRules BigEdit::Rules() const {
  LayoutRules rules;
  rules.wordWrap = wordWrap;
  rules.textWidth = textWidth;
  rules.wrapColumn = wrapColumn;
  rules.tabWidth = tabWidth;
  rules.quoteMarkers = quoteMarkers;
  rules.averageAdvance = horzStep;
  // Only a read-only editor has its number of lines capped.
  rules.lineCap = readOnly ? kReadOnlyLineCap : 0;
  return rules;
}

// Derives the pixel sizes from the font, then lays out again, because breaks and widths depend on
// them. keepPositions is passed on to RebuildLines.
void BigEdit::CreateFontAndMetrics(bool keepPositions) {
  if (!HWindow) return;
  {
    TClientDC dc(HWindow);
    textFont.reset();
    textFont = font.CreateFont(dc);
    dc.SelectObject(*textFont);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(tm);
    // The lower limits keep later divisions and scroll steps away from zero. An average width of 7
    // with a tabSpacing of 8 gives tabs of 56 pixels and a caret of 2, since 7 / 4 is only 1.
    horzStep = std::max<int>(tm.tmAveCharWidth, 1);
    tabWidth = std::max(tabSpacing * horzStep, 1);
    leading = tm.tmExternalLeading;
    lineHeight = std::max<int>(tm.tmHeight + tm.tmExternalLeading, 1);
    caretWidth = std::max(horzStep / 4, 2);
    caretHeight = lineHeight;
  }
  // Counts whole lines only: 100 pixels at 16 a line give 6, and Paint fills the remaining 4 with
  // the window colour.
  visibleLines = GetClientRect().Height() / lineHeight;
  RebuildLines(keepPositions);
  ClampTopLine();
  ClampX();
  UpdateScrollBars();
  // A caret's size is fixed when it is created, so a new line height needs a new caret.
  if (hasFocus && caretShown) {
    ::DestroyCaret();
    ::CreateCaret(HWindow, nullptr, caretWidth, caretHeight);
    ComputeCaretX();
    PlaceCaret();
    ::ShowCaret(HWindow);
  } else {
    ComputeCaretX();
  }
}

// Lays out the whole text. With keepPositions, line and column numbers are kept and only clamped.
// Otherwise the top line, anchor and caret stay at the same bytes of the text, whatever lines
// those fall on afterwards.
void BigEdit::RebuildLines(bool keepPositions) {
  if (!layoutStarted || !text) {
    lines.Clear();
    widestLine = 0;
    ClampPositions();
    return;
  }
  // These offsets must be taken before Build replaces the line starts they are computed from.
  const long topOffset = GetLineCount() > 0 ? LineStart(std::min(topLine, GetLastLine())) : 0;
  const long anchorOffset = OffsetFromPosition(anchor);
  const long caretOffset = OffsetFromPosition(caret);
  {
    Measuring measuring(*this);
    LineLayout(Rules(), *measuring).Build(lines, text->GetPtr(0), text->GetLength(), widestLine);
  }
  if (keepPositions) {
    ClampPositions();
  } else {
    topLine = PositionFromOffset(topOffset).line;
    ClampTopLine();
    anchor = PositionFromOffset(anchorOffset);
    caret = PositionFromOffset(caretOffset);
  }
  ComputeCaretX();
}

// Null is accepted and leaves an editor without lines. The positions go back to the start first,
// so the rebuild has nothing from the old text to convert.
void BigEdit::SetTextBuf(TextBuf* newText) {
  text = newText;
  topLine = 0;
  anchor = caret = EditPos{};
  caretX = anchorX = 0;
  horzScroll = 0;
  if (!HWindow) return;
  CaretHider hider(*this, true);
  RebuildLines(true);
  Invalidate(true);
  UpdateScrollBars();
}

void BigEdit::SetWordWrap(bool on) {
  if (on == wordWrap) return;
  wordWrap = on;
  if (HWindow) LayOutAgain();
}

void BigEdit::SetAppearance(int newWrapColumn, int newTabSpacing, const char* fontDescription, COLORREF newNormal,
                            COLORREF newQuoted, const char* markers) {
  wrapColumn = std::max(newWrapColumn, 0);
  tabSpacing = std::max(newTabSpacing, 1);
  font = FontStyle(fontDescription ? fontDescription : "");
  normalColor = newNormal;
  quotedColor = newQuoted;
  quoteMarkers = markers ? markers : "";
  if (!HWindow) return;
  CaretHider hider(*this, false);
  // Positions follow their bytes here, so the text at the top stays there although the lines may
  // break elsewhere.
  CreateFontAndMetrics(false);
  Invalidate(true);
}

// Called after the buffer has changed but while lines still describes the old text. start is a
// position in those old lines and caretOffset an offset in the new text; delta is the growth in
// bytes, negative when the text shrank.
void BigEdit::TextChanged(const EditPos& start, long caretOffset, long delta, bool moveCaret, long removed) {
  // Before the first paint there are no lines yet: that paint lays out the whole text.
  if (!text || !HWindow || !layoutStarted) return;
  const long length = static_cast<long>(text->GetLength());
  LayoutEdit edit;
  edit.offset = static_cast<unsigned>(std::clamp(OffsetFromPosition(start), 0L, length));
  edit.delta = delta;
  // With a new length of 120 and a delta of 20, the old text had 100 bytes. If removed is negative
  // and the edit is at offset 30, the 70 bytes behind it count as replaced.
  const long oldLength = length - delta;
  // Without the extent of the edit, every later line is taken as changed.
  edit.removed = static_cast<unsigned>(std::max(removed >= 0 ? removed : oldLength - static_cast<long>(edit.offset), 0L));
  // With wrapping, an edit can let a word move up to the line before, so layout restarts one line
  // earlier.
  const long firstLine = std::max(start.line - ((wordWrap || wrapColumn > 0) ? 1 : 0), 0L);
  LayoutChange change;
  {
    Measuring measuring(*this);
    change = LineLayout(Rules(), *measuring).Rebuild(lines, text->GetPtr(0), text->GetLength(), firstLine, edit,
                                                     widestLine);
  }
  ClampPositions();
  ClampTopLine();
  const long bottom = topLine + visibleLines;
  InvalidateLines(change.firstChanged, change.linesMoved ? bottom : change.endChanged - 1, true);
  if (change.linesMoved) {
    // The filled space below the last line may have grown.
    const TRect client = GetClientRect();
    const long lastShown = std::min(GetLineCount(), bottom);
    InvalidateRect(TRect(0, ClampToShort((lastShown - topLine) * lineHeight), client.right, client.bottom), true);
  }
  UpdateScrollBars();
  if (moveCaret) {
    // Converted only now, because caretOffset needs the new line starts.
    anchor = caret = PositionFromOffset(caretOffset);
    ComputeCaretX();
    // Paints the pending changes first, so that a scroll moves up-to-date pixels.
    UpdateWindow();
    ScrollCaretIntoView();
  } else {
    ComputeCaretX();
  }
}

// Bytes of the line without its line break: "abc\r\n" gives 3. A wrapped line has no break and
// counts in full, and a line number out of range gives 0.
long BigEdit::LineLength(long line) const {
  if (line < 0 || line >= GetLineCount() || !text) return 0;
  const long start = LineStart(line);
  long end = LineStart(line + 1);
  const char* bytes = text->GetPtr(0);
  if (end > start && bytes[end - 1] == '\n') {
    --end;
    if (end > start && bytes[end - 1] == '\r') --end;
  }
  return end - start;
}

// The line is clamped but the column is not, so callers have to pass a column that fits the line.
long BigEdit::OffsetFromPosition(const EditPos& position) const {
  if (GetLineCount() == 0) return 0;
  const long line = std::clamp(position.line, 0L, GetLastLine());
  return LineStart(line) + position.column;
}

EditPos BigEdit::PositionFromOffset(long offset) const {
  const long count = GetLineCount();
  if (count == 0) return EditPos{};
  // At or past the end of the text, the answer is the end of the last line.
  if (offset >= LineStart(count)) return EditPos{count - 1, static_cast<std::uint16_t>(LineLength(count - 1))};
  long lo = 0;
  long hi = count;
  while (hi - lo > 1) {
    const long mid = (lo + hi) / 2;
    if (LineStart(mid) <= offset)
      lo = mid;
    else
      hi = mid;
  }
  return EditPos{lo, static_cast<std::uint16_t>(std::max(offset - LineStart(lo), 0L))};
}

// Puts the two ends in text order, since the caret may lie before the anchor. Without a selection
// both are the same.
void BigEdit::GetSelectionRange(EditPos& first, EditPos& second) const {
  if (PositionLess(caret, anchor)) {
    first = caret;
    second = anchor;
  } else {
    first = anchor;
    second = caret;
  }
}

BigEdit::Span BigEdit::GetSelectedSpan() const {
  Span span;
  EditPos second;
  GetSelectionRange(span.first, second);
  span.start = OffsetFromPosition(span.first);
  span.length = OffsetFromPosition(second) - span.start;
  return span;
}

int BigEdit::WidthOf(const char* bytes, long count) {
  if (count <= 0) return 0;
  Measuring measuring(*this);
  return (*measuring).Width(bytes, static_cast<int>(count), tabWidth);
}

int BigEdit::WidthOf(long line, long bytes) {
  if (!text || line < 0 || line >= GetLineCount() || bytes <= 0) return 0;
  // A count beyond the line is cut to the line's own bytes, so the text of the next line is never
  // measured.
  const long room = LineStart(line + 1) - LineStart(line);
  return WidthOf(text->GetPtr(static_cast<unsigned>(LineStart(line))), std::min(bytes, room));
}

std::uint16_t BigEdit::ColumnFromX(long line, int x) {
  const long length = LineLength(line);
  if (length <= 0 || !text) return 0;
  Measuring measuring(*this);
  const char* bytes = text->GetPtr(static_cast<unsigned>(LineStart(line)));
  const auto width = [&](long n) { return n == 0 ? 0 : (*measuring).Width(bytes, static_cast<int>(n), tabWidth); };
  // The first byte whose middle lies at or right of x; the widths grow with the bytes, so the
  // search halves.
  long lo = 0;
  long hi = length;
  while (lo < hi) {
    const long mid = (lo + hi) / 2;
    const int before = width(mid);
    const int after = width(mid + 1);
    // With bytes 8 pixels wide, x = 10 gives column 1, whose middle is at 12, while x = 13 gives
    // column 2. If no middle reaches x, lo ends at the line's length.
    if ((after - before) / 2 + before >= x)
      hi = mid;
    else
      lo = mid + 1;
  }
  return static_cast<std::uint16_t>(lo);
}

EditPos BigEdit::PositionFromPoint(const TPoint& point) {
  if (GetLineCount() == 0) return EditPos{};
  // A point above the window has a negative y and so reaches lines before topLine: y = -20 at 16
  // pixels a line is one line up.
  const long line = std::max(static_cast<long>(point.y / lineHeight) + topLine, 0L);
  if (line > GetLastLine()) return EditPos{GetLastLine(), static_cast<std::uint16_t>(LineLength(GetLastLine()))};
  return EditPos{line, ColumnFromX(line, point.x + horzScroll - margin)};
}

void BigEdit::ClampTopLine() { topLine = std::clamp(topLine, 0L, GetLastLine()); }

// The scroll ends where the widest line's end meets the right edge of the text area; if all lines
// fit, it is 0.
void BigEdit::ClampX() { horzScroll = std::clamp(horzScroll, 0, std::max(widestLine - textWidth, 0)); }

void BigEdit::ClampPositions() {
  for (EditPos* p : {&anchor, &caret}) {
    // The line is clamped first because the column's limit is that line's length.
    p->line = std::clamp(p->line, 0L, GetLastLine());
    p->column = static_cast<std::uint16_t>(std::min<long>(p->column, LineLength(p->line)));
  }
}

void BigEdit::ComputeCaretX() {
  caretX = WidthOf(caret.line, caret.column);
  anchorX = WidthOf(anchor.line, anchor.column);
}

// Moves only the caret. The anchor stays, so this extends or shrinks a selection.
void BigEdit::SetCaretPosition(const EditPos& position) {
  caret = position;
  ComputeCaretX();
}

void BigEdit::PlaceCaret() {
  if (!caretShown) return;
  ::SetCaretPos(ClampToShort(caretX + margin - horzScroll), ClampToShort((caret.line - topLine) * lineHeight));
}

TRect BigEdit::LinesRect(long first, long last) const {
  const TRect client = GetClientRect();
  return TRect(0, ClampToShort((first - topLine) * lineHeight), client.right,
               ClampToShort((last - topLine + 1) * lineHeight));
}

void BigEdit::InvalidateLines(long first, long last, bool erase) {
  // Cut to the lines on screen; a range wholly outside comes out reversed and is dropped.
  first = std::max(first, topLine);
  last = std::min(last, topLine + visibleLines - 1);
  if (last < first) return;
  InvalidateRect(LinesRect(first, last), erase);
}

void BigEdit::InvalidateSelection(bool erase) {
  if (!HasSelection()) return;
  EditPos first;
  EditPos second;
  GetSelectionRange(first, second);
  if (second.line < topLine || first.line >= topLine + visibleLines) return;
  InvalidateLines(first.line, second.line, erase);
}

// Without the focus the selection still shows while the spelling window is active for this editor.
bool BigEdit::ShowsSelection() {
  if (hasFocus) return true;
  const auto isActiveFor = GetSpellEditorLink().isActiveFor;
  return isActiveFor && isActiveFor(this);
}

void BigEdit::Paint(TDC& dc, bool, TRect& rect) {
  // Positions are kept by number here, as there are no earlier lines to take offsets from.
  if (!layoutStarted) {
    layoutStarted = true;
    RebuildLines(true);
    ClampTopLine();
    ClampX();
    UpdateScrollBars();
    PlaceCaret();
  }
  const TRect client = GetClientRect();
  // PaintLine measures on this same DC, so the font must be selected before the loop.
  if (textFont) dc.SelectObject(*textFont);
  const bool showSelection = ShowsSelection() && HasSelection();
  EditPos first;
  EditPos second;
  GetSelectionRange(first, second);
  int y = 0;
  const long count = GetLineCount();
  for (long line = topLine; line < topLine + visibleLines && line < count; ++line, y += lineHeight) {
    // Lines outside the update rectangle are skipped, but y still advances in the loop header.
    if (y + lineHeight <= rect.top || y >= rect.bottom) continue;
    PaintLine(dc, line, y, client.right, showSelection, first, second);
  }
  if (y < client.bottom) dc.FillRect(TRect(0, y, client.right, client.bottom), TBrush(::GetSysColor(COLOR_WINDOW)));
  dc.RestoreFont();
}

void BigEdit::PaintLine(TDC& dc, long line, int y, int clientWidth, bool showSelection, const EditPos& first,
                        const EditPos& second) {
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  const COLORREF lineColor = IsQuotedLine(line) ? quotedColor : normalColor;
  const int x0 = margin - horzScroll;
  const int textBottom = y + lineHeight - leading;
  const long length = LineLength(line);
  const char* bytes = text->GetPtr(static_cast<unsigned>(LineStart(line)));
  Measuring measuring(*this, dc);
  // Widths are always measured from the start of the line, so a tab reaches the same stop however
  // the line is cut into pieces.
  const auto widthOf = [&](long n) { return n <= 0 ? 0 : (*measuring).Width(bytes, static_cast<int>(n), tabWidth); };

  // Pieces [from, to) of the line in their colours; each starts where the bytes before it end.
  int textEnd = x0;
  const auto piece = [&](long from, long to, bool selected) {
    if (to <= from) return;
    const int left = x0 + widthOf(from);
    const int right = x0 + widthOf(to);
    const COLORREF back = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : window;
    dc.FillRect(TRect(left, y, right, textBottom), TBrush(back));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : lineColor);
    TSize drawn;
    // Tab stops count from x0, not from the piece's left edge. With x0 = 4 and tabs of 56, a tab
    // at 32 goes on to 60, just as in an undivided line.
    dc.TabbedTextOut(TPoint(left, y), bytes + from, static_cast<int>(to - from), 1, &tabWidth, x0, drawn);
    textEnd = std::max(textEnd, right);
  };
  if (length > 0) {
    const bool startsHere = showSelection && line == first.line;
    const bool endsHere = showSelection && line == second.line;
    // The line holding an end of the selection is drawn in up to three pieces: columns 3 to 7 of a
    // line of 10 give 0-3 plain, 3-7 highlighted and 7-10 plain. Empty pieces draw nothing.
    if (startsHere || endsHere) {
      const long selStart = startsHere ? std::min<long>(first.column, length) : 0;
      const long selEnd = endsHere ? std::min<long>(second.column, length) : length;
      piece(0, selStart, false);
      piece(selStart, selEnd, true);
      piece(selEnd, length, false);
    } else {
      piece(0, length, showSelection && first.line < line && line < second.line);
    }
  }
  const TBrush windowBrush(window);
  // The rest of the row is filled as well: the left margin, the space after the text and the
  // leading below it. That is why a repaint without erasing leaves no old pixels.
  if (x0 > 0) dc.FillRect(TRect(0, y, x0, y + lineHeight), windowBrush);
  if (textEnd < clientWidth) dc.FillRect(TRect(std::max(textEnd, 0), y, clientWidth, y + lineHeight), windowBrush);
  if (leading > 0 && textEnd > x0) dc.FillRect(TRect(x0, textBottom, textEnd, y + lineHeight), windowBrush);
}

void BigEdit::UpdateScrollBars() {
  if (!HWindow) return;
  const long count = GetLineCount();
  int vertical = 100;
  if (topLine == 0)
    vertical = 0;
  else if (topLine + 1 < count)
    vertical = static_cast<int>(topLine * 100 / std::max(count - 1, 1L));
  SetScrollPos(SB_VERT, vertical);
  int horizontal = 100;
  if (horzScroll == 0)
    horizontal = 0;
  else if (horzScroll + textWidth < widestLine)
    horizontal = static_cast<int>(static_cast<long>(horzScroll) * 100 / std::max(widestLine - textWidth, 1));
  SetScrollPos(SB_HORZ, horizontal);
}

void BigEdit::ScrollToLine(long line) {
  line = std::clamp(line, 0L, GetLastLine());
  const long diff = line - topLine;
  if (diff != 0 && HWindow) {
    if (std::labs(diff) < visibleLines) {
      const TRect band(0, 0, GetClientRect().right, visibleLines * lineHeight);
      ScrollWindow(0, ClampToShort(-diff * lineHeight), &band, &band);
    } else {
      Invalidate(true);
    }
  }
  topLine = line;
  UpdateScrollBars();
}

void BigEdit::ScrollToX(int x) {
  // Same limits as in ClampX, so callers may pass a position that is out of range.
  x = std::clamp(x, 0, std::max(widestLine - textWidth, 0));
  const int diff = x - horzScroll;
  if (diff != 0 && HWindow) {
    if (std::abs(diff) < textWidth) {
      const TRect band(0, 0, GetClientRect().right, visibleLines * lineHeight);
      ScrollWindow(-diff, 0, &band, &band);
    } else {
      Invalidate(true);
    }
  }
  horzScroll = x;
  UpdateScrollBars();
}

void BigEdit::ScrollCaretIntoView() {
  if (caret.line < topLine)
    ScrollToLine(caret.line);
  else if (caret.line >= topLine + std::max(visibleLines, 1))
    ScrollToLine(caret.line - std::max(visibleLines, 1) + 1);

  const int right = horzScroll + textWidth;
  if (caret.line == anchor.line) {
    const int lo = std::min(caretX, anchorX);
    const int hi = std::max(caretX, anchorX);
    // A selection within one line is kept in view whole if it fits. With a width of 200, no
    // scroll, the anchor at 150 and the caret at 230, the view moves to 30. A wider selection
    // follows the caret alone.
    if (hi - lo <= textWidth) {
      if (lo < horzScroll)
        ScrollToX(lo);
      else if (hi >= right)
        ScrollToX(hi - textWidth);
    } else if (caretX >= anchorX) {
      ScrollToX(caretX - textWidth);
    } else {
      ScrollToX(caretX);
    }
  } else if (caretX < horzScroll) {
    ScrollToX(caretX);
  } else if (caretX >= right) {
    ScrollToX(caretX - textWidth);
  }
}

void BigEdit::EvSize(WPARAM, LPARAM size) {
  const int width = LOWORD(static_cast<DWORD>(size));
  const int height = HIWORD(static_cast<DWORD>(size));
  visibleLines = height / lineHeight;
  const int newTextWidth = std::max(width - 2 * margin, 0);
  if (newTextWidth != textWidth) {
    textWidth = newTextWidth;
    // Only word wrap depends on the window's width. At width 0 the old breaks are kept.
    if (wordWrap && textWidth > 0) {
      CaretHider hider(*this, false);
      RebuildLines(false);
    }
  }
  ClampTopLine();
  ClampX();
  UpdateScrollBars();
  Invalidate(true);
}

void BigEdit::EvVScroll(WPARAM code, LPARAM) {
  CaretHider hider(*this, false);
  // A page keeps one line of the previous view.
  const long step = std::max(visibleLines - 1, 1);
  switch (LOWORD(static_cast<DWORD>(code))) {
    case SB_LINEUP: ScrollToLine(topLine - 1); break;
    case SB_LINEDOWN: ScrollToLine(topLine + 1); break;
    case SB_PAGEUP: ScrollToLine(topLine - step); break;
    case SB_PAGEDOWN: ScrollToLine(topLine + step); break;
    case SB_THUMBTRACK:
      ScrollToLine(std::max(GetLineCount(), 1L) * HIWORD(static_cast<DWORD>(code)) / 100);
      break;
    default: return;
  }
  UpdateWindow();
}

void BigEdit::EvHScroll(WPARAM code, LPARAM) {
  CaretHider hider(*this, false);
  switch (LOWORD(static_cast<DWORD>(code))) {
    case SB_LINELEFT: ScrollToX(horzScroll - horzStep); break;
    case SB_LINERIGHT: ScrollToX(horzScroll + horzStep); break;
    // A page sideways is the text width less one average character, so a little of the old view
    // stays visible.
    case SB_PAGELEFT: ScrollToX(horzScroll + horzStep - textWidth); break;
    case SB_PAGERIGHT: ScrollToX(horzScroll + textWidth - horzStep); break;
    case SB_THUMBTRACK:
      ScrollToX(static_cast<int>(static_cast<long>(std::max(widestLine - textWidth, 1)) *
                                 HIWORD(static_cast<DWORD>(code)) / 100));
      break;
    default: return;
  }
  UpdateWindow();
}

void BigEdit::EvSetFocus() {
  // The caret is created once per focus; caretShown also tells CaretHider and PlaceCaret that
  // there is one.
  if (caretShown) return;
  ::CreateCaret(HWindow, nullptr, caretWidth, caretHeight);
  caretShown = true;
  hasFocus = true;
  PlaceCaret();
  ::ShowCaret(HWindow);
  InvalidateSelection(false);
}

LRESULT BigEdit::EvKillFocus(WPARAM, LPARAM) {
  if (caretShown) {
    ::HideCaret(HWindow);
    ::DestroyCaret();
    caretShown = false;
    hasFocus = false;
    // Repaints the selection because ShowsSelection may now answer differently.
    InvalidateSelection(false);
  }
  return DefaultProcessing();
}

// Hides the caret while its surroundings change. With notify set, the spelling check is told at
// this point, not when the hider ends.
CaretHider::CaretHider(BigEdit& editor, bool notify) : editor(editor) {
  if (editor.caretShown) ::HideCaret(editor.HWindow);
  if (notify) editor.NotifySpellCheck();
}

CaretHider::~CaretHider() {
  if (!editor.caretShown) return;
  // Moved before it is shown again, using whatever caret and scroll positions the enclosing
  // operation left behind.
  editor.PlaceCaret();
  ::ShowCaret(editor.HWindow);
}
