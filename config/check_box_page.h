// A configuration page that is only check boxes over integer settings.
#pragma once

#include <initializer_list>

#include "config/config_page.h"
#include "config/setting_fields.h"

class CheckBoxPage : public ConfigPage {
 public:
  CheckBoxPage(TResId resId, std::initializer_list<SettingField> fields);

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

 private:
  CheckFields checks;
};
