// The "Checking for Mail" page of Inbound Email: when and how the POP3 mailbox is checked, which
// long messages are skipped, and how new mail is announced.
#pragma once

#include <cstdint>

#include "config/config_page.h"
#include "config/setting_fields.h"
#include "toolkit/radio_group.h"

class FEdit;
class MailSystemPage;
class NumEdit;

class MailCheckPage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 4891;

  explicit MailCheckPage(const MailSystemPage& systemPage);

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;
  // The POP controls follow the system page's choice; nothing before the window exists.
  void UpdateControls();

 protected:
  void CmBrowse();
  DECLARE_RESPONSE_TABLE(MailCheckPage);

 private:
  const MailSystemPage& systemPage;
  NumEdit* period;
  NumEdit* skipKBytes;
  NumEdit* sampleLines;
  FEdit* soundFile;
  NumberFields numbers;
  CheckFields checks;
  std::int16_t checkMode;
  RadioGroup checkModeChoice;
  std::string soundFileName;
};
