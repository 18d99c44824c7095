// The EDIT class: a one-line field over the toolkit's line edit, or a multi-line field over its
// plain text editor. Positions in messages are byte offsets in the text as the program gets it
// (multi-line text has CR LF line ends); the user's characters arrive as WM_CHAR, so that the
// program can filter them, and every change of the text is EN_UPDATE and EN_CHANGE.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <vector>

#include "platform/win/message_queue_internal.h"
#include "platform/win/standard_control.h"
#include "platform/win/text_codec.h"
#include "platform/win/toolkit_text.h"
#include "platform/win/window_record.h"

namespace {

// The operations of the two widgets that the edit's messages need, in the widget's positions.
class EditWidget {
 public:
  virtual ~EditWidget() = default;
  virtual QWidget* Widget() = 0;
  virtual QString Text() const = 0;
  virtual void SetText(const QString& text) = 0;
  // Positions here and below count UTF-16 units of the widget's text, in which a line break is one
  // unit. EditControl converts them to and from byte offsets.
  virtual int SelectionStart() const = 0;
  virtual int SelectionEnd() const = 0;
  virtual int Cursor() const = 0;
  // The cursor ends at the second position, so an anchor behind it makes a backward selection, and
  // equal positions only move the cursor.
  virtual void Select(int anchor, int cursor) = 0;
  virtual void Insert(const QString& text) = 0;
  virtual void SetReadOnly(bool on) = 0;
  virtual void SetEchoChar(QChar c) = 0;
  virtual bool CanUndo() const = 0;
  virtual void Undo() = 0;
  virtual void Copy() const = 0;
  virtual int FirstVisibleLine() const = 0;
  virtual void ShowCursor() = 0;
};

class LineWidget : public EditWidget {
 public:
  explicit LineWidget(DWORD style) : edit_(*new QLineEdit) {
    edit_.setFrame(style & WS_BORDER);
    if (style & ES_CENTER) edit_.setAlignment(Qt::AlignCenter);
    if (style & ES_RIGHT) edit_.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit_.setDragEnabled(false);
    // Dropped text would enter the widget without passing the program's WM_CHAR filter or the
    // length limit.
    edit_.setAcceptDrops(false);
  }
  QLineEdit& Edit() { return edit_; }
  QWidget* Widget() override { return &edit_; }
  QString Text() const override { return edit_.text(); }
  void SetText(const QString& text) override { edit_.setText(text); }
  // Without a selection the line edit answers -1 for its start; the cursor position stands in, so
  // that start and end are equal.
  int SelectionStart() const override { return edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition(); }
  int SelectionEnd() const override { return edit_.hasSelectedText() ? edit_.selectionEnd() : edit_.cursorPosition(); }
  int Cursor() const override { return edit_.cursorPosition(); }
  void Select(int anchor, int cursor) override {
    // Setting the position clears the old selection; the marked move then extends a new one,
    // backward when the difference is negative.
    edit_.setCursorPosition(anchor);
    edit_.cursorForward(true, cursor - anchor);
  }
  void Insert(const QString& text) override { edit_.insert(text); }
  void SetReadOnly(bool on) override { edit_.setReadOnly(on); }
  // Only whether the character is null matters: the line edit masks with a character of its own
  // style.
  void SetEchoChar(QChar c) override { edit_.setEchoMode(c.isNull() ? QLineEdit::Normal : QLineEdit::Password); }
  bool CanUndo() const override { return edit_.isUndoAvailable(); }
  void Undo() override { edit_.undo(); }
  void Copy() const override { edit_.copy(); }
  int FirstVisibleLine() const override { return 0; }
  void ShowCursor() override {}

