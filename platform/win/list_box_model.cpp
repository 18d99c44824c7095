/*
 * Keeps a list box's items in a vector, together with the positions that must follow them:
 * selection, anchor, caret and top index. Add and Insert finish with NoteInserted and Delete with
 * NoteDeleted, which correct those positions once the vector has its new length. Single selection
 * lives in curSel_ alone, multiple and extended selection in each item's selected flag, and
 * IsSelected answers for both.
 */
#include "platform/win/list_box_model.h"

#include <algorithm>

ListBoxModel::ListBoxModel(bool sorted, bool hasStrings, SelectionMode mode)
    : sorted_(sorted), hasStrings_(hasStrings), mode_(mode) {
  // The default order ignores case. Items of a list without texts all compare equal here, so Add
  // appends them until SetCompare gives another order. SetCompare does not sort again what is
  // already held.
  compare_ = [](const Item& a, const Item& b) { return lstrcmpi(a.text.c_str(), b.text.c_str()); };
}

const ListBoxModel::Item* ListBoxModel::At(int index) const { return Valid(index) ? &items_[index] : nullptr; }

int ListBoxModel::SortedPosition(const Item& item) const {
  // After the items that compare equal, so that equal texts keep the order they came in.
  int low = 0, high = Count();
  // A binary search, which relies on the items being in order already. Adding B to a, b, b, c: mid
  // 2 gives low 3, mid 3 gives high 3, so B goes to index 3, after both b.
  while (low < high) {
    int mid = (low + high) / 2;
    if (compare_(items_[mid], item) <= 0)
      low = mid + 1;
    else
      high = mid;
  }
  return low;
}

int ListBoxModel::Add(std::string text, LPARAM data) {
  Item item{hasStrings_ ? std::move(text) : std::string(), data, false};
  int index = sorted_ ? SortedPosition(item) : Count();
  items_.insert(items_.begin() + index, std::move(item));
  NoteInserted(index);
  return index;
}

int ListBoxModel::Insert(int index, std::string text, LPARAM data) {
  if (index == -1) index = Count();
  // Count() itself is a valid place, the end. A sorted list gets the item where the caller says
  // too; only Add looks for the sorted place.
  if (index < 0 || index > Count()) return static_cast<int>(LB_ERR);
  items_.insert(items_.begin() + index, Item{hasStrings_ ? std::move(text) : std::string(), data, false});
  NoteInserted(index);
  return index;
}

void ListBoxModel::NoteInserted(int index) {
  // Whatever stood at or after index has moved down by one: a selection at 2 becomes 3 after an
  // insertion at 2. The value -1 is below any index and stays.
  if (curSel_ >= index) ++curSel_;
  if (anchor_ >= index) ++anchor_;
  // Count() already includes the new item. In a list that was empty the caret stays at 0, on that
  // item, instead of moving past it.
  if (caret_ >= index && Count() > 1) ++caret_;
}

int ListBoxModel::Delete(int index) {
  if (!Valid(index)) return static_cast<int>(LB_ERR);
  items_.erase(items_.begin() + index);
  NoteDeleted(index);
  return Count();
}

void ListBoxModel::NoteDeleted(int index) {
  auto shift = [&](int& i) {
    if (i == index)
      i = -1;
    else if (i > index)
      --i;
  };
  shift(curSel_);
  shift(anchor_);
  // Deleting the caret's own item leaves the caret on the one that follows, or on the new last
  // item: with three items and the caret at 2, deleting 2 gives 1.
  if (caret_ > index || caret_ >= Count()) --caret_;
  // Deleting the only item brings the caret to -1 above; an empty list keeps it at 0.
  caret_ = std::max(caret_, 0);
  top_ = std::clamp(top_, 0, std::max(0, Count() - 1));
}

void ListBoxModel::Reset() {
  items_.clear();
  curSel_ = -1;
  anchor_ = -1;
  caret_ = 0;
  top_ = 0;
}

LRESULT ListBoxModel::SetData(int index, LPARAM data) {
  if (!Valid(index)) return LB_ERR;
  items_[index].data = data;
  return LB_OKAY;
}

LRESULT ListBoxModel::Data(int index) const { return Valid(index) ? items_[index].data : LB_ERR; }

int ListBoxModel::Find(int start, const std::string& prefix, bool exact) const {
  int n = Count();
  if (n == 0) return static_cast<int>(LB_ERR);
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    // The start item itself is tried last: with three items and start 1 the order is 2, 0, 1. A
    // start of -1 gives 0, 1, 2.
    int i = (start + k) % n;
    const std::string& text = items_[i].text;
    if (exact) {
      if (lstrcmpi(text.c_str(), prefix.c_str()) == 0) return i;
    } else if (text.size() >= prefix.size() && lstrcmpi(text.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0) {
      return i;
    }
  }
  return static_cast<int>(LB_ERR);
}

int ListBoxModel::FindData(int start, LPARAM data) const {
  int n = Count();
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    if (items_[i].data == data) return i;
  }
  return static_cast<int>(LB_ERR);
}

int ListBoxModel::CurSel() const {
  if (mode_ == SelectionMode::Single) return curSel_;
  // The caret is 0 even in an empty list, so the count decides whether there is an item to name.
  return Count() ? caret_ : -1;
}

LRESULT ListBoxModel::SetCurSel(int index) {
  if (mode_ != SelectionMode::Single) return LB_ERR;
  if (!Valid(index)) {
    // An index out of range clears the selection as well as answering LB_ERR; the caret stays
    // where it was.
    curSel_ = -1;
    return LB_ERR;
  }
  curSel_ = index;
  caret_ = index;
  return index;
}

bool ListBoxModel::IsSelected(int index) const {
  if (!Valid(index)) return false;
  return mode_ == SelectionMode::Single ? index == curSel_ : items_[index].selected;
}

LRESULT ListBoxModel::SetSel(bool select, int index) {
  if (mode_ == SelectionMode::Single) return LB_ERR;
  if (index == -1) {
    for (Item& item : items_) item.selected = select;
    return LB_OKAY;
  }
  if (!Valid(index)) return LB_ERR;
  items_[index].selected = select;
  caret_ = index;
  // Deselecting moves the caret but leaves the anchor. The form for all items above moves neither.
  if (select) anchor_ = index;
  return LB_OKAY;
}

LRESULT ListBoxModel::SelectRange(bool select, int first, int last) {
  if (mode_ == SelectionMode::Single) return LB_ERR;
  if (first > last) std::swap(first, last);
  // The range is cut to the items there are; in an empty list last becomes -1 and the loop does
  // not run. Caret and anchor stay.
  first = std::max(first, 0);
  last = std::min(last, Count() - 1);
  for (int i = first; i <= last; ++i) items_[i].selected = select;
  return LB_OKAY;
}

int ListBoxModel::SelCount() const {
  if (mode_ == SelectionMode::Single) return static_cast<int>(LB_ERR);
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

std::vector<int> ListBoxModel::SelItems() const {
  std::vector<int> selected;
  for (int i = 0; i < Count(); ++i)
    if (IsSelected(i)) selected.push_back(i);
  return selected;
}

LRESULT ListBoxModel::SetCaret(int index) {
  if (!Valid(index)) return LB_ERR;
  caret_ = index;
  return LB_OKAY;
}

LRESULT ListBoxModel::SetAnchor(int index) {
  if (!Valid(index)) return LB_ERR;
  anchor_ = index;
  return LB_OKAY;
}

LRESULT ListBoxModel::SetTopIndex(int index) {
  if (!Valid(index)) return LB_ERR;
  top_ = index;
  return LB_OKAY;
}
