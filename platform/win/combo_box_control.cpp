// The COMBOBOX class: simple (an edit over a list that is always shown), drop-down (an edit with
// a list that drops down) and drop-down list (no edit), each possibly owner-drawn, over the
// toolkit's combo box or an edit and a list view. The list is a ListBoxModel as in a list box;
// the edit belongs to the combo box (the combo has the focus and answers for it).
// CBN_SELCHANGE and CBN_EDITCHANGE come only from what the user does. The window's height, as
// its template gives it, is that of the field and the list together; the list shows whole rows
// unless CBS_NOINTEGRALHEIGHT.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include "platform/win/application_style.h"
#include "platform/win/list_items.h"
#include "platform/win/owner_draw.h"
#include "platform/win/standard_control.h"
#include "platform/win/text_codec.h"
#include "platform/win/toolkit_text.h"
#include "platform/win/window_record.h"

namespace {

// Dropped lists open below their field, as the desktop's do, never over it as some styles have
// them.
class BelowFieldStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override {
    return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
  }
};

QStyle* BelowFieldStyleOfApplication() {
  static QStyle* style = nullptr;
  return ApplicationStyle(style, [] { return static_cast<QStyle*>(new BelowFieldStyle); });
}

int VerticalMargins(const QMargins& m) { return m.top() + m.bottom(); }

// A toolkit combo box that tells when its list drops down and closes, and that lets the parent
// draw the chosen item when it is owner-drawn.
class DropDownBox : public QComboBox {
 public:
  DropDownBox(HWND hwnd, UINT ownerDrawType) : hwnd_(hwnd), ownerDrawType_(ownerDrawType) { setStyle(BelowFieldStyleOfApplication()); }
  std::function<void()> onDropDown;
  std::function<void()> onCloseUp;

