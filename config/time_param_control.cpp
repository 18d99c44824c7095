/*
 * Keeps a check box and its number field in step, with copies of both values between the controls
 * and the settings. The constructor fills the copies, LoadControls shows them, ReadControls takes
 * them back and SaveSettings stores them, so ReadControls must come before a save.
 */
#include "config/time_param_control.h"

#include "foundation/settings.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_input.h"
#include "toolkit/num_edit.h"

namespace {

constexpr LONG kLargest = 32767;
constexpr UINT kDigits = 5;

}  // namespace

DEFINE_RESPONSE_TABLE(TimeParamControl, TCheckBox, Response::NotifyAtChild<&TimeParamControl::EvClicked>(BN_CLICKED))

TimeParamControl::TimeParamControl(TWindow* page, int checkBoxId, int numberId, int enableSettingId,
                                   int valueSettingId)
    : TCheckBox(page, checkBoxId),
      number(new NumEdit(page, numberId, false, 0, kLargest, kDigits + 1)),
      enableSettingId(enableSettingId),
      valueSettingId(valueSettingId),
      checked(GetIntParam(enableSettingId) != 0),
      value(GetIntParam(valueSettingId)) {}

void TimeParamControl::SetState(bool check, std::int16_t seconds) {
  SetCheck(check ? BF_CHECKED : BF_UNCHECKED);
  // Setting the check from code sends no BN_CLICKED, so EvClicked does not run and the field has
  // to be enabled or disabled here.
  number->EnableWindow(check);
  number->SetValue(seconds);
}

void TimeParamControl::LoadControls() { SetState(checked, value); }

void TimeParamControl::ReadControls() {
  checked = GetCheck() == BF_CHECKED;
  value = static_cast<std::int16_t>(number->GetValue());
}

void TimeParamControl::SaveSettings() const {
  // The number is stored even when the box is off, so it is there again when the user turns the
  // box back on.
  SetIntParam(enableSettingId, checked ? 1 : 0);
  SetIntParam(valueSettingId, value);
}

void TimeParamControl::EvClicked() {
  const bool nowChecked = GetCheck() == BF_CHECKED;
  // The field is about to be disabled: the focus must not stay in it.
  if (!nowChecked) ::SetFocus(HWindow);
  number->EnableWindow(nowChecked);
}
