/*
 * Tests small independent helpers: a block allocator, string hashes, file error texts, bounded
 * string writing, stream copying and bit counting. The hash tests are the strictest, since they
 * compare the results with fixed numbers, with a batch version and with a plain reference loop.
 * The other tests concentrate on the edges, such as a full block, a zero-sized buffer or an empty
 * stream.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include <sstream>

#include "foundation/bounded_copy.h"
#include "foundation/copy_stream.h"
#include "foundation/count_bits.h"
#include "foundation/file_error_text.h"
#include "foundation/hash_string.h"
#include "foundation/string_pool.h"

namespace {

TEST(StringPoolTest, BlocksFillAndOverflow) {
  // Size 0 selects the default block of 30,000 bytes, which the first three requests fill exactly:
  // 10 + 20 + 29970.
  StringPool pool(0);
  auto* a = static_cast<char*>(pool.Alloc(10));
  auto* b = static_cast<char*>(pool.Alloc(20));
  auto* c = static_cast<char*>(pool.Alloc(29970));
  EXPECT_EQ(b, a + 10);
  EXPECT_EQ(c, a + 30);  // exactly one block of 30,000 bytes
  auto* d = static_cast<char*>(pool.Alloc(1));
  EXPECT_TRUE(d < a || d >= a + 30000);  // a second block

  StringPool small(100);
  auto* big = static_cast<char*>(small.Alloc(40000));  // a block of its own, full at once
  std::memset(big, 1, 40000);
  auto* next = static_cast<char*>(small.Alloc(1));
  EXPECT_TRUE(next < big || next >= big + 40000);
  auto* zero = static_cast<char*>(small.Alloc(0));
  EXPECT_EQ(zero, next + 1);  // one byte
  // The one-byte requests before this can leave the position at an odd address, so the pool has to
  // skip ahead to meet the alignment.
  auto* aligned = small.Alloc(8, alignof(void*));
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % alignof(void*), 0u);

  char* copy = small.CopyString("message-id");
  EXPECT_STREQ(copy, "message-id");
  small.FreeAll();
  // FreeAll empties the pool but leaves it usable for new requests.
  EXPECT_STREQ(small.CopyString("again"), "again");
}

// Each step multiplies by 128, adds the character and takes the remainder by 33554393: "ab" is 97
// * 128 + 98 = 12514. A result of 0 is replaced by 1, which is why the empty text gives 1.
TEST(HashStringTest, Values) {
  struct Case {
    const char* text;
    std::uint32_t hash;
  } cases[] = {
      {"", 1},
      {"a", 97},
      {"ab", 12514},
      {"abc", (12514u * 128 + 99) % 33554393},
      {"\x80", static_cast<std::uint32_t>(-128)},  // bytes above 127 are signed
      {"a\xff", static_cast<std::uint32_t>(97 * 128 - 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(HashString(c.text), c.hash) << c.text;

  // Long texts wrap in signed 32-bit arithmetic, and the remainder keeps the dividend's sign.
  EXPECT_EQ(HashString("<1995Jun12.101112.12345@news.example.com>"), 24141849u);
  // The last step leaves -270549121, whose remainder is -2113977; as an unsigned number that is
  // 4292853319.
  EXPECT_EQ(HashString("\xff\xff\xff\xff\xff"), 4292853319u);
  // Any number of texts side by side, of any lengths, hash as each does alone.
  std::vector<std::string_view> texts;
  for (const auto& c : cases) texts.emplace_back(c.text);
  texts.insert(texts.end(), {"<1995Jun12.101112.12345@news.example.com>", "\xff\xff\xff\xff\xff", "ab"});
  // Batches of 0 up to 9 texts are tried, so a batch that handles several texts at a time also
  // meets its leftovers.
  for (std::size_t n = 0; n <= texts.size(); ++n) {
    std::vector<std::uint32_t> hashes(n);
    HashStrings(texts.data(), hashes.data(), n);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(hashes[i], HashString(std::string(texts[i]).c_str())) << n << ' ' << i;
  }

  // Against the definition itself, over texts long enough to pass through every kind of state.
  std::mt19937 random(37);
  for (int round = 0; round < 2000; ++round) {
    std::string text(1 + random() % 200, ' ');
    // Values run from 1 to 255; a zero byte would end the C string early and the two sides would
    // hash different texts.
    for (char& c : text) c = static_cast<char>(1 + random() % 255);
    // The reference multiplies and adds as unsigned, where wrapping is defined, and goes back to
    // signed before the remainder so that the sign is kept.
    std::int32_t h = 0;
    for (const char c : text)
      h = static_cast<std::int32_t>(static_cast<std::uint32_t>(h) * 128u +
                                    static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)))) %
          33554393;
    ASSERT_EQ(HashString(text.c_str()), h == 0 ? 1u : static_cast<std::uint32_t>(h)) << round;
  }
  EXPECT_EQ(HashString16("ab"), 12514);
  // The 16-bit hash is not the low half of the 32-bit one: cutting -128 down would give 0xFF80.
  EXPECT_EQ(HashString16("\x80"), static_cast<std::uint16_t>(0xFFFF));
}

TEST(FileErrorTextTest, Texts) {
  struct Case {
    int error;
    const char* text;
  } cases[] = {
      {ENOENT, "No such file or no space left on device"},
      {ENOTDIR, "Path not found"},
      {EACCES, "Permission denied"},
      {EBADF, "Bad file handle"},
      {ENODEV, "No such device"},
      {EMFILE, "Too many open files"},
      {ENOSPC, "No space left on device"},
      {EIO, "Input output error"},
      {4, "DOS error 4"},
  };
  // A code without a text of its own, here 4, is shown by its number.
  for (const auto& c : cases) EXPECT_EQ(FileErrorText(c.error), c.text) << c.error;
  errno = EACCES;
  EXPECT_EQ(LastFileErrorText(), "Permission denied");
}

TEST(BoundedCopyTest, NeverPastTheBuffer) {
  char buffer[8];
  std::memset(buffer, 'z', sizeof buffer);
  // With size 0 there is no room even for the terminator, so the buffer must stay untouched.
  CopyStringBounded(buffer, "abc", 0);
  EXPECT_EQ(buffer[0], 'z');
  CopyStringBounded(buffer, "abc", 1);
  EXPECT_STREQ(buffer, "");
  CopyStringBounded(buffer, "abcdefghij", sizeof buffer);
  EXPECT_STREQ(buffer, "abcdefg");
  // The result is the number of characters stored, 7, and not the 12 the full text would need, as
  // snprintf would return.
  EXPECT_EQ(FormatToBuffer(buffer, sizeof buffer, "%u-%s", 12u, "long text"), 7);
  EXPECT_STREQ(buffer, "12-long");
  EXPECT_EQ(FormatToBuffer(buffer, sizeof buffer, "%u", 100u), 3);
  EXPECT_STREQ(buffer, "100");
}

TEST(CopyStreamTest, CopiesEverything) {
  // The run of 1300 characters is followed by a different ending, so a lost or repeated last piece
  // shows up.
  std::string text(1300, 'q');
  text += "end";
  std::istringstream in(text);
  std::ostringstream out;
  CopyStream(out, in);
  EXPECT_EQ(out.str(), text);
  // An empty source must add nothing to what the output already holds.
  std::istringstream empty;
  CopyStream(out, empty);
  EXPECT_EQ(out.str(), text);
}

TEST(CountBitsTest, Words) {
  EXPECT_EQ(CountBits32(0), 0u);
  EXPECT_EQ(CountBits32(0xFFFFFFFFu), 32u);
  // The set bits are 31, 8 and 0, so the highest bit is counted as well.
  EXPECT_EQ(CountBits32(0x80000101u), 3u);
}

}  // namespace
