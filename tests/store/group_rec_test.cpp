/*
 * Checks the 16 bytes of a stored group record and the conversion of records in the older layout.
 * Store and Load are tested against a fixed byte list, ConvertOldGroupRec against a table of
 * flags, dates and unread counts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "store/group_rec.h"

TEST(GroupRec, FieldsLieLittleEndianAtTheirOffsets) {
  GroupRec record;
  // Flags share the word with the name offset: the two flags fill the top byte as 0x81, and offset
  // 0x102 gives the bytes 02 01 00 below it.
  record.nameAndFlags = kGroupSubscribed | kGroupCurrentFormat | 0x000102;
  record.highest = 0x0A0B0C0D;
  // The name length, 9, is the top byte and the database id, 0x305, the lower 24 bits.
  record.idAndLength = (9u << 24) | 0x000305;
  record.unread = 0x1234;
  record.sortOrder = 4;
  std::uint8_t bytes[GroupRec::kRecordSize];
  record.Store(bytes);
  const std::vector<std::uint8_t> expected = {0x02, 0x01, 0x00, 0x81, 0x0D, 0x0C, 0x0B, 0x0A,
                                              0x05, 0x03, 0x00, 0x09, 0x34, 0x12, 0x04, 0x00};
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + sizeof bytes), expected);
  GroupRec back;
  back.Load(bytes);
  EXPECT_EQ(back.NameOffset(), 0x102u);
  EXPECT_EQ(back.DatabaseId(), 0x305u);
  EXPECT_EQ(back.NameLength(), 9u);
  EXPECT_TRUE(back.Has(kGroupSubscribed));
  EXPECT_FALSE(back.Has(kGroupFolder));
}

TEST(GroupRec, OlderRecordsConvertAgainstTheListDate) {
  constexpr std::int32_t kListDate = 800000000;
  struct Case {
    std::uint32_t flags;
    // The older layout kept this date where highest is now. Equal to the list date means new; one
    // second earlier does not.
    std::int32_t firstSeen;
    // The top bit was a mark: 0x8003 becomes kGroupMarked with 3 unread. A folder's 0xFFFF becomes
    // 0 and sets no mark.
    std::uint16_t unread;
    std::uint32_t expectedFlags;
    std::uint16_t expectedUnread;
  } cases[] = {
      {0, kListDate, 5, kGroupCurrentFormat | kGroupSortValid | kGroupNew, 5},
      {0, kListDate - 1, 5, kGroupCurrentFormat | kGroupSortValid, 5},
      {kGroupSubscribed, -5, 0x8003,
       kGroupSubscribed | kGroupCurrentFormat | kGroupSortValid | kGroupMarked, 3},
      {kGroupFolder, 0, 0xFFFF, kGroupFolder | kGroupCurrentFormat | kGroupSortValid, 0},
  };
  for (const Case& c : cases) {
    GroupRec record;
    // 0x40 stands for a name offset, which the conversion must leave alone.
    record.nameAndFlags = c.flags | 0x40;
    record.highest = static_cast<std::uint32_t>(c.firstSeen);
    record.idAndLength = 0x07000011;
    record.unread = c.unread;
    record.sortOrder = 0x5555;
    ConvertOldGroupRec(record, kListDate);
    EXPECT_EQ(record.nameAndFlags, c.expectedFlags | 0x40) << c.firstSeen;
    EXPECT_EQ(record.unread, c.expectedUnread) << c.firstSeen;
    EXPECT_EQ(record.highest, 0u);
    EXPECT_EQ(record.sortOrder, 0u);
    EXPECT_EQ(record.idAndLength, 0x07000011u);
  }
}
