// The editor's keyboard and mouse: caret movement and selection, typing, and the
// scrolling of the read-only editor.
#include <algorithm>
#include <string_view>

#include "foundation/intl_settings.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/stopwatch.h"
#include "foundation/text_buf.h"
#include "platform/win/standard_control.h"
#include "platform/win/text_codec.h"
#include "toolkit/big_edit.h"

namespace {

// Column steps that reach the start or the end of any line.
constexpr int kToLineStart = -0x10000;
// Both steps exceed the largest 16-bit column, so the clamp in MoveCaretBy ends at column 0 or at
// the line's length.
constexpr int kToLineEnd = 0x10000;

constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr char kLineFeed = 10;
constexpr char kEnter = 13;

// GetKeyState sets the high bit of its SHORT while the key is down, which makes it negative; the
// toggle bit has no effect here.
bool KeyDown(int key) { return ::GetKeyState(key) < 0; }

}  // namespace

// Returns early only when nothing would change: the same position, and no selection that a plain
// move would have to drop. The selection is invalidated on both sides of the change, first the old
// extent and then the new one.
void BigEdit::MoveCaretTo(const EditPos& position, bool extend) {
  if (PositionsEqual(position, caret) && (extend || !HasSelection())) return;
  InvalidateSelection(false);
  caret = position;
  if (!extend) anchor = caret;
  ComputeCaretX();
  InvalidateSelection(false);
}

// A purely vertical move takes its column from caretX, so the caret follows the x position and not
// the byte count. Any other move clamps the column to the target line: from column 5, kToLineEnd
// gives 65541, which becomes the line's length.
void BigEdit::MoveCaretBy(long lineDelta, int columnDelta, bool extend) {
  if (GetLineCount() == 0) return;
  EditPos to;
  to.line = std::clamp(caret.line + lineDelta, 0L, GetLastLine());
  if (lineDelta != 0 && columnDelta == 0)
    to.column = ColumnFromX(to.line, caretX);
  else
    to.column = static_cast<std::uint16_t>(std::clamp<long>(static_cast<long>(caret.column) + columnDelta, 0L, LineLength(to.line)));
  MoveCaretTo(to, extend);
  UpdateWindow();
  ScrollCaretIntoView();
  NotifySpellCheck();
}

void BigEdit::MoveCaretByWord(int direction, bool extend) {
  if (!text || GetLineCount() == 0) return;
  // Words are found in the text buffer by byte offset, so the caret is turned into an offset and
  // the result back into a display position.
  const unsigned to = text->SkipWord(direction, static_cast<unsigned>(OffsetFromPosition(caret)));
  MoveCaretTo(PositionFromOffset(static_cast<long>(to)), extend);
  UpdateWindow();
  ScrollCaretIntoView();
  NotifySpellCheck();
}

// The caret goes to the end of the range and the anchor to its start, so the end is what is
// scrolled into view. Unlike MoveCaretTo, this repaints and scrolls even when nothing moved.
void BigEdit::SelectRange(long offset, long length) {
  InvalidateSelection(false);
  anchor = PositionFromOffset(offset);
  caret = PositionFromOffset(offset + length);
  ComputeCaretX();
  InvalidateSelection(false);
  UpdateWindow();
  ScrollCaretIntoView();
}

// The change is negative, the bytes to remove being -change: Backspace over a CR LF pair passes
// -2, so two bytes are deleted. The text must exist, and start must be the position of offset.
void BigEdit::DeleteRange(const EditPos& start, long offset, long change) {
  text->Delete(static_cast<unsigned>(offset), static_cast<unsigned>(-change));
  TextChanged(start, offset, change, true, -change);
}

void BigEdit::EvKeyDown(WPARAM key, LPARAM) {
  const bool ctrl = KeyDown(VK_CONTROL);
  const bool shift = KeyDown(VK_SHIFT);
  switch (key) {
    case VK_INSERT:
      if (shift)
        CmEditPaste();
      else if (ctrl)
        CmEditCopy();
      return;
    case VK_DELETE:
      if (shift)
        CmEditCut();
      else
        CmEditDelete();
      return;
    default: break;
  }
  {
    // The inner block ends the hider's life before UpdateWindow runs.
    CaretHider hider(*this, false);
    if (readOnly)
      ReadOnlyKey(key, ctrl);
    else
      WritableKey(key, ctrl, shift);
  }
  UpdateWindow();
}

