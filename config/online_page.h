// The "Online Operation" page: connection retries, going offline and keep-alive messages,
// priority retrieval, what viewing an unretrieved message does offline, and two buttons that
// set the controls to the usual offline or online choices.
#pragma once

#include <cstdint>

#include "config/config_page.h"
#include "config/setting_fields.h"
#include "toolkit/radio_group.h"

class TimeParamControl;

class OnlinePage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 20635;
  OnlinePage();

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

 protected:
  // Only the controls change; nothing is saved before OK.
  void UseOfflineDefaults();
  void UseOnlineDefaults();
  DECLARE_RESPONSE_TABLE(OnlinePage);

 private:
  NumberFields retries;
  CheckFields checks;
  TimeParamControl* offline;
  TimeParamControl* keepAlive;
  RadioGroup autoViewChoice;
  std::int16_t autoView;
};
