/*
 * Runs a dialog with one scroll bar control, drives it with calls and arrow keys, and records the
 * WM_HSCROLL codes its parent receives. The thumb moves only when the parent's handler or the test
 * sets the position.
 */
#include <gtest/gtest.h>

#include "platform/win/windows.h"
#include "tests/support/dialog_run.h"

namespace {

TEST(ScrollBarControlTest, TheThumbMovesWhereTheProgramPutsItAndKeysTellTheParent) {
  DialogRun run(false);
  std::vector<UINT> codes;
  run.onMessage = [&](HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_HSCROLL) return false;
    EXPECT_EQ(reinterpret_cast<HWND>(lParam), GetDlgItem(dialog, 101));
    UINT code = LOWORD(static_cast<DWORD>(wParam));
    codes.push_back(code);
    // Only the line-down code is answered with a move, so the right key takes the thumb from 10 to
    // 15 and the left key leaves it there.
    if (code == SB_LINEDOWN) SetScrollPos(reinterpret_cast<HWND>(lParam), SB_CTL, GetScrollPos(reinterpret_cast<HWND>(lParam), SB_CTL) + 5, TRUE);
    return true;
  };
  run.Run(Dialog(0, 0, 0, 120, 40).Font(8, "MS Sans Serif").Controls({ScrollBar(101, 6, 6, 100, 10, WS_TABSTOP)}),
          [&](HWND dialog) {
            HWND bar = GetDlgItem(dialog, 101);
            SetScrollRange(bar, SB_CTL, 0, 50, FALSE);
            // The call answers the previous position, 0, and the requested 80 is held to the
            // range's end, 50.
            EXPECT_EQ(SetScrollPos(bar, SB_CTL, 80, TRUE), 0);
            EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
            SetScrollPos(bar, SB_CTL, 10, TRUE);
            int min = -1, max = -1;
            GetScrollRange(bar, SB_CTL, &min, &max);
            EXPECT_EQ(max, 50);
            // With TRUE as the last argument, the first one is the handle of the control to focus,
            // which the typed keys need.
            SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(bar), TRUE);
            Type(VK_RIGHT);
            EXPECT_EQ(GetScrollPos(bar, SB_CTL), 15);
            Type(VK_LEFT);  // the parent does not move it back
            EXPECT_EQ(GetScrollPos(bar, SB_CTL), 15);
            EndDialog(dialog, 0);
          });
  EXPECT_EQ(codes, (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL}));
}

}  // namespace
