/*
 * Shows the two mark-read flags of a record as check boxes and writes them back in ApplyData; the
 * boxes are enabled while the page overrides the defaults.
 */
#include "config/mark_read_page.h"

#include "store/def_group_props.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kOnHeaders = 103;
constexpr int kOnBodies = 104;

}  // namespace

// The record must not be null: the address of its override word is taken before the page is built.
MarkReadPage::MarkReadPage(DefGroupProps* record, bool defaultsMode)
    : GroupPropPage(20648, 20655, record, defaultsMode, &record->UseDefaultMarkRead) {}

void MarkReadPage::SetupWindow() {
  GroupPropPage::SetupWindow();
  CheckDlgItem(*this, kOnHeaders, Record().MarkReadOnHeaders != 0);
  CheckDlgItem(*this, kOnBodies, Record().MarkReadOnBodies != 0);
  EnableControls();
}

bool MarkReadPage::ApplyData() {
  GroupPropPage::ApplyData();
  Record().MarkReadOnHeaders = IsDlgItemChecked(*this, kOnHeaders);
  Record().MarkReadOnBodies = IsDlgItemChecked(*this, kOnBodies);
  return true;
}

void MarkReadPage::EnableControls() { EnableDlgItems(*this, {102, kOnHeaders, kOnBodies}, IsOverriding()); }
