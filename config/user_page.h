// The "User Profile" page: the user's address, name, organization and reply address, and the
// news server's login. A password is kept only while "Remember &Password between sessions" is on.
#pragma once

#include "config/config_page.h"
#include "config/setting_fields.h"

class UserPage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 20633;
  UserPage();

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

 protected:
  // The login fields only with authorization on, the password only while it is remembered.
  void EnableAuthorization();
  DECLARE_RESPONSE_TABLE(UserPage);

 private:
  TextFields texts;
  CheckFields checks;
  PasswordField password;
};
