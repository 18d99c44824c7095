/*
 * Carries the choice between SMTP and POP mail, the POP mailbox and its password from the settings
 * to the controls and back. SetupWindow fills the controls, ApplyData reads them into the members,
 * and SaveSettings writes the members out, so ApplyData has to run before a save for edits to
 * count. Clicks on either radio button or on the Remember box go to UpdateControls, which enables
 * what fits the choice.
 */
#include "config/mail_system_page.h"

#include "config/mail_check_page.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kSmtp = 101;
constexpr int kPop = 102;
constexpr int kServer = 103;
constexpr int kServerLabel = 104;
constexpr int kAccount = 105;
constexpr int kAccountLabel = 106;
constexpr int kPassword = 107;
constexpr int kPasswordLabel = 108;
constexpr int kRemember = 109;
constexpr int kLoadWinsock = 110;
constexpr UINT kNameLimit = 79;
constexpr std::int16_t kPopMode = 1;

}  // namespace

DEFINE_RESPONSE_TABLE(MailSystemPage, ConfigPage,
    Response::ChildNotify<&MailSystemPage::UpdateControls>(kSmtp, BN_CLICKED),
    Response::ChildNotify<&MailSystemPage::UpdateControls>(kPop, BN_CLICKED),
    Response::ChildNotify<&MailSystemPage::UpdateControls>(kRemember, BN_CLICKED))

MailSystemPage::MailSystemPage()
    : ConfigPage(kTemplateId),
      mode(static_cast<std::int16_t>(GetIntParam(Setting::EMailMode))),
      texts({{kServer, Setting::ServersPOPServer, 255}, {kAccount, Setting::EMailPOPAccount, kNameLimit}}),
      checks({{kRemember, Setting::EMailSavePOPPassword}, {kLoadWinsock, Setting::EMailSMTPAlways}}),
      password(kPassword, Setting::EMailPOPPassword, kNameLimit),
      modeChoice(this, kSmtp, 2) {}

// Between a click and ApplyData the member mode is out of date, so the buttons are asked as soon
// as they exist.
bool MailSystemPage::IsPopChosen() const { return GetHandle() ? modeChoice.GetSelection() == kPopMode : mode == kPopMode; }

void MailSystemPage::SetupWindow() {
  ConfigPage::SetupWindow();
  // Mode 2 (mail received neither way) has no button: the last one, POP, shows it.
  modeChoice.SetSelection(mode);
  texts.Show(*this);
  password.Show(*this);
  checks.Show(*this);
  UpdateControls();
}

void MailSystemPage::UpdateControls() {
  const bool pop = IsPopChosen();
  for (int id : {kServerLabel, kServer, kAccountLabel, kAccount, kRemember}) EnableDlgItem(*this, id, pop);
  EnableDlgItem(*this, kLoadWinsock, !pop);
  // The box can stay checked while SMTP has it disabled, so pop is tested as well. With POP chosen
  // and the box clear, server and account are enabled but the password is not.
  const bool remembered = pop && IsDlgItemChecked(*this, kRemember);
  for (int id : {kPasswordLabel, kPassword}) EnableDlgItem(*this, id, remembered);
  if (checkPage) checkPage->UpdateControls();
}

bool MailSystemPage::ApplyData() {
  mode = static_cast<std::int16_t>(modeChoice.GetSelection());
  texts.Read(*this);
  password.Read(*this);
  checks.Read(*this);
  return true;
}

void MailSystemPage::SaveSettings() {
  SetIntParam(Setting::EMailMode, mode);
  texts.Save();
  checks.Save();
  // The flag comes from the value ApplyData read, not from the box itself.
  password.Save(checks.Value(Setting::EMailSavePOPPassword) != 0);
}
