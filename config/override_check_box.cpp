/*
 * Maps check states to override words and back.
 */
#include "config/override_check_box.h"

#include "store/def_group_props.h"

std::uint16_t OverrideCheckBox::GetOverride() const {
  switch (GetCheck()) {
    case BF_CHECKED: return DefGroupProps::kOwnValues;
    case BF_GRAYED: return DefGroupProps::kNoChange;
    default: return DefGroupProps::kUseDefaults;
  }
}

void OverrideCheckBox::SetOverride(std::uint16_t word) const {
  if (word == DefGroupProps::kOwnValues) {
    Check();
  } else if (word == DefGroupProps::kUseDefaults) {
    Uncheck();
  } else {
    // A two-state box cannot show grey, so the style changes first. An unknown word, such as 7,
    // also lands here and reads back as no change.
    SetStyle(BS_AUTO3STATE, false);
    SetCheck(BF_GRAYED);
  }
}
