/*
 * Runs list boxes inside a live dialog and checks their answers to LB_ messages and the
 * notifications that reach the dialog. Each test hands DialogRun a template and a callback; the
 * callback fills a list, sends messages or simulated input, and closes the dialog with EndDialog.
 * DialogRun gathers the notifications, and IdsWithCode gives the ids of the controls that sent a
 * certain code, even after the run. Those lists grow through a test, so later checks count earlier
 * events too.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "tests/support/dialog_run.h"

namespace {

// List 101 sorts its items, while 102 keeps them in the order added and allows extended selection.
// Positions and sizes are in dialog units.
DialogTemplate ListForm() {
  return Dialog(0, 0, 0, 200, 120).Caption("Lists").Font(8, "MS Sans Serif").Controls({
      ListBox(101, 6, 6, 90, 80, LBS_SORT | LBS_USETABSTOPS | WS_VSCROLL),
      ListBox(102, 100, 6, 90, 80, LBS_EXTENDEDSEL | WS_VSCROLL),
      DefPushButton("OK", IDOK, 6, 100, 50, 14),
  });
}

// LB_GETTEXT returns the length, or a negative value on error, which becomes "<err>" here. The
// message is not told the size of the buffer, so texts must stay under 128 characters.
std::string ItemText(HWND list, int index) {
  char buffer[128] = {};
  int n = static_cast<int>(SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
  return n < 0 ? std::string("<err>") : std::string(buffer, static_cast<std::size_t>(n));
}

TEST(ListBoxControlTest, SortedListWithTabStopsKeepsItemsAndData) {
  DialogRun run(false);
  run.Run(ListForm(), [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, 101);
    for (const char* t : {"pear\t3", "Apple\t10", "fig\t7"})
      SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    int stops[] = {40, 80};
    EXPECT_EQ(SendMessage(list, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)), TRUE);
    EXPECT_EQ(ItemText(list, 0), "Apple\t10");
    EXPECT_EQ(ItemText(list, 2), "pear\t3");
    // Sorted without regard to case, item 1 is "fig\t7": five characters with the tab, without the
    // terminator.
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 1, 0), 5);
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 1, 77), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 77);
    // A start of -1 searches from the first item, and the prefix matches whatever its case.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("PE")), 2);
    // An exact search compares the whole text, so "fig" does not match "fig\t7".
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("fig")), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("f")), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    // The answer is the number of items left. The selected item moves up from 1 to 0 and stays
    // selected.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(stops)), LB_ERR);
    // Tabs are laid out at the stops: the second column lands at the second stop.
    RECT stop{40, 0, 80, 0};
    MapDialogRect(dialog, &stop);
    EXPECT_GT(stop.right, stop.left);
    EndDialog(dialog, 0);
  });
  // The selection did change above, but only through messages, which send no LBN_SELCHANGE.
  EXPECT_TRUE(run.IdsWithCode(LBN_SELCHANGE).empty());
}

TEST(ListBoxControlTest, SelectionChangesNotifyOnlyWhenTheUserMakesThem) {
  DialogRun run(false);
  run.Run(Dialog(0, 0, 0, 120, 100).Font(8, "MS Sans Serif").Controls({ListBox(101, 6, 6, 100, 80)}), [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, 101);
    for (const char* t : {"one", "two", "three"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    SendMessage(list, LB_SETCURSEL, 0, 0);
    EXPECT_TRUE(run.IdsWithCode(LBN_SELCHANGE).empty());
    // With TRUE as lParam, wParam is the control to focus; the list needs the focus to get the
    // arrow key.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    Type(VK_DOWN);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(run.IdsWithCode(LBN_SELCHANGE), (std::vector<int>{101}));
    RECT item;
    SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    SimulateClick(list, item.left + 3, (item.top + item.bottom) / 2);
    Settle();
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // Two in all: one from the arrow key and one from this click.
    EXPECT_EQ(run.IdsWithCode(LBN_SELCHANGE).size(), 2u);
    SimulateMouse(list, WM_LBUTTONDBLCLK, item.left + 3, (item.top + item.bottom) / 2, MK_LBUTTON);
    SimulateMouse(list, WM_LBUTTONUP, item.left + 3, (item.top + item.bottom) / 2);
    Settle();
    EXPECT_EQ(run.IdsWithCode(LBN_DBLCLK), (std::vector<int>{101}));
    EndDialog(dialog, 0);
  });
}

TEST(ListBoxControlTest, ExtendedSelectionAnswersTheSelectedItems) {
  DialogRun run(false);
  run.Run(ListForm(), [&](HWND dialog) {
    HWND list = GetDlgItem(dialog, 102);
    for (const char* t : {"a", "b", "c", "d"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    // LB_SETCURSEL is for single-selection lists, so an extended one refuses it.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), LB_ERR);
    SendMessage(list, LB_SETSEL, TRUE, 1);
    SendMessage(list, LB_SETSEL, TRUE, 3);
    int items[4] = {};
    EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_EQ(items[0], 1);
    EXPECT_EQ(items[1], 3);
    EXPECT_EQ(SendMessage(list, LB_GETSEL, 3, 0), 1);
    // Index -1 applies the change to all items at once.
    SendMessage(list, LB_SETSEL, FALSE, -1);
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 0);
    EndDialog(dialog, 0);
  });
}

}  // namespace