  void showPopup() override {
    if (onDropDown) onDropDown();
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (onCloseUp) onCloseUp();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    if (!ownerDrawType_) {
      QComboBox::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    int index = currentIndex();
    LPARAM data = 0;
    if (index >= 0) data = static_cast<LPARAM>(SendMessage(hwnd_, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0) | (isEnabled() ? 0 : ODS_DISABLED);
    PaintOwnerDrawnItem(*this, hwnd_, ownerDrawType_, index >= 0 ? static_cast<UINT>(index) : static_cast<UINT>(-1), data,
                        ODA_DRAWENTIRE, state, field, &painter);
  }

 private:
  HWND hwnd_;
  UINT ownerDrawType_;
};

class ComboBoxControl : public StandardControl {
 public:
  ComboBoxControl(HWND hwnd, const CREATESTRUCT& create)
      : StandardControl(hwnd),
        style_(static_cast<DWORD>(create.style)),
        kind_((style_ & CBS_TYPEMASK) ? style_ & CBS_TYPEMASK : CBS_SIMPLE),
        ownerDraw_((style_ & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) ? ODT_COMBOBOX : 0),
        model_((style_ & CBS_SORT) != 0, !ownerDraw_ || (style_ & CBS_HASSTRINGS), ListBoxModel::SelectionMode::Single),
        items_(model_, hwnd, ownerDraw_, 0),
        requestedHeight_(create.cy) {
    if (ownerDraw_) items_.SetItemHeight(MeasureOwnerDrawnItem(hwnd, ODT_COMBOBOX, 0, 0, 16));
    if (kind_ == CBS_SIMPLE) {
      auto* box = new QWidget;
      auto* layout = new QVBoxLayout(box);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(1);
      edit_ = new QLineEdit;
      list_ = new QListView;
      list_->setModel(items_.ItemModel());
      list_->setItemDelegate(items_.Delegate());
      list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
      ShowRowsWhole(*list_);
      layout->addWidget(edit_);
      layout->addWidget(list_, 1);
      QObject::connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, SignalContext(), [this] {
        if (Programmatic()) return;
        QModelIndex current = list_->selectionModel()->currentIndex();
        UserChose(current.isValid() ? current.row() : -1);
      });
      QObject::connect(list_, &QAbstractItemView::doubleClicked, SignalContext(), [this] {
        if (!Programmatic()) Notify(CBN_DBLCLK);
      });
      SetWidget(box);
      FitWholeRows();
    } else {
      combo_ = new DropDownBox(hwnd, ownerDraw_);
      combo_->setModel(items_.ItemModel());
      combo_->setItemDelegate(items_.Delegate());
      ShowRowsWhole(*combo_->view());
      combo_->setInsertPolicy(QComboBox::NoInsert);
      if (kind_ == CBS_DROPDOWN) {
        combo_->setEditable(true);
        combo_->setCompleter(nullptr);
        edit_ = combo_->lineEdit();
      }
      combo_->onDropDown = [this] {
        Notify(CBN_DROPDOWN);
        SizeDroppedList();
      };
      combo_->onCloseUp = [this] { Notify(CBN_CLOSEUP); };
      QObject::connect(combo_, &QComboBox::currentIndexChanged, SignalContext(), [this](int index) {
        if (!Programmatic()) UserChose(index);
      });
      SetWidget(combo_);
      FitClosedHeight();
    }
    if (edit_) {
      edit_->setDragEnabled(false);
      QObject::connect(edit_, &QLineEdit::textChanged, SignalContext(), [this] { EditChanged(); });
    }
    ShowText(create.lpszName ? create.lpszName : "");
  }
  ~ComboBoxControl() override { DestroyWidget(); }

  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_SIZE: {
        LRESULT result = StandardControl::Message(msg, wParam, lParam);
        if (fitting_) return result;
        // A drop-down's height beyond the closed field's is that of field and list.
        if (list_ || WindowHeight() > ClosedHeight()) requestedHeight_ = WindowHeight();
        if (list_)
          FitWholeRows();
        else
          FitClosedHeight();
        return result;
      }
      case CB_ADDSTRING: return Shared(ListOperation::Add, wParam, lParam);
      case CB_INSERTSTRING: return Shared(ListOperation::Insert, wParam, lParam);
      case CB_DELETESTRING: return Shared(ListOperation::Delete, wParam, lParam);
      case CB_RESETCONTENT: {
        LRESULT result = Shared(ListOperation::Reset, wParam, lParam);
        if (edit_) ShowText("");
        return result;
      }
      case CB_GETLBTEXT: return Shared(ListOperation::GetText, wParam, lParam);
      case CB_GETLBTEXTLEN: return Shared(ListOperation::GetTextLength, wParam, lParam);
      case CB_GETCOUNT: return Shared(ListOperation::Count, wParam, lParam);
      case CB_FINDSTRING: return Shared(ListOperation::Find, wParam, lParam);
      case CB_FINDSTRINGEXACT: return Shared(ListOperation::FindExact, wParam, lParam);
      case CB_GETITEMDATA: return Shared(ListOperation::GetData, wParam, lParam);
      case CB_SETITEMDATA: return Shared(ListOperation::SetData, wParam, lParam);
      case CB_GETCURSEL:
        return model_.CurSel();
      case CB_SETCURSEL:
        return Select(static_cast<int>(static_cast<LPARAM>(wParam)));
      case CB_SELECTSTRING: {
        LRESULT found = Shared(ListOperation::Find, wParam, lParam);
        return found == CB_ERR ? CB_ERR : Select(static_cast<int>(found));
      }
      case CB_LIMITTEXT:
        limit_ = wParam ? static_cast<int>(wParam) : kLargestLimit;
        return TRUE;
      case CB_GETEDITSEL: {
        if (!edit_) return CB_ERR;
        DWORD start = Bytes(edit_->text().left(SelectionStart())), end = Bytes(edit_->text().left(SelectionEnd()));
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = end;
        return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
      }
      case CB_SETEDITSEL:
      case EM_SETSEL: {
        if (!edit_) return CB_ERR;
        int start = msg == EM_SETSEL ? static_cast<int>(static_cast<LPARAM>(wParam)) : static_cast<short>(LOWORD(static_cast<DWORD>(lParam)));
        int end = msg == EM_SETSEL ? static_cast<int>(lParam) : static_cast<short>(HIWORD(static_cast<DWORD>(lParam)));
        int length = static_cast<int>(edit_->text().size());
        if (start < 0) {
          edit_->deselect();
          return TRUE;
        }
        start = IndexOfByte(start);
        end = end < 0 ? length : IndexOfByte(end);
        edit_->setSelection(start, end - start);
        return TRUE;
      }
      case CB_SHOWDROPDOWN:
        if (combo_) {
          if (wParam)
            combo_->showPopup();
          else
            combo_->hidePopup();
        }
        return TRUE;
      case CB_GETDROPPEDSTATE:
        return combo_ && combo_->view()->isVisible() ? TRUE : FALSE;
      case CB_GETDROPPEDCONTROLRECT: {
        if (!lParam) return CB_ERR;
        RECT r = WindowRect();
        if (combo_) r.bottom += DroppedListHeight(requestedHeight_ - ClosedHeight());
        *reinterpret_cast<RECT*>(lParam) = r;
        return TRUE;
      }
      case CB_SETITEMHEIGHT:
        items_.SetItemHeight(static_cast<int>(lParam));
        if (list_) FitWholeRows();
        return CB_OKAY;
      case CB_GETITEMHEIGHT:
        return items_.RowHeight(ListView());
      case CB_SETEXTENDEDUI:
      case CB_GETEXTENDEDUI:
        return CB_OKAY;
      case WM_CHAR:
        Character(static_cast<BYTE>(wParam));
        return 0;
      case WM_KEYDOWN:
        KeyDown(wParam);
        return 0;
      case WM_PASTE:
        if (edit_) InsertTyped(QApplication::clipboard()->text().section(QChar('\n'), 0, 0).remove(QChar('\r')));
        return 0;
      case WM_COPY:
      case WM_CUT:
      case WM_CLEAR:
        if (edit_) {
          if (msg != WM_CLEAR) edit_->copy();
          if (msg != WM_COPY) InsertTyped(QString());
        }
        return 0;
      default:
        return StandardControl::Message(msg, wParam, lParam);
    }
  }

 protected:
  QWidget* KeyTarget() const override { return edit_ ? static_cast<QWidget*>(edit_) : Widget(); }
  LRESULT DialogCode(const MSG*) const override {
    if (combo_ && combo_->view()->isVisible()) return DLGC_WANTALLKEYS;
    return DLGC_WANTCHARS | DLGC_WANTARROWS | (edit_ ? DLGC_HASSETSEL : 0);
  }
  void TextChanged() override {
    WindowRecord* record = FindWindowRecord(Handle());
    ShowText(record ? record->text : std::string());
  }
  void FocusChanged(bool gained) override {
    StandardControl::FocusChanged(gained);
    if (!gained && combo_ && combo_->view()->isVisible()) combo_->hidePopup();
    Notify(gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
  }
  UINT ColorMessage() const override { return edit_ ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX; }
  void FontChanged(const QFont& font) override {
    StandardControl::FontChanged(font);
    FitClosedHeight();
    FitWholeRows();
  }

 private:
  static constexpr int kLargestLimit = 0x7FFFFFFE;

  int ClosedHeight() const { return std::max(combo_->sizeHint().height(), items_.ItemHeight() + 6); }

  RECT WindowRect() const {
    RECT r;
    GetWindowRect(Handle(), &r);
    return r;
  }

  int WindowHeight() const {
    RECT r = WindowRect();
    return r.bottom - r.top;
  }

  void SetWindowHeight(int height) {
    RECT r = WindowRect();
    if (r.bottom - r.top == height) return;
    fitting_ = true;
    SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fitting_ = false;
  }

  const QAbstractItemView& ListView() const { return list_ ? *list_ : *combo_->view(); }

  // A list of that height with its frame (chrome), cut to whole rows unless CBS_NOINTEGRALHEIGHT.
  int ListHeight(int height, int chrome) const {
    if (style_ & CBS_NOINTEGRALHEIGHT) return height;
    return WholeRowsHeight(height, chrome, items_.RowHeight(ListView()));
  }

  // The dropped list's frame around its rows: its box's and its view's.
  int DroppedListChrome() const {
    QWidget* container = combo_->view()->parentWidget();
    int chrome = VerticalMargins(combo_->view()->contentsMargins()) + VerticalMargins(container->contentsMargins());
    if (QLayout* layout = container->layout()) chrome += VerticalMargins(layout->contentsMargins());
    return chrome;
  }

  // The list in the room it has (below the closed field), no higher than its items need and at
  // least one row high.
  int DroppedListHeight(int room) const {
    int chrome = DroppedListChrome(), row = items_.RowHeight(ListView());
    return std::max(std::min(ListHeight(room, chrome), chrome + model_.Count() * row), chrome + row);
  }

  // The list drops below the field, as wide as the combo box and at most as high as the window's
  // height less the field's, or above the field when the screen has no room below; with room on
  // neither side it takes the larger one. The toolkit places a list of that fixed size so.
  void SizeDroppedList() {
    int height = DroppedListHeight(requestedHeight_ - ClosedHeight());
    QPoint top = combo_->mapToGlobal(QPoint(0, 0));
    QScreen* screen = QGuiApplication::screenAt(top);
    if (!screen) screen = combo_->screen();
    if (screen) {
      QRect room = screen->availableGeometry();
      int below = room.bottom() - (top.y() + combo_->height() - 1), above = top.y() - room.top();
      if (height > below && height > above) height = DroppedListHeight(std::max(below, above));
    }
    combo_->view()->parentWidget()->setFixedSize(combo_->width(), height);
  }

  // A simple combo box is as high as its edit and whole rows of its list.
  void FitWholeRows() {
    if (!list_ || fitting_) return;
    int above = edit_->sizeHint().height() + Widget()->layout()->spacing();
    SetWindowHeight(above + ListHeight(requestedHeight_ - above, VerticalMargins(list_->contentsMargins())));
  }

  // A drop-down's window is as high as its closed field; the template's height, like the height
  // a program moves it to, is that of field and list.
  void FitClosedHeight() {
    if (combo_) SetWindowHeight(ClosedHeight());
  }


  LRESULT Shared(ListOperation operation, WPARAM wParam, LPARAM lParam) {
    ProgrammaticScope scope(*this);
    LRESULT result = HandleListOperation(model_, items_, Handle(), ownerDraw_, operation, wParam, lParam);
    ShowSelection();
    return result;
  }

  void ShowSelection() {
    ProgrammaticScope scope(*this);
    if (combo_) combo_->setCurrentIndex(model_.CurSel());
    if (list_) items_.ShowSelection(*list_);
  }

  // The program's selection: the edit shows the item's text (none: empty).
  LRESULT Select(int index) {
    LRESULT result = model_.SetCurSel(index);
    ShowSelection();
    if (edit_) {
      const ListBoxModel::Item* item = model_.At(model_.CurSel());
      SetEditText(item ? item->text : std::string(), true);
    }
    StoreSelectionText();
    return result;
  }

  // A drop-down list's text is its selected item's.
  void StoreSelectionText() {
    if (edit_) return;
    const ListBoxModel::Item* item = model_.At(model_.CurSel());
    StoreText(item ? item->text : std::string());
  }

  void UserChose(int index) {
    model_.SetCurSel(index);
    if (edit_) {
      const ListBoxModel::Item* item = model_.At(index);
      SetEditText(item ? item->text : std::string(), true);
    }
    StoreSelectionText();
    Notify(CBN_SELCHANGE);
  }

  void ShowText(const std::string& bytes) {
    if (edit_) {
      SetEditText(bytes, true);
      return;
    }
    // A drop-down list shows the item of that text, if there is one.
    int found = model_.Find(-1, bytes, true);
    if (found >= 0) Select(found);
  }

  void SetEditText(const std::string& bytes, bool programmatic) {
    utf8_ = IsUtf8BeyondAscii(bytes);
    std::unique_ptr<ProgrammaticScope> scope;
    if (programmatic) scope = std::make_unique<ProgrammaticScope>(*this);
    settingText_ = true;
    edit_->setText(BytesToQString(bytes));
    settingText_ = false;
    StoreText(bytes);
  }

  void EditChanged() {
    if (settingText_) return;
    StoreText(WidgetTextToBytes(edit_->text(), utf8_));
    if (Programmatic()) return;
    Notify(CBN_EDITUPDATE);
    Notify(CBN_EDITCHANGE);
  }

  DWORD Bytes(const QString& text) const { return static_cast<DWORD>(WidgetTextToBytes(text, utf8_).size()); }
  int SelectionStart() const { return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition(); }
  int SelectionEnd() const { return edit_->hasSelectedText() ? edit_->selectionEnd() : edit_->cursorPosition(); }
  int IndexOfByte(int offset) const {
    QString text = edit_->text();
    for (int i = 0; i <= text.size(); ++i)
      if (static_cast<int>(Bytes(text.left(i))) >= offset) return i;
    return static_cast<int>(text.size());
  }

  // The user's text replaces the edit's selection when it keeps within the limit.
  void InsertTyped(const QString& text) {
    QString now = edit_->text();
    QString next = now.left(SelectionStart()) + text + now.mid(SelectionEnd());
    if (static_cast<int>(Bytes(next)) > limit_) {
      MessageBeep(0);
      return;
    }
    edit_->insert(text);
  }

  void Character(BYTE c) {
    if (!edit_) {
      // A drop-down list selects the next item that starts with the letter.
      if (c >= 0x20) {
        int found = model_.Find(model_.CurSel(), std::string(1, static_cast<char>(c)), false);
        if (found >= 0 && found != model_.CurSel()) {
          {
            ProgrammaticScope scope(*this);
            combo_->setCurrentIndex(found);
          }
          UserChose(found);
        }
      }
      return;
    }
    if (c == 0x03 || c == 0x16 || c == 0x18) {
      SendMessage(Handle(), c == 0x03 ? WM_COPY : c == 0x16 ? WM_PASTE : WM_CUT, 0, 0);
    } else if (c == 0x08) {
      ForwardKey(WM_KEYDOWN, VK_BACK, edit_);
    } else if (c >= 0x20) {
      InsertTyped(BytesToQString(TypedCharacter(Handle(), c)));
    }
  }

  void KeyDown(WPARAM vk) {
    bool alt = GetKeyState(VK_MENU) < 0;
    // Esc closes an open list and goes no further: the dialog stays.
    if (combo_ && vk == VK_ESCAPE && combo_->view()->isVisible()) {
      combo_->hidePopup();
      return;
    }
    if (combo_ && (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP)))) {
      if (combo_->view()->isVisible())
        combo_->hidePopup();
      else
        combo_->showPopup();
      return;
    }
    if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT) {
      int count = model_.Count();
      if (count == 0) return;
      int at = model_.CurSel();
      int step = vk == VK_UP ? -1 : vk == VK_DOWN ? 1 : vk == VK_PRIOR ? -8 : 8;
      int next = at < 0 ? 0 : std::clamp(at + step, 0, count - 1);
      if (next == at) return;
      {
        ProgrammaticScope scope(*this);
        if (combo_) combo_->setCurrentIndex(next);
        if (list_) {
          model_.SetCurSel(next);
          items_.ShowSelection(*list_);
          items_.ScrollTo(*list_, next, false);
        }
      }
      UserChose(next);
      return;
    }
    if (edit_ && (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME || vk == VK_END || vk == VK_DELETE))
      ForwardKey(WM_KEYDOWN, vk, edit_);
  }

  DWORD style_;
  DWORD kind_;
  UINT ownerDraw_;
  ListBoxModel model_;
  ListItems items_;
  DropDownBox* combo_ = nullptr;
  int requestedHeight_;   // the window's height (field and list) as its creator or the program last gave it
  bool fitting_ = false;  // the window's height is being fitted
  QLineEdit* edit_ = nullptr;
  QListView* list_ = nullptr;
  bool utf8_ = false;
  bool settingText_ = false;
  int limit_ = kLargestLimit;
};

const bool kComboBoxRegistered = RegisterStandardControlClass(
    "COMBOBOX", [](HWND hwnd, const CREATESTRUCT& create) -> std::unique_ptr<StandardControl> {
      return std::make_unique<ComboBoxControl>(hwnd, create);
    });

}  // namespace
