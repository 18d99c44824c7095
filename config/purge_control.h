// One purge rule of the "What to Purge" page: the drop-down list of when to purge, over a
// record's "when" word, and its days field over the "days" word; the field is enabled only
// for an entry that uses days. The hard-disk usage buttons set the rule to a preset.
#pragma once

#include <cstdint>

#include "platform/framework/combo_box.h"

class NumEdit;

struct PurgeChoice {
  unsigned textId;
  std::uint16_t code;
  bool usesDays;
};

struct PurgePreset {
  std::uint16_t code;
  std::uint16_t days;  // 0: the days field stays as it is
};

struct PurgeRule {
  int labelId;
  int comboId;
  int daysLabelId;
  int daysId;
  const PurgeChoice* choices;
  int choiceCount;
  PurgePreset presets[4];  // Minimal, Low, Medium, High
};

class PurgeControl : public TComboBox {
 public:
  PurgeControl(TWindow* page, const PurgeRule& rule, std::uint16_t* when, std::uint16_t* days);

  void SetupWindow() override;
  void LoadControls();
  void ReadControls();
  void EnableControls(bool enable);
  // The days field follows the selected entry.
  void EvSelChange();
  void ApplyPreset(int level);
  int GetComboId() const { return rule.comboId; }

 private:
  // The entry with the code, else the first one.
  void SelectCode(std::uint16_t code);
  bool SelectedUsesDays() const;

  TWindow* page;
  const PurgeRule& rule;
  std::uint16_t* when;
  std::uint16_t* days;
  NumEdit* daysField;
};
