/*
 * Checks that an HourGlass shows the wait cursor and raises the ShowCursor count by one while in
 * scope, then puts both back.
 */
#include "foundation/hour_glass.h"

#include <gtest/gtest.h>

TEST(HourGlass, ShowsTheWaitCursorAndRestoresThePreviousOne) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  SetCursor(arrow);
  int shown = ShowCursor(TRUE);
  ShowCursor(FALSE);
  {
    HourGlass wait;
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    EXPECT_EQ(ShowCursor(TRUE), shown + 1);
    ShowCursor(FALSE);
  }
  EXPECT_EQ(GetCursor(), arrow);
  EXPECT_EQ(ShowCursor(TRUE), shown);
  ShowCursor(FALSE);
}
