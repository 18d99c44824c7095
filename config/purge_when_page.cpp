#include "config/purge_when_page.h"

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/num_edit.h"

namespace {

constexpr int kOnExit = 235;
constexpr int kCompactOnPurge = 238;
constexpr int kCompactOnExit = 239;
constexpr int kPercent = 240;
constexpr int kConfirm = 236;

// The check boxes in the order their settings are written.
constexpr struct {
  int controlId;
  int settingId;
} kChecks[] = {
    {234, Setting::PurgingPurgeOnNewHeaders},
    {kOnExit, Setting::PurgingPurgeOnExit},
    {kCompactOnPurge, Setting::PurgingCompressOnPurge},
    {kCompactOnExit, Setting::PurgingCompressOnExit},
};

}  // namespace

DEFINE_RESPONSE_TABLE(PurgeWhenPage, GroupPropPage,
    Response::ChildNotify<&PurgeWhenPage::EnableControls>(kOnExit, BN_CLICKED),
    Response::ChildNotify<&PurgeWhenPage::EnableControls>(kCompactOnPurge, BN_CLICKED),
    Response::ChildNotify<&PurgeWhenPage::EnableControls>(kCompactOnExit, BN_CLICKED))

PurgeWhenPage::PurgeWhenPage(DefGroupProps* record, bool defaultsMode)
    : GroupPropPage(20650, 20657, record, defaultsMode, nullptr),
      percent(new NumEdit(this, kPercent, false, 0, 100, 3)) {}

void PurgeWhenPage::SetupWindow() {
  GroupPropPage::SetupWindow();
  for (const auto& check : kChecks) CheckDlgItem(*this, check.controlId, GetIntParam(check.settingId) != 0);
  percent->SetValue(GetIntParam(Setting::PurgingCompressPercent));
  CheckDlgItem(*this, kConfirm, GetIntParam(Setting::PurgingConfirmPurgeOnExit) != 0);
  EnableControls();
}

bool PurgeWhenPage::ApplyData() {
  GroupPropPage::ApplyData();
  for (const auto& check : kChecks) SetIntParam(check.settingId, IsDlgItemChecked(*this, check.controlId));
  SetIntParam(Setting::PurgingCompressPercent, static_cast<std::int16_t>(percent->GetValue()));
  SetIntParam(Setting::PurgingConfirmPurgeOnExit, IsDlgItemChecked(*this, kConfirm));
  return true;
}

void PurgeWhenPage::EnableControls() {
  const bool onExit = IsDlgItemChecked(*this, kOnExit);
  const bool compacting = IsDlgItemChecked(*this, kCompactOnPurge) || IsDlgItemChecked(*this, kCompactOnExit);
  EnableDlgItem(*this, kConfirm, onExit || IsDlgItemChecked(*this, kCompactOnExit));
  EnableDlgItems(*this, {241, 242, kPercent}, compacting);
}
