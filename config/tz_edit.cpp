/*
 * Offers a fixed table of zones as a list and turns a selection into an offset and an index, and
 * back. SetupWindow adds the zones in table order, and from then on a list position is used
 * directly as a table position. The list must therefore be filled before SelectZone can take
 * effect.
 */
#include "config/tz_edit.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/resource_string.h"

// Each index equals the entry's position, and FindZone and the getters rely on the order. Offsets
// repeat, so the index is needed to tell such zones apart.
const TimeZoneEntry TZEdit::kZones[kZoneCount] = {
    {0, 0, 4806},     {0, 1, 4807},     {60, 2, 4808},    {60, 3, 4809},    {60, 4, 4810},    {60, 5, 4811},
    {120, 6, 4812},   {120, 7, 4813},   {120, 8, 4814},   {120, 9, 4815},   {120, 10, 4816},  {180, 11, 4817},
    {180, 12, 4818},  {180, 13, 4819},  {240, 14, 4820},  {270, 15, 4821},  {300, 16, 4822},  {330, 17, 4823},
    {360, 18, 4824},  {420, 19, 4825},  {480, 20, 4826},  {480, 21, 4827},  {540, 22, 4828},  {570, 23, 4829},
    {570, 24, 4830},  {600, 25, 4831},  {600, 26, 4832},  {600, 27, 4833},  {660, 28, 4834},  {720, 29, 4835},
    {720, 30, 4836},  {-60, 31, 4837},  {-120, 32, 4838}, {-180, 33, 4839}, {-180, 34, 4840}, {-210, 35, 4841},
    {-240, 36, 4842}, {-240, 37, 4843}, {-300, 38, 4844}, {-300, 39, 4845}, {-300, 40, 4846}, {-360, 41, 4847},
    {-360, 42, 4848}, {-360, 43, 4849}, {-420, 44, 4850}, {-420, 45, 4851}, {-480, 46, 4852}, {-540, 47, 4853},
    {-600, 48, 4854}, {-660, 49, 4855}, {-720, 50, 4856},
};

TZEdit::TZEdit(TWindow* parent, int resourceId) : TComboBox(parent, resourceId) {}

void TZEdit::SetupWindow() {
  TComboBox::SetupWindow();
  for (const TimeZoneEntry& zone : kZones) AddString(ZoneText(zone).c_str());
}

std::string TZEdit::ZoneText(const TimeZoneEntry& zone) {
  // The sign is printed on its own, so the division works on the absolute value; -210 gives 3 and
  // 30, shown as "(GMT-03:30) ".
  const int minutes = std::abs(zone.minutes);
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "(GMT%c%02d:%02d) ", zone.minutes < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return prefix + ResourceString(zone.nameId);
}

// The offset outweighs the index: (-300, 39) gives 39, (-300, 5) gives 38, the first zone with
// -300, and an offset of 45, which no zone has, gives 0.
int TZEdit::FindZone(std::int16_t offset, std::uint16_t zoneIndex) {
  int firstWithOffset = -1;
  for (int i = 0; i < kZoneCount; ++i) {
    if (kZones[i].minutes != offset) continue;
    if (kZones[i].index == zoneIndex) return i;
    if (firstWithOffset < 0) firstWithOffset = i;
  }
  return firstWithOffset < 0 ? 0 : firstWithOffset;
}

void TZEdit::SelectZone(std::int16_t offset, std::uint16_t zoneIndex) { SetSelIndex(FindZone(offset, zoneIndex)); }

std::int16_t TZEdit::GetOffset() const {
  const int selected = GetSelIndex();
  return selected >= 0 && selected < kZoneCount ? kZones[selected].minutes : 0;
}

std::uint16_t TZEdit::GetZoneIndex() const {
  const int selected = GetSelIndex();
  return selected >= 0 && selected < kZoneCount ? kZones[selected].index : 0;
}