void BigEdit::ReadOnlyKey(WPARAM key, bool ctrl) {
  // A page is one line less than the window shows, so that one line of the old page stays in view:
  // 20 visible lines give 19. It is never below 1, even in a very low window.
  const long page = std::max(visibleLines - 1, 1);
  switch (key) {
    case VK_PRIOR: ScrollToLine(topLine - page); break;
    case VK_NEXT:
      // With this setting on, Page Down stops once the last line shows: of 100 lines with 20
      // visible, a top line of 80 already reaches the end.
      if (GetIntParam(Setting::ArticlePageDownMode) && topLine + visibleLines >= GetLineCount()) break;
      ScrollToLine(topLine + page);
      break;
    case VK_HOME:
      if (ctrl)
        ScrollToLine(0);
      else
        ScrollToX(0);
      break;
    case VK_END:
      if (ctrl)
        ScrollToLine(GetLineCount() - visibleLines);
      else
        ScrollToX(widestLine - textWidth);
      break;
    case VK_LEFT: ScrollToX(horzScroll - horzStep); break;
    case VK_RIGHT: ScrollToX(horzScroll + horzStep); break;
    case VK_UP: ScrollToLine(topLine - 1); break;
    case VK_DOWN: ScrollToLine(topLine + 1); break;
    default: break;
  }
}

void BigEdit::WritableKey(WPARAM key, bool ctrl, bool shift) {
  const long page = std::max(visibleLines - 1, 1);
  const bool atLineEnd = caret.column >= LineLength(caret.line);
  switch (key) {
    case VK_PRIOR:
      // View and caret move by the same number of lines, so the caret keeps its row in the window
      // unless one of them meets an end of the text.
      ScrollToLine(topLine - page);
      MoveCaretBy(-page, 0, shift);
      break;
    case VK_NEXT:
      ScrollToLine(topLine + page);
      MoveCaretBy(page, 0, shift);
      break;
    case VK_HOME: MoveCaretBy(ctrl ? -caret.line : 0, kToLineStart, shift); break;
    case VK_END: MoveCaretBy(ctrl ? GetLastLine() - caret.line : 0, kToLineEnd, shift); break;
    // At column 0 the caret wraps to the end of the line above. On the first line the step of -1
    // is clamped away, and only a selection is dropped if Shift is up.
    case VK_LEFT:
      if (ctrl)
        MoveCaretByWord(-1, shift);
      else if (caret.column == 0 && caret.line > 0)
        MoveCaretBy(-1, kToLineEnd, shift);
      else
        MoveCaretBy(0, -1, shift);
      break;
    case VK_RIGHT:
      if (ctrl)
        MoveCaretByWord(1, shift);
      else if (atLineEnd && caret.line < GetLastLine())
        MoveCaretBy(1, kToLineStart, shift);
      else
        MoveCaretBy(0, 1, shift);
      break;
    case VK_UP:
      if (ctrl)
        MoveCaretByWord(-1, shift);
      else
        MoveCaretBy(-1, 0, shift);
      break;
    case VK_DOWN:
      if (ctrl)
        MoveCaretByWord(1, shift);
      else
        MoveCaretBy(1, 0, shift);
      break;
    default: break;
  }
}

void BigEdit::EvChar(WPARAM key, LPARAM flags) {
  const char c = static_cast<char>(static_cast<unsigned char>(key));
  // The low word of the flags is the key's repeat count; a count of 0 still types once.
  const int repeat = std::max<int>(LOWORD(static_cast<DWORD>(flags)), 1);
  for (int i = 0; i < repeat; ++i) {
    switch (static_cast<unsigned char>(c)) {
      // The codes below 32 are what Ctrl with a letter sends, counted from A: 1 is Ctrl+A, 3 is
      // Ctrl+C, 22 is Ctrl+V.
      case 1: CmEditSelectAll(); break;
      case 3: CmEditCopy(); break;
      case 6: CmEditFind(); break;
      case 7: CmEditFindNext(); break;
      case 17: CmEditPasteQuote(); break;
      case 18: CmEditRot13(); break;
      case 21: CmEditCopyUrl(); break;
      case 22: CmEditPaste(); break;
      case 24: CmEditCut(); break;
      default: {
        const auto byte = static_cast<unsigned char>(c);
        // Other control codes are dropped, and so is 127, which Ctrl+Backspace sends.
        const bool typed = c == kBackspace || c == kTab || c == kLineFeed || c == kEnter || (byte >= 32 && byte != 127);
        if (!typed || readOnly || !text) break;
        // ASCII is the same byte in either encoding of the text; a higher byte may need converting
        // first, which TypeCharacter sees to.
        if (byte < 0x80)
          TypeChar(c);
        else
          TypeCharacter(TypedCharacter(GetHandle(), byte));
        break;
      }
    }
  }
}

