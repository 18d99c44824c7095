// The "System Profile" page of Inbound Email: whether mail arrives through the program's own
// SMTP server or from a POP3 mailbox, and the mailbox's server, account and password.
#pragma once

#include <cstdint>

#include "config/config_page.h"
#include "config/setting_fields.h"
#include "toolkit/radio_group.h"

class MailCheckPage;

class MailSystemPage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 4890;

  MailSystemPage();
  // The page whose POP controls follow this page's choice.
  void SetCheckPage(MailCheckPage* page) { checkPage = page; }

  // POP as the page shows it, or as loaded while its window does not exist.
  bool IsPopChosen() const;

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

 protected:
  void UpdateControls();
  DECLARE_RESPONSE_TABLE(MailSystemPage);

 private:
  MailCheckPage* checkPage = nullptr;
  std::int16_t mode;
  TextFields texts;
  CheckFields checks;
  PasswordField password;
  RadioGroup modeChoice;
};
