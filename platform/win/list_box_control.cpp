// The LISTBOX class over the toolkit's list view: a ListBoxModel holds the items and the
// selection; the view shows them and takes the user's clicks and keys. LBN_SELCHANGE and
// LBN_DBLCLK (with LBS_NOTIFY) come only from what the user does, never from the messages.
// Unless LBS_NOINTEGRALHEIGHT, the window is as high as whole rows: no row shows cut off.
// The rows are as wide as the horizontal extent (LB_SETHORIZONTALEXTENT, 0 at first), never as
// their text: with WS_HSCROLL the bar shows only while the extent is wider than the rows' room.
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>

#include "platform/win/list_items.h"
#include "platform/win/owner_draw.h"
#include "platform/win/standard_control.h"
#include "platform/win/toolkit_text.h"

namespace {

// LBS_EXTENDEDSEL wins when both styles are set.
ListBoxModel::SelectionMode ModeOf(DWORD style) {
  if (style & LBS_EXTENDEDSEL) return ListBoxModel::SelectionMode::Extended;
  if (style & LBS_MULTIPLESEL) return ListBoxModel::SelectionMode::Multiple;
  return ListBoxModel::SelectionMode::Single;
}

// Serves as a yes-or-no test and as the control type for owner-draw messages; 0 means that the
// list draws its own items.
UINT OwnerDrawOf(DWORD style) { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) ? ODT_LISTBOX : 0; }

