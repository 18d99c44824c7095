/*
 * Runs one dialog with the kinds of combo box and checks their text, selection, notifications and
 * owner drawing. The script given to Run gets the dialog handle, works the controls with messages
 * and simulated keys, and ends with EndDialog. The run gathers notification ids by code, so an
 * expectation covers what has come in since the start or the last ClearCommands. A message handler
 * has to be set before Run, because items are measured while the dialog is being made.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win/input_test_hook.h"
#include "platform/win/windows.h"
#include "tests/support/dialog_run.h"

namespace {

DialogTemplate ComboForm() {
  return Dialog(0, 0, 0, 220, 120).Caption("Combos").Font(8, "MS Sans Serif").Controls({
      ComboBox(101, 6, 6, 60, 70, CBS_SIMPLE | CBS_SORT),
      ComboBox(102, 70, 6, 60, 70, CBS_DROPDOWN | CBS_AUTOHSCROLL),
      ComboBox(103, 134, 6, 60, 70, CBS_DROPDOWNLIST),
      ComboBox(104, 134, 30, 60, 70, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED),
      DefPushButton("OK", IDOK, 6, 100, 50, 14),
  });
}

std::string Text(HWND dialog, int id) {
  char buffer[128];
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

void Fill(HWND combo, std::initializer_list<const char*> items) {
  for (const char* t : items) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
}

TEST(ComboBoxControlTest, TheThreeKindsShowTheChosenItemAndNotifyOnlyTheUsersChoice) {
  DialogRun run(false);
  run.Run(ComboForm(), [&](HWND dialog) {
    for (int id : {101, 102, 103}) Fill(GetDlgItem(dialog, id), {"red", "Green", "blue"});
    // The simple one is sorted.
    char first[16];
    SendDlgItemMessage(dialog, 101, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    // The sort ignores case: blue, Green, red. Plain byte order would put the capital G first.
    EXPECT_STREQ(first, "blue");
    // Index 1 is Green in all three: the middle of both the sorted and the unsorted order.
    for (int id : {101, 102, 103}) EXPECT_EQ(SendDlgItemMessage(dialog, id, CB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(Text(dialog, 101), "Green");
    EXPECT_EQ(Text(dialog, 102), "Green");
    EXPECT_EQ(Text(dialog, 103), "Green");
    // A start of -1 searches from the first item. The prefix finds blue at 2, the last item, so
    // the Down key below cannot move 103.
    EXPECT_EQ(SendDlgItemMessage(dialog, 103, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("b")), 2);
    EXPECT_TRUE(run.IdsWithCode(CBN_SELCHANGE).empty());
    EXPECT_TRUE(run.IdsWithCode(CBN_EDITCHANGE).empty());
    // The user's choices.
    for (int id : {101, 102, 103}) {
      SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
      Type(VK_DOWN);
    }
    EXPECT_EQ(run.IdsWithCode(CBN_SELCHANGE), (std::vector<int>{101, 102}));  // 103 was at its last item
    EXPECT_EQ(Text(dialog, 101), "red");
    EXPECT_EQ(Text(dialog, 102), "blue");
    // The loop left the focus on 103, so this key moves it from blue to Green and adds the third
    // notification.
    Type(VK_UP);
    EXPECT_EQ(Text(dialog, 103), "Green");
    EXPECT_EQ(run.IdsWithCode(CBN_SELCHANGE).size(), 3u);
    // Typing in the drop-down's edit is its edit change; the edit is the combo's.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 102)), TRUE);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 102));
    // The low word is the start and the high word the end: all four letters of "blue" are
    // selected, so typing replaces them.
    EXPECT_EQ(SendDlgItemMessage(dialog, 102, CB_GETEDITSEL, 0, 0), MAKELONG(0, 4));
    SendDlgItemMessage(dialog, 102, CB_LIMITTEXT, 3, 0);
    // With a limit of 3, c, y and a each send one change; the n is refused and sends none.
    TypeText("cyan");
    EXPECT_EQ(Text(dialog, 102), "cya");
    EXPECT_EQ(run.IdsWithCode(CBN_EDITCHANGE), (std::vector<int>{102, 102, 102}));
    // The drop-down list opens and closes.
    run.ClearCommands();
    SendDlgItemMessage(dialog, 103, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 103, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    SendDlgItemMessage(dialog, 103, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(run.IdsWithCode(CBN_DROPDOWN), (std::vector<int>{103}));
    EndDialog(dialog, 0);
  });
}

TEST(ComboBoxControlTest, OwnerDrawnListMeasuresAndDrawsItemsThroughItsParent) {
  DialogRun run(false);
  std::vector<UINT> drawn;
  std::vector<UINT> states;
  run.onMessage = [&](HWND dialog, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_MEASUREITEM) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 21;
      return true;
    }
    if (msg == WM_DRAWITEM) {
      auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      EXPECT_EQ(item->CtlType, ODT_COMBOBOX);
      EXPECT_EQ(item->hwndItem, GetDlgItem(dialog, 104));
      drawn.push_back(item->itemID);
      states.push_back(item->itemState);
      // Without CBS_HASSTRINGS, CB_ADDSTRING keeps its lParam as item data, so each item is its
      // own colour.
      HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(item->itemData));
      FillRect(item->hDC, &item->rcItem, brush);
      DeleteObject(brush);
      return true;
    }
    return false;
  };
  run.Run(ComboForm(), [&](HWND dialog) {
    HWND combo = GetDlgItem(dialog, 104);
    for (COLORREF c : {RGB(255, 0, 0), RGB(0, 255, 0)}) SendMessage(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(c));
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), static_cast<LRESULT>(RGB(0, 255, 0)));
    EXPECT_EQ(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0), 21);
    // With no strings to compare, the search matches the item data itself.
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), static_cast<LPARAM>(RGB(0, 255, 0))), 1);
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    InvalidateRect(combo, nullptr, TRUE);
    UpdateWindow(combo);
    Settle();
    EndDialog(dialog, 0);
  });
  ASSERT_FALSE(drawn.empty());
  // The closed field is drawn last: it shows item 1 and carries the edit-field state.
  EXPECT_EQ(drawn.back(), 1u);
  EXPECT_TRUE(states.back() & ODS_COMBOBOXEDIT);
}

}  // namespace
