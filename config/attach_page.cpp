/*
 * Shows and stores the attachment folder of one group's record. SetupWindow fills the field from
 * AttachmentDir and ApplyData copies it back, while the field itself checks the folder through
 * IsAcceptableFolder. The controls are usable only while the group overrides the default.
 */
#include "config/attach_page.h"

#include <sys/stat.h>

#include <string>

#include "foundation/bounded_copy.h"
#include "foundation/message_box.h"
#include "platform/win/win_message_box.h"
#include "store/def_group_props.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/f_edit.h"

namespace {

constexpr int kFolderLabel = 144;
constexpr int kFolder = 145;
constexpr UINT kFolderLimit = 79;
constexpr unsigned kMsgNoSuchFolder = 4713;

// The folder field: a text that names no directory is refused when the page is left.
class FolderEdit : public FEdit {
 public:
  FolderEdit(TWindow* parent, int id) : FEdit(parent, id, false, true, kFolderLimit) {}

  bool ValidateText() override {
    // A disabled field must not hold the user on the page over text that cannot be edited there.
    if (!IsWindowEnabled()) return true;
    const std::string text = GetText();
    if (AttachPage::IsAcceptableFolder(text)) return true;
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kMsgNoSuchFolder, text.c_str());
    return false;
  }
};

}  // namespace

AttachPage::AttachPage(DefGroupProps* record, bool defaultsMode)
    : GroupPropPage(20653, 20660, record, defaultsMode, &record->UseDefaultAttach),
      folder(new FolderEdit(this, kFolder)) {}

bool AttachPage::IsAcceptableFolder(const std::string& text) {
  struct stat st;
  // Existence alone is not enough: the path of an ordinary file passes stat but fails S_ISDIR. The
  // mode is read only after stat has succeeded, since st is not filled otherwise.
  return text.empty() || (::stat(text.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

void AttachPage::SetupWindow() {
  GroupPropPage::SetupWindow();
  folder->SetText(Record().AttachmentDir);
  EnableControls();
}

bool AttachPage::ApplyData() {
  GroupPropPage::ApplyData();
  // The size of the record's own field bounds the copy, whatever the edit control returns.
  CopyStringBounded(Record().AttachmentDir, folder->GetText().c_str(), sizeof Record().AttachmentDir);
  return true;
}

void AttachPage::EnableControls() {
  const bool enable = IsOverriding();
  EnableDlgItem(*this, kFolderLabel, enable);
  folder->EnableWindow(enable);
}
