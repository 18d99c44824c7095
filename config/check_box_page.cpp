/*
 * Hands each step of the page to one CheckFields: show at setup, read on apply, save after OK.
 */
#include "config/check_box_page.h"

CheckBoxPage::CheckBoxPage(TResId resId, std::initializer_list<SettingField> fields)
    : ConfigPage(resId), checks(fields) {}

void CheckBoxPage::SetupWindow() {
  ConfigPage::SetupWindow();
  checks.Show(*this);
}

bool CheckBoxPage::ApplyData() {
  checks.Read(*this);
  return true;
}

void CheckBoxPage::SaveSettings() { checks.Save(); }
