/*
 * Keeps the online settings in field objects and two TimeParamControls, plus the autoView index
 * for the radio buttons. SetupWindow shows them, ApplyData reads them back and SaveSettings writes
 * them to the settings. The two default buttons set controls directly, so their effect goes
 * through ApplyData like a change made by hand.
 */
#include "config/online_page.h"

#include "config/time_param_control.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/num_edit.h"

namespace {

constexpr int kPriority = 107;
constexpr UINT kCmOnlineDefaults = 110;
constexpr UINT kCmOfflineDefaults = 111;
// The largest signed 16-bit number, five digits long.
constexpr LONG kLargest = 32767;
constexpr UINT kDigits = 5;
constexpr std::int16_t kOnlineTimeout = 300;

}  // namespace

DEFINE_RESPONSE_TABLE(OnlinePage, ConfigPage,
    Response::Command<&OnlinePage::UseOfflineDefaults>(kCmOfflineDefaults),
    Response::Command<&OnlinePage::UseOnlineDefaults>(kCmOnlineDefaults))

OnlinePage::OnlinePage()
    : ConfigPage(kTemplateId),
      retries({{new NumEdit(this, 113, false, 0, kLargest, kDigits + 1), Setting::OnlineRetryConnectAttempts},
               {new NumEdit(this, 114, false, 0, kLargest, kDigits + 1), Setting::OnlineRetryConnectPause}}),
      checks({{115, Setting::OnlineRetryConnectCloseWinsock}, {kPriority, Setting::OnlineEnablePriorityTask}}),
      offline(new TimeParamControl(this, 105, 108, Setting::OnlineAutoDisconnect, Setting::OnlineNoActivityTimeout)),
      keepAlive(new TimeParamControl(this, 106, 109, Setting::OnlineSendKeepAliveMsgs, Setting::OnlineKeepAlivePeriod)),
      autoViewChoice(this, 101, 3),
      autoView(GetIntParam(Setting::OnlineAutoView)) {}

void OnlinePage::SetupWindow() {
  ConfigPage::SetupWindow();
  // The setting is the zero-based index of the chosen button: 0, 1 or 2.
  autoViewChoice.SetSelection(autoView);
  retries.Show();
  checks.Show(*this);
  offline->LoadControls();
  keepAlive->LoadControls();
}

bool OnlinePage::ApplyData() {
  autoView = static_cast<std::int16_t>(autoViewChoice.GetSelection());
  retries.Read();
  checks.Read(*this);
  offline->ReadControls();
  keepAlive->ReadControls();
  return true;
}

void OnlinePage::SaveSettings() {
  SetIntParam(Setting::OnlineAutoView, autoView);
  retries.Save();
  offline->SaveSettings();
  keepAlive->SaveSettings();
  checks.Save();
}

// Neither default button touches the retries or the Winsock box.
void OnlinePage::UseOfflineDefaults() {
  autoViewChoice.SetSelection(1);
  offline->SetState(true, 0);
  keepAlive->SetState(false, 0);
  CheckDlgItem(*this, kPriority, false);
}

// The keep-alive controls are left alone here, so after the offline button has turned them off,
// this one does not turn them back on.
void OnlinePage::UseOnlineDefaults() {
  autoViewChoice.SetSelection(0);
  offline->SetState(true, kOnlineTimeout);
  CheckDlgItem(*this, kPriority, true);
}
