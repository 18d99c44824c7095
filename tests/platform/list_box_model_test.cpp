/*
 * Checks the list box's data model directly, with no window or messages involved. Items are added
 * to a model that is sorted or not, with or without texts, in single or extended selection, and
 * the tests follow how indexes, searches and selection react. Failures come back as LB_ERR, as
 * they do from the control.
 */
#include "platform/win/list_box_model.h"

#include <gtest/gtest.h>

namespace {

using Mode = ListBoxModel::SelectionMode;

std::vector<std::string> Texts(const ListBoxModel& m) {
  std::vector<std::string> texts;
  for (int i = 0; i < m.Count(); ++i) texts.push_back(m.At(i)->text);
  return texts;
}

TEST(ListBoxModelTest, SortedListOrdersByCaseBlindCollationAndKeepsEqualTextsInArrivalOrder) {
  ListBoxModel m(true, true, Mode::Single);
  // The literal is split after \xC9 because the c of "clair" is a hex digit and would join the
  // escape.
  for (const char* t : {"beta", "Alpha", "gamma", "alpha", "10", "\xC9" "clair", "ebony", "_x"}) m.Add(t, 0);
  EXPECT_EQ(Texts(m), (std::vector<std::string>{"_x", "10", "Alpha", "alpha", "beta", "ebony", "\xC9" "clair", "gamma"}));
  // Goes behind its equal "beta" at index 4 and before "ebony", hence 5.
  EXPECT_EQ(m.Add("Beta", 7), 5);
  // Inserting at an index ignores the order, as LB_INSERTSTRING does.
  EXPECT_EQ(m.Insert(0, "zzz", 0), 0);
  int last = m.Insert(-1, "last", 0);
  EXPECT_EQ(last, m.Count() - 1);
  EXPECT_EQ(m.Insert(m.Count() + 1, "beyond", 0), LB_ERR);
}

TEST(ListBoxModelTest, FindsByPrefixOrWholeTextFromAStartAndWrapsAround) {
  ListBoxModel m(false, true, Mode::Single);
  for (const char* t : {"Apple", "apricot", "banana", "APPLE"}) m.Add(t, 0);
  // The search begins after start and wraps round: from 3, "ap" comes back to item 0. A start past
  // the end, such as 99, searches from the top, and an empty prefix matches the first item.
  struct Case {
    int start;
    const char* text;
    bool exact;
    int expected;
  } cases[] = {
      {-1, "ap", false, 0}, {0, "ap", false, 1}, {1, "ap", false, 3}, {3, "ap", false, 0},
      {-1, "apple", true, 0}, {0, "apple", true, 3}, {-1, "app", true, LB_ERR}, {-1, "cherry", false, LB_ERR},
      {-1, "", false, 0}, {99, "ban", false, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(m.Find(c.start, c.text, c.exact), c.expected) << c.start << " " << c.text;
}

TEST(ListBoxModelTest, SingleSelectionFollowsInsertionsAndDeletions) {
  ListBoxModel m(false, true, Mode::Single);
  for (const char* t : {"a", "b", "c"}) m.Add(t, 0);
  EXPECT_EQ(m.CurSel(), -1);
  EXPECT_EQ(m.SetCurSel(1), 1);
  m.Insert(0, "z", 0);
  EXPECT_EQ(m.CurSel(), 2);
  EXPECT_EQ(m.Delete(0), 3);
  EXPECT_EQ(m.CurSel(), 1);
  // Deleting the selected item leaves no selection; it does not pass to a neighbour.
  m.Delete(1);
  EXPECT_EQ(m.CurSel(), -1);
  EXPECT_EQ(m.SetCurSel(5), LB_ERR);
  // Flags per item belong to multiple selection, so a single-selection model refuses both calls.
  EXPECT_EQ(m.SetSel(true, 0), LB_ERR);
  EXPECT_EQ(m.SelCount(), LB_ERR);
  EXPECT_EQ(m.Delete(9), LB_ERR);
}

TEST(ListBoxModelTest, MultipleSelectionKeepsFlagsPerItem) {
  ListBoxModel m(false, true, Mode::Extended);
  for (const char* t : {"a", "b", "c", "d"}) m.Add(t, 10);
  EXPECT_EQ(m.SetCurSel(0), LB_ERR);
  m.SetSel(true, 1);
  m.SetSel(true, 3);
  EXPECT_EQ(m.SelCount(), 2);
  EXPECT_EQ(m.SelItems(), (std::vector<int>{1, 3}));
  EXPECT_EQ(m.CurSel(), 3);  // the caret
  // The flag travels with its item: the one at 3 moves to 2 and stays selected.
  m.Delete(1);
  EXPECT_EQ(m.SelItems(), (std::vector<int>{2}));
  m.SetSel(true, -1);
  EXPECT_EQ(m.SelCount(), 3);
  // The ends may come in either order; 2 to 0 covers all three items.
  m.SelectRange(false, 2, 0);
  EXPECT_EQ(m.SelCount(), 0);
}

TEST(ListBoxModelTest, ItemDataAndListsWithoutTexts) {
  ListBoxModel m(true, false, Mode::Single);
  // Without texts the order comes from this comparison of the item data.
  m.SetCompare([](const ListBoxModel::Item& a, const ListBoxModel::Item& b) {
    return a.data < b.data ? -1 : a.data > b.data ? 1 : 0;
  });
  m.Add("ignored", 30);
  m.Add("", 10);
  m.Add("", 20);
  EXPECT_EQ(m.Data(0), 10);
  // The item with data 30, added as "ignored": a list without texts drops the string.
  EXPECT_EQ(m.At(2)->text, "");
  EXPECT_EQ(m.FindData(-1, 20), 1);
  EXPECT_EQ(m.SetData(1, 99), LB_OKAY);
  EXPECT_EQ(m.Data(1), 99);
  EXPECT_EQ(m.Data(3), LB_ERR);
  m.Reset();
  EXPECT_EQ(m.Count(), 0);
  // Even the empty prefix, which matches any text, finds nothing in an empty list.
  EXPECT_EQ(m.Find(-1, "", false), LB_ERR);
}

}  // namespace
