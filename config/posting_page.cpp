/*
 * Edits the posting defaults of a group record, with one value box and, outside defaults mode, one
 * override box shared by the listed header fields. currentField and currentRow say which field
 * those two controls stand for: ShowField fills them from the record, StoreField writes them back.
 * A value is stored when its box loses focus, which happens before a click in the list selects
 * another row, so EvFieldSelChange can load the new field without saving the old one. ApplyData
 * stores the field shown once more and then reads the other controls.
 */
#include "config/posting_page.h"

#include "compose/spell/language_combo_box.h"
#include "config/override_check_box.h"
#include "foundation/bounded_copy.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/def_group_props.h"
#include "store/field_list_tab_stops.h"
#include "store/msg_fields.h"
#include "store/signature_table.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"
#include "toolkit/f_list_box.h"

namespace {

constexpr int kFieldList = 137;
constexpr int kFieldBox = 138;
constexpr int kValueLabel = 139;
constexpr int kValue = 140;
constexpr int kCopyToAuthor = 141;
constexpr int kSignatureLabel = 134;
constexpr int kSignature = 135;
constexpr int kLanguageLabel = 142;
constexpr int kLanguage = 143;
constexpr UINT kValueLimit = 1023;
constexpr unsigned kMsgNone = 4540;
constexpr unsigned kMsgValueFor = 4541;
constexpr unsigned kMsgStateText[] = {4542, 4543, 4544};

}  // namespace

DEFINE_RESPONSE_TABLE(PostingPage, GroupPropPage,
    Response::ChildNotify<&PostingPage::EvFieldSelChange>(kFieldList, LBN_SELCHANGE),
    Response::ChildNotify<&PostingPage::EvValueKillFocus>(kValue, EN_KILLFOCUS),
    Response::ChildNotify<&PostingPage::EvFieldOverride>(kFieldBox, BN_CLICKED))

PostingPage::PostingPage(DefGroupProps* record, bool defaultsMode)
    : GroupPropPage(20652, 20659, record, defaultsMode, &record->UseDefaultPosting),
      fields(new FListBox(this, kFieldList)),
      value(new FEdit(this, kValue, false, true, kValueLimit)),
      signature(new FComboBox(this, kSignature)),
      language(new LanguageComboBox(this, kLanguage)) {
  if (!defaultsMode) fieldOverride = new OverrideCheckBox(this, kFieldBox);
}

// Control and Approved have no row unless all fields are shown, so a row number need not equal a
// field number; the rows carry the field number as item data.
bool PostingPage::IsListed(int field, bool allFields) {
  return allFields || (field != DefGroupProps::kControl && field != DefGroupProps::kApproved);
}

std::string PostingPage::RowText(const DefGroupProps& record, int field, bool defaultsMode) {
  const char* name = GetFieldName(DefGroupProps::GetStringFieldId(field));
  const std::string& text = record.GetString(field);
  if (defaultsMode) return FormatString("%s\t%s", name, text.c_str());
  const std::uint16_t word = record.UseDefaultField[field];
  // Words 0, 1 and 2 pick texts 4542, 4543 and 4544; a larger word, such as 7, is shown as no
  // change instead of reading past the array.
  const std::string state = ResourceString(kMsgStateText[word < 3 ? word : DefGroupProps::kNoChange]);
  return FormatString("%s\t%s\t%s", name, state.c_str(), text.c_str());
}

