// The "&Override default settings" box of a group property page: its check state read and set
// as a use-default word. A box set to "no change" turns three-state, so that the user can come
// back to it; a box that never held it cycles only between checked and unchecked.
#pragma once

#include <cstdint>

#include "platform/framework/check_box.h"

class OverrideCheckBox : public TCheckBox {
 public:
  using TCheckBox::TCheckBox;

  // Checked: the group's own values (0); unchecked: the defaults (1); grey: no change (2).
  std::uint16_t GetOverride() const;
  void SetOverride(std::uint16_t word) const;
};