class ListBoxControl : public StandardControl {
 public:
  // The initializers lean on the members' declaration order: style_ comes first because the model
  // and the items are set up from it. An owner-drawn list without LBS_HASSTRINGS keeps no strings,
  // only each item's data.
  ListBoxControl(HWND hwnd, const CREATESTRUCT& create)
      : StandardControl(hwnd),
        style_(static_cast<DWORD>(create.style)),
        requestedHeight_(create.cy),
        model_((style_ & LBS_SORT) != 0, !OwnerDrawOf(style_) || (style_ & LBS_HASSTRINGS), ModeOf(style_)),
        items_(model_, hwnd, OwnerDrawOf(style_), 0),
        view_(new QListView) {
    if (OwnerDrawOf(style_)) {
      items_.SetItemHeight(MeasureOwnerDrawnItem(hwnd, ODT_LISTBOX, 0, 0, 16));
      // The parent decides the order of owner-drawn items, since their data means something only
      // to the program.
      model_.SetCompare([hwnd](const ListBoxModel::Item& a, const ListBoxModel::Item& b) { return CompareByParent(hwnd, a, b); });
    }
    view_->setModel(items_.ItemModel());
    view_->setItemDelegate(items_.Delegate());
    view_->setUniformItemSizes(true);
    ShowRowsWhole(*view_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(model_.Mode() == ListBoxModel::SelectionMode::Single     ? QAbstractItemView::SingleSelection
                            : model_.Mode() == ListBoxModel::SelectionMode::Multiple ? QAbstractItemView::MultiSelection
                                                                                     : QAbstractItemView::ExtendedSelection);
    view_->setFrameShape((style_ & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    view_->setVerticalScrollBarPolicy((style_ & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    view_->setHorizontalScrollBarPolicy((style_ & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    items_.SetRowWidth(0);
    if (style_ & LBS_USETABSTOPS) items_.SetTabStops(TabStopPixels(hwnd, model_.TabStops()));
    // Fires for changes made by code as well; UserSelected sorts those out.
    QObject::connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, SignalContext(), [this] { UserSelected(); });
    // The bar coming or going changes the room for rows.
    QObject::connect(view_->horizontalScrollBar(), &QScrollBar::rangeChanged, SignalContext(), [this] {
      // The range also changes when the bar neither comes nor goes. Comparing with the last fit
      // limits the work to real changes and keeps a fit from setting off another.
      if (HorizontalBarShown() != fittedWithBar_) FitWholeRows();
    });
    QObject::connect(view_, &QAbstractItemView::doubleClicked, SignalContext(), [this] {
      if (!Programmatic() && (style_ & LBS_NOTIFY)) Notify(LBN_DBLCLK);
    });
    SetWidget(view_);
    // Comes last because the fit reads the frame margins and the row height from the finished
    // view.
    FitWholeRows();
  }
  // The widget goes while model_ and items_ still exist: the view uses the item model and the
  // delegate, and members are destroyed only after this body.
  ~ListBoxControl() override { DestroyWidget(); }

  LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override {
    switch (msg) {
      case WM_SIZE: {
        LRESULT result = StandardControl::Message(msg, wParam, lParam);
        // A size set by FitWholeRows is not a request. If 100 was asked for and 96 fitted, taking
        // 96 as the new wish would lose the 100 that a later font change must start from.
        if (!fitting_) {
          requestedHeight_ = WindowHeight();
          FitWholeRows();
        }
        return result;
      }
      case LB_ADDSTRING: return Shared(ListOperation::Add, wParam, lParam);
      case LB_INSERTSTRING: return Shared(ListOperation::Insert, wParam, lParam);
      case LB_DELETESTRING: return Shared(ListOperation::Delete, wParam, lParam);
      case LB_RESETCONTENT: return Shared(ListOperation::Reset, wParam, lParam);
      case LB_GETTEXT: return Shared(ListOperation::GetText, wParam, lParam);
      case LB_GETTEXTLEN: return Shared(ListOperation::GetTextLength, wParam, lParam);
      case LB_GETCOUNT: return Shared(ListOperation::Count, wParam, lParam);
      case LB_FINDSTRING: return Shared(ListOperation::Find, wParam, lParam);
      case LB_FINDSTRINGEXACT: return Shared(ListOperation::FindExact, wParam, lParam);
      case LB_GETITEMDATA: return Shared(ListOperation::GetData, wParam, lParam);
      case LB_SETITEMDATA: return Shared(ListOperation::SetData, wParam, lParam);
      case LB_GETCURSEL:
        return model_.CurSel();
      // The model decides first, then the view follows, and the scroll brings the selected row
      // into sight.
      case LB_SETCURSEL: {
        LRESULT result = model_.SetCurSel(Index(wParam));
        Show();
        items_.ScrollTo(*view_, model_.CurSel(), false);
        return result;
      }
      case LB_GETSEL:
        // The index is checked before the model is asked, so a row that does not exist gives
        // LB_ERR and not "unselected".
        if (Index(wParam) < 0 || Index(wParam) >= model_.Count()) return LB_ERR;
        return model_.IsSelected(Index(wParam)) ? 1 : 0;
      case LB_SETSEL: {
        // Here wParam is the on-or-off flag and lParam the index, the other way round from most
        // messages.
        LRESULT result = model_.SetSel(wParam != 0, static_cast<int>(lParam));
        Show();
        return result;
      }
      case LB_SELITEMRANGE: {
        // Both ends are packed into lParam, the first row in the low word and the last in the high
        // word, so neither can exceed 65535.
        LRESULT result = model_.SelectRange(wParam != 0, LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
        Show();
        return result;
      }
      case LB_SELITEMRANGEEX: {
        int first = Index(wParam), last = static_cast<int>(lParam);
        // The order of the ends carries the meaning: 2 to 5 selects those rows, 5 to 2 deselects
        // them.
        LRESULT result = model_.SelectRange(first <= last, first, last);
        Show();
        return result;
      }
      case LB_GETSELCOUNT:
        return model_.SelCount();
      case LB_GETSELITEMS: {
        if (model_.Mode() == ListBoxModel::SelectionMode::Single) return LB_ERR;
        std::vector<int> selected = model_.SelItems();
        // Copies no more than the caller has room for: with 5 selected and room for 3, the first 3
        // are written and 3 is returned.
        int room = static_cast<int>(wParam), n = std::min<int>(room, static_cast<int>(selected.size()));
        auto* out = reinterpret_cast<int*>(lParam);
        for (int i = 0; i < n && out; ++i) out[i] = selected[i];
        return n;
      }
      case LB_SELECTSTRING: {
        if (model_.Mode() != ListBoxModel::SelectionMode::Single) return LB_ERR;
        // The search changes nothing by itself, so a failed one leaves the selection as it was.
        LRESULT found = Shared(ListOperation::Find, wParam, lParam);
        if (found == LB_ERR) return LB_ERR;
        model_.SetCurSel(static_cast<int>(found));
        Show();
        items_.ScrollTo(*view_, static_cast<int>(found), false);
        return found;
      }
      case LB_SETTABSTOPS: {
        if (!(style_ & LBS_USETABSTOPS)) return FALSE;
        std::vector<int> stops;
        auto* given = reinterpret_cast<const int*>(lParam);
        for (WPARAM i = 0; given && i < wParam; ++i) stops.push_back(given[i]);
        // A call without stops sets a single one at 2 dialog units. The model keeps the stops as
        // given and only the items get pixels, so that FontChanged can convert them again.
        if (stops.empty()) stops.push_back(2);
        model_.SetTabStops(stops);
        items_.SetTabStops(TabStopPixels(Handle(), stops));
        return TRUE;
      }
      case LB_GETTOPINDEX:
        return items_.TopIndex(*view_);
      case LB_SETTOPINDEX: {
        LRESULT result = model_.SetTopIndex(Index(wParam));
        // Scrolls only if the model accepted the index.
        if (result != LB_ERR) items_.ScrollTo(*view_, Index(wParam), true);
        return result;
      }
      case LB_GETCARETINDEX:
        return model_.Caret();
      case LB_SETCARETINDEX: {
        LRESULT result = model_.SetCaret(Index(wParam));
        Show();
        return result;
      }
      case LB_GETANCHORINDEX:
        return model_.Anchor();
      case LB_SETANCHORINDEX:
        return model_.SetAnchor(Index(wParam));
      case LB_GETITEMHEIGHT:
        return items_.RowHeight(*view_);
      case LB_SETITEMHEIGHT:
        // The height is the low word of lParam. The item index in wParam is not used: one height
        // serves for every row. The window is fitted again because whole rows now add up
        // differently.
        items_.SetItemHeight(static_cast<int>(LOWORD(static_cast<DWORD>(lParam))));
        FitWholeRows();
        return LB_OKAY;
      case LB_GETITEMRECT: {
        // Pending changes must reach the view before its layout is asked for a rectangle.
        SyncWidget();
        QRect r = view_->visualRect(items_.ItemModel()->index(Index(wParam), 0));
        // An index without a row gives an invalid rectangle. In the result right and bottom get
        // one more, because QRect's edges are inclusive and RECT's are not: a row from 0 that is
        // 50 wide has right() 49 and is reported as 50.
        if (!r.isValid() || !lParam) return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        return LB_OKAY;
      }
      case LB_SETHORIZONTALEXTENT:
        // A negative width counts as 0.
        extent_ = std::max(0, static_cast<int>(wParam));
        items_.SetRowWidth(extent_);
        SyncWidget();
        return 0;
      case LB_GETHORIZONTALEXTENT:
        return extent_;
      case LB_SETCOLUMNWIDTH:
        return 0;
      case WM_CHAR:
        // A typed letter selects the next item that starts with it, as the user's choice.
        if (wParam >= 0x20) view_->keyboardSearch(BytesToQString(std::string(1, static_cast<char>(wParam))));
        return 0;
      case WM_KEYDOWN:
        // Space is kept from the view in a single-selection list; in the other modes it goes on to
        // the standard handling.
        if (wParam == VK_SPACE && model_.Mode() == ListBoxModel::SelectionMode::Single) return 0;
        return StandardControl::Message(msg, wParam, lParam);
      default:
        return StandardControl::Message(msg, wParam, lParam);
    }
  }

 protected:
  // Asks a dialog to leave arrow keys and characters to the list; otherwise the arrows would move
  // the focus between controls.
  LRESULT DialogCode(const MSG*) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
  void FocusChanged(bool gained) override {
    StandardControl::FocusChanged(gained);
    if (style_ & LBS_NOTIFY) Notify(gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
  }
  UINT ColorMessage() const override { return WM_CTLCOLORLISTBOX; }
  // The base class goes first, so that the new font is in place when tab stops and rows are
  // measured. Tab stops are in dialog units, which depend on the font.
  void FontChanged(const QFont& font) override {
    StandardControl::FontChanged(font);
    if (style_ & LBS_USETABSTOPS) items_.SetTabStops(TabStopPixels(Handle(), model_.TabStops()));
    FitWholeRows();
  }

 private:
  // Hands the parent the data of both items, never their text. SendMessage returns only when the
  // parent has answered, so the structure can live on the stack. Without a parent all items
  // compare as equal.
  static int CompareByParent(HWND hwnd, const ListBoxModel::Item& a, const ListBoxModel::Item& b) {
    COMPAREITEMSTRUCT compare;
    compare.CtlType = ODT_LISTBOX;
    compare.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    compare.hwndItem = hwnd;
    compare.itemData1 = a.data;
    compare.itemData2 = b.data;
    HWND parent = GetParent(hwnd);
    return parent ? static_cast<int>(SendMessage(parent, WM_COMPAREITEM, compare.CtlID, reinterpret_cast<LPARAM>(&compare))) : 0;
  }

  int WindowHeight() const {
    RECT r;
    GetWindowRect(Handle(), &r);
    return r.bottom - r.top;
  }

  // Fits the height last asked for (not the last fitted one, which a larger font would shrink
  // again) to whole rows in the font the list draws with. Rows of their own heights are left.
  void FitWholeRows() {
    if (style_ & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE)) return;
    QMargins frame = view_->contentsMargins();
    // Recorded before the height is worked out, so that the rangeChanged handler compares with the
    // state this fit allowed for.
    fittedWithBar_ = HorizontalBarShown();
    int bar = fittedWithBar_ ? view_->horizontalScrollBar()->sizeHint().height() : 0;
    int height = WholeRowsHeight(requestedHeight_, frame.top() + frame.bottom() + bar, items_.RowHeight(*view_));
    RECT r;
    GetWindowRect(Handle(), &r);
    // Already the right height: stopping here avoids a needless WM_SIZE.
    if (height == r.bottom - r.top) return;
    // Set around SetWindowPos because the WM_SIZE it causes comes back into Message, where the
    // flag keeps requestedHeight_ unchanged.
    fitting_ = true;
    SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    fitting_ = false;
  }

  bool HorizontalBarShown() const {
    const QScrollBar* bar = view_->horizontalScrollBar();
    // Judged by the scroll range and not by the bar's visibility, because a widget does not count
    // as visible until its window is shown, while the first fit happens in the constructor.
    return (style_ & WS_HSCROLL) && bar->minimum() < bar->maximum();
  }

  // Goes through the signed LPARAM, so a program's (WPARAM)-1 comes out as -1, meaning no item.
  static int Index(WPARAM wParam) { return static_cast<int>(static_cast<LPARAM>(wParam)); }

  // Runs an operation on the shared list code, then copies the model's selection to the view,
  // since adding or deleting can shift it. The scope covers both steps, so that the view's signals
  // on the way are not taken for the user's.
  LRESULT Shared(ListOperation operation, WPARAM wParam, LPARAM lParam) {
    ProgrammaticScope scope(*this);
    LRESULT result = HandleListOperation(model_, items_, Handle(), OwnerDrawOf(style_), operation, wParam, lParam);
    items_.ShowSelection(*view_);
    return result;
  }

  // The model's selection goes to the view without a notification.
  void Show() {
    ProgrammaticScope scope(*this);
    items_.ShowSelection(*view_);
  }

  void UserSelected() {
    if (Programmatic()) return;
    // The model takes over the selection before the parent hears of it, so a handler that sends
    // LB_GETCURSEL gets the new row.
    items_.TakeSelection(*view_);
    if (style_ & LBS_NOTIFY) Notify(LBN_SELCHANGE);
  }

  DWORD style_;
  int requestedHeight_;   // the window's height as its creator or the program last gave it
  bool fitting_ = false;  // the height is being fitted to whole rows
  bool fittedWithBar_ = false;  // the height was fitted with room for the horizontal bar
  int extent_ = 0;              // LB_SETHORIZONTALEXTENT's width in pixels
  // Declared before items_, which works on it: members are built in this order and destroyed in
  // reverse, so the model outlives the items.
  ListBoxModel model_;
  ListItems items_;
  QListView* view_;
};

// The initializer runs at program start and registers the class with a factory that makes one
// control for each window created. The constant exists only for that effect.
const bool kListBoxRegistered = RegisterStandardControlClass(
    "LISTBOX", [](HWND hwnd, const CREATESTRUCT& create) -> std::unique_ptr<StandardControl> {
      return std::make_unique<ListBoxControl>(hwnd, create);
    });

}  // namespace
