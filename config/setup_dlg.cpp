/*
 * Asks for servers, identity, time zone and spelling language when the program is first set up.
 * SetupDlg fills its controls from the settings, or from the machine's time zone if none is
 * stored, and CanClose writes everything back on OK. RunFirstSetup decides whether the dialog is
 * needed at all and afterwards whether to offer fetching the group list.
 */
#include "config/setup_dlg.h"

#include <string>

#include "compose/spell/language_combo_box.h"
#include "compose/spell/spell_dir.h"
#include "config/system_page.h"
#include "config/tz_edit.h"
#include "foundation/app_services.h"
#include "foundation/message_box.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/system_time_zone.h"
#include "foundation/trimmed_string.h"
#include "store/def_group_props.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file_view.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"

namespace {

constexpr UINT kFieldLimit = 100;
constexpr int kZoneCombo = 106;
constexpr int kDaylightBox = 107;
constexpr int kLanguageLabel = 110;
constexpr int kLanguageCombo = 111;
constexpr int kProductNameItems[] = {108, 109, IDCANCEL};

constexpr int kUseOtherProgram = 101;
constexpr unsigned kTextSetupCaption = 4609;
constexpr unsigned kTextGoOnlineNow = 4615;

// One row per edit: the constructor takes the id and the two flags from it, while SetupWindow and
// CanClose use the setting. Only the news server is required.
struct TargetField {
  int id;
  bool required;
  bool trim;
  int settingId;
};

// In the order of SetupDlg::Target.
constexpr TargetField kTargetFields[SetupDlg::kTargetCount] = {
    {102, true, true, Setting::ServersNewsServer},
    {103, false, true, Setting::ServersMailServer},
    {104, false, false, Setting::ProfileEMailAddress},
    {105, false, false, Setting::ProfileFullName},
};

}  // namespace

DEFINE_RESPONSE_TABLE(SetupDlg, FDialog, Response::Command<&SetupDlg::CmUseOtherProgram>(kUseOtherProgram))

SetupDlg::SetupDlg() : FDialog(GetMainWindow(), kTemplateId) {
  // The index is also the SetupDlg::Target value, so targets and kTargetFields have to keep the
  // same order.
  for (int i = 0; i < kTargetCount; ++i) {
    const TargetField& field = kTargetFields[i];
    targets[i] = new FEdit(this, field.id, field.required, field.trim, kFieldLimit);
  }
  zone = new TZEdit(this, kZoneCombo);
  language = new LanguageComboBox(this, kLanguageCombo);
}

void SetupDlg::SetupWindow() {
  FDialog::SetupWindow();
  for (int id : kProductNameItems) FillDlgItemProductName(GetHandle(), id);
  for (int i = 0; i < kTargetCount; ++i) targets[i]->SetText(GetStringParam(kTargetFields[i].settingId));

  const char* minutes = GetStringParam(Setting::TimeZoneMinutesFromGMT);
  // The offset is kept as text so that "not yet stored" differs from zero: GMT itself is stored as
  // "0", which is not empty and takes this branch.
  if (*minutes) {
    zone->SelectZone(SystemPage::ReadMinutes(minutes),
                     static_cast<std::uint16_t>(GetIntParam(Setting::TimeZoneTimeZoneName)));
    CheckDlgItem(GetHandle(), kDaylightBox, GetIntParam(Setting::TimeZoneObserveDST) != 0);
  } else {
    const SystemTimeZone machine = LocalSystemTimeZone();
    // The machine supplies only an offset and no zone index of ours, hence the 0.
    zone->SelectZone(static_cast<std::int16_t>(machine.minutesFromGmt), 0);
    CheckDlgItem(GetHandle(), kDaylightBox, machine.observesDst);
  }

  // The template hides the language for the dialogs that share it; first-run setup always asks.
  for (int id : {kLanguageLabel, kLanguageCombo}) {
    ShowDlgItem(GetHandle(), id, SW_SHOW);
    EnableDlgItem(GetHandle(), id, true);
  }
  language->FillLanguages(GetDefaultSpellLanguage());
}

// Nothing is stored unless the base class accepts the input first.
bool SetupDlg::CanClose() {
  if (!FDialog::CanClose()) return false;
  for (int i = 0; i < kTargetCount; ++i)
    SetStringParam(kTargetFields[i].settingId, targets[i]->GetText().c_str());
  SetStringParam(Setting::TimeZoneMinutesFromGMT, std::to_string(zone->GetOffset()).c_str());
  SetIntParam(Setting::TimeZoneObserveDST, IsDlgItemChecked(GetHandle(), kDaylightBox) ? 1 : 0);
  // The index is stored as a signed 16-bit number, and SetupWindow casts it back to unsigned, so
  // the round trip keeps its value.
  SetIntParam(Setting::TimeZoneTimeZoneName, static_cast<std::int16_t>(zone->GetZoneIndex()));
  FlushSettings();
  // The language goes to the group defaults and not to the settings written above.
  DefGroupProps::SetDefaultSpellLanguage(language->GetSelLanguage().c_str());
  return true;
}

// A news server that is not blank means setup was done before, and neither the dialog nor the
// question appears. Otherwise the dialog runs, and the question about going online is asked only
// when there are no groups yet. Only a Yes returns kFirstSetupFetchGroups; the caller has to do
// the fetching.
int RunFirstSetup() {
  if (!TrimmedString(GetStringParam(Setting::ServersNewsServer)).empty()) return kFirstSetupDone;
  {
    // The inner block destroys the dialog before anything else is shown.
    SetupDlg dialog;
    if (dialog.RunModal() != IDOK) return kFirstSetupCancelled;
  }
  bool empty = false;
  {
    // The view lives only for this one test, so it is gone before the message box waits for the
    // user.
    GroupFileView groups(GetDocMgr());
    empty = groups.IsEmpty();
  }
  if (!empty) return kFirstSetupDone;
  const std::string caption = FormatResourceString(kTextSetupCaption, kProductWord);
  const std::string question = FormatResourceString(kTextGoOnlineNow, kProductWord);
  // The finished question is passed as an argument to "%s", so a percent sign in it is not taken
  // for a format.
  const int answer = FormatMessageBox(MB_YESNO | MB_ICONQUESTION, kTextGoOnlineNow, caption.c_str(), "%s",
                                      question.c_str());
  return answer == IDYES ? kFirstSetupFetchGroups : kFirstSetupDone;
}
