/*
 * Edits the global purging and compacting settings through copies held in checks and numbers. The
 * constructor fills the copies from the settings, SetupWindow shows them, ApplyData takes the
 * controls' state back into them, and SaveSettings alone writes them out. ApplyData therefore has
 * to run before SaveSettings, or the values read at construction are written back.
 */
#include "config/purge_when_page.h"

#include "foundation/setting_ids.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/num_edit.h"

namespace {

constexpr int kOnExit = 235;
constexpr int kCompactOnPurge = 238;
constexpr int kCompactOnExit = 239;
constexpr int kPercent = 240;
constexpr int kConfirm = 236;

}  // namespace

// Each of these boxes decides whether other controls are usable, so a click simply works out the
// whole enabled state again.
DEFINE_RESPONSE_TABLE(PurgeWhenPage, GroupPropPage,
    Response::ChildNotify<&PurgeWhenPage::EnableControls>(kOnExit, BN_CLICKED),
    Response::ChildNotify<&PurgeWhenPage::EnableControls>(kCompactOnPurge, BN_CLICKED),
    Response::ChildNotify<&PurgeWhenPage::EnableControls>(kCompactOnExit, BN_CLICKED))

PurgeWhenPage::PurgeWhenPage(DefGroupProps* record, bool defaultsMode)
    : GroupPropPage(20650, 20657, record, defaultsMode, nullptr),
      percent(new NumEdit(this, kPercent, false, 0, 100, 3)),
      checks({{234, Setting::PurgingPurgeOnNewHeaders},
              {kOnExit, Setting::PurgingPurgeOnExit},
              {kCompactOnPurge, Setting::PurgingCompressOnPurge},
              {kCompactOnExit, Setting::PurgingCompressOnExit},
              {kConfirm, Setting::PurgingConfirmPurgeOnExit}}),
      numbers({{percent, Setting::PurgingCompressPercent}}) {}

void PurgeWhenPage::SetupWindow() {
  GroupPropPage::SetupWindow();
  checks.Show(*this);
  numbers.Show();
  EnableControls();
}

bool PurgeWhenPage::ApplyData() {
  GroupPropPage::ApplyData();
  checks.Read(*this);
  numbers.Read();
  return true;
}

void PurgeWhenPage::SaveSettings() const {
  checks.Save();
  numbers.Save();
}

void PurgeWhenPage::EnableControls() {
  const bool onExit = IsDlgItemChecked(*this, kOnExit);
  const bool compacting = IsDlgItemChecked(*this, kCompactOnPurge) || IsDlgItemChecked(*this, kCompactOnExit);
  // The confirmation covers both kinds of work done on exit, so compacting on exit enables it even
  // when purging on exit is off.
  EnableDlgItem(*this, kConfirm, onExit || IsDlgItemChecked(*this, kCompactOnExit));
  EnableDlgItems(*this, {241, 242, kPercent}, compacting);
}
