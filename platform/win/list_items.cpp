/*
 * Presents a ListBoxModel to a Qt item view and carries out the shared list messages on it.
 * HandleListOperation changes the ListBoxModel first and then tells ListItems, whose ListItemModel
 * announces the change to the view. The view in turn asks ListItemModel for texts and
 * ListItemDelegate for row sizes and painting; both read the ListBoxModel by reference and hold no
 * items themselves. Selection exists both in the ListBoxModel and in the view, and ShowSelection
 * and TakeSelection carry it one way and the other. For an owner-drawn list the parent window
 * paints the items and is told of each one deleted.
 */
#include "platform/win/list_items.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWidget>

#include "platform/win/dialog_internal.h"
#include "platform/win/owner_draw.h"
#include "platform/win/toolkit_text.h"

namespace {

// A flat item model that copies nothing: each request reads the ListBoxModel, which must therefore
// outlive it.
class ListItemModel : public QAbstractListModel {
 public:
  explicit ListItemModel(ListBoxModel& model) : model_(model) {}
  // Qt also asks for the rows below an item; a list has none there, so any valid parent gets 0.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : model_.Count(); }
  QVariant data(const QModelIndex& index, int role) const override {
    // At answers null for a row out of range, which covers the row -1 of an invalid index.
    const ListBoxModel::Item* item = model_.At(index.row());
    if (!item) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return BytesToQString(item->text);
    return {};
  }
  void Inserted(int i) {
    beginInsertRows(QModelIndex(), i, i);
    endInsertRows();
  }
  void Removed(int i) {
    beginRemoveRows(QModelIndex(), i, i);
    endRemoveRows();
  }
  // On a reset Qt also drops the selection and the current item of a view's selection model. The
  // ListBoxModel still has its own, and ShowSelection brings them back.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  ListBoxModel& model_;
};

class ListItemDelegate : public QStyledItemDelegate {
 public:
  ListItemDelegate(ListBoxModel& model, HWND control, UINT ownerDrawType, int height)
      : height_(height), model_(model), control_(control), ownerDrawType_(ownerDrawType) {}
  int height_;
  int width_ = -1;
  std::vector<int> tabStops;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(RowHeight(option.font, option.widget));
    if (width_ >= 0) size.setWidth(width_);
    return size;
  }