 private:
  QLineEdit& edit_;  // the control's widget, deleted with the control
};

class TextWidget : public EditWidget {
 public:
  explicit TextWidget(DWORD style) : edit_(*new QPlainTextEdit) {
    if (!(style & WS_BORDER)) edit_.setFrameShape(QFrame::NoFrame);
    edit_.setLineWrapMode((style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    edit_.setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit_.setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit_.setTabChangesFocus(false);
    edit_.setAcceptDrops(false);
    edit_.setUndoRedoEnabled(true);
  }
  QPlainTextEdit& Edit() { return edit_; }
  QWidget* Widget() override { return &edit_; }
  QString Text() const override { return edit_.toPlainText(); }
  void SetText(const QString& text) override { edit_.setPlainText(text); }
  int SelectionStart() const override { return edit_.textCursor().selectionStart(); }
  int SelectionEnd() const override { return edit_.textCursor().selectionEnd(); }
  int Cursor() const override { return edit_.textCursor().position(); }
  // Both positions are set on a copy of the cursor, so the editor takes the finished selection in
  // one step.
  void Select(int anchor, int cursor) override {
    QTextCursor c = edit_.textCursor();
    c.setPosition(anchor);
    c.setPosition(cursor, QTextCursor::KeepAnchor);
    edit_.setTextCursor(c);
  }
  void Insert(const QString& text) override { edit_.insertPlainText(text); }
  void SetReadOnly(bool on) override { edit_.setReadOnly(on); }
  void SetEchoChar(QChar) override {}
  bool CanUndo() const override { return edit_.document()->isUndoAvailable(); }
  void Undo() override { edit_.undo(); }
  void Copy() const override { const_cast<QPlainTextEdit&>(edit_).copy(); }
  // Blocks are the text's own lines, so the rows of a wrapped line share one number, in step with
  // how Lines counts.
  int FirstVisibleLine() const override { return edit_.cursorForPosition(QPoint(0, 0)).blockNumber(); }
  void ShowCursor() override { edit_.ensureCursorVisible(); }

 private:
  QPlainTextEdit& edit_;  // the control's widget, deleted with the control
};

// The text lives twice: as bytes in the window's record, which the messages answer from, and as
// the widget's own string. SetFromProgram carries program text into the widget, and WidgetChanged
// carries edits back into the record. settingText_ keeps the first from setting off the second.
class EditControl : public StandardControl {
 public:
  EditControl(HWND hwnd, const CREATESTRUCT& create) : StandardControl(hwnd) {
    multiLine_ = create.style & ES_MULTILINE;
    if (multiLine_) {
      auto text = std::make_unique<TextWidget>(create.style);
      // WidgetChanged reads edit_, which is still empty here, so nothing may change the widget's
      // text before the assignment below.
      QObject::connect(&text->Edit(), &QPlainTextEdit::textChanged, SignalContext(), [this] { WidgetChanged(); });
      edit_ = std::move(text);
    } else {
      auto line = std::make_unique<LineWidget>(create.style);
      QObject::connect(&line->Edit(), &QLineEdit::textChanged, SignalContext(), [this] { WidgetChanged(); });
      edit_ = std::move(line);
    }
    SetWidget(edit_->Widget());
    edit_->SetReadOnly(create.style & ES_READONLY);
    if (create.style & ES_PASSWORD) edit_->SetEchoChar('*');
    // The initial text sends the parent no notification.
    SetFromProgram(create.lpszName ? create.lpszName : "", false);
  }
  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case EM_GETSEL: {
        DWORD start = BytesBefore(edit_->SelectionStart()), end = BytesBefore(edit_->SelectionEnd());
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
        // The two pointers receive full offsets, but the result has 16 bits for each: a start of
        // 70000 comes back as 65535.
        return MAKELONG(static_cast<WORD>(std::min<DWORD>(start, 0xFFFF)), static_cast<WORD>(std::min<DWORD>(end, 0xFFFF)));
      }
      case EM_SETSEL: {
        int start = static_cast<int>(static_cast<LPARAM>(wParam)), end = static_cast<int>(lParam);
        // A start of -1 drops the selection and leaves the cursor where it is.
        if (start == -1) {
          edit_->Select(edit_->Cursor(), edit_->Cursor());
          return TRUE;
        }
        int length = static_cast<int>(TextBytes().size());
        // A negative end means the end of the text, so 0 and -1 select everything. A start greater
        // than the end is kept and selects backward.
        if (end < 0 || end > length) end = length;
        start = std::clamp(start, 0, length);
        edit_->Select(IndexOfByte(start), IndexOfByte(end));
        return TRUE;
      }
      case EM_REPLACESEL:
        // Counts as the program's change, so the modified flag is not set. The read-only style is
        // not consulted.
        InsertChecked(FromProgram(reinterpret_cast<LPCSTR>(lParam)), false);
        return 0;
      case EM_LIMITTEXT:
        // Zero lifts the limit to the largest value. Text already in the field is not cut, and
        // only insertions are measured against the limit.
        limit_ = wParam ? static_cast<int>(wParam) : kLargestLimit;
        return 0;
      case EM_GETLIMITTEXT:
        return limit_;
      case EM_GETMODIFY:
        return modified_ ? TRUE : FALSE;
      case EM_SETMODIFY:
        modified_ = wParam != 0;
        return 0;
      case EM_SETREADONLY: {
        DWORD style = Style();
        // Paste, cut and typing test the style bit, while the widget obeys its own flag, so the
        // two must change together.
        SetWindowLong(Handle(), GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
        edit_->SetReadOnly(wParam != 0);
        return TRUE;
      }
      case EM_SETPASSWORDCHAR:
        passwordChar_ = static_cast<char>(wParam);
        // A zero character becomes a null QChar, which switches the masking off.
        edit_->SetEchoChar(QChar(static_cast<char16_t>(static_cast<BYTE>(passwordChar_))));
        return 0;
      case EM_GETPASSWORDCHAR:
        return static_cast<BYTE>(passwordChar_);
      case EM_CANUNDO:
        return edit_->CanUndo() ? TRUE : FALSE;
      case EM_UNDO:
      case WM_UNDO:
        if (!edit_->CanUndo()) return FALSE;
        edit_->Undo();
        return TRUE;
      case EM_EMPTYUNDOBUFFER:
        return 0;
      case EM_GETLINECOUNT:
        return static_cast<LRESULT>(Lines().size());
      case EM_LINEINDEX: {
        int line = static_cast<int>(static_cast<LPARAM>(wParam));
        // A negative number asks for the line with the cursor; a number past the last line answers
        // -1.
        if (line < 0) line = LineOfByte(BytesBefore(edit_->Cursor()));
        auto lines = Lines();
        return line < static_cast<int>(lines.size()) ? lines[line].first : -1;
      }
      case EM_LINELENGTH: {
        int at = static_cast<int>(static_cast<LPARAM>(wParam));
        auto lines = Lines();
        if (at < 0) return 0;
        // wParam is a byte offset within the line, not a line number. Lines always holds at least
        // one entry and LineOfByte stays within it, so the index is valid.
        return static_cast<LRESULT>(lines[LineOfByte(at)].second);
      }
      case EM_LINEFROMCHAR: {
        int at = static_cast<int>(static_cast<LPARAM>(wParam));
        return LineOfByte(at < 0 ? BytesBefore(edit_->Cursor()) : at);
      }
      case EM_GETLINE: {
        auto lines = Lines();
        int line = static_cast<int>(wParam);
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || line < 0 || line >= static_cast<int>(lines.size())) return 0;
        // The caller leaves the buffer's size in its first two bytes, low byte first: 0x2C, 0x01
        // means 300. It must be read before the text overwrites it.
        WORD room = static_cast<WORD>(static_cast<BYTE>(buffer[0]) | (static_cast<BYTE>(buffer[1]) << 8));
        std::string text = TextBytes();
        int n = std::min<int>(lines[line].second, room);
        std::copy_n(text.data() + lines[line].first, n, buffer);
        // No terminator is written; the caller has to use the count.
        return n;
      }
      case EM_GETFIRSTVISIBLELINE:
        return edit_->FirstVisibleLine();
      case EM_SCROLLCARET:
        edit_->ShowCursor();
        return TRUE;
      case WM_COPY:
        if (passwordChar_ == 0) edit_->Copy();
        return 0;
      case WM_CUT:
        if (passwordChar_ == 0) edit_->Copy();
        [[fallthrough]];
      case WM_CLEAR:
        // Inserting an empty text deletes the selection. With nothing selected InsertChecked
        // returns early and no notification goes out.
        if (!(Style() & ES_READONLY)) InsertChecked(QString(), true);
        return 0;
      case WM_PASTE:
        if (!(Style() & ES_READONLY)) {
          QString text = QApplication::clipboard()->text();
          // A one-line field takes the first line only: "one\r\ntwo" is cut to "one\r" and then
          // loses the CR.
          if (!multiLine_) text = text.section(QChar('\n'), 0, 0).remove(QChar('\r'));
          InsertChecked(Converted(text), true);
        }
        return 0;
      case WM_CHAR:
        Character(static_cast<BYTE>(wParam));
        return 0;
      case WM_KEYDOWN:
        KeyDown(wParam);
        return 0;
      case WM_KEYUP:
        return 0;
      default:
        return StandardControl::Message(msg, wParam, lParam);
    }
  }

