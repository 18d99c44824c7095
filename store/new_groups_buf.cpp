/*
 * Collects group names in a hash table whose strings live in a pool. The names of a new list go in
 * first through Insert, which counts each one it adds. The old database's records follow through
 * SeedFromRecord, which lays their values over matching entries and takes those names off the
 * count again.
 */
#include "store/new_groups_buf.h"

#include <cstring>
#include <string>

#include "foundation/hash_string.h"
#include "platform/win/windows.h"
#include "store/group_name_file.h"
#include "store/group_rec.h"

bool GroupName::Matches(const GroupName& other) const {
  // lstrcmp answers 0 only for the same bytes, so the plain comparison decides the same.
  return (flags & kFolder) == (other.flags & kFolder) && std::strcmp(name, other.name) == 0;
}

int GroupName::SortOrder() const {
  // Five bits hold -16 to 15: a field of 31 reads as -1, and 16 as -16.
  const int field = (flags >> 4) & 0x1F;
  return field >= 16 ? field - 32 : field;
}

void GroupName::SetSortOrder(int order) {
  flags = static_cast<std::uint16_t>((flags & ~0x01F0) | ((order & 0x1F) << 4));
}

std::size_t TruncateGroupName(const char*, std::size_t length) {
  return length > GroupNameFile::kMaxNameLength ? GroupNameFile::kMaxNameLength : length;
}

// The pool is declared ahead of the table, so it exists by the time the table takes it.
NewGroupsBufX::NewGroupsBufX() : table(kBuckets, pool) {}

namespace {

char* PoolCopy(StringPool& pool, const char* name, std::size_t length) {
  char* copy = static_cast<char*>(pool.Alloc(length + 1));
  std::memcpy(copy, name, length);
  copy[length] = 0;
  return copy;
}

}  // namespace

GroupName* NewGroupsBufX::Insert(const char* name, bool subscribed, std::uint32_t highest, bool folder) {
  const std::size_t length = TruncateGroupName(name, std::strlen(name));
  // The key is looked up before the name is copied, so a repeated name costs no pool space.
  std::string cut(name, length);
  // The hash comes from the shortened name, so names that differ only beyond the limit share one
  // entry.
  GroupName key{cut.c_str(), highest, 0, 0, HashString16(cut.c_str()), GroupName::kNoOldRecord,
                static_cast<std::uint16_t>(GroupName::kKeep | (subscribed ? GroupName::kSubscribed : 0) |
                                           (folder ? GroupName::kFolder : 0))};
  if (GroupName* held = table.Find(key)) return held;
  key.name = PoolCopy(pool, cut.c_str(), length);
  table.Insert(key);
  ++newCount;
  return nullptr;
}

void NewGroupsBufX::SeedFromRecord(const GroupRec& record, const char* name, std::uint32_t number) {
  const bool folder = record.Has(kGroupFolder);
  GroupName key{name, 0, 0, 0, HashString16(name), GroupName::kNoOldRecord,
                static_cast<std::uint16_t>(folder ? GroupName::kFolder : 0)};
  // The folder bit is part of the match, so a folder and a group of the same name stay two
  // entries.
  GroupName* entry = table.Find(key);
  if (entry) {
    entry->flags |= GroupName::kKeep;
    // Insert had counted this name as new, but the old database already holds it.
    --newCount;
  } else {
    key.name = PoolCopy(pool, name, std::strlen(name));
    if (folder) key.flags |= GroupName::kKeep;
    entry = table.Insert(key);
  }
  entry->highest = record.highest;
  entry->id = record.DatabaseId();
  entry->unread = record.unread;
  entry->oldRecord = number;
  // The record decides the subscription, whatever Insert was given. The sort order bits drop to 0
  // here and are filled again only when the record's order is valid.
  entry->flags = static_cast<std::uint16_t>(
      (entry->flags & (GroupName::kKeep | GroupName::kFolder)) |
      (record.Has(kGroupSubscribed) ? GroupName::kSubscribed : 0) |
      (record.Has(kGroupMarked) ? GroupName::kMarked : 0));
  if (record.Has(kGroupSortValid)) entry->SetSortOrder(record.sortOrder & 0x1F);
}

GroupName* NewGroupsBuf::AddListLine(const char* line) {
  const char* start = line;
  while (*start == ' ' || *start == '\t' || *start == '\r') ++start;
  const char* end = start;
  while (*end && *end != ' ' && *end != '\t' && *end != '\r' && *end != '\n') ++end;
  if (end == start) return nullptr;
  // Null comes back both for a blank line and for a name just added.
  return buffer->Insert(std::string(start, end).c_str(), false, 0, false);
}

GroupName* NewGroupsBuf::AddGroup(const char* name, bool subscribed, std::uint32_t highest) {
  return buffer->Insert(name, subscribed, highest, false);
}
