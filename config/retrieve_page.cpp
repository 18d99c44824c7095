/*
 * Moves the retrieval fields between a group record and the page's controls. SetupWindow fills the
 * controls from the record, ApplyData writes them back, and EnableControls greys out whatever the
 * override box or another check box makes pointless. The field for the highest retrieved number
 * may not exist, and its pointer being null is what the other methods go by.
 */
#include "config/retrieve_page.h"

#include <algorithm>
#include <cstdint>

#include "store/def_group_props.h"
#include "store/retrieval_range.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/num_edit.h"

namespace {

constexpr int kAllBodies = 119;
constexpr int kLimitBodyLines = 120;
constexpr int kLimitHeaders = 123;
constexpr int kHighest = 125;
constexpr int kHighestLabel = 126;
// Fits the 16-bit record fields that ApplyData casts the edits' values to.
constexpr LONG kLargest = 32767;
constexpr UINT kDigits = 5;

}  // namespace

DEFINE_RESPONSE_TABLE(RetrievePage, GroupPropPage,
    Response::ChildNotify<&RetrievePage::EnableControls>(kAllBodies, BN_CLICKED),
    Response::ChildNotify<&RetrievePage::EnableControls>(kLimitBodyLines, BN_CLICKED),
    Response::ChildNotify<&RetrievePage::EnableControls>(kLimitHeaders, BN_CLICKED))

RetrievePage::RetrievePage(DefGroupProps* record, bool defaultsMode)
    : GroupPropPage(20651, 20658, record, defaultsMode, &record->UseDefaultRetrieve),
      maxBodyLines(new NumEdit(this, 121, false, 0, kLargest, kDigits)),
      // A limit above what a database holds would be cut at every retrieval.
      maxHeaders(new NumEdit(this, 124, false, 0, kMaxDatabaseArticles, kDigits)),
      sampleCount(new NumEdit(this, 132, false, 0, kLargest, kDigits)),
      emptyGroupAction(this, 127, 4) {
  // Left null for the defaults and for a record marked kNoChange, so that ApplyData cannot write
  // one number over those of several groups.
  if (!defaultsMode && record->UseDefaultRetrieve != DefGroupProps::kNoChange)
    highestRetrieved = new NumEdit(this, kHighest, false, 0, 2147483647, 11);
}

void RetrievePage::SetupWindow() {
  GroupPropPage::SetupWindow();
  const DefGroupProps& record = Record();
  CheckDlgItem(*this, kAllBodies, record.GetAllBodies != 0);
  CheckDlgItem(*this, kLimitBodyLines, record.LimitBodyLines != 0);
  maxBodyLines->SetValue(record.MaxBodyLines);
  CheckDlgItem(*this, kLimitHeaders, record.LimitHeaders != 0);
  maxHeaders->SetValue(record.MaxHeaders);
  emptyGroupAction.SetSelection(record.EmptyGroupAction);
  sampleCount->SetValue(record.SampleCount);
  if (highestRetrieved) {
    // The record's number is unsigned with 32 bits but the edit takes a LONG. A number such as
    // 3000000000 would turn negative in the cast, so it is shown as 2147483647.
    highestRetrieved->SetValue(static_cast<LONG>(std::min<std::uint32_t>(record.HighestRetrieved, 2147483647)));
  } else if (!IsDefaultsMode()) {
    // With no edit object behind them, the label and the field are still in the dialog, so they
    // are disabled and hidden by id.
    for (int id : {kHighestLabel, kHighest}) {
      EnableDlgItem(*this, id, false);
      ShowDlgItem(*this, id, SW_HIDE);
    }
  }
  // Comes after the check boxes are set, because the enabled state is worked out from them.
  EnableControls();
}

bool RetrievePage::ApplyData() {
  GroupPropPage::ApplyData();
  DefGroupProps& record = Record();
  record.GetAllBodies = IsDlgItemChecked(*this, kAllBodies);
  record.LimitBodyLines = IsDlgItemChecked(*this, kLimitBodyLines);
  record.MaxBodyLines = static_cast<std::uint16_t>(maxBodyLines->GetValue());
  record.LimitHeaders = IsDlgItemChecked(*this, kLimitHeaders);
  record.MaxHeaders = static_cast<std::uint16_t>(maxHeaders->GetValue());
  record.EmptyGroupAction = static_cast<std::uint16_t>(emptyGroupAction.GetSelection());
  record.SampleCount = static_cast<std::uint16_t>(sampleCount->GetValue());
  if (highestRetrieved) record.HighestRetrieved = static_cast<std::uint32_t>(highestRetrieved->GetValue());
  return true;
}

// The conditions form a chain: the line limit's edit needs its own box checked, the box for all
// bodies checked and the page overriding. Clearing the box for all bodies therefore disables the
// limit box and its edit but leaves their contents, and ApplyData still stores those.
void RetrievePage::EnableControls() {
  const bool enable = IsOverriding();
  const bool allBodies = enable && IsDlgItemChecked(*this, kAllBodies);
  EnableDlgItem(*this, kAllBodies, enable);
  EnableDlgItems(*this, {kLimitBodyLines, 122}, allBodies);
  maxBodyLines->EnableWindow(allBodies && IsDlgItemChecked(*this, kLimitBodyLines));
  EnableDlgItem(*this, kLimitHeaders, enable);
  maxHeaders->EnableWindow(enable && IsDlgItemChecked(*this, kLimitHeaders));
  EnableDlgItems(*this, {131, 133}, enable);
  emptyGroupAction.Enable(enable);
  sampleCount->EnableWindow(enable);
}
