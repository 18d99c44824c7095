// The editor's commands: cut, copy, paste, delete, select all, ROT13, inserting a text file,
// copying a WWW address and searching, with their enablers.
#include <fstream>
#include <string_view>

#include "foundation/hour_glass.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "foundation/xerror.h"
#include "platform/framework/command_enabler.h"
#include "platform/framework/regexp.h"
#include "platform/win/text_codec.h"
#include "toolkit/big_edit.h"
#include "toolkit/big_edit_find_dlg.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/file_dlg_data.h"

namespace {

constexpr UINT kMsgBadUrlPattern = 4714;
constexpr UINT kMsgNoUrl = 4715;
constexpr UINT kMsgFindCaption = 4461;
constexpr UINT kMsgNotFound = 4462;
constexpr UINT kMsgCannotOpenFile = 4772;
constexpr UINT kTextFileFilter = 4551;
constexpr int kInsertTextFileDialog = 4438;

constexpr std::uint32_t kLocOpenInsertedFile = MakeLocation(16, 120, 60);

}  // namespace

// The copy must come first, because CmEditDelete removes the text that CmEditCopy reads through
// the selection.
void BigEdit::CmEditCut() {
  if (readOnly || !HasSelection()) return;
  CmEditCopy();
  CmEditDelete();
}

void BigEdit::CmEditCopy() {
  if (!text || !HasSelection()) return;
  const Span span = GetSelectedSpan();
  text->CopyToClipboard(HWindow, static_cast<unsigned>(span.start), static_cast<unsigned>(span.length));
}

void BigEdit::CmEditPaste() { Paste(nullptr); }

void BigEdit::CmEditPasteQuote() {
  const std::string prefix = GetStringParam(Setting::MessageQuotePrefix);
  Paste(&prefix);
}

// The shared path of both paste commands; a null linePrefix is a plain paste. ReplaceSelection
// removes the selected text and passes the lambda the offset where it began.
void BigEdit::Paste(const std::string* linePrefix) {
  if (readOnly || !text) return;
  // As when a character Windows-1252 lacks is typed, the text turns UTF-8 to take UTF-8 text.
  if (TextBuf::ClipboardHoldsUtf8(HWindow) && !IsValidUtf8(std::string_view(text->GetPtr(0), text->GetLength())) &&
      !ConvertTextToUtf8()) {
    // The conversion reports false when the UTF-8 form would not fit, so the paste is given up
    // before the selection is deleted.
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  CaretHider hider(*this, true);
  ReplaceSelection([&](unsigned at) { return static_cast<long>(text->PasteFromClipboard(HWindow, at, linePrefix)); });
}

// Deletes the selection or, without one, what follows the caret. DeleteRange takes the change in
// length, hence the negative counts.
void BigEdit::CmEditDelete() {
  if (readOnly || !text || GetLineCount() == 0) return;
  CaretHider hider(*this, true);
  const Span span = GetSelectedSpan();
  const long s = span.start;
  if (span.length > 0) {
    DeleteRange(span.first, s, -span.length);
    return;
  }
  const char* bytes = text->GetPtr(0);
  const long length = static_cast<long>(text->GetLength());
  long n = 1;
  // At the end of a display line a CR LF goes as a pair: with "ab\r\ncd" and the caret at column
  // 2, s is 2 and n becomes 2, leaving "abcd". Where a line ends only by wrapping there is no CR
  // LF, so n stays 1 and the first byte of the next display line goes.
  if (caret.column >= LineLength(caret.line)) {
    // The text's final line break always stays.
    if (caret.line >= GetLastLine()) return;
    if (s + 1 < length && bytes[s] == '\r' && bytes[s + 1] == '\n') n = 2;
  }
  if (s + n > length) return;
  DeleteRange(span.first, s, -n);
}

void BigEdit::CmEditSelectAll() {
  if (GetLineCount() == 0) return;
  CaretHider hider(*this, true);
  MoveCaretTo(EditPos{}, false);
  MoveCaretBy(GetLastLine(), 0x10000, true);
}

// Works in a read-only editor too, since it has no readOnly test.
void BigEdit::CmEditRot13() {
  if (!text || !HasSelection()) return;
  CaretHider hider(*this, true);
  const Span span = GetSelectedSpan();
  // Kept as text offsets because the changed letters can have other widths and wrap differently,
  // which makes the old display positions stale. Converting both ends separately also keeps the
  // direction of the selection.
  const long anchorOffset = OffsetFromPosition(anchor);
  const long caretOffset = OffsetFromPosition(caret);
  text->Rot13(static_cast<unsigned>(span.start), static_cast<unsigned>(span.length));
  // The length stays the same, so delta is 0, and passing the span's length as removed spares
  // laying out all the lines after it.
  TextChanged(span.first, caretOffset, 0, false, span.length);
  anchor = PositionFromOffset(anchorOffset);
  caret = PositionFromOffset(caretOffset);
  ComputeCaretX();
  InvalidateSelection(true);
  UpdateWindow();
}

void BigEdit::CmEditInsertFile() {
  if (readOnly || !text) return;
  FileDlgData data(kOpenDialogFlags, kTextFileFilter, Setting::DirectoriesFiles, nullptr);
  if (FFileOpenDialog(this, kInsertTextFileDialog, data).Execute() != IDOK) return;
  data.Save();
  HourGlass hourGlass;
  const std::string name = data.GetFileName();
  // Opened in text mode, so on Windows each CR LF in the file is read as a single LF. A failed
  // open throws before the selection is touched.
  std::ifstream in(name, std::ios::in);
  if (!in) throw XError(kLocOpenInsertedFile, kMsgCannotOpenFile, FormatResourceString(kMsgCannotOpenFile, name.c_str()));

  CaretHider hider(*this, true);
  ReplaceSelection([&](unsigned at) { return static_cast<long>(text->InsertStream(at, in)); });
}

// Searches from the caret on, and leaves the found address selected because CmEditCopy works on
// the selection.
void BigEdit::CmEditCopyUrl() {
  if (!text) return;
  // No notice here: NotifySpellCheck is called at the end, so a bad pattern or a failed search
  // does not disturb a running spell check.
  CaretHider hider(*this, false);
  const std::string pattern = GetStringParam(Setting::ArticleURLPattern);
  const TRegexp url(pattern);
  if (url.status() != TRegexp::OK) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgBadUrlPattern, pattern.c_str());
    return;
  }
  unsigned at = 0;
  unsigned length = 0;
  int found = 0;
  {
    // The inner block ends the hour glass before a message box can open.
    HourGlass hourGlass;
    found = text->FindRegexp(static_cast<unsigned>(OffsetFromPosition(caret)), url, at, length);
  }
  if (!found) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgNoUrl);
    return;
  }
  SelectRange(static_cast<long>(at), static_cast<long>(length));
  CmEditCopy();
  NotifySpellCheck();
}

