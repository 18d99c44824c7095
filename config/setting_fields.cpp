/*
 * Binds page controls to settings through a copy of each value. Constructing reads the settings,
 * Show and Read move the copies to and from the controls, and Save writes them out, so nothing
 * reaches the settings before Save. In the three list classes, fields and values run in parallel:
 * the value at an index belongs to the field at that index, and neither vector changes length
 * after construction.
 */
#include "config/setting_fields.h"

#include "foundation/settings.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/num_edit.h"

CheckFields::CheckFields(std::initializer_list<SettingField> list) : fields(list) {
  for (const SettingField& field : fields) values.push_back(GetIntParam(field.settingId));
}

void CheckFields::Show(HWND page) const {
  for (std::size_t i = 0; i < fields.size(); ++i) CheckDlgItem(page, fields[i].controlId, values[i] != 0);
}

void CheckFields::Read(HWND page) {
  for (std::size_t i = 0; i < fields.size(); ++i) values[i] = IsDlgItemChecked(page, fields[i].controlId) ? 1 : 0;
}

void CheckFields::Save() const {
  for (std::size_t i = 0; i < fields.size(); ++i) SetIntParam(fields[i].settingId, values[i]);
}

// Returns the copy, not the stored setting, so after Read it gives the new state even before Save.
// A setting that is not in the list gives 0, the same as a cleared box.
std::int16_t CheckFields::Value(int settingId) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].settingId == settingId) return values[i];
  return 0;
}

TextFields::TextFields(std::initializer_list<Field> list) : fields(list) {
  for (const Field& field : fields) values.push_back(GetStringParam(field.settingId));
}

void TextFields::Show(HWND page) const {
  for (std::size_t i = 0; i < fields.size(); ++i)
    SetDlgItemLimitedText(page, fields[i].controlId, values[i].c_str(), fields[i].limit);
}

void TextFields::Read(HWND page) {
  for (std::size_t i = 0; i < fields.size(); ++i) values[i] = GetDlgItemString(page, fields[i].controlId);
}

void TextFields::Save() const {
  for (std::size_t i = 0; i < fields.size(); ++i) SetStringParam(fields[i].settingId, values[i].c_str());
}

NumberFields::NumberFields(std::initializer_list<Field> list) : fields(list) {
  for (const Field& field : fields) values.push_back(GetIntParam(field.settingId));
}

void NumberFields::Show() const {
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i].edit->SetValue(values[i]);
}

void NumberFields::Read() {
  // The copy has 16 bits, so an edit used here needs a range that stays within 32767.
  for (std::size_t i = 0; i < fields.size(); ++i) values[i] = static_cast<std::int16_t>(fields[i].edit->GetValue());
}

void NumberFields::Save() const {
  for (std::size_t i = 0; i < fields.size(); ++i) SetIntParam(fields[i].settingId, values[i]);
}

PasswordField::PasswordField(int controlId, int settingId, UINT limit)
    : controlId(controlId), settingId(settingId), limit(limit), password(GetScrambledParam(settingId)) {}

void PasswordField::Show(HWND page) const { SetDlgItemLimitedText(page, controlId, password.c_str(), limit); }

void PasswordField::Read(HWND page) { password = GetDlgItemString(page, controlId); }

// When the password is not to be remembered, the copy is emptied as well and an empty string is
// written over the stored one; skipping the write would leave the old password in the settings.
void PasswordField::Save(bool remembered) {
  if (!remembered) password.clear();
  SetScrambledParam(settingId, password.c_str());
}
