// The time-zone chooser: a drop-down list (unsorted, so that a position is the zone's index) of
// the 51 named zones of the zone table, each shown with its offset from GMT. It only shows and
// reads a choice; its dialog loads and stores the TimeZone settings.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/combo_box.h"

struct TimeZoneEntry {
  std::int16_t minutes;  // east of Greenwich
  std::uint16_t index;   // the entry's own position; what TimeZone/TimeZoneName stores
  std::uint16_t nameId;
};

class TZEdit : public TComboBox {
 public:
  static constexpr int kZoneCount = 51;
  static const TimeZoneEntry kZones[kZoneCount];

  TZEdit(TWindow* parent, int resourceId);

  // Fills the list; nothing is selected yet.
  void SetupWindow() override;
  // The zone of that index when it has the offset, else the first zone with the offset, else zone 0.
  void SelectZone(std::int16_t offset, std::uint16_t zoneIndex);
  // 0 when nothing is selected.
  std::int16_t GetOffset() const;
  std::uint16_t GetZoneIndex() const;

  // The zone as the list shows it: "(GMT-03:30) Newfoundland".
  static std::string ZoneText(const TimeZoneEntry& zone);
  // The entry that SelectZone picks.
  static int FindZone(std::int16_t offset, std::uint16_t zoneIndex);
};