  // Every row is as high as the set height, or as a line of text in the font with the style's
  // item margins: one measure for the rows the view lays out and for the control's height.
  int RowHeight(const QFont& font, const QWidget* widget) const {
    if (height_ > 0) return height_;
    // Measuring goes through the style, so the result is kept until another font is asked for; 0
    // means nothing has been measured yet. The two fields are mutable because the const sizeHint
    // comes through here.
    if (measuredHeight_ > 0 && font == measuredFont_) return measuredHeight_;
    QStyleOptionViewItem sample;
    if (widget) sample.initFrom(widget);
    sample.font = font;
    sample.fontMetrics = QFontMetrics(font);
    sample.features = QStyleOptionViewItem::HasDisplay;
    sample.text = QStringLiteral("Xg");
    sample.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    sample.widget = widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    measuredFont_ = font;
    // At least 1, so that a measured row always has a height that can be divided by.
    measuredHeight_ = std::max(1, style->sizeFromContents(QStyle::CT_ItemViewItem, &sample, QSize(), widget).height());
    return measuredHeight_;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ListBoxModel::Item* item = model_.At(index.row());
    if (!item) return;
    bool selected = option.state & QStyle::State_Selected;
    // Any type but 0 leaves the whole item to the parent: text, highlight and tab stops below are
    // not used. The view's state is translated into the ODS_ flags that the parent expects.
    if (ownerDrawType_) {
      UINT state = (selected ? ODS_SELECTED : 0) | ((option.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0) |
                   ((option.state & QStyle::State_Enabled) ? 0 : ODS_DISABLED);
      auto* widget = const_cast<QWidget*>(option.widget);
      if (widget)
        PaintOwnerDrawnItem(*widget, control_, ownerDrawType_, static_cast<UINT>(index.row()), item->data, ODA_DRAWENTIRE,
                            state, option.rect, painter);
      return;
    }
    if (tabStops.empty()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // Text with tabs: each part starts at the next stop after the text before it.
    painter->save();
    const QPalette& palette = option.palette;
    if (selected) painter->fillRect(option.rect, palette.brush(QPalette::Highlight));
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    QFontMetrics metrics(option.font);
    QStringList parts = BytesToQString(item->text).split(QChar('\t'));
    // x counts from the item's left edge, as the stops do, and moves on by the width of each part
    // drawn. With stops 40 and 100, a first part 50 wide ends at 52, so the second starts at 100.
    int x = 2;
    for (int i = 0; i < parts.size(); ++i) {
      if (i > 0) x = NextStop(x);
      QRect r = option.rect.adjusted(x, 0, 0, 0);
      painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, parts[i]);
      x += metrics.horizontalAdvance(parts[i]);
    }
    painter->restore();
  }

 private:
  // The first stop strictly beyond x, so a text that ends exactly on a stop goes on to the next.
  // With stops 40 and 100, x = 130 gives 100 + (30 / 60 + 1) * 60 = 160; with the single stop 64,
  // x = 70 gives 128. There must be at least one stop, which paint checks before it comes here.
  int NextStop(int x) const {
    for (int stop : tabStops)
      if (stop > x) return stop;
    // Past the last stop the spacing of the last two goes on (one stop: its own distance).
    int last = tabStops.back();
    int step = tabStops.size() > 1 ? last - tabStops[tabStops.size() - 2] : last;
    // Stops that do not ascend give no spacing to go on with; one pixel further still moves the
    // text on and avoids dividing by zero.
    if (step <= 0) return x + 1;
    return last + ((x - last) / step + 1) * step;
  }

  ListBoxModel& model_;
  HWND control_;
  UINT ownerDrawType_;
  mutable QFont measuredFont_;
  mutable int measuredHeight_ = 0;
};

}  // namespace

class ListItems::Impl {
 public:
  Impl(ListBoxModel& m, HWND control, UINT ownerDrawType, int height)
      : model(m), items(m), delegate(m, control, ownerDrawType, height) {}
  ListBoxModel& model;
  ListItemModel items;
  ListItemDelegate delegate;
};

ListItems::ListItems(ListBoxModel& model, HWND control, UINT ownerDrawType, int itemHeight)
    : impl_(std::make_unique<Impl>(model, control, ownerDrawType, itemHeight)) {}

// Defined here, where Impl is complete, because the unique_ptr needs that to delete it.
ListItems::~ListItems() = default;

// The item model and the delegate stay owned by impl_ and go away with this object, so a view must
// not use them after that.
QAbstractItemModel* ListItems::ItemModel() const { return &impl_->items; }

QAbstractItemDelegate* ListItems::Delegate() const { return &impl_->delegate; }

void ListItems::Inserted(int index) { impl_->items.Inserted(index); }

void ListItems::Removed(int index) { impl_->items.Removed(index); }

void ListItems::Reset() { impl_->items.Reset(); }

void ListItems::SetTabStops(std::vector<int> pixels) {
  // The stops are set before the reset, so that the painting it causes already uses them.
  impl_->delegate.tabStops = std::move(pixels);
  impl_->items.Reset();
}

int ListItems::ItemHeight() const { return impl_->delegate.height_; }

void ListItems::SetItemHeight(int height) {
  // With 0 or less, RowHeight goes back to measuring the font.
  impl_->delegate.height_ = height;
  emit impl_->delegate.sizeHintChanged(QModelIndex());
  impl_->items.Reset();
}

// Unlike SetItemHeight this does not reset the item model, so the view keeps its selection.
void ListItems::SetRowWidth(int width) {
  impl_->delegate.width_ = width;
  emit impl_->delegate.sizeHintChanged(QModelIndex());
}

