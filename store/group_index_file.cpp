/*
 * Compares a stored group record with a search key, by kind first and then by the name read from
 * the names file.
 */
#include "store/group_index_file.h"

#include "platform/win/win_string.h"

int GroupIndexFile::Compare(const GroupRec& record, const GroupSearchKey& key) const {
  const bool recordFolder = record.Has(kGroupFolder);
  if (recordFolder != key.folder) return recordFolder ? 1 : -1;
  char own[GroupNameFile::kMaxNameLength + 1];
  names->ReadName(record, own);
  const int c = lstrcmp(own, key.name);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}
