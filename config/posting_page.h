// The "Posting" page: the default header fields in a list (each with its own override word
// when groups are edited), the value of the field shown, copying follow-ups to the author, the
// signature and the spelling language.
#pragma once

#include <cstdint>
#include <string>

#include "config/group_prop_page.h"

class FComboBox;
class FEdit;
class FListBox;
class LanguageComboBox;
class OverrideCheckBox;

class PostingPage : public GroupPropPage {
 public:
  PostingPage(DefGroupProps* record, bool defaultsMode);

  void SetupWindow() override;
  bool ApplyData() override;
  void EnableControls() override;

  // The list row of default string i: name and string, with the override state between them
  // when groups are edited.
  static std::string RowText(const DefGroupProps& record, int field, bool defaultsMode);
  // Whether default string i has a row (all do when every field is shown).
  static bool IsListed(int field, bool allFields);

 protected:
  void EvFieldSelChange();
  void EvValueKillFocus();
  void EvFieldOverride();
  DECLARE_RESPONSE_TABLE(PostingPage);

 private:
  void ShowField();
  void EnableValue();
  void StoreField();
  // The current row again from the current field.
  void RefreshRow();

  FListBox* fields;
  OverrideCheckBox* fieldOverride = nullptr;
  FEdit* value;
  FComboBox* signature;
  LanguageComboBox* language;
  int currentRow = 0;
  int currentField = 0;
};
