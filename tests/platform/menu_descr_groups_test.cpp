// Group counting of a menu descriptor whose popups hold many items: a popup's item count must
// not be taken for a group separator.
#include <gtest/gtest.h>

#include <iterator>

#include "platform/framework/menu_descr.h"
#include "platform/win/menu_resources.h"
#include "platform/win/windows.h"

namespace {

constexpr unsigned kLongMenu = 30931;

KOLVI_MENU_RESOURCE(kLongMenuItems, kLongMenu,
    {MF_POPUP, 0, "&File"},
      {MF_STRING, 1, "1"}, {MF_STRING, 2, "2"}, {MF_STRING, 3, "3"}, {MF_STRING, 4, "4"},
      {MF_STRING, 5, "5"}, {MF_STRING, 6, "6"}, {MF_STRING, 7, "7"}, {MF_STRING, 8, "8"},
      {MF_END, 9, "9"},
    {MF_SEPARATOR, 0, ""},
    {MF_POPUP, 0, "&Edit"},
      {MF_END, 10, "10"},
    {MF_POPUP | MF_END, 0, "&More"},
      {MF_END, 11, "11"})

TEST(MenuDescrGroups, PopupsOfEightOrMoreItemsCountAsPopups) {
  TMenuDescr descr(kLongMenu);
  ASSERT_TRUE(descr.IsOK());
  EXPECT_EQ(descr.GetGroupCount(TMenuDescr::FileGroup), 1);
  EXPECT_EQ(descr.GetGroupCount(TMenuDescr::EditGroup), 2);
  HMENU bar = descr.Merge(TMenuDescr());
  EXPECT_EQ(GetMenuItemCount(bar), 3);
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 0)), 9);
  DestroyMergedMenu(bar);
}

}  // namespace
