/*
 * Moves group records between memory and their 16 stored bytes, and upgrades old records in
 * memory; Store and Load must keep identical offsets.
 */
#include "store/group_rec.h"

#include "foundation/little_endian.h"

void GroupRec::Store(std::uint8_t* out) const {
  PutLE32(out + 0, nameAndFlags);
  PutLE32(out + 4, highest);
  PutLE32(out + 8, idAndLength);
  PutLE16(out + 12, unread);
  PutLE16(out + 14, sortOrder);
}

void GroupRec::Load(const std::uint8_t* in) {
  nameAndFlags = GetLE32(in + 0);
  highest = GetLE32(in + 4);
  idAndLength = GetLE32(in + 8);
  unread = GetLE16(in + 12);
  sortOrder = GetLE16(in + 14);
}

void ConvertOldGroupRec(GroupRec& record, std::int32_t listDate) {
  constexpr std::uint16_t kOldUnknownUnread = 0xFFFF;
  constexpr std::uint16_t kOldMarkedBit = 0x8000;
  // Taken before highest is cleared below, since old records keep the date there.
  const std::int32_t firstSeen = static_cast<std::int32_t>(record.highest);
  record.nameAndFlags |= kGroupCurrentFormat | kGroupSortValid;
  if (firstSeen >= listDate) record.nameAndFlags |= kGroupNew;
  // Tested first because 0xFFFF also contains the marked bit; 0x8005, by contrast, becomes marked
  // with 5 unread.
  if (record.unread == kOldUnknownUnread) {
    record.unread = 0;
  } else {
    if (record.unread & kOldMarkedBit) record.nameAndFlags |= kGroupMarked;
    record.unread &= static_cast<std::uint16_t>(~kOldMarkedBit);
  }
  record.highest = 0;
  record.sortOrder = 0;
}
