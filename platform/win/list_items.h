// The view side of a list box model: the toolkit's item model over a ListBoxModel, the painting
// of its items (tab stops, owner-drawn items through WM_DRAWITEM) and the selection between the
// model and a view. The LISTBOX control and the list of a COMBOBOX share it. Internal to
// platform/*.cpp; the toolkit's classes are only named here.
#pragma once

#include <memory>
#include <vector>

#include "platform/win/list_box_model.h"
#include "platform/win/windows.h"

class QAbstractItemDelegate;
class QAbstractItemModel;
class QAbstractItemView;
class QWidget;

class ListItems {
 public:
  // ownerDraw: the parent draws the items (ODT_LISTBOX or ODT_COMBOBOX), each itemHeight high.
  ListItems(ListBoxModel& model, HWND control, UINT ownerDrawType, int itemHeight);
  ~ListItems();
  QAbstractItemModel* ItemModel() const;
  QAbstractItemDelegate* Delegate() const;

  // The model changed; the view follows.
  void Inserted(int index);
  void Removed(int index);
  void Reset();
  // Tab stops in pixels as the list's LB_SETTABSTOPS gives them (empty: none are used).
  void SetTabStops(std::vector<int> pixels);
  // The height set for every item (owner-drawn or LB_SETITEMHEIGHT), or 0.
  int ItemHeight() const;
  void SetItemHeight(int height);
  // The height of each row in a view of these items, in the font the view draws with.
  int RowHeight(const QWidget& view) const;
  // Rows as wide as this many pixels (or as the view, when it is wider), whatever their text;
  // negative, the default: each row as wide as its text.
  void SetRowWidth(int width);

  // Shows the model's selection, caret and top item in the view.
  void ShowSelection(QAbstractItemView& view) const;
  // Takes the view's selection and caret into the model (the user changed them).
  void TakeSelection(const QAbstractItemView& view);
  // The item the view shows at its top.
  int TopIndex(const QAbstractItemView& view) const;
  void ScrollTo(QAbstractItemView& view, int index, bool toTop) const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// The messages that list boxes and the lists of combo boxes share (LB_ADDSTRING and
// CB_ADDSTRING ...), with the same arguments and answers (LB_ERR is CB_ERR).
enum class ListOperation { Add, Insert, Delete, Reset, GetText, GetTextLength, Count, Find, FindExact, GetData, SetData };
LRESULT HandleListOperation(ListBoxModel& model, ListItems& items, HWND control, UINT ownerDrawType,
                            ListOperation operation, WPARAM wParam, LPARAM lParam);

// The height of a list that shows only whole rows: the given height less the part of a row that
// would be cut off, when at least one row fits (chrome: the frame around the rows).
int WholeRowsHeight(int height, int chrome, int rowHeight);
// Makes a list view scroll by whole rows, as the desktop's lists do, so that its top row is never
// cut; a row wider than the view keeps its beginning.
void ShowRowsWhole(QAbstractItemView& view);

// Tab stop pixels for stops in dialog units, measured as the list's parent dialog measures them
// (or with the list's own font when it is not in a dialog).
std::vector<int> TabStopPixels(HWND list, const std::vector<int>& stops);