 protected:
  LRESULT DialogCode(const MSG* msg) const override {
    LRESULT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    // All keys are claimed only while the question is about Return, so the dialog keeps its
    // handling of Tab and Escape. Without a message there is nothing to claim.
    if (multiLine_ && (Style() & ES_WANTRETURN) && msg && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
        msg->wParam == VK_RETURN)
      code |= DLGC_WANTALLKEYS;
    return code;
  }
  void TextChanged() override {
    WindowRecord* record = FindWindowRecord(Handle());
    // The record already holds the new text; this brings the widget in line with it and notifies
    // the parent.
    SetFromProgram(record ? record->text : std::string(), true);
  }
  void FocusChanged(bool gained) override {
    StandardControl::FocusChanged(gained);
    Notify(gained ? EN_SETFOCUS : EN_KILLFOCUS);
  }
  // As on Windows, a read-only field asks for its colours as a static control does.
  UINT ColorMessage() const override { return (Style() & ES_READONLY) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT; }

 private:
  static constexpr int kLargestLimit = 0x7FFFFFFE;

  // Program text in the widget's form: CR LF line ends become the widget's single breaks.
  QString FromProgram(const std::string& bytes) const {
    QString text = BytesToQString(bytes);
    if (multiLine_) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
  }
  // Applies to typed and pasted text, not to the program's. It must come before the limit check,
  // since upper case can be longer: "ß" becomes "SS".
  QString Converted(QString text) const {
    if (Style() & ES_UPPERCASE) text = text.toUpper();
    if (Style() & ES_LOWERCASE) text = text.toLower();
    return text;
  }
  // The reverse of FromProgram: encodes the text, then puts a CR before each LF in a multi-line
  // field. Offsets and the limit are measured on this form.
  std::string ToBytes(const QString& text) const {
    std::string bytes = WidgetTextToBytes(text, utf8_);
    if (!multiLine_) return bytes;
    std::string withReturns;
    withReturns.reserve(bytes.size());
    for (char c : bytes) {
      if (c == '\n') withReturns += '\r';
      withReturns += c;
    }
    return withReturns;
  }
  std::string TextBytes() const {
    WindowRecord* record = FindWindowRecord(Handle());
    return record ? record->text : std::string();
  }
  // For the widget text "ab\ncd" and index 4, the part before it becomes "ab\r\nc", which is 5
  // bytes.
  DWORD BytesBefore(int index) const { return static_cast<DWORD>(ToBytes(edit_->Text().left(index)).size()); }
  // Adds up the bytes character by character until the offset is reached. An offset inside a
  // character moves to its end: in "a\r\nb" offset 2 lies between CR and LF and gives index 2,
  // after the break.
  int IndexOfByte(int offset) const {
    QString text = edit_->Text();
    int bytes = 0;
    for (int i = 0; i < text.size(); ++i) {
      if (bytes >= offset) return i;
      // A surrogate pair is encoded as one, since neither half has an encoding of its own.
      int step = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
      bytes += static_cast<int>(ToBytes(text.mid(i, step)).size());
      i += step - 1;
    }
    return static_cast<int>(text.size());
  }
  // Each line's start and length in bytes.
  std::vector<std::pair<int, int>> Lines() const {
    // "ab\r\ncd" gives (0, 2) and (4, 2). An empty text gives one empty line, and a closing CR LF
    // adds an empty line after it. Wrapped rows are not counted.
    std::string text = TextBytes();
    std::vector<std::pair<int, int>> lines;
    std::size_t start = 0;
    for (;;) {
      std::size_t end = text.find("\r\n", start);
      if (!multiLine_ || end == std::string::npos) {
        lines.emplace_back(static_cast<int>(start), static_cast<int>(text.size() - start));
        return lines;
      }
      lines.emplace_back(static_cast<int>(start), static_cast<int>(end - start));
      start = end + 2;
    }
  }
  int LineOfByte(int offset) const {
    auto lines = Lines();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (offset < lines[i + 1].first) return static_cast<int>(i);
    return static_cast<int>(lines.size()) - 1;
  }

