/*
 * Edits the two servers, their ports and the time zone through copies held in the page. The
 * constructor reads the settings into them, SetupWindow shows them, ApplyData reads the controls
 * back and SaveSettings writes the settings. The controls are therefore not needed for saving, but
 * ApplyData has to run first for the user's changes to count.
 */
#include "config/system_page.h"

#include <string>

#include "config/tz_edit.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "toolkit/num_edit.h"

namespace {

constexpr UINT kServerLimit = 255;
constexpr LONG kHighestPort = 65535;
constexpr UINT kPortDigits = 5;

}  // namespace

SystemPage::SystemPage()
    : ConfigPage(kTemplateId),
      servers({{101, Setting::ServersNewsServer, kServerLimit}, {102, Setting::ServersMailServer, kServerLimit}}),
      checks({{104, Setting::TimeZoneObserveDST}}),
      ports{{new NumEdit(this, 105, false, 0, kHighestPort, kPortDigits + 1), Setting::ServersNNTPPort, 0},
            {new NumEdit(this, 106, false, 0, kHighestPort, kPortDigits + 1), Setting::ServersSMTPPort, 0}},
      zone(new TZEdit(this, 103)),
      minutes(ReadMinutes(GetStringParam(Setting::TimeZoneMinutesFromGMT))),
      zoneIndex(static_cast<std::uint16_t>(GetIntParam(Setting::TimeZoneTimeZoneName))) {
  for (Port& port : ports) port.value = static_cast<std::uint16_t>(GetIntParam(port.settingId));
}

std::int16_t SystemPage::ReadMinutes(const char* text) {
  int sign = 1;
  if (*text == '+' || *text == '-') sign = *text++ == '-' ? -1 : 1;
  int value = 0;
  // The bound on value ends the loop at 999999 at the latest, so a long run of digits cannot
  // overflow the int. "-210" gives -210, and "+5:30" stops at the colon and gives 5.
  for (; *text >= '0' && *text <= '9' && value < 100000; ++text) value = value * 10 + (*text - '0');
  return static_cast<std::int16_t>(sign * value);
}

void SystemPage::SetupWindow() {
  ConfigPage::SetupWindow();
  servers.Show(*this);
  checks.Show(*this);
  for (const Port& port : ports) port.edit->SetValue(port.value);
  zone->SelectZone(minutes, zoneIndex);
}

bool SystemPage::ApplyData() {
  servers.Read(*this);
  checks.Read(*this);
  for (Port& port : ports) port.value = static_cast<std::uint16_t>(port.edit->GetValue());
  minutes = zone->GetOffset();
  zoneIndex = zone->GetZoneIndex();
  return true;
}

void SystemPage::SaveSettings() {
  servers.Save();
  // Ports above 32767 are stored as negative numbers: 40000 becomes -25536, which the
  // constructor's cast turns back into 40000.
  for (const Port& port : ports) SetIntParam(port.settingId, static_cast<std::int16_t>(port.value));
  SetStringParam(Setting::TimeZoneMinutesFromGMT, std::to_string(minutes).c_str());
  checks.Save();
  SetIntParam(Setting::TimeZoneTimeZoneName, static_cast<std::int16_t>(zoneIndex));
}
