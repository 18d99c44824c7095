// The "System Profile" page: the news and mail servers with their ports, and the time zone.
#pragma once

#include <cstdint>

#include "config/config_page.h"
#include "config/setting_fields.h"

class NumEdit;
class TZEdit;

class SystemPage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 20634;
  SystemPage();

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

  // The offset of a TimeZone/MinutesFromGMT text: a sign, the digits up to the first other
  // character, 0 without any.
  static std::int16_t ReadMinutes(const char* text);

 private:
  struct Port {
    NumEdit* edit;
    int settingId;
    std::uint16_t value;  // stored as a 16-bit setting, read back unsigned as the connections do
  };

  TextFields servers;
  CheckFields checks;
  Port ports[2];
  TZEdit* zone;
  std::int16_t minutes;
  std::uint16_t zoneIndex;
};
