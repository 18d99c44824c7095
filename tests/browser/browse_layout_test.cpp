// layout.dat: what a missing, short or out-of-range file reads as, the conversion of a window's
// copy to and from pixels, the make-default command writing only its own combination, and a
// failed write.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "browser/browse_layout.h"
#include "foundation/little_endian.h"
#include "foundation/xerror.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Byte offset of one splitter position in layout.dat: a six-byte header of three 16-bit words,
// then 16-bit values ordered by arrangement, pane order and splitter. Arrangement 2, order 3
// begins at 6 + 48 + 12 = 66, and its second splitter follows at 68.
std::size_t PositionAt(int a, int o, int s) { return 6 + static_cast<std::size_t>(a * 24 + o * 4 + s * 2); }

// Builds a full-size record with the same position in every slot, so a test can tell a value that
// was read (the fill) from one that was defaulted. The cast keeps the bits of a negative fill, so
// -1 is stored as 0xFFFF.
std::string Record(std::uint16_t arrangement, std::uint16_t order, std::uint16_t zoomed, std::int16_t fill) {
  std::string bytes(LayoutInfo::kRecordSize, '\0');
  auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
  PutLE16(p, arrangement);
  PutLE16(p + 2, order);
  PutLE16(p + 4, zoomed);
  for (std::size_t at = 6; at < LayoutInfo::kRecordSize; at += 2) PutLE16(p + at, static_cast<std::uint16_t>(fill));
  return bytes;
}

void SetPosition(std::string& bytes, int a, int o, int s, std::int16_t value) {
  PutLE16(reinterpret_cast<std::uint8_t*>(bytes.data()) + PositionAt(a, o, s), static_cast<std::uint16_t>(value));
}

// The default record is kept in memory after its first read, so it is forgotten on both sides of
// each test; otherwise a record read from one test's file would answer in the next. A test that
// rewrites the file midway has to call Forget itself before Get reads it again.
class LayoutFileTest : public ::testing::Test {
 protected:
  LayoutFileTest() { DefaultLayoutInfo::Forget(); }
  ~LayoutFileTest() override { DefaultLayoutInfo::Forget(); }
  std::string FilePath() const { return ini.Dir().File("layout.dat"); }
  void WriteFile(const std::string& bytes) const { WriteWholeFile(FilePath(), bytes); }
  IniFixture ini;
};

TEST_F(LayoutFileTest, NoFileGivesArrangementZeroAndHalfTheMdiClient) {
  LayoutInfo& record = DefaultLayoutInfo::Get();
  EXPECT_EQ(record.arrangement, 0);
  EXPECT_EQ(record.paneOrder, 0);
  EXPECT_EQ(record.zoomed, 0);
  // The 800 is the screen width that stored positions are scaled by. With no file nothing is
  // stored, so the expected values depend on the 600 x 400 rectangle alone.
  ActiveLayoutInfo window(TRect(0, 0, 600, 400), 800);
  EXPECT_EQ(window.zoomed, 0);
  for (int o = 0; o < 6; ++o) {
    EXPECT_EQ(window.Position(0, o, 0), 300);
    EXPECT_EQ(window.Position(0, o, 1), 200);
    EXPECT_EQ(window.Position(3, o, 1), 200);
    // Three columns and three rows: a third each, the second measured from the first.
    EXPECT_EQ(window.Position(4, o, 0), 198);
    // The expected thirds are 33 hundredths, not exact: 600 * 33 / 100 = 198 and 400 * 33 / 100 =
    // 132.
    EXPECT_EQ(window.Position(4, o, 1), 198);
    EXPECT_EQ(window.Position(5, o, 0), 132);
    EXPECT_EQ(window.Position(5, o, 1), 132);
  }
}

TEST_F(LayoutFileTest, ASixByteFileSetsOnlyTheHeader) {
  // The fill of 5000 is cut off with the rest, so a position other than -1 would have to come from
  // somewhere other than the file.
  WriteFile(Record(2, 3, 1, 5000).substr(0, 6));
  LayoutInfo& record = DefaultLayoutInfo::Get();
  EXPECT_EQ(record.arrangement, 2);
  EXPECT_EQ(record.paneOrder, 3);
  EXPECT_EQ(record.zoomed, 1);
  for (int a = 0; a < 6; ++a)
    for (int o = 0; o < 6; ++o)
      for (int s = 0; s < 2; ++s) EXPECT_EQ(record.Position(a, o, s), -1);
  // A position cut in half is not read either.
  DefaultLayoutInfo::Forget();
  // Nine bytes hold the header, the whole first position at 6 and 7, and one byte of the second at
  // 8.
  WriteFile(Record(1, 1, 0, 5000).substr(0, 9));
  EXPECT_EQ(DefaultLayoutInfo::Get().Position(0, 0, 0), 5000);
  EXPECT_EQ(DefaultLayoutInfo::Get().Position(0, 0, 1), -1);
}

TEST_F(LayoutFileTest, OutOfRangeValuesReadAsTheirDefaults) {
  struct Case {
    std::uint16_t arrangement, order;
    std::int16_t position;
    int readArrangement, readOrder, readPosition;
  };
  // Each value is judged by itself: a bad order does not discard a good arrangement beside it.
  // Arrangement and order run from 0 to 5 and fall back to 0. A position may be at most 10000 and
  // falls back to -1 above that, while a negative one such as -20 is kept as read.
  const Case cases[] = {
      {6, 5, 10000, 0, 5, 10000},
      {5, 6, 10001, 5, 0, -1},
      {0xFFFF, 0xFFFF, 0, 0, 0, 0},
      {3, 2, -20, 3, 2, -20},
      {1, 4, 32767, 1, 4, -1},
  };
  for (const Case& c : cases) {
    DefaultLayoutInfo::Forget();
    WriteFile(Record(c.arrangement, c.order, 0, c.position));
    LayoutInfo& record = DefaultLayoutInfo::Get();
    EXPECT_EQ(record.arrangement, c.readArrangement) << c.arrangement;
    EXPECT_EQ(record.paneOrder, c.readOrder) << c.order;
    EXPECT_EQ(record.Position(4, 4, 1), c.readPosition) << c.position;
  }
}

