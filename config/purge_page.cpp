/*
 * Drives four PurgeControl objects, one for each row of kRules, and ties each to an action field
 * and a days field of the record. SetupWindow, ApplyData, EnableControls and the presets all work
 * by passing the same call to the four controls in row order. The check box for purging by number
 * takes another way: it goes past the record, straight from and to a global setting.
 */
#include "config/purge_page.h"

#include "config/purge_control.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/def_group_props.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kByNumber = 237;

constexpr PurgeChoice kWithoutBodies[] = {{4533, 2, false}, {4534, 1, true}, {4535, 0, false}};
constexpr PurgeChoice kWithBodies[] = {{4536, 1, false}, {4537, 2, false}, {4538, 0, true}, {4539, 3, false}};

// The row order is a contract: the constructor pairs rows with record fields by index, and
// EvRuleChange picks its control by the same index. The number after a choice table is that
// table's length, 3 for kWithoutBodies and 4 for kWithBodies, so it has to change along with the
// table.
const std::array<PurgeRule, 4> kRules = {{
    {216, 217, 219, 218, kWithoutBodies, 3, {{2, 0}, {2, 0}, {0, 0}, {0, 0}}},
    {220, 221, 223, 222, kWithBodies, 4, {{1, 0}, {1, 0}, {2, 0}, {0, 30}}},
    {225, 226, 228, 227, kWithoutBodies, 3, {{2, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {229, 230, 232, 231, kWithBodies, 4, {{1, 0}, {2, 0}, {0, 15}, {0, 30}}},
}};

}  // namespace

// Commands 211 to 214 give preset levels 0 to 3. The combo box ids 217, 221, 226 and 230 are the
// second numbers of the kRules rows, so renumbering a row means changing its entry here too.
DEFINE_RESPONSE_TABLE(PurgePage, GroupPropPage,
    Response::Command<&PurgePage::CmPreset<0>>(211),
    Response::Command<&PurgePage::CmPreset<1>>(212),
    Response::Command<&PurgePage::CmPreset<2>>(213),
    Response::Command<&PurgePage::CmPreset<3>>(214),
    Response::ChildNotify<&PurgePage::EvRuleChange<0>>(217, CBN_SELCHANGE),
    Response::ChildNotify<&PurgePage::EvRuleChange<1>>(221, CBN_SELCHANGE),
    Response::ChildNotify<&PurgePage::EvRuleChange<2>>(226, CBN_SELCHANGE),
    Response::ChildNotify<&PurgePage::EvRuleChange<3>>(230, CBN_SELCHANGE))

const std::array<PurgeRule, 4>& PurgePage::Rules() { return kRules; }

PurgePage::PurgePage(DefGroupProps* record, bool defaultsMode)
    : GroupPropPage(20649, 20656, record, defaultsMode, &record->UseDefaultPurge),
      controls{new PurgeControl(this, kRules[0], &record->ReadNoBodyAction, &record->ReadNoBodyDays),
               new PurgeControl(this, kRules[1], &record->ReadBodyAction, &record->ReadBodyDays),
               new PurgeControl(this, kRules[2], &record->UnreadNoBodyAction, &record->UnreadNoBodyDays),
               new PurgeControl(this, kRules[3], &record->UnreadBodyAction, &record->UnreadBodyDays)} {}

template <int Rule>
void PurgePage::EvRuleChange() {
  controls[Rule]->EvSelChange();
}

void PurgePage::SetupWindow() {
  GroupPropPage::SetupWindow();
  for (PurgeControl* control : controls) control->LoadControls();
  CheckDlgItem(*this, kByNumber, GetIntParam(Setting::PurgingPurgeByNumber) != 0);
  EnableControls();
}

bool PurgePage::ApplyData() {
  GroupPropPage::ApplyData();
  for (PurgeControl* control : controls) control->ReadControls();
  // Unlike the rules, which belong to the record, this choice reaches the settings as soon as the
  // page is applied.
  SetIntParam(Setting::PurgingPurgeByNumber, IsDlgItemChecked(*this, kByNumber));
  return true;
}

void PurgePage::EnableControls() {
  const bool enable = IsOverriding();
  // kByNumber is not in the list because its setting is global and does not depend on whether this
  // record overrides the defaults.
  EnableDlgItems(*this, {210, 211, 212, 213, 214, 215, 224}, enable);
  for (PurgeControl* control : controls) control->EnableControls(enable);
}

void PurgePage::SetPreset(int level) {
  for (PurgeControl* control : controls) control->ApplyPreset(level);
}
