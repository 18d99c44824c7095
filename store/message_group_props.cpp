/*
 * Picks the first name from the Newsgroups field and looks up that group's properties, falling
 * back to defaults when there is no manager, field or name.
 */
#include "store/message_group_props.h"

#include <string>

#include "store/group_file_view.h"
#include "store/msg_fields.h"

namespace {

std::string FirstGroupName(const std::string& newsgroups) {
  // Leading separators are skipped, so " ,a.b, c.d" gives "a.b".
  const auto start = newsgroups.find_first_not_of(" \t,");
  if (start == std::string::npos) return std::string();
  const auto end = newsgroups.find_first_of(" \t,", start);
  return newsgroups.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

DefGroupProps GetMessageGroupProps(const MsgFields& fields, DocMgr* manager) {
  std::string newsgroups;
  if (!manager || !fields.Get(kFieldNewsgroups, newsgroups)) return DefGroupProps::GetDefaults();
  const std::string name = FirstGroupName(newsgroups);
  if (name.empty()) return DefGroupProps::GetDefaults();
  GroupFileView groups(*manager);
  return groups.GetGroupPropsByName(name.c_str(), false);
}