TEST_F(LayoutFileTest, StoredUnitsAreTenThousandthsOfTheScreenWidth) {
  std::string bytes = Record(2, 3, 0, -1);
  SetPosition(bytes, 2, 3, 0, 2500);
  SetPosition(bytes, 2, 3, 1, 10000);
  WriteFile(bytes);
  ActiveLayoutInfo window(TRect(0, 0, 640, 480), 800);
  EXPECT_EQ(window.arrangement, 2);
  EXPECT_EQ(window.paneOrder, 3);
  // 2500 * 800 / 10000 = 200. The scale is the screen width for horizontal splitters too, and
  // 10000 gives 800 although the window is only 640 wide: the conversion does not clip to the
  // window.
  EXPECT_EQ(window.Position(2, 3, 0), 200);
  EXPECT_EQ(window.Position(2, 3, 1), 800);
  EXPECT_EQ(window.Position(2, 2, 0), 320);  // default: half the width
  EXPECT_EQ(window.Position(2, 2, 1), 240);  // half the height
  // Converts back with the same width, 200 * 10000 / 800 = 2500, so a position that was not moved
  // returns to the file unchanged.
  DefaultLayoutInfo::MakeDefault(window, true, 800);
  const std::string written = ReadWholeFile(FilePath());
  ASSERT_EQ(written.size(), LayoutInfo::kRecordSize);
  const auto* p = reinterpret_cast<const std::uint8_t*>(written.data());
  EXPECT_EQ(GetLE16(p), 2);
  EXPECT_EQ(GetLE16(p + 2), 3);
  EXPECT_EQ(GetLE16(p + 4), 1);
  EXPECT_EQ(GetLE16Signed(p + PositionAt(2, 3, 0)), 2500);
  EXPECT_EQ(GetLE16Signed(p + PositionAt(2, 3, 1)), 10000);
}

TEST_F(LayoutFileTest, MakingTheDefaultLeavesEveryOtherCombinationAsStored) {
  std::string bytes = Record(0, 0, 0, 0);
  // Every slot gets its own value, up to 5501 and so within range, which makes a write to the
  // wrong slot visible in the comparison of the whole file.
  for (int a = 0; a < 6; ++a)
    for (int o = 0; o < 6; ++o)
      for (int s = 0; s < 2; ++s) SetPosition(bytes, a, o, s, static_cast<std::int16_t>(a * 1000 + o * 100 + s));
  // An unset slot must go back to the file as -1, not as the pixel default that the window worked
  // out for it.
  SetPosition(bytes, 1, 1, 0, -1);
  WriteFile(bytes);
  ActiveLayoutInfo window(TRect(0, 0, 1000, 700), 1000);
  window.arrangement = 2;
  window.paneOrder = 3;
  window.Position(2, 3, 0) = 150;
  window.Position(2, 3, 1) = 77;
  window.Position(1, 1, 1) = 999;  // another combination of the window's own copy
  DefaultLayoutInfo::MakeDefault(window, false, 1000);
  std::string expected = bytes;
  auto* e = reinterpret_cast<std::uint8_t*>(expected.data());
  PutLE16(e, 2);
  PutLE16(e + 2, 3);
  // At a screen width of 1000 a pixel is ten units: 150 becomes 1500 and 77 becomes 770. The 999
  // set above must not appear anywhere.
  SetPosition(expected, 2, 3, 0, 1500);
  SetPosition(expected, 2, 3, 1, 770);
  EXPECT_EQ(ReadWholeFile(FilePath()), expected);
  // A window opened later starts from the new default.
  ActiveLayoutInfo later(TRect(0, 0, 1000, 700), 1000);
  EXPECT_EQ(later.arrangement, 2);
  EXPECT_EQ(later.Position(2, 3, 0), 150);
  // The slot left at -1 takes half the width of 1000 again, which shows that it stayed unset.
  EXPECT_EQ(later.Position(1, 1, 0), 500);
}

TEST_F(LayoutFileTest, AFailedWriteGivesMessage4792AndKeepsTheOldFile) {
  const std::string old = Record(4, 4, 0, 1234);
  WriteFile(old);
  // The replacement is written beside the file first; a directory in its way makes it fail.
  ASSERT_EQ(::mkdir((FilePath() + ".tmp").c_str(), 0700), 0);
  ActiveLayoutInfo window(TRect(0, 0, 600, 400), 800);
  window.arrangement = 1;
  try {
    DefaultLayoutInfo::MakeDefault(window, false, 800);
    FAIL() << "no error";
  } catch (const XError& error) {
    EXPECT_EQ(error.MessageId(), 4792);
    EXPECT_NE(error.Message().find("Unable to write layout file " + FilePath() + " ("), std::string::npos) << error.Message();
  }
  // The file is compared byte for byte, since a write that failed halfway must not leave it
  // shortened or mixed.
  EXPECT_EQ(ReadWholeFile(FilePath()), old);
  // The record in memory holds the new choice all the same.
  EXPECT_EQ(DefaultLayoutInfo::Get().arrangement, 1);
}

}  // namespace