bool BigEdit::SetFindText(bool fromStart, const std::string& wanted) {
  // Stored before the search, so Find Next has the text even when this search finds nothing.
  findText = wanted;
  return FindText(fromStart, wanted);
}

bool BigEdit::FindText(bool fromStart, const std::string& wanted) {
  if (!text) return false;
  CaretHider hider(*this, false);
  unsigned at = 0;
  unsigned length = 0;
  int found = 0;
  {
    HourGlass hourGlass;
    found = text->FindText(fromStart ? 0 : static_cast<unsigned>(OffsetFromPosition(caret)), wanted.c_str(), at, length);
  }
  if (!found) {
    ResourceMessageBox(MB_OK | MB_ICONINFORMATION, 0, kMsgFindCaption, kMsgNotFound, wanted.c_str());
    return false;
  }
  SelectRange(static_cast<long>(at), static_cast<long>(length));
  NotifySpellCheck();
  return true;
}

void BigEdit::CmEditFind() {
  // A text of two bytes or fewer, such as a lone CR LF, counts as empty; CeHasText draws the same
  // limit.
  if (!text || text->GetLength() <= 2) return;
  BigEditFindDlg(*this).Execute();
}

void BigEdit::CmEditFindNext() {
  if (!text || text->GetLength() <= 2 || findText.empty()) return;
  FindText(false, findText);
}

// Stays disabled because CmEditUndo does nothing.
void BigEdit::CeEditUndo(TCommandEnabler& ce) { ce.Enable(false); }

void BigEdit::CeWritableSelection(TCommandEnabler& ce) { ce.Enable(!readOnly && HasSelection()); }

void BigEdit::CeSelection(TCommandEnabler& ce) { ce.Enable(HasSelection()); }

void BigEdit::CeWritable(TCommandEnabler& ce) { ce.Enable(!readOnly); }

void BigEdit::CeHasText(TCommandEnabler& ce) { ce.Enable(text && text->GetLength() > 2); }

// Mirrors the conditions under which CmEditFindNext returns early; change both together.
void BigEdit::CeEditFindNext(TCommandEnabler& ce) { ce.Enable(text && text->GetLength() > 2 && !findText.empty()); }