// The callback inserts at the given offset and returns how many bytes it added. Replacing 3 bytes
// at offset 10 by 1 reports an end of 11, a change of -2 and 3 bytes deleted.
void BigEdit::ReplaceSelection(const std::function<long(unsigned at)>& insert) {
  const Span span = GetSelectedSpan();
  const auto at = static_cast<unsigned>(span.start);
  const long deleted = static_cast<long>(text->Delete(at, static_cast<unsigned>(span.length)));
  long inserted = 0;
  try {
    inserted = insert(at);
  } catch (...) {
    // The selection is already gone from the buffer when insert throws, so the deletion is
    // reported before the exception travels on; otherwise the layout would still describe the old
    // text.
    TextChanged(span.first, span.start, -deleted, true, deleted);
    throw;
  }
  TextChanged(span.first, span.start + inserted, inserted - deleted, true, deleted);
}

// Keeps the text in one encoding. A single byte is widened when the text is already UTF-8 beyond
// ASCII; a multi-byte character first turns a text that is not valid UTF-8 into UTF-8, and when
// the result would be too long, nothing is typed.
void BigEdit::TypeCharacter(std::string bytes) {
  const std::string_view current(text->GetPtr(0), text->GetLength());
  if (bytes.size() == 1 && IsUtf8BeyondAscii(current)) {
    bytes = Windows1252ToUtf8(bytes);
  } else if (bytes.size() > 1 && !IsValidUtf8(current) && !ConvertTextToUtf8()) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  CaretHider hider(*this, true);
  // The room is measured after the selection has been deleted, so the bytes it held are available
  // to the new character.
  ReplaceSelection([&](unsigned at) {
    // Like a single byte at the limit, a character that does not fit whole is not typed.
    if (bytes.size() > text->GetRoom()) return 0L;
    text->InsertText(at, bytes.c_str());
    return static_cast<long>(bytes.size());
  });
}

// Converts the whole text and carries anchor, caret and the given offsets along. False means the
// result would exceed kMaxText, and then nothing has been changed.
bool BigEdit::ConvertTextToUtf8(std::initializer_list<long*> offsets) {
  const std::string old(text->GetPtr(0), text->GetLength());
  const std::string converted = Windows1252ToUtf8(old);
  if (converted.size() > kMaxText) return false;
  // An offset moves to the converted length of the text before it: after a one-byte é at the
  // start, offset 1 becomes 2. It reads the copy, because the buffer is overwritten later.
  auto moved = [&old](long offset) {
    const auto within = static_cast<std::size_t>(std::clamp(offset, 0L, static_cast<long>(old.size())));
    return static_cast<long>(Windows1252ToUtf8(std::string_view(old).substr(0, within)).size());
  };
  const long anchorAt = moved(OffsetFromPosition(anchor));
  const long caretAt = moved(OffsetFromPosition(caret));
  for (long* offset : offsets) *offset = moved(*offset);
  text->Clear();
  text->Append(converted.data(), static_cast<unsigned>(converted.size()));
  // Positions depend on the line layout, so the lines are laid out anew before the offsets become
  // positions again.
  LayOutAgain();
  anchor = PositionFromOffset(anchorAt);
  caret = PositionFromOffset(caretAt);
  ComputeCaretX();
  return true;
}

void BigEdit::TypeChar(char c) {
  CaretHider hider(*this, true);
  if (c != kBackspace) {
    ReplaceSelection([&](unsigned at) {
      // The count comes from the change in length, so it is right for a line end of several bytes
      // and for an insertion that added nothing.
      const unsigned before = text->GetLength();
      if (c == kEnter || c == kLineFeed)
        text->InsertNewLine(at);
      else
        text->InsertChar(at, c);
      return static_cast<long>(text->GetLength() - before);
    });
    return;
  }
  Span span = GetSelectedSpan();
  if (span.length == 0) {
    if (span.start == 0) return;
    // At the start of a hard line the CR LF pair goes, joining the two lines.
    const char* bytes = text->GetPtr(0);
    const long s = span.start;
    // In "ab", CR, LF, "cd" with the caret before "cd", s is 4, bytes 3 and 2 are LF and CR, and
    // the deletion becomes 2 bytes from offset 2. The test of s comes before the read at s - 2.
    const bool pair = span.first.column == 0 && bytes[s - 1] == '\n' && s >= 2 && bytes[s - 2] == '\r';
    span.length = pair ? 2 : 1;
    span.start -= span.length;
    span.first = PositionFromOffset(span.start);
  }
  DeleteRange(span.first, span.start, -span.length);
}

