/*
 * Registers one small dialog template under id 31001 when the program starts, then checks it from
 * two sides: what a lookup gives back and which styles the control builders added. Both tests read
 * the controls by position, and the death test registers the same id again, so the id and the
 * order of the controls are shared by all three. The remaining tests need no template: they check
 * how dialog units become pixels and how the units are taken from a font.
 */
#include "platform/win/dialog_template.h"

#include <gtest/gtest.h>

#include "platform/win/dialog_units.h"

namespace {

// The tests below index these controls from 0 to 4, so a control added or moved here shifts their
// expectations. Not(WS_BORDER) takes away a style, which the style test looks for under absent.
KOLVI_DIALOG_TEMPLATES(testTemplates,
                       Dialog(31001, 10, 20, 180, 90)
                           .Caption("%s Setup")
                           .Font(8, "MS Sans Serif")
                           .Controls({
                               LText("&Name:", -1, 6, 8, 40, 8),
                               EditText(101, 50, 6, 100, 12, ES_AUTOHSCROLL).Not(WS_BORDER),
                               DefPushButton("OK", IDOK, 6, 70, 50, 14),
                               AutoRadioButton("&One", 201, 6, 30, 60, 10, WS_GROUP | WS_TABSTOP),
                               ComboBox(301, 60, 30, 80, 60, CBS_DROPDOWNLIST),
                           }))

TEST(DialogTemplateTest, RegisteredTemplateKeepsItsDataAndControlOrder) {
  const DialogTemplate* t = FindDialogTemplate(31001);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->caption, "%s Setup");
  EXPECT_EQ(t->fontFace, "MS Sans Serif");
  EXPECT_EQ(t->pointSize, 8);
  EXPECT_TRUE(t->style & DS_SETFONT);
  // The RECT merely carries four numbers, so bottom is the height cy, 90, and not y + cy, 110.
  EXPECT_EQ((RECT{t->x, t->y, t->cx, t->cy}).bottom, 90);
  ASSERT_EQ(t->items.size(), 5u);
  EXPECT_EQ(t->items[1].id, 101);
  EXPECT_EQ(t->Item(301)->className, "COMBOBOX");
  EXPECT_EQ(t->Item(999), nullptr);
  EXPECT_EQ(FindDialogTemplate(MAKEINTRESOURCE(31001)), t);
  // An id can also be given as text after a number sign. Digits followed by another character, as
  // two lines below, find nothing.
  EXPECT_EQ(FindDialogTemplate("#31001"), t);
  EXPECT_EQ(FindDialogTemplate(31002), nullptr);
  EXPECT_EQ(FindDialogTemplate("31001x"), nullptr);
}

TEST(DialogTemplateTest, ControlBuildersGiveTheDefaultStylesOfTheirKind) {
  const DialogTemplate* t = FindDialogTemplate(31001);
  struct Case {
    int index;
    const char* className;
    DWORD present;
    DWORD absent;
  } cases[] = {
      {0, "STATIC", WS_CHILD | WS_VISIBLE | SS_LEFT | WS_GROUP, WS_TABSTOP},
      {1, "EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_BORDER},
      {2, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
      {3, "BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0},
      {4, "COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, 0},
  };
  for (const Case& c : cases) {
    const DialogItemTemplate& item = t->items[c.index];
    EXPECT_EQ(item.className, c.className) << c.index;
    // Comparing with the whole mask demands every bit of present; a plain non-zero test would pass
    // with one of them.
    EXPECT_EQ(item.style & c.present, c.present) << c.index;
    EXPECT_EQ(item.style & c.absent, 0u) << c.index;
  }
}

TEST(DialogTemplateDeathTest, AnIdRegisteredTwiceStopsTheProgram) {
  // The statement runs in a child process, so the registry of this process keeps its single 31001.
  // The text the child prints on stopping must contain the id.
  EXPECT_DEATH(RegisterDialogTemplates({Dialog(31001, 0, 0, 10, 10)}), "31001");
}

TEST(DialogUnitsTest, UnitsAreQuartersOfTheAverageWidthAndEighthsOfTheHeight) {
  DialogUnits units{6, 13};
  // Across, a unit is 6 / 4 pixels: 10 gives 15 and 50 gives 75, both exact. Rounding shows in the
  // heights alone.
  RECT r = units.ToPixels(RECT{10, 7, 50, 20});
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.top, 11);  // 7 * 13 / 8 = 11.375
  EXPECT_EQ(r.right, 75);
  EXPECT_EQ(r.bottom, 33);  // 32.5 rounds up
}

TEST(DialogUnitsTest, UnitsFollowTheFontSize) {
  HFONT small = CreateDialogFont("MS Sans Serif", 8);
  HFONT large = CreateDialogFont("MS Sans Serif", 16);
  DialogUnits a = DialogUnitsOfFont(small);
  DialogUnits b = DialogUnitsOfFont(large);
  EXPECT_GT(a.baseX, 2);
  EXPECT_GT(a.baseY, 8);
  // Twice the point size need not give exactly twice the pixels, as font metrics are whole
  // numbers; hence the tolerance.
  EXPECT_NEAR(b.baseX, 2 * a.baseX, 2);
  EXPECT_NEAR(b.baseY, 2 * a.baseY, 3);
  // The height is the font's cell height as the GDI reports it.
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT old = SelectObject(dc, small);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // The font must leave the device context before either is deleted, since GDI does not delete a
  // selected font.
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_EQ(a.baseY, tm.tmHeight);
  DeleteObject(small);
  DeleteObject(large);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(GetDialogBaseUnits())), DialogUnitsOfFont(nullptr).baseX);
}

}  // namespace