// The same function that sizeHint uses, so a control sized from this height agrees with the rows
// laid out in it.
int ListItems::RowHeight(const QWidget& view) const { return impl_->delegate.RowHeight(view.font(), &view); }

int WholeRowsHeight(int height, int chrome, int rowHeight) {
  // When not even one row fits, the height stays as given. Otherwise the division drops the cut
  // row: height 105, chrome 4 and rows of 20 give 4 + 101 / 20 * 20 = 104.
  if (rowHeight <= 0 || height - chrome < rowHeight) return height;
  return chrome + (height - chrome) / rowHeight * rowHeight;
}

void ShowRowsWhole(QAbstractItemView& view) {
  view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  view.setTextElideMode(Qt::ElideRight);
}

void ListItems::ShowSelection(QAbstractItemView& view) const {
  QItemSelectionModel* selection = view.selectionModel();
  if (!selection) return;
  const ListBoxModel& model = impl_->model;
  QItemSelection wanted;
  for (int i : model.SelItems()) wanted.select(impl_->items.index(i), impl_->items.index(i));
  // The wanted rows replace the view's whole selection in one step. NoUpdate below then moves the
  // current item without changing what is selected.
  selection->select(wanted, QItemSelectionModel::ClearAndSelect);
  // In a single-selection list the current item is the selected one, so with no selection the view
  // gets no current item, even though the caret still has a position.
  int caret = model.Mode() == ListBoxModel::SelectionMode::Single ? model.CurSel() : model.Caret();
  if (caret >= 0 && caret < model.Count())
    selection->setCurrentIndex(impl_->items.index(caret), QItemSelectionModel::NoUpdate);
  else
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ListItems::TakeSelection(const QAbstractItemView& view) {
  QItemSelectionModel* selection = view.selectionModel();
  ListBoxModel& model = impl_->model;
  if (!selection) return;
  int current = selection->currentIndex().isValid() ? selection->currentIndex().row() : -1;
  if (model.Mode() == ListBoxModel::SelectionMode::Single) {
    QModelIndexList rows = selection->selectedRows();
    // With no row selected, the -1 clears the model's selection.
    model.SetCurSel(rows.isEmpty() ? -1 : rows.front().row());
    return;
  }
  for (int i = 0; i < model.Count(); ++i) {
    bool selected = selection->isRowSelected(i, QModelIndex());
    // SelectRange changes only the flag, whereas SetSel would drag the caret and the anchor along
    // with each item. The caret is taken from the view once, after the loop.
    if (selected != model.IsSelected(i)) model.SelectRange(selected, i, i);
  }
  if (current >= 0) model.SetCaret(current);
}

int ListItems::TopIndex(const QAbstractItemView& view) const {
  QModelIndex top = view.indexAt(QPoint(1, 1));
  // The point lies just inside the view's corner. When no item is there, as in an empty view, the
  // index stored in the model answers instead.
  return top.isValid() ? top.row() : impl_->model.TopIndex();
}

void ListItems::ScrollTo(QAbstractItemView& view, int index, bool toTop) const {
  if (index < 0 || index >= impl_->model.Count()) return;
  // EnsureVisible scrolls only as far as needed and not at all for an item already in sight.
  view.scrollTo(impl_->items.index(index), toTop ? QAbstractItemView::PositionAtTop : QAbstractItemView::EnsureVisible);
}

std::vector<int> TabStopPixels(HWND list, const std::vector<int>& stops) {
  HWND parent = GetParent(list);
  DialogUnits units;
  // A parent with dialog state lends its units, so the stops line up with the dialog's other
  // measures; otherwise the units come from the list's own font.
  if (DialogState* state = parent ? DialogStateOf(parent) : nullptr)
    units = state->units;
  else
    units = DialogUnitsOfFont(reinterpret_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0)));
  std::vector<int> pixels;
  for (int stop : stops) pixels.push_back(units.ToPixelsX(stop));
  return pixels;
}

