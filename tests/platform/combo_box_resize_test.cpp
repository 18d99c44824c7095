// A drop-down combo box moved to a height beyond its closed field keeps that field's height:
// the larger height is that of its dropped list, as in its template.
#include <gtest/gtest.h>

#include "platform/win/windows.h"
#include "tests/support/dialog_run.h"

namespace {

TEST(ComboBoxResizeTest, ATallerMoveKeepsTheClosedFieldHeight) {
  DialogRun run(false);
  run.Run(Dialog(0, 0, 0, 220, 120).Caption("Combos").Font(8, "MS Sans Serif").Controls({
              ComboBox(102, 6, 6, 60, 70, CBS_DROPDOWN | CBS_AUTOHSCROLL),
              ComboBox(103, 70, 6, 60, 70, CBS_DROPDOWNLIST),
              DefPushButton("OK", IDOK, 6, 100, 50, 14),
          }),
          [&](HWND dialog) {
            for (int id : {102, 103}) {
              HWND combo = GetDlgItem(dialog, id);
              RECT before;
              GetWindowRect(combo, &before);
              const int closed = before.bottom - before.top;
              MoveWindow(combo, 6, 6, 180, closed + 80, TRUE);
              RECT after;
              GetWindowRect(combo, &after);
              EXPECT_EQ(after.bottom - after.top, closed) << id;
              EXPECT_EQ(after.right - after.left, 180) << id;
            }
            EndDialog(dialog, IDOK);
          });
}

}  // namespace
