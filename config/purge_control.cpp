/*
 * Keeps a combo box and a days field in step with two words of a record, which LoadControls and
 * ReadControls copy in and out through pointers. The rule's choices give the list entries, their
 * codes and whether the days count.
 */
#include "config/purge_control.h"

#include "foundation/resource_string.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/num_edit.h"

// The rule is kept by reference and the words by pointer, so both have to outlive the control's
// use of them.
PurgeControl::PurgeControl(TWindow* page, const PurgeRule& rule, std::uint16_t* when, std::uint16_t* days)
    : TComboBox(page, rule.comboId),
      page(page),
      rule(rule),
      when(when),
      days(days),
      daysField(new NumEdit(page, rule.daysId, false, 0, 32767, 5)) {}

void PurgeControl::SetupWindow() {
  TComboBox::SetupWindow();
  // Entries go in table order because a list index is used as an index into rule.choices.
  for (int i = 0; i < rule.choiceCount; ++i) AddString(ResourceString(rule.choices[i].textId).c_str());
}

void PurgeControl::SelectCode(std::uint16_t code) {
  int index = 0;
  for (int i = 0; i < rule.choiceCount; ++i)
    if (rule.choices[i].code == code) index = i;
  SetSelIndex(index);
}

bool PurgeControl::SelectedUsesDays() const {
  const int index = GetSelIndex();
  return index >= 0 && index < rule.choiceCount && rule.choices[index].usesDays;
}

void PurgeControl::LoadControls() {
  SelectCode(*when);
  daysField->SetValue(*days);
}

void PurgeControl::ReadControls() {
  const int index = GetSelIndex();
  if (index >= 0 && index < rule.choiceCount) *when = rule.choices[index].code;
  *days = static_cast<std::uint16_t>(daysField->GetValue());
}

void PurgeControl::EnableControls(bool enable) {
  EnableWindow(enable);
  daysField->EnableWindow(enable && SelectedUsesDays());
  EnableDlgItem(*page, rule.labelId, enable);
  EnableDlgItem(*page, rule.daysLabelId, enable);
}

void PurgeControl::EvSelChange() { daysField->EnableWindow(SelectedUsesDays()); }

// The level indexes the four presets, so it must be 0 to 3.
void PurgeControl::ApplyPreset(int level) {
  const PurgePreset& preset = rule.presets[level];
  SelectCode(preset.code);
  if (preset.days != 0) daysField->SetValue(preset.days);
  // Selecting an entry from code sends no selection message, so the days field is updated by hand.
  EvSelChange();
}
