/*
 * Keeps copies of the mail checking settings and enables controls by three conditions: whether POP
 * is chosen on the system page, and which of this page's boxes are checked. Clicks on the boxes
 * that govern other controls run UpdateControls, as does SetupWindow. Apply reads the controls
 * into the copies, and SaveSettings writes those out. The sound file can be typed or picked, and
 * both ways end in the same edit control.
 */
#include "config/mail_check_page.h"

#include "config/mail_system_page.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"
#include "toolkit/file_dialogs.h"
#include "toolkit/num_edit.h"

namespace {

constexpr int kLeaveOnServer = 101;
constexpr int kSkipLong = 102;
constexpr int kSkipKBytes = 103;
constexpr int kKBytesLabel = 104;
constexpr int kSampleLines = 105;
constexpr int kSampleLinesLabel = 106;
constexpr int kAlertSound = 107;
constexpr int kSoundFile = 108;
constexpr int kBrowse = 109;
constexpr int kAlertBox = 110;
constexpr int kPopGroup = 111;
constexpr int kSoundFileLabel = 112;
constexpr int kAutoCheck = 113;
constexpr int kPeriod = 114;
constexpr int kMinutesLabel = 115;
constexpr int kFirstCheckMode = 116;
// The buttons' ids run on from kFirstCheckMode, so three of them take 116 to 118; a new control
// needs an id outside that range.
constexpr std::uint16_t kCheckModes = 3;
// Has five digits, so the largest value still fits the text limit below.
constexpr LONG kLargest = 32767;
// Five digits and the terminating zero.
constexpr UINT kNumberLimit = 6;
constexpr int kSelectWavTemplate = 4887;
constexpr UINT kWavFilter = 4888;

}  // namespace

DEFINE_RESPONSE_TABLE(MailCheckPage, ConfigPage,
    Response::ChildNotify<&MailCheckPage::UpdateControls>(kAutoCheck, BN_CLICKED),
    Response::ChildNotify<&MailCheckPage::UpdateControls>(kSkipLong, BN_CLICKED),
    Response::ChildNotify<&MailCheckPage::UpdateControls>(kAlertSound, BN_CLICKED),
    Response::Command<&MailCheckPage::CmBrowse>(kBrowse))

MailCheckPage::MailCheckPage(const MailSystemPage& systemPage)
    : ConfigPage(kTemplateId),
      systemPage(systemPage),
      period(new NumEdit(this, kPeriod, false, 1, kLargest, kNumberLimit)),
      skipKBytes(new NumEdit(this, kSkipKBytes, false, 0, kLargest, kNumberLimit)),
      sampleLines(new NumEdit(this, kSampleLines, false, 0, kLargest, kNumberLimit)),
      soundFile(new FEdit(this, kSoundFile, false, false)),
      numbers({{period, Setting::EMailAutoCheckPeriod},
               {skipKBytes, Setting::EMailSkipLongKBytes},
               {sampleLines, Setting::EMailSkipLongLines}}),
      checks({{kAutoCheck, Setting::EMailAutoCheck},
              {kLeaveOnServer, Setting::EMailLeaveOnServer},
              {kSkipLong, Setting::EMailSkipLong},
              {kAlertBox, Setting::EMailAlertBox},
              {kAlertSound, Setting::EMailAlertSound}}),
      checkMode(static_cast<std::int16_t>(GetIntParam(Setting::EMailAutoCheckMode))),
      checkModeChoice(this, kFirstCheckMode, kCheckModes),
      soundFileName(GetStringParam(Setting::EMailAlertSoundFile)) {}

void MailCheckPage::SetupWindow() {
  ConfigPage::SetupWindow();
  checks.Show(*this);
  numbers.Show();
  checkModeChoice.SetSelection(checkMode);
  soundFile->SetText(soundFileName.c_str());
  // Comes after checks.Show because it reads the boxes to decide what to enable.
  UpdateControls();
}

void MailCheckPage::UpdateControls() {
  // The call can come while this page has no window and so no controls; SetupWindow makes it again
  // once they exist.
  if (!GetHandle()) return;
  const bool pop = systemPage.IsPopChosen();
  // Disabling a control does not clear it, so choosing POP again brings back the earlier choices.
  // ApplyData reads the fields without asking whether they are enabled.
  for (int id : {kPopGroup, kAutoCheck, kMinutesLabel, kLeaveOnServer, kSkipLong, kKBytesLabel, kSampleLinesLabel})
    EnableDlgItem(*this, id, pop);
  // Two levels: with POP chosen and the box clear, the box itself can be used but the period and
  // the mode buttons cannot. Without POP all of them are disabled, even if the box is checked.
  const bool automatic = pop && IsDlgItemChecked(*this, kAutoCheck);
  EnableDlgItem(*this, kPeriod, automatic);
  checkModeChoice.Enable(automatic);
  const bool skipping = pop && IsDlgItemChecked(*this, kSkipLong);
  for (int id : {kSkipKBytes, kSampleLines}) EnableDlgItem(*this, id, skipping);
  // The sound does not depend on POP, so its controls follow their own box alone.
  const bool sound = IsDlgItemChecked(*this, kAlertSound);
  for (int id : {kSoundFileLabel, kSoundFile, kBrowse}) EnableDlgItem(*this, id, sound);
}

void MailCheckPage::CmBrowse() {
  // The file dialog starts from the text now in the edit control, which may be newer than
  // soundFileName.
  const std::string current = soundFile->GetText();
  FileDlgData data(kOpenDialogFlags, kWavFilter, Setting::DirectoriesWAVFiles, current.c_str());
  if (FFileOpenDialog(GetCaptionWindow(), kSelectWavTemplate, data).Execute() != IDOK) return;
  // Reached only after OK; a cancelled file dialog leaves the edit control as it was.
  data.Save();
  // Only the control changes here; soundFileName follows in ApplyData.
  soundFile->SetText(data.GetFileName().c_str());
}

bool MailCheckPage::ApplyData() {
  checks.Read(*this);
  numbers.Read();
  // A stored mode outside the buttons shows none checked and stays as it was.
  if (const int chosen = checkModeChoice.GetSelection(); chosen >= 0) checkMode = static_cast<std::int16_t>(chosen);
  soundFileName = soundFile->GetText();
  return true;
}

void MailCheckPage::SaveSettings() {
  checks.Save();
  SetIntParam(Setting::EMailAutoCheckMode, checkMode);
  numbers.Save();
  SetStringParam(Setting::EMailAlertSoundFile, soundFileName.c_str());
}
