// The names of a group list (a server's LIST or NEWGROUPS reply, or another reader's list),
// collected in a hash table over a string pool before they are merged into the group database.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/string_pool.h"
#include "store/fast_hash_table.h"

struct GroupName {
  enum : std::uint16_t {
    kSubscribed = 0x01,
    kMarked = 0x02,
    kKeep = 0x04,  // named by the new list, or a folder
    kFolder = 0x08,
  };
  static constexpr std::uint16_t kNoRecord = 0xFFFF;
  static constexpr std::uint32_t kNoOldRecord = 0xFFFFFFFF;

  const char* name;
  std::uint32_t highest;
  std::uint32_t id;
  std::uint16_t unread;
  std::uint16_t hash;
  // Record number in the old index, kNoOldRecord for a name it does not hold. Kept in 32 bits
  // so that databases of more than 65535 records merge too.
  std::uint32_t oldRecord;
  std::uint16_t flags;  // bits 4-8: sort order, a 5-bit signed field

  std::uint16_t BucketKey() const { return hash; }
  bool Matches(const GroupName& other) const;
  int SortOrder() const;
  void SetSortOrder(int order);
};

struct GroupRec;

class NewGroupsBufX {
 public:
  static constexpr std::uint16_t kBuckets = 10007;

  NewGroupsBufX();
  // The entry already held under that name (left as it is), or null when the name was added.
  GroupName* Insert(const char* name, bool subscribed, std::uint32_t highest, bool folder);
  // Takes over an old record's values; a name the list does not hold is added, kept only when
  // it is a folder.
  void SeedFromRecord(const GroupRec& record, const char* name, std::uint32_t number);
  template <class F>
  void ForEach(F&& f) const {
    table.ForEach(f);
  }
  std::uint32_t GetCount() const { return table.Entries(); }
  std::uint32_t GetNewCount() const { return newCount; }

 private:
  StringPool pool;
  FastHashTable<GroupName> table;
  std::uint32_t newCount = 0;
};

class NewGroupsBuf {
 public:
  NewGroupsBuf() : buffer(std::make_unique<NewGroupsBufX>()) {}

  // The first token of a server list line; none adds nothing.
  GroupName* AddListLine(const char* line);
  GroupName* AddGroup(const char* name, bool subscribed, std::uint32_t highest);
  std::uint32_t GetCount() const { return buffer->GetCount(); }
  NewGroupsBufX& Get() { return *buffer; }

 private:
  std::unique_ptr<NewGroupsBufX> buffer;
};

// A name of 256 characters or more keeps its first 255.
std::size_t TruncateGroupName(const char* name, std::size_t length);