  void SetFromProgram(const std::string& bytes, bool notify) {
    // Remembered for ToBytes, so that later edits are encoded with regard to the form the program
    // used.
    utf8_ = IsUtf8BeyondAscii(bytes);
    settingText_ = true;
    edit_->SetText(FromProgram(bytes));
    settingText_ = false;
    modified_ = false;
    // The text as given stays the window's text; EN_CHANGE follows as for any change.
    if (!notify) return;
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
  }

  void WidgetChanged() {
    if (settingText_) return;
    // The record must be up to date before the parent hears of the change, because its handler may
    // ask for the text at once.
    StoreText(ToBytes(edit_->Text()));
    if (!Programmatic()) modified_ = true;
    Notify(EN_UPDATE);
    Notify(EN_CHANGE);
  }

  // Replaces the selection, keeping within the limit: a text that would pass it is cut to the
  // whole characters that fit, and EN_MAXTEXT tells the parent. The limit counts the bytes of the
  // whole text, which grow also when one character turns all of it UTF-8.
  void InsertChecked(QString text, bool byUser) {
    const QString now = edit_->Text();
    // The selected text is going to be replaced and so does not count. With limit 5, "abcd" and
    // "cd" selected, "xyz" fits: 2 + 3 bytes.
    const QString before = now.left(edit_->SelectionStart()), after = now.mid(edit_->SelectionEnd());
    auto fits = [&](qsizetype length) {
      return static_cast<int>(ToBytes(before + text.left(length) + after).size()) <= limit_;
    };
    if (!text.isEmpty() && !fits(text.size())) {
      // The lengths that end on a whole character; the bytes only grow with the length.
      std::vector<qsizetype> ends{0};
      for (qsizetype i = 1; i <= text.size(); ++i)
        if (i == text.size() || !text[i].isLowSurrogate()) ends.push_back(i);
      std::size_t low = 0, high = ends.size() - 1;
      while (low < high) {
        // Rounded up so that the search ends: with low 0 and high 1, rounding down would try 0
        // again and again. Entry 0, the empty text, is the answer when no longer one fits.
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(ends[middle]))
          low = middle;
        else
          high = middle - 1;
      }
      text.truncate(ends[low]);
      Notify(EN_MAXTEXT);
      // Returning here keeps the selection; going on with an empty text would delete it.
      if (text.isEmpty()) {
        MessageBeep(0);
        return;
      }
    }
    if (text.isEmpty() && edit_->SelectionStart() == edit_->SelectionEnd()) return;
    std::unique_ptr<ProgrammaticScope> scope;
    // Held until this method returns, so that WidgetChanged, called during the insertion, finds
    // the change to be the program's and leaves modified_ alone.
    if (!byUser) scope = std::make_unique<ProgrammaticScope>(*this);
    edit_->Insert(text);
  }