void PostingPage::SetupWindow() {
  GroupPropPage::SetupWindow();
  SetFieldListTabStops(*fields);
  const bool allFields = GetIntParam(Setting::MessageShowAllFields) != 0;
  for (int i = 0; i < DefGroupProps::kStringCount; ++i) {
    if (!IsListed(i, allFields)) continue;
    fields->SetItemData(fields->AddString(RowText(Record(), i, IsDefaultsMode()).c_str()), i);
  }
  fields->SetSelIndex(0);
  currentRow = 0;
  currentField = fields->GetCount() > 0 ? static_cast<int>(fields->GetItemData(0)) : 0;
  ShowField();

  CheckDlgItem(*this, kCopyToAuthor, Record().CopyToAuthor != 0);
  SignatureTable table;
  for (SignatureTableIter it(table); it.IsValid(); it.Next()) signature->SetItemData(signature->AddString(it.GetName().c_str()), 1);
  signature->SetItemData(signature->AddString(ResourceString(kMsgNone).c_str()), 0);
  int chosen = Record().Signature[0] ? signature->FindExactString(Record().Signature) : -1;
  // An empty name, or one the table does not have, falls back to the entry for none, which carries
  // item data 0 where signatures carry 1.
  if (chosen < 0 || signature->GetItemData(chosen) != 1) chosen = signature->FindExactString(ResourceString(kMsgNone).c_str());
  signature->SetSelIndex(chosen);
  language->FillLanguages(Record().SpellLanguage);
  EnableControls();
}

void PostingPage::ShowField() {
  EnableDlgItem(*this, kValueLabel, true);
  SetDlgItemString(*this, kValueLabel,
                   FormatResourceString(kMsgValueFor, GetFieldName(DefGroupProps::GetStringFieldId(currentField))));
  value->SetText(Record().GetString(currentField).c_str());
  if (fieldOverride) fieldOverride->SetOverride(Record().UseDefaultField[currentField]);
  EnableValue();
}

void PostingPage::EnableValue() {
  // Without an override box the value is open to editing; with one, just while the box is checked.
  const bool enable = !fieldOverride || fieldOverride->GetOverride() == DefGroupProps::kOwnValues;
  EnableDlgItem(*this, kValueLabel, enable);
  value->EnableWindow(enable);
}

void PostingPage::StoreField() {
  Record().SetString(currentField, value->GetText());
  if (fieldOverride) Record().UseDefaultField[currentField] = fieldOverride->GetOverride();
}

void PostingPage::EvFieldSelChange() {
  const int row = fields->GetSelIndex();
  if (row < 0 || row == currentRow) return;
  currentRow = row;
  const LPARAM data = fields->GetItemData(row);
  currentField = data >= 0 && data < DefGroupProps::kStringCount ? static_cast<int>(data) : 0;
  ShowField();
}

void PostingPage::RefreshRow() {
  if (currentRow >= fields->GetCount()) return;
  // A list box cannot change a row's text in place, so the row is replaced; its item data and the
  // selection go with the old row and are set again.
  fields->DeleteString(currentRow);
  fields->InsertString(RowText(Record(), currentField, IsDefaultsMode()).c_str(), currentRow);
  fields->SetItemData(currentRow, currentField);
  fields->SetSelIndex(currentRow);
}

void PostingPage::EvValueKillFocus() {
  StoreField();
  RefreshRow();
}

void PostingPage::EvFieldOverride() {
  if (fieldOverride) {
    Record().UseDefaultField[currentField] = fieldOverride->GetOverride();
    EnableValue();
  }
  // The click changes the state column too, so the row is rebuilt even if the value text is the
  // same.
  EvValueKillFocus();
}

bool PostingPage::ApplyData() {
  GroupPropPage::ApplyData();
  // Enter can confirm the dialog while the value box still has the focus, so its text may not be
  // stored yet.
  StoreField();
  DefGroupProps& record = Record();
  record.CopyToAuthor = IsDlgItemChecked(*this, kCopyToAuthor);
  const int chosen = signature->GetSelIndex();
  // The entry for none is stored as an empty name, not as its text; SetupWindow turns that back
  // into the entry.
  const std::string name = chosen >= 0 && signature->GetItemData(chosen) == 1 ? signature->GetString(chosen) : "";
  CopyStringBounded(record.Signature, name.c_str(), sizeof record.Signature);
  CopyStringBounded(record.SpellLanguage, language->GetSelLanguage().c_str(), sizeof record.SpellLanguage);
  return true;
}

void PostingPage::EnableControls() {
  // The field list, its override box and the value are left out: the value follows the field's own
  // override word instead of the page's.
  EnableDlgItems(*this, {kCopyToAuthor, kSignatureLabel, kSignature, kLanguageLabel, kLanguage}, IsOverriding());
}
