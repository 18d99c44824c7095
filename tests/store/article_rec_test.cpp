/*
 * Pins down the 32 bytes of an index record and of the file header that takes the place of record
 * 0. One test stores recognisable bytes and reads them back in both forms, the other fixes the
 * bytes of a new header.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "store/article_rec.h"

namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  return std::vector<std::uint8_t>(values.begin(), values.end());
}

}  // namespace

TEST(ArticleRec, FieldsLieLittleEndianAtTheirOffsets) {
  ArticleRec record;
  // Each byte equals its offset plus one, so a shifted or swapped field shows at once. Only Date
  // differs: -2 checks the sign and is stored as FE FF FF FF.
  record.TextBlock = 0x04030201;
  record.IdHash = 0x08070605;
  record.Number = 0x0C0B0A09;
  record.SubjectHash = 0x100F0E0D;
  record.ParentHash = 0x14131211;
  record.Lines = 0x1615;
  record.Flags = 0x1817;
  record.Date = -2;
  record.TextLength = 0x1E1D;
  record.Links = 0x201F;
  std::uint8_t bytes[ArticleRec::kRecordSize];
  record.Store(bytes);
  const auto expected = Bytes({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                               0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16,
                               0x17, 0x18, 0xFE, 0xFF, 0xFF, 0xFF, 0x1D, 0x1E, 0x1F, 0x20});
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + sizeof bytes), expected);

  ArticleRec back;
  back.Load(bytes);
  EXPECT_EQ(back.Date, -2);
  EXPECT_EQ(back.Links, 0x201F);
  EXPECT_EQ(back.ParentHash, 0x14131211u);

  // Record 0 of the index read as the header.
  ArticleFileHeader header = ArticleFileHeader::FromRecord(back);
  // The header divides the same bytes differently: ParentHash 0x14131211 splits into SortOrder
  // 0x1211 and SortOrderTag 0x1413, while Lines and Flags join into OldSetsBlock.
  EXPECT_EQ(header.OldHighest, 0x08070605u);
  EXPECT_EQ(header.RecordCount, 0x0C0B0A09u);
  EXPECT_EQ(header.SortOrder, 0x1211);
  EXPECT_EQ(header.SortOrderTag, 0x1413);
  EXPECT_EQ(header.OldPropsBlock(), 0x14131211u);
  EXPECT_EQ(header.OldSetsBlock, 0x18171615u);
  EXPECT_EQ(header.Reserved24[7], 0x20);
  std::uint8_t again[ArticleRec::kRecordSize];
  header.ToRecord().Store(again);
  EXPECT_EQ(std::vector<std::uint8_t>(again, again + sizeof again), expected);
}

TEST(ArticleRec, NewHeaderIsTheCurrentLayoutWithNoArticles) {
  ArticleFileHeader header;
  std::uint8_t bytes[ArticleRec::kRecordSize];
  header.Store(bytes);
  // The record count at offset 8 is 1 with no articles, because the header counts itself.
  const auto expected = Bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,
                               0, 0, 0, 0, 0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + sizeof bytes), expected);
  EXPECT_TRUE(header.IsCurrentLayout());
}
