// The time-zone chooser: which zone an offset and a stored index select, what the list shows,
// and what it reads back.
#include "config/tz_edit.h"

#include <gtest/gtest.h>

#include "platform/win/dialog_template.h"
#include "platform/win/win_controls.h"
#include "tests/support/scripted_dialog.h"
#include "toolkit/f_dialog.h"

// The list box style has no CBS_SORT, so the strings keep the order in which they are added; the
// list test relies on that when it reads string 35 as zone 35.
KOLVI_DIALOG_TEMPLATES(tzEditTestTemplates,
    Dialog(30601, 0, 0, 200, 60).Caption("Zone").Controls({
        ComboBox(103, 8, 8, 180, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DefPushButton("OK", IDOK, 8, 40, 40, 14, WS_TABSTOP),
    }))

namespace {

TEST(TZEdit, AnOffsetAndAZoneIndexSelectTheirZoneOrTheFirstOfThatOffsetOrZoneZero) {
  // Offsets are in minutes, negative to the west. Offset -300 with index 39 keeps 39 because zone
  // 39 has that offset, while -300 with index 0 falls back to 38, the first zone at -300. No zone
  // lies at 345, which gives 0.
  struct Case {
    std::int16_t offset;
    std::uint16_t index;
    int selected;
  } cases[] = {{0, 1, 1},     {0, 7, 0},      {-300, 39, 39}, {-300, 0, 38}, {345, 0, 0},
               {-480, 0, 46}, {60, 0, 2},     {60, 5, 5},     {-720, 50, 50}, {720, 30, 30}};
  for (const Case& c : cases) EXPECT_EQ(TZEdit::FindZone(c.offset, c.index), c.selected) << c.offset << " " << c.index;
}

TEST(TZEdit, ZonesShowTheirSignedOffsetInHoursAndMinutes) {
  struct Case {
    int zone;
    const char* text;
  } cases[] = {{35, "(GMT-03:30) Newfoundland"},
               {0, "(GMT+00:00) Greenwich Mean Time, Dublin, Edinburgh, London"},
               {15, "(GMT+04:30) Kabul"},
               {17, "(GMT+05:30) Bombay, Calcutta, Madras, New Delhi, Colombo"},
               {23, "(GMT+09:30) Adelaide"},
               {46, "(GMT-08:00) Pacific Time ( US & Canada)"},
               {50, "(GMT-12:00) Enewetak, Kwajalein"}};
  // Newfoundland is the case to watch: the sign belongs to the whole offset, so hours and minutes
  // must both be formed from its magnitude.
  for (const Case& c : cases) EXPECT_EQ(TZEdit::ZoneText(TZEdit::kZones[c.zone]), c.text);
  // A zone's index must equal its place in the table, since the same number serves as stored
  // index, table subscript and list position.
  for (int i = 0; i < TZEdit::kZoneCount; ++i) EXPECT_EQ(TZEdit::kZones[i].index, i);
}

TEST(TZEdit, TheListHoldsEveryZoneInTableOrderAndReadsBackTheSelection) {
  Scripted<FDialog> dialog(nullptr, 30601);
  auto* zones = new TZEdit(&dialog, 103);
  dialog.script = [&](FDialog& d) {
    EXPECT_EQ(zones->GetCount(), TZEdit::kZoneCount);
    EXPECT_EQ(zones->GetString(35), "(GMT-03:30) Newfoundland");
    // With nothing selected the control still reads back offset 0 and index 0, the same values as
    // zone 0.
    EXPECT_EQ(zones->GetSelIndex(), -1);
    EXPECT_EQ(zones->GetOffset(), 0);
    EXPECT_EQ(zones->GetZoneIndex(), 0);
    zones->SelectZone(-300, 39);
    EXPECT_EQ(zones->GetOffset(), -300);
    EXPECT_EQ(zones->GetZoneIndex(), 39);
    // Zones 38 and 39 share the offset -300, so only the text and index prove that the stored
    // index was honoured.
    EXPECT_EQ(zones->GetText(), "(GMT-05:00) Indiana (East)");
    PressButton(d, IDOK);
  };
  EXPECT_EQ(dialog.RunModal(), IDOK);
}

}  // namespace