  void Character(BYTE c) {
    // The Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z characters are sent on as messages, so they pass
    // through the window's procedure like the program's own. They come before the read-only test
    // because copying must still work there.
    if (c == 0x03) {
      SendMessage(Handle(), WM_COPY, 0, 0);
      return;
    }
    if (c == 0x16 || c == 0x18 || c == 0x1A) {
      SendMessage(Handle(), c == 0x16 ? WM_PASTE : c == 0x18 ? WM_CUT : WM_UNDO, 0, 0);
      return;
    }
    if (Style() & ES_READONLY) {
      if (c >= 0x20 || c == 0x08) MessageBeep(0);
      return;
    }
    if (c == 0x08) {
      // Backspace deletes as a character, as on Windows; the widget takes it as its key.
      ForwardKey(WM_KEYDOWN, VK_BACK);
      return;
    }
    if (c == '\r' || c == '\t') {
      // The single break inserted for Return becomes CR LF in the stored text and takes two bytes
      // of the limit. A one-line field ignores both characters.
      if (multiLine_) InsertChecked(QString(QChar(c == '\r' ? '\n' : '\t')), true);
      return;
    }
    if (c < 0x20) return;
    if ((Style() & ES_NUMBER) && (c < '0' || c > '9')) {
      MessageBeep(0);
      return;
    }
    InsertChecked(Converted(BytesToQString(TypedCharacter(Handle(), c))), true);
  }

  // Handles only keys that move or edit. Keys that produce characters are left to WM_CHAR;
  // forwarding them too would enter each character twice.
  void KeyDown(WPARAM vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    if (vk == VK_INSERT && shift) {
      SendMessage(Handle(), WM_PASTE, 0, 0);
    } else if (vk == VK_INSERT && control) {
      SendMessage(Handle(), WM_COPY, 0, 0);
    } else if (vk == VK_DELETE && shift) {
      SendMessage(Handle(), WM_CUT, 0, 0);
    } else if (vk == VK_DELETE) {
      // The widget deletes by itself, and its change signal still leads to WidgetChanged.
      if (!(Style() & ES_READONLY)) ForwardKey(WM_KEYDOWN, vk);
    } else if ((vk >= VK_PRIOR && vk <= VK_DOWN) || vk == VK_HOME || vk == VK_END) {
      ForwardKey(WM_KEYDOWN, vk);
    }
  }

  // Owns the adapter only; the adapter holds a reference to the widget, which it does not delete.
  std::unique_ptr<EditWidget> edit_;
  bool multiLine_ = false;
  bool utf8_ = false;
  // True only while SetFromProgram fills the widget, whose change signal is then ignored.
  bool settingText_ = false;
  bool modified_ = false;
  char passwordChar_ = 0;
  // Counted in bytes of the stored form, not in characters.
  int limit_ = kLargestLimit;
};

// The constant exists for its initializer, which registers the class during static initialization.
const bool kEditRegistered = RegisterStandardControlClass(
    "EDIT", [](HWND hwnd, const CREATESTRUCT& create) -> std::unique_ptr<StandardControl> {
      return std::make_unique<EditControl>(hwnd, create);
    });

}  // namespace
