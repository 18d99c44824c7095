// The 16-byte record of "GROUPS.IDX", converted field by field to and from its little-endian form.
#pragma once

#include <cstdint>

struct GroupRec {
  static constexpr int kRecordSize = 16;

  std::uint32_t nameAndFlags = 0;  // bits 0-23 name offset in "GROUPS.DAT", 24-31 flags
  std::uint32_t highest = 0;       // highest article retrieved (old format: date first seen)
  std::uint32_t idAndLength = 0;   // bits 0-23 database id, 24-31 name length
  std::uint16_t unread = 0;
  std::uint16_t sortOrder = 0;     // valid with kGroupSortValid

  std::uint32_t NameOffset() const { return nameAndFlags & 0x00FFFFFF; }
  std::uint32_t DatabaseId() const { return idAndLength & 0x00FFFFFF; }
  std::uint32_t NameLength() const { return idAndLength >> 24; }
  bool Has(std::uint32_t flag) const { return (nameAndFlags & flag) != 0; }
  void SetFlag(std::uint32_t flag, bool on) {
    nameAndFlags = on ? (nameAndFlags | flag) : (nameAndFlags & ~flag);
  }

  void Store(std::uint8_t* out) const;
  void Load(const std::uint8_t* in);
};

constexpr std::uint32_t kGroupCurrentFormat = 0x01000000;
constexpr std::uint32_t kGroupFolder = 0x08000000;
constexpr std::uint32_t kGroupSortValid = 0x10000000;
constexpr std::uint32_t kGroupMarked = 0x20000000;
constexpr std::uint32_t kGroupNew = 0x40000000;
constexpr std::uint32_t kGroupSubscribed = 0x80000000;

// Brings a record of the earlier format to the current one; a group first seen at or after the
// date of the last full group list (seconds since 1970 GMT) becomes new.
void ConvertOldGroupRec(GroupRec& record, std::int32_t listDate);
