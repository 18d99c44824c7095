/*
 * Judges folder names in two independent ways. CheckFolderName asks the group file about the name
 * and explains a refusal in a box, while UsableFolderName looks only at the text and answers a
 * refusal with an empty string. Neither calls the other, so a usable name may still be taken.
 */
#include "compose/folder_name_check.h"

#include "foundation/message_box.h"
#include "store/group_file.h"

namespace {

constexpr UINT kMsgBlankName = 4457;
constexpr UINT kMsgNameInUse = 4458;
constexpr UINT kBoxStyle = MB_OK | MB_ICONEXCLAMATION | MB_OWNERCAPTION;

}  // namespace

bool CheckFolderName(GroupFile& groups, const std::string& name, const std::string* oldName) {
  if (name.empty()) {
    ResourceMessageBox(kBoxStyle, 0, 0, kMsgBlankName);
    return false;
  }
  if (oldName && name == *oldName) return true;
  if (!groups.IsFolderNameFree(name.c_str())) {
    ResourceMessageBox(kBoxStyle, 0, 0, kMsgNameInUse, name.c_str());
    return false;
  }
  return true;
}

std::string UsableFolderName(const std::string& name) {
  const std::string::size_type first = name.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // For "  Work\t" the first kept character is at 2 and the last at 5, giving a length of 4.
  const std::string trimmed = name.substr(first, name.find_last_not_of(" \t") - first + 1);
  if (trimmed.size() > kMaxFolderNameLength) return {};
  // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused as
  // control characters.
  for (const char c : trimmed)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {};
  return trimmed;
}
