// A check box paired with a number field of seconds ("&Go offline automatically after" 300):
// the field is enabled only while the box is checked, and both values have settings of their own.
#pragma once

#include <cstdint>

#include "platform/framework/check_box.h"

class NumEdit;

class TimeParamControl : public TCheckBox {
 public:
  // Reads both settings at once.
  TimeParamControl(TWindow* page, int checkBoxId, int numberId, int enableSettingId, int valueSettingId);

  void SetState(bool checked, std::int16_t value);
  void LoadControls();
  void ReadControls();
  void SaveSettings() const;
  NumEdit& Number() const { return *number; }

 protected:
  void EvClicked();
  DECLARE_RESPONSE_TABLE(TimeParamControl);

 private:
  NumEdit* number;
  int enableSettingId;
  int valueSettingId;
  bool checked;
  std::int16_t value;
};
