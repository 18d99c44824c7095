// The program's own multi-line text window for message text: read-only in the message text
// pane, writable as the body editor of the compose window. It shows a TextBuf without copying
// it, split into display lines (word wrap, a wrap column, quoted lines in their own colour,
// tabs expanded), scrolls vertically by lines and horizontally by pixels, and keeps a caret and
// a selection as display positions. Keys, mouse, the edit commands, searching and the spelling
// interface are in big_edit_*.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "foundation/font_style.h"
#include "platform/framework/window.h"
#include "toolkit/edit_pos.h"
#include "toolkit/line_array.h"
#include "toolkit/line_layout.h"
#include "toolkit/text_measurer.h"

class TextBuf;
class TFont;
class TCommandEnabler;

// The editor's commands; the window that holds an editor routes them to it.
constexpr UINT CM_EDITUNDO = 24321;
constexpr UINT CM_EDITCUT = 24322;
constexpr UINT CM_EDITCOPY = 24323;
constexpr UINT CM_EDITPASTE = 24324;
constexpr UINT CM_EDITDELETE = 24325;
constexpr UINT CM_EDITFIND = 24351;
constexpr UINT CM_EDITFINDNEXT = 24353;
constexpr UINT CM_EDITSELECTALL = 4322;
constexpr UINT CM_EDITROT13 = 4324;
constexpr UINT CM_EDITINSERTFILE = 4314;
constexpr UINT CM_EDITCOPYURL = 4411;
constexpr UINT CM_EDITPASTEQUOTE = 4857;

class BigEdit : public TWindow {
 public:
  // The largest text an editor holds; an insertion needs room below it.
  static constexpr unsigned kMaxText = 60000;
  // A read-only editor lays out at most this many display lines.
  static constexpr long kReadOnlyLineCap = 16000;

  BigEdit(TWindow* parent, bool readOnly, bool wordWrap, int wrapColumn, int tabSpacing, const char* fontDescription,
          COLORREF normalColor, COLORREF quotedColor, const char* quoteMarkers, const char* spellingLanguage);
  ~BigEdit() override;

  const char* GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  void SetupWindow() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

