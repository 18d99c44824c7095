// What a list box holds and which of its items are selected, as its messages see it: items with
// a text and a data word, kept in order or sorted, single, multiple or extended selection, the
// caret, the anchor and the top index. The list part of a combo box is one too. No widget here:
// the LISTBOX and COMBOBOX windows show a model and pass their messages to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/windows.h"

class ListBoxModel {
 public:
  enum class SelectionMode { Single, Multiple, Extended };
  struct Item {
    std::string text;
    LPARAM data = 0;
    bool selected = false;
  };
  // Orders two items of a sorted list: <0, 0 or >0. Lists of texts compare with lstrcmpi.
  using Compare = std::function<int(const Item& a, const Item& b)>;

  ListBoxModel(bool sorted, bool hasStrings, SelectionMode mode);

  int Count() const { return static_cast<int>(items_.size()); }
  const Item* At(int index) const;
  bool HasStrings() const { return hasStrings_; }
  bool IsSorted() const { return sorted_; }
  SelectionMode Mode() const { return mode_; }
  void SetCompare(Compare compare) { compare_ = std::move(compare); }

  // Each answers the new item's index or LB_ERR (an index beyond the end; -1 is the end).
  int Add(std::string text, LPARAM data);
  int Insert(int index, std::string text, LPARAM data);
  // Answers the count left, or LB_ERR.
  int Delete(int index);
  void Reset();
  LRESULT SetData(int index, LPARAM data);
  LRESULT Data(int index) const;

  // The first item after start (-1: from the top), wrapping around, whose text begins with the
  // prefix (exact: is the text) without regard to case; for a list without texts, whose data is
  // the value. LB_ERR when there is none.
  int Find(int start, const std::string& prefix, bool exact) const;
  int FindData(int start, LPARAM data) const;

  // Single selection: the selected item or -1. Multiple and extended: the caret item.
  int CurSel() const;
  // Single selection only: selects the item (-1: none); LB_ERR for -1, an index out of range
  // or a list with multiple selection.
  LRESULT SetCurSel(int index);
  bool IsSelected(int index) const;
  // Multiple and extended selection: index -1 is every item. LB_ERR for a single-selection list.
  LRESULT SetSel(bool select, int index);
  LRESULT SelectRange(bool select, int first, int last);
  int SelCount() const;
  std::vector<int> SelItems() const;

  int Caret() const { return caret_; }
  LRESULT SetCaret(int index);
  int Anchor() const { return anchor_; }
  LRESULT SetAnchor(int index);
  int TopIndex() const { return top_; }
  LRESULT SetTopIndex(int index);

  // Tab stops in dialog units, as LB_SETTABSTOPS gives them: none = every 2 units, one = every
  // that many units, more = at those units. Until the program sets them, every 32 units.
  void SetTabStops(std::vector<int> stops) { tabStops_ = std::move(stops); }
  const std::vector<int>& TabStops() const { return tabStops_; }

 private:
  int SortedPosition(const Item& item) const;
  void NoteInserted(int index);
  void NoteDeleted(int index);
  bool Valid(int index) const { return index >= 0 && index < Count(); }

  bool sorted_;
  bool hasStrings_;
  SelectionMode mode_;
  Compare compare_;
  std::vector<Item> items_;
  int curSel_ = -1;
  int caret_ = 0;
  int anchor_ = -1;
  int top_ = 0;
  std::vector<int> tabStops_{32};
};