namespace {

// Tells the parent that an item is gone, so that it can release what the data word refers to.
// Lists that are not owner-drawn, or have no parent, send nothing. The data is passed in because
// the model no longer holds the item by then.
void SendDeleteItem(HWND control, UINT ownerDrawType, int index, LPARAM data) {
  HWND parent = GetParent(control);
  if (!parent || !ownerDrawType) return;
  DELETEITEMSTRUCT item;
  item.CtlType = ownerDrawType;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
  item.itemID = static_cast<UINT>(index);
  item.hwndItem = control;
  item.itemData = data;
  SendMessage(parent, WM_DELETEITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

LRESULT HandleListOperation(ListBoxModel& model, ListItems& items, HWND control, UINT ownerDrawType,
                            ListOperation operation, WPARAM wParam, LPARAM lParam) {
  bool strings = model.HasStrings();
  // lParam is a text only in a list with texts; without them it is the data word itself and must
  // not be read as a pointer.
  auto text = [&] { return strings && lParam ? std::string(reinterpret_cast<LPCSTR>(lParam)) : std::string(); };
  // The message carries the index unsigned; the casts turn it back into a signed one, so that -1
  // arrives as -1.
  int index = static_cast<int>(static_cast<LPARAM>(wParam));
  switch (operation) {
    case ListOperation::Add:
    case ListOperation::Insert: {
      int at = operation == ListOperation::Add ? model.Add(text(), strings ? 0 : lParam)
                                               : model.Insert(index, text(), strings ? 0 : lParam);
      // A refused insertion answers LB_ERR, which is negative, and the view hears nothing.
      if (at >= 0) items.Inserted(at);
      return at;
    }
    case ListOperation::Delete: {
      const ListBoxModel::Item* item = model.At(index);
      if (!item) return LB_ERR;
      // Copied before Delete, because erasing the item leaves the pointer invalid.
      LPARAM data = item->data;
      int left = model.Delete(index);
      items.Removed(index);
      SendDeleteItem(control, ownerDrawType, index, data);
      return left;
    }
    case ListOperation::Reset: {
      // The data words are collected before the model is emptied. The parent then gets one message
      // per item, with its former index, when the list is already empty.
      std::vector<LPARAM> data;
      for (int i = 0; i < model.Count(); ++i) data.push_back(model.At(i)->data);
      model.Reset();
      items.Reset();
      for (std::size_t i = 0; i < data.size(); ++i) SendDeleteItem(control, ownerDrawType, static_cast<int>(i), data[i]);
      return LB_OKAY;
    }
    case ListOperation::GetText: {
      const ListBoxModel::Item* item = model.At(index);
      if (!item || !lParam) return LB_ERR;
      // Without texts the caller receives the data word in its buffer, and its size as the length.
      if (!strings) {
        *reinterpret_cast<LPARAM*>(lParam) = item->data;
        return sizeof(LPARAM);
      }
      std::copy(item->text.begin(), item->text.end(), reinterpret_cast<char*>(lParam));
      reinterpret_cast<char*>(lParam)[item->text.size()] = 0;
      return static_cast<LRESULT>(item->text.size());
    }
    case ListOperation::GetTextLength: {
      const ListBoxModel::Item* item = model.At(index);
      if (!item) return LB_ERR;
      // The length leaves out the ending zero that GetText writes after the text.
      return strings ? static_cast<LRESULT>(item->text.size()) : static_cast<LRESULT>(sizeof(LPARAM));
    }
    case ListOperation::Count:
      return model.Count();
    case ListOperation::Find:
    case ListOperation::FindExact:
      // Without texts both kinds of search compare the data word for equality; there is no prefix
      // to match.
      if (!strings) return model.FindData(index, lParam);
      return model.Find(index, text(), operation == ListOperation::FindExact);
    case ListOperation::GetData:
      return model.Data(index);
    case ListOperation::SetData:
      return model.SetData(index, lParam);
  }
  return LB_ERR;
}
