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
