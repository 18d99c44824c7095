/*
 * Checks signed 32-bit spans of seconds: splitting into days, hours, minutes and seconds,
 * arithmetic that throws on overflow, and ordering. The byte and text hashes are tested here too,
 * because a span's hash is the hash of its four bytes.
 */
#include "foundation/time_span.h"

#include <gtest/gtest.h>

#include "foundation/date_messages.h"
#include "foundation/value_hash.h"
#include "foundation/xerror.h"

TEST(TimeSpanTest, PartsTakeTheSignOfTheSpan) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each part.
  const TimeSpan span(-90061);
  EXPECT_EQ(span.Days(), -1);
  EXPECT_EQ(span.Hours(), -1);
  EXPECT_EQ(span.Minutes(), -1);
  EXPECT_EQ(span.SecondsPart(), -1);
  EXPECT_EQ(TimeSpan(1, 1, 1, 1).Seconds(), 90061);
  EXPECT_EQ(TimeSpan(TimeSpanParts{-1, -1, -1, -1}).Seconds(), -90061);
  const TimeSpanParts parts = TimeSpan(90061).GetParts();
  EXPECT_EQ(parts.days + parts.hours + parts.minutes + parts.seconds, 4);
}

TEST(TimeSpanTest, OverflowThrows4199AndLeavesTheSpan) {
  TimeSpan span(2147483647);
  try {
    span.Add(TimeSpan(1));
    ADD_FAILURE();
  } catch (const XError& e) {
    EXPECT_EQ(e.MessageId(), kMsgDateTimeOverflow);
  }
  EXPECT_EQ(span.Seconds(), 2147483647);
  span.Add(TimeSpan(-1));
  EXPECT_EQ(span.Seconds(), 2147483646);
  EXPECT_THROW(TimeSpan(-2147483647 - 1).Minus(TimeSpan(1)), XError);
  EXPECT_THROW(TimeSpan(0).Minus(TimeSpan(-2147483647 - 1)), XError);
  // The lowest value has no positive counterpart, yet -1 minus it is 2147483647 and fits. Negating
  // the operand before adding would wrongly report an overflow.
  EXPECT_EQ(TimeSpan(-1).Minus(TimeSpan(-2147483647 - 1)).Seconds(), 2147483647);
  // Parts that multiply beyond 32 bits are an overflow too, not a wrapped span.
  EXPECT_THROW(TimeSpan(32767, 0, 0, 0), XError);
}

TEST(TimeSpanTest, CompareAndHash) {
  EXPECT_EQ(TimeSpan::Compare(TimeSpan(-5), TimeSpan(3)), -1);
  EXPECT_EQ(TimeSpan::Compare(TimeSpan(3), TimeSpan(3)), 0);
  const unsigned char bytes[4] = {0x04, 0x03, 0x02, 0x01};
  // The bytes are hashed lowest first, so 0x01020304 starts with 0x04.
  EXPECT_EQ(TimeSpan(0x01020304).Hash(), HashBytes(bytes, 4));
  EXPECT_EQ(HashBytes(bytes, 4), (((4 * 37 + 3) * 37 + 2) * 37 + 1) & 0xFFFF);
  // Two bytes are read as one little-endian word; the multiplying rule would give 4 * 37 + 3 = 151
  // instead of 772.
  EXPECT_EQ(HashBytes(bytes, 2), 0x0304);
  EXPECT_EQ(HashBytes(bytes, 1), 4);
  EXPECT_EQ(HashText("ab"), 'a' * 37 + 'b');
  // Text characters count as signed: 0xff is -1, which is 0xFFFF in 16 bits.
  EXPECT_EQ(HashText("\xff"), 0xFFFF);
  EXPECT_EQ(CompareBytesWithText("abc\0", "abc"), 0);
  EXPECT_EQ(CompareBytesWithText("abd", "abc"), 1);
  // Comparison, unlike the text hash, takes bytes as unsigned: 1 sorts before 255.
  EXPECT_EQ(CompareBytesWithText("ab\x01", "ab\xff"), -1);
}
