/*
 * Moves the user's profile and login between the settings and the page's controls by way of field
 * groups. SetupWindow shows them, ApplyData reads them back and SaveSettings stores them, the
 * password last because it depends on a check box. Two of the boxes also decide which login
 * controls are enabled.
 */
#include "config/user_page.h"

#include "foundation/setting_ids.h"
#include "platform/win/win_controls.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kAuthorization = 105;
constexpr int kUserNameLabel = 107;
constexpr int kUserName = 106;
constexpr int kRemember = 108;
constexpr int kPasswordLabel = 110;
constexpr int kPassword = 109;
constexpr int kPasswordNote = 111;
constexpr UINT kNameLimit = 79;

}  // namespace

DEFINE_RESPONSE_TABLE(UserPage, ConfigPage,
    Response::ChildNotify<&UserPage::EnableAuthorization>(kAuthorization, BN_CLICKED),
    Response::ChildNotify<&UserPage::EnableAuthorization>(kRemember, BN_CLICKED))

UserPage::UserPage()
    : ConfigPage(kTemplateId),
      texts({{102, Setting::ProfileEMailAddress, 255},
             {101, Setting::ProfileFullName, kNameLimit},
             {104, Setting::ProfileOrganization, 1023},
             {103, Setting::ProfileReplyTo, 1023},
             {kUserName, Setting::ProfileUserName, kNameLimit}}),
      checks({{kAuthorization, Setting::ProfileDoAuthorization}, {kRemember, Setting::ProfileSavePassword}}),
      password(kPassword, Setting::ProfilePassword, kNameLimit) {}

void UserPage::SetupWindow() {
  ConfigPage::SetupWindow();
  texts.Show(*this);
  checks.Show(*this);
  password.Show(*this);
  // Run once by hand, so that the controls match the boxes just loaded before the user has clicked
  // anything.
  EnableAuthorization();
}

void UserPage::EnableAuthorization() {
  const bool login = IsDlgItemChecked(*this, kAuthorization);
  for (int id : {kUserNameLabel, kUserName, kRemember}) EnableDlgItem(*this, id, login);
  // Both boxes must be on: with authorization off, the password controls are disabled even if the
  // remember box is still checked.
  const bool remembered = login && IsDlgItemChecked(*this, kRemember);
  for (int id : {kPasswordLabel, kPassword, kPasswordNote}) EnableDlgItem(*this, id, remembered);
}

bool UserPage::ApplyData() {
  texts.Read(*this);
  checks.Read(*this);
  password.Read(*this);
  return true;
}

void UserPage::SaveSettings() {
  texts.Save();
  checks.Save();
  // The flag comes from the values ApplyData read into checks and tells the password field whether
  // the password is to be kept.
  password.Save(checks.Value(Setting::ProfileSavePassword) != 0);
}
