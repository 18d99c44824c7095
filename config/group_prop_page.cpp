/*
 * Moves a page's use-default word between the record and the override box, and tells derived pages
 * whether their controls count. The word is shown at setup and written back on apply. Clicking the
 * box runs the derived page's EnableControls.
 */
#include "config/group_prop_page.h"

#include "config/override_check_box.h"
#include "toolkit/dialog_helpers.h"

DEFINE_RESPONSE_TABLE(GroupPropPage, TPropertyPage,
    Response::ChildNotify<&GroupPropPage::EnableControls>(GroupPropPage::kOverrideBoxId, BN_CLICKED))

GroupPropPage::GroupPropPage(int defaultsTemplate, int selectedTemplate, DefGroupProps* record, bool defaultsMode,
                             std::uint16_t* overrideWord)
    : TPropertyPage(defaultsMode ? defaultsTemplate : selectedTemplate),
      record(record),
      defaultsMode(defaultsMode),
      overrideWord(overrideWord) {
  // Without a box, in defaults mode or with no word given, the page always counts as overriding.
  if (!defaultsMode && overrideWord) overrideBox = new OverrideCheckBox(this, kOverrideBoxId);
}

// The word means "use the default", so its sense is reversed: a checked box gives 0, which is
// overriding.
bool GroupPropPage::IsOverriding() const { return !overrideBox || overrideBox->GetOverride() == 0; }

void GroupPropPage::SetupWindow() {
  TPropertyPage::SetupWindow();
  if (overrideBox) overrideBox->SetOverride(*overrideWord);
}

bool GroupPropPage::ApplyData() {
  if (overrideBox) *overrideWord = overrideBox->GetOverride();
  return true;
}

void EnableDlgItems(HWND page, std::initializer_list<int> ids, bool enable) {
  for (int id : ids) EnableDlgItem(page, id, enable);
}
