/*
 * Carries three attachment settings from the store to the controls and back. The constructor reads
 * them into members, SetupWindow shows them, ApplyData collects the controls and SaveSettings
 * writes the members. SaveSettings never looks at the controls, so changes reach the store only if
 * ApplyData has run first.
 */
#include "config/attachments_page.h"

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/win_controls.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/num_edit.h"

namespace {

constexpr int kMultiple = 101;
constexpr int kSingle = 102;
constexpr int kLinesLabel = 103;
constexpr int kLines = 104;
constexpr LONG kFewestLines = 100;
// The largest value of a 16-bit integer, so ApplyData can narrow the field's value without loss.
constexpr LONG kMostLines = 32767;

}  // namespace

// Both buttons report to the same handler, so choosing either one updates the lines field.
DEFINE_RESPONSE_TABLE(AttachmentsPage, ConfigPage,
    Response::ChildNotify<&AttachmentsPage::EnableLines>(kMultiple, BN_CLICKED),
    Response::ChildNotify<&AttachmentsPage::EnableLines>(kSingle, BN_CLICKED))

AttachmentsPage::AttachmentsPage()
    : ConfigPage(kTemplateId),
      partition(this, kMultiple, 2),
      lines(new NumEdit(this, kLines, false, kFewestLines, kMostLines)),
      textChoice(this, 105, 3),
      partitionMode(GetIntParam(Setting::AttachmentPartitionMode)),
      partitionLines(GetIntParam(Setting::AttachmentPartitionLines)),
      textMode(GetIntParam(Setting::AttachmentTextMode)) {}

void AttachmentsPage::SetupWindow() {
  ConfigPage::SetupWindow();
  partition.SetSelection(partitionMode);
  lines->SetValue(partitionLines);
  textChoice.SetSelection(textMode);
  // Comes after SetSelection because EnableLines reads the choice back from the radio group.
  EnableLines();
}

void AttachmentsPage::EnableLines() {
  const bool several = partition.GetSelection() == 0;
  EnableDlgItem(*this, kLinesLabel, several);
  EnableDlgItem(*this, kLines, several);
}

bool AttachmentsPage::ApplyData() {
  partitionMode = static_cast<std::int16_t>(partition.GetSelection());
  // Taken even while the field is disabled, so the number is kept for a later return to several
  // messages.
  partitionLines = static_cast<std::int16_t>(lines->GetValue());
  textMode = static_cast<std::int16_t>(textChoice.GetSelection());
  return true;
}

void AttachmentsPage::SaveSettings() {
  SetIntParam(Setting::AttachmentPartitionMode, partitionMode);
  SetIntParam(Setting::AttachmentPartitionLines, partitionLines);
  SetIntParam(Setting::AttachmentTextMode, textMode);
}