void BigEdit::EvLButtonDown(WPARAM keys, LPARAM point) {
  if (::GetFocus() != HWindow && Parent) Parent->SetFocus();
  if (!mouseSelecting) {
    if (::GetFocus() != HWindow) SetFocus();
    // BeginSpellCheck sets this flag; the next click then only gives the editor the focus and
    // leaves caret and selection alone.
    if (!ignoreNextClick) {
      CaretHider hider(*this, true);
      mouseSelecting = true;
      SetCapture();
      // The casts to short keep the sign: with the mouse captured, points left of or above the
      // client area are negative.
      const TPoint at(static_cast<short>(LOWORD(static_cast<DWORD>(point))), static_cast<short>(HIWORD(static_cast<DWORD>(point))));
      MoveCaretTo(PositionFromPoint(at), (keys & MK_SHIFT) != 0);
    }
  }
  ignoreNextClick = false;
}

void BigEdit::EvMouseMove(WPARAM, LPARAM point) {
  if (!mouseSelecting) return;
  CaretHider hider(*this, false);
  TPoint at(static_cast<short>(LOWORD(static_cast<DWORD>(point))), static_cast<short>(HIWORD(static_cast<DWORD>(point))));
  const TRect client = GetClientRect();
  if (at.y < 0 || at.y >= client.bottom) {
    const int direction = at.y < 0 ? -1 : 1;
    // The point is pinned to the first row or the last whole one: 20 visible lines of 16 pixels
    // give y = 304. Outside a corner, vertical scrolling goes first.
    at.y = at.y < 0 ? 0 : std::max(visibleLines - 1, 0) * lineHeight;
    AutoScrollSelect(at, direction, true);
  } else if (at.x < 0 || at.x >= client.right) {
    const int direction = at.x < 0 ? -1 : 1;
    at.x = at.x < 0 ? margin : margin + textWidth;
    AutoScrollSelect(at, direction, false);
  } else {
    MoveCaretTo(PositionFromPoint(at), true);
  }
}

// Keeps scrolling while the mouse rests outside the window, when no further moves arrive. It runs
// inside the mouse move handler and returns as soon as a mouse message waits; PM_NOREMOVE leaves
// that message to be handled as usual.
void BigEdit::AutoScrollSelect(TPoint point, int direction, bool vertical) {
  Stopwatch clock(true);
  const DWORD interval = static_cast<DWORD>(std::max(KeyboardSpeed(), 1));
  for (;;) {
    // The loop also ends when nothing is left to scroll to, so that it never spins in place.
    if (vertical) {
      if (direction > 0 && caret.line >= GetLastLine()) break;
      if (direction < 0 && topLine == 0 && caret.line == 0) break;
    } else if ((direction < 0 && horzScroll == 0) || (direction > 0 && horzScroll >= widestLine - textWidth)) {
      break;
    }
    if (clock.Elapsed() >= interval) {
      clock.Restart();
      if (vertical)
        ScrollToLine(topLine + direction);
      else
        ScrollToX(horzScroll + direction * horzStep);
      UpdateWindow();
      // The point stays fixed while the text moves beneath it, so the selection grows with each
      // scroll step.
      MoveCaretTo(PositionFromPoint(point), true);
    }
    MSG waiting;
    if (::PeekMessage(&waiting, HWindow, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE)) break;
  }
}

void BigEdit::EvLButtonUp(WPARAM, LPARAM) {
  // After an ignored click there was no SetCapture, so there is nothing to release.
  if (!mouseSelecting) return;
  mouseSelecting = false;
  ReleaseCapture();
}

// The message is null when the dialog asks in general. Claiming Enter makes it reach the editor
// instead of pressing the default button, while Escape is not claimed and can still cancel the
// dialog.
LRESULT BigEdit::EvGetDlgCode(WPARAM, LPARAM msg) {
  const MSG* asked = reinterpret_cast<const MSG*>(msg);
  if (asked && (asked->message == WM_KEYDOWN || asked->message == WM_CHAR) &&
      (asked->wParam == kEnter || asked->wParam == kLineFeed))
    return DLGC_WANTALLKEYS;
  return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS;
}
