// The walk of the spelling dialog through an editor's text: the range to check, the word at
// the spell position, selecting and replacing it, and restoring the view at the end.
#include <algorithm>
#include <cstring>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "platform/win/text_codec.h"
#include "toolkit/big_edit.h"
#include "toolkit/spell_editor_link.h"

namespace {

// The band of lines about the checked word that the spelling dialog keeps clear.
constexpr int kSpellZoneLines = 6;

}  // namespace

// The callback may be unset. MoveCaretBy and MoveCaretByWord end here, so moving the caret by key
// tells the spelling dialog.
void BigEdit::NotifySpellCheck() {
  if (GetSpellEditorLink().interrupted) GetSpellEditorLink().interrupted(this);
}

// The band starts one line above the client area: with 16-pixel lines it runs from -16 to 80.
// SelectSpellWord aims for the third row, 32 to 48, which lies inside it.
void BigEdit::GetSpellZoneRect(TRect& rect) {
  TPoint topLeft(0, -lineHeight);
  ClientToScreen(topLeft);
  rect = TRect(topLeft.x, topLeft.y, topLeft.x + GetClientRect().Width(), topLeft.y + kSpellZoneLines * lineHeight);
}

// Returns true when only the selection is checked. The view's caret and anchor are saved as
// offsets, because replacements can lay the lines out anew and shift them.
bool BigEdit::BeginSpellCheck(bool saveState, bool wholeText) {
  ignoreNextClick = true;
  if (saveState) {
    savedCaret = OffsetFromPosition(caret);
    savedAnchor = OffsetFromPosition(anchor);
    savedTopLine = topLine;
    savedHorzScroll = horzScroll;
  }
  const long length = text ? static_cast<long>(text->GetLength()) : 0;
  if (wholeText) {
    spellPos = 0;
    spellEnd = length;
    selectionOnly = false;
  } else if (HasSelection()) {
    EditPos first;
    EditPos second;
    GetSelectionRange(first, second);
    selectionOnly = true;
    spellPos = OffsetFromPosition(first);
    spellEnd = OffsetFromPosition(second);
  } else {
    selectionOnly = false;
    // A check that saves the state starts at the top; one that does not goes on from the caret.
    spellPos = saveState ? 0 : OffsetFromPosition(caret);
    spellEnd = length;
  }
  if (text) {
    // A selection is checked in full, even where it holds quoted lines.
    const bool skipQuoted = !selectionOnly && GetIntParam(Setting::SpellingIgnoreQuotedLines) != 0;
    spellPos = static_cast<long>(text->FindWordStart(static_cast<unsigned>(spellPos), skipQuoted, quoteMarkers.c_str()));
  }
  return selectionOnly;
}

DWORD BigEdit::GetSpellWord(char* buffer, unsigned size) const {
  if (!text || spellPos >= spellEnd) return 0;
  return text->GetWord(static_cast<unsigned>(spellPos), buffer, size);
}

bool BigEdit::NextSpellWord(bool& interrupted) {
  interrupted = false;
  if (!text || spellPos >= spellEnd) return false;
  const bool skipQuoted = !selectionOnly && GetIntParam(Setting::SpellingIgnoreQuotedLines) != 0;
  unsigned position = static_cast<unsigned>(spellPos);
  const int more = text->NextWord(position, skipQuoted, quoteMarkers.c_str(), interrupted);
  spellPos = static_cast<long>(position);
  // NextWord may step past the range; a word starting at or after spellEnd ends the walk.
  return more != 0 && spellPos < spellEnd;
}

void BigEdit::SelectSpellWord(unsigned length) {
  CaretHider hider(*this, false);
  SelectRange(spellPos, static_cast<long>(length));
  ScrollToLine(caret.line - 2);
  UpdateWindow();
}

// Replaces the word at spellPos, or deletes it for a null or empty replacement, and returns the
// text that really went in.
std::string BigEdit::ReplaceSpellWord(unsigned length, const char* replacement) {
  if (!text) return {};
  CaretHider hider(*this, false);
  InvalidateSelection(true);
  std::string inserted = replacement ? replacement : "";
  // The replacement takes the text's encoding, or turns the text to UTF-8 when it holds a
  // character that Windows-1252 lacks, so that the text never mixes both.
  const std::string_view current(text->GetPtr(0), text->GetLength());
  if (IsUtf8BeyondAscii(current) && !IsValidUtf8(inserted)) {
    inserted = Windows1252ToUtf8(inserted);
  } else if (IsUtf8BeyondAscii(inserted) && !IsValidUtf8(current)) {
    // The conversion moves every stored offset, the word's end among them, so the length is
    // measured again: a four-byte "café" becomes five bytes.
    long wordEnd = spellPos + static_cast<long>(length);
    if (ConvertTextToUtf8({&spellPos, &spellEnd, &savedCaret, &savedAnchor, &wordEnd}))
      length = static_cast<unsigned>(wordEnd - spellPos);
    else
      inserted = Utf8ToWindows1252(inserted);
  }
  long change = 0;
  long removed = 0;
  const unsigned at = static_cast<unsigned>(spellPos);
  if (!inserted.empty()) {
    removed = static_cast<long>(text->Delete(at, length));
    const unsigned before = text->GetLength();
    text->InsertText(at, inserted.c_str());
    change = static_cast<long>(text->GetLength() - before) - removed;
    // Cuts the result to what the buffer took: 4 bytes removed and a change of 2 mean that 6 went
    // in.
    inserted.resize(static_cast<std::size_t>(change + removed));
  } else {
    const unsigned before = text->GetLength();
    removed = static_cast<long>(text->DeleteWord(at));
    change = static_cast<long>(text->GetLength()) - static_cast<long>(before);
    // The word may have taken a blank before it along; the edit began there at the earliest.
    removed = std::max(removed, -change);
  }
  // This is the word's end before the edit. With a word of 4 bytes at 10 replaced by 6, a saved
  // caret at 20 moves to 22 and the edit ends at 16; offsets before the word's end stay.
  const long end = spellPos + static_cast<long>(length);
  if (savedCaret >= end) savedCaret += change;
  if (savedAnchor >= end) savedAnchor += change;
  spellEnd += change;
  TextChanged(PositionFromOffset(std::max(spellPos - 1, 0L)), end + change, change, true, -1);
  return inserted;
}

void BigEdit::EndSpellCheck(const char* languageName, bool restore) {
  ignoreNextClick = false;
  spellingLanguage = languageName ? languageName : "";
  if (!restore) return;
  CaretHider hider(*this, false);
  // The saved values come from a BeginSpellCheck with saveState, and ReplaceSpellWord has kept the
  // offsets in step with the text.
  ScrollToLine(savedTopLine);
  ScrollToX(savedHorzScroll);
  InvalidateSelection(true);
  anchor = PositionFromOffset(savedAnchor);
  caret = PositionFromOffset(savedCaret);
  ComputeCaretX();
  Invalidate(true);
  UpdateWindow();
}
