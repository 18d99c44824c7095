// The "Posting" page: line length, keeping sent messages, address checks, quoting, and the
// introduction lines of follow-ups, replies and forwards, edited as they are stored.
#pragma once

#include "config/config_page.h"
#include "config/setting_fields.h"

class MessagesPage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 20638;
  MessagesPage();

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

 private:
  NumberFields lineLength;
  CheckFields checks;
  TextFields texts;
};