  // The text shown (not owned; null for none). Caret, selection and scrolling start over.
  void SetTextBuf(TextBuf* text);
  TextBuf* GetTextBuf() const { return text; }
  void SetWordWrap(bool on);
  bool GetWordWrap() const { return wordWrap; }
  void SetAppearance(int wrapColumn, int tabSpacing, const char* fontDescription, COLORREF normalColor,
                     COLORREF quotedColor, const char* quoteMarkers);
  // Tests and benchmarks measure text with this instead of the font (null: the font again).
  void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer);

  // The notice every edit gives after changing the text: the edit began at start, the text's
  // length changed by delta; with moveCaret the selection collapses at caretOffset. removed is
  // how many bytes of the old text the edit replaced (-1: not known, so the lines after the
  // edit are laid out again as well).
  void TextChanged(const EditPos& start, long caretOffset, long delta, bool moveCaret, long removed = -1);

  void ScrollToLine(long line);
  void ScrollToX(int x);
  void ScrollCaretIntoView();
  void InvalidateSelection(bool erase);

  long OffsetFromPosition(const EditPos& position) const;
  EditPos PositionFromOffset(long offset) const;
  EditPos PositionFromPoint(const TPoint& point);
  // x measured from the start of the text.
  std::uint16_t ColumnFromX(long line, int x);

  long GetLineCount() const { return lines.GetLineCount(); }
  long GetLastLine() const { return GetLineCount() > 0 ? GetLineCount() - 1 : 0; }
  long LineStart(long line) const { return static_cast<long>(lines.Start(line)); }
  bool IsQuotedLine(long line) const { return lines.IsQuoted(line); }
  // Without the line's CR LF.
  long LineLength(long line) const;
  const LineArray& GetLines() const { return lines; }

  const std::string& GetSpellingLanguage() const { return spellingLanguage; }
  bool IsReadOnly() const { return readOnly; }
  long GetTopLine() const { return topLine; }
  int GetHorzScroll() const { return horzScroll; }
  int GetVisibleLines() const { return visibleLines; }
  int GetTextWidth() const { return textWidth; }
  int GetWidestLine() const { return widestLine; }
  int GetLineHeight() const { return lineHeight; }
  int GetMargin() const { return margin; }
  int GetTabWidth() const { return tabWidth; }
  int GetCaretX() const { return caretX; }
  const EditPos& GetCaret() const { return caret; }
  const EditPos& GetAnchor() const { return anchor; }
  // The two ends of the selection in text order.
  void GetSelectionRange(EditPos& first, EditPos& second) const;
  // The selection as text offsets, with the position where it starts.
  struct Span {
    EditPos first;
    long start = 0;
    long length = 0;
  };
  Span GetSelectedSpan() const;
  bool HasSelection() const { return !PositionsEqual(anchor, caret); }
  const std::string& GetFindText() const { return findText; }

  // Caret movement and selection (big_edit_keys.cpp).
  void MoveCaretTo(const EditPos& position, bool extend);
  void MoveCaretBy(long lineDelta, int columnDelta, bool extend);
  void MoveCaretByWord(int direction, bool extend);
  void SelectRange(long offset, long length);
  void DeleteRange(const EditPos& start, long offset, long change);
  void SetCaretPosition(const EditPos& position);

  // Searching (big_edit_commands.cpp): true when found and selected. SetFindText remembers
  // the text for Find Next first.
  bool SetFindText(bool fromStart, const std::string& text);
  bool FindText(bool fromStart, const std::string& text);

  // The commands and their enablers (big_edit_commands.cpp).
  void CmEditUndo() {}
  void CmEditCut();
  void CmEditCopy();
  void CmEditPaste();
  void CmEditPasteQuote();
  // Pastes the clipboard's text; with a line prefix, as a quote.
  void Paste(const std::string* linePrefix);
  void CmEditDelete();
  void CmEditSelectAll();
  void CmEditRot13();
  void CmEditInsertFile();
  void CmEditCopyUrl();
  void CmEditFind();
  void CmEditFindNext();
  void CeEditUndo(TCommandEnabler& ce);
  void CeWritableSelection(TCommandEnabler& ce);
  void CeSelection(TCommandEnabler& ce);
  void CeWritable(TCommandEnabler& ce);
  void CeHasText(TCommandEnabler& ce);
  void CeEditFindNext(TCommandEnabler& ce);

  // The spelling dialog's walk through the text (big_edit_spell.cpp).
  void GetSpellZoneRect(TRect& rect);
  bool BeginSpellCheck(bool saveState, bool wholeText);
  // Found in the low word, the length in the high word.
  DWORD GetSpellWord(char* buffer, unsigned size) const;
  bool NextSpellWord(bool& interrupted);
  void SelectSpellWord(unsigned length);
  // Answers the replacement as it went into the text, in the text's encoding.
  std::string ReplaceSpellWord(unsigned length, const char* replacement);
  void EndSpellCheck(const char* languageName, bool restore);
  void NotifySpellCheck();
  long GetSpellPosition() const { return spellPos; }

 protected:
  void EvSize(WPARAM sizeType, LPARAM size);
  void EvVScroll(WPARAM code, LPARAM);
  void EvHScroll(WPARAM code, LPARAM);
  void EvSetFocus();
  LRESULT EvKillFocus(WPARAM, LPARAM);
  void EvKeyDown(WPARAM key, LPARAM flags);
  void EvChar(WPARAM key, LPARAM flags);
  void EvLButtonDown(WPARAM keys, LPARAM point);
  void EvMouseMove(WPARAM keys, LPARAM point);
  void EvLButtonUp(WPARAM keys, LPARAM point);
  LRESULT EvGetDlgCode(WPARAM, LPARAM msg);

  DECLARE_RESPONSE_TABLE(BigEdit);

 private:
  friend class CaretHider;

  void CreateFontAndMetrics(bool keepPositions);
  LayoutRules Rules() const;
  // Lays out every line; without keepPositions caret, anchor and top line stay on their text
  // offsets.
  void RebuildLines(bool keepPositions);
  // The whole text laid out anew, scrolled within bounds and repainted.
  void LayOutAgain();
  void ClampTopLine();
  void ClampX();
  void ClampPositions();
  void UpdateScrollBars();
  void ComputeCaretX();
  void PlaceCaret();
  int WidthOf(long line, long bytes);
  int WidthOf(const char* bytes, long count);
  TRect LinesRect(long first, long last) const;
  void InvalidateLines(long first, long last, bool erase);
  void PaintLine(TDC& dc, long line, int y, int clientWidth, bool showSelection, const EditPos& first,
                 const EditPos& second);
  bool ShowsSelection();

  // Keys and typing (big_edit_keys.cpp).
  void ReadOnlyKey(WPARAM key, bool ctrl);
  void WritableKey(WPARAM key, bool ctrl, bool shift);
  void TypeChar(char c);
  // A typed character beyond ASCII (its Windows-1252 byte, or its UTF-8 bytes when that code
  // page lacks it), put in so that the text stays in one encoding.
  void TypeCharacter(std::string bytes);
  // The text as UTF-8, caret, selection and the further text offsets given kept on their
  // characters; false when it would not fit.
  bool ConvertTextToUtf8(std::initializer_list<long*> offsets = {});
  // Deletes the selection and lets insert put bytes at its start (answering how many); the
  // lines follow the text even when insert fails.
  void ReplaceSelection(const std::function<long(unsigned at)>& insert);
  void AutoScrollSelect(TPoint point, int direction, bool vertical);

  // The measurer for the current operation: the injected one, or the font on a client DC.
  class Measuring;

  bool layoutStarted = false;
  bool readOnly;
  bool wordWrap;
  int wrapColumn;
  int tabSpacing;
  int tabWidth = 8;
  FontStyle font;
  COLORREF normalColor;
  COLORREF quotedColor;
  std::string quoteMarkers;
  int margin = 0;
  TextBuf* text = nullptr;
  LineArray lines;
  std::unique_ptr<TFont> textFont;
  long topLine = 0;
  int lineHeight = 1;
  int leading = 0;
  int horzStep = 1;
  EditPos anchor;
  EditPos caret;
  int caretX = 0;
  int anchorX = 0;
  bool hasFocus = false;
  bool mouseSelecting = false;
  int visibleLines = 0;
  int textWidth = 0;
  int widestLine = 0;
  int horzScroll = 0;
  int caretWidth = 2;
  int caretHeight = 1;
  bool caretShown = false;
  std::string findText;
  long spellPos = 0;
  long spellEnd = 0;
  long savedCaret = 0;
  long savedAnchor = 0;
  long savedTopLine = 0;
  int savedHorzScroll = 0;
  bool selectionOnly = false;
  std::string spellingLanguage;
  bool ignoreNextClick = false;
  std::unique_ptr<TextMeasurer> injectedMeasurer;
};

// Hides the caret for one operation that changes the text, the selection or the view, and
// shows it again at its new place; with notify it first tells a running spell check that the
// user moved or changed something.
class CaretHider {
 public:
  CaretHider(BigEdit& editor, bool notify);
  ~CaretHider();
  CaretHider(const CaretHider&) = delete;
  CaretHider& operator=(const CaretHider&) = delete;

 private:
  BigEdit& editor;
};
