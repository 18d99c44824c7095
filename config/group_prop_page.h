// The base of the group property pages. A page edits its part of one property record: the
// default properties, or the record of the selected groups, where the page's use-default word
// is shown by the "&Override default settings" box and the page's controls are enabled only
// while the box is checked.
#pragma once

#include <cstdint>

#include "toolkit/property_page.h"

class DefGroupProps;
class OverrideCheckBox;

class GroupPropPage : public TPropertyPage {
 public:
  static constexpr int kOverrideBoxId = 101;

  // The page's template comes in two forms: defaults and selected groups (with the box).
  GroupPropPage(int defaultsTemplate, int selectedTemplate, DefGroupProps* record, bool defaultsMode,
                std::uint16_t* overrideWord);

  // Always in defaults mode; otherwise only while the box is checked (grey counts as not).
  bool IsOverriding() const;
  bool IsDefaultsMode() const { return defaultsMode; }
  void SetupWindow() override;
  // The box into the page's word; each page's own apply calls this first.
  bool ApplyData() override;
  // Enables the page's controls after IsOverriding.
  virtual void EnableControls() = 0;

 protected:
  DefGroupProps& Record() const { return *record; }
  DECLARE_RESPONSE_TABLE(GroupPropPage);

 private:
  DefGroupProps* record;
  bool defaultsMode;
  std::uint16_t* overrideWord;
  OverrideCheckBox* overrideBox = nullptr;
};

// Enables each of the page's controls by id.
void EnableDlgItems(HWND page, std::initializer_list<int> ids, bool enable);
