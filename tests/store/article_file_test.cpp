/*
 * Writes index and data files byte by byte, opens them through ArticleFile and checks both what is
 * read and what is left on disk after closing. The index is a header in the first record slot,
 * then the records, then a state block of group properties and seven sets of positions; older
 * layouts keep properties and sets in the data file instead. Inner scopes matter throughout:
 * leaving one closes the file, which saves pending changes or removes files with nothing to keep.
 * The damaged, cut and interrupted cases show how much of the state survives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/ini_paths.h"
#include "store/article_file.h"
#include "store/def_group_props.h"
#include "foundation/xerror.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/crash_at_step.h"
#include "tests/support/ini_fixture.h"

namespace {

// The leading zeros make the padding of the file name to eight digits visible.
constexpr std::uint32_t kId = 0x00ABC123;

using Positions = std::vector<std::uint32_t>;

std::string PropsBytes(DefGroupProps props) {
  std::ostringstream out;
  props.Write(out);
  return out.str();
}

// Properties that count as the group's own, with 123 as the value by which later checks recognize
// them.
DefGroupProps OwnProps() {
  DefGroupProps props;
  props.UseDefaultRetrieve = DefGroupProps::kOwnValues;
  props.MaxHeaders = 123;
  return props;
}

class ArticleFileTest : public testing::Test {
 protected:
  std::string Idx() const { return GetArticleIdxName(kId); }
  std::string Dat() const { return GetArticleDatName(kId); }

  // Three articles in the current layout with the given trailer after the records.
  void WriteThreeArticles(std::uint32_t recordCount, const std::string& trailer) {
    std::vector<ArticleRec> records;
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i);
      records.push_back(StoredArticle(Dat(), "Subject " + n + "\tAuthor " + n + "\t<id" + n +
                                                 "@x>\t\r\n",
                                      "Body\r\n"));
      records.back().Number = 100 + i;
      records.back().Lines = 7;
    }
    ArticleFileHeader header;
    // Taken as given, so that a test can store a wrong count. The right one is 4: the header's
    // slot and three records.
    header.RecordCount = recordCount;
    WriteWholeFile(Idx(), IndexBytes(header, records) + trailer);
  }

  IniFixture ini;
  RecordingOwner owner;
  SetN waiting;
};

TEST_F(ArticleFileTest, NamesAreTheIdInEightHexDigits) {
  EXPECT_EQ(FormatArticleFileName(0x00ABC123, "IDX"), "00ABC123.IDX");
  EXPECT_EQ(FormatArticleFileName(7, "TDA"), "00000007.TDA");
  EXPECT_EQ(GetArticleIdxName(kId), ini.Dir().File("00ABC123.IDX"));
  ArticleFile file(owner, waiting, kId);
  EXPECT_EQ(file.GetTidName(), ini.Dir().File("00ABC123.TID"));
  EXPECT_EQ(file.GetDatName(), Dat());
}

TEST_F(ArticleFileTest, AMissingDatabaseCreatesNoFiles) {
  {
    ArticleFile file(owner, waiting, kId);
    EXPECT_EQ(file.GetCount(), 0u);
    // The header's slot is counted even when there is no article.
    EXPECT_EQ(file.GetRecordCount(), 1u);
    ArticleRec record;
    EXPECT_FALSE(file.ReadRecord(0, record));
    EXPECT_EQ(file.GetHeaderBlock(0), 0u);
    EXPECT_EQ(file.GetMessageId(0), "");
    // Starts at 9 so that the 0 below proves the call sets it on failure too.
    std::uint16_t lines = 9;
    EXPECT_EQ(file.GetNumberAndLines(0, lines), 0u);
    EXPECT_EQ(lines, 0);
    file.Flush();
    EXPECT_FALSE(PathExists(Idx()));
  }
  // Checked again after closing, because the destructor could also have written something.
  EXPECT_FALSE(PathExists(Idx()));
  EXPECT_FALSE(PathExists(Dat()));
  EXPECT_FALSE(ArticleFileExists(kId));
  EXPECT_EQ(ReadArticleCount(kId), 0u);
  EXPECT_TRUE(owner.highest.empty());
}

TEST_F(ArticleFileTest, RecordCountIsBoundByTheRecordsInTheFile) {
  struct Case {
    std::uint32_t stored;
    // A stored count too high is cut to the records present (10 gives 3), one too low is believed
    // (3 gives 2), and 0 and 1 both mean no articles.
    std::uint32_t articles;
  } cases[] = {{10, 3}, {0, 0}, {1, 0}, {4, 3}, {3, 2}};
  for (const Case& c : cases) {
    // Both files go, so that no case starts with texts or records of the one before.
    std::remove(Idx().c_str());
    std::remove(Dat().c_str());
    WriteThreeArticles(c.stored, "");
    EXPECT_EQ(ReadArticleCount(kId), c.articles) << c.stored;
    ArticleFile file(owner, waiting, kId);
    EXPECT_EQ(file.GetCount(), c.articles) << c.stored;
    EXPECT_EQ(file.GetRecordCount(), c.articles + 1) << c.stored;
  }
}

TEST_F(ArticleFileTest, AnIndexShorterThanItsHeaderOpensEmpty) {
  // Twenty bytes are less than a header. Opening treats them as an empty database, and closing
  // then removes the index.
  WriteWholeFile(Idx(), std::string(20, '\x07'));
  EXPECT_EQ(ReadArticleCount(kId), 0u);
  {
    ArticleFile file(owner, waiting, kId);
    EXPECT_EQ(file.GetCount(), 0u);
  }
  EXPECT_FALSE(PathExists(Idx())) << "a part of a header holds nothing to keep";
}

TEST_F(ArticleFileTest, ACorrectedRecordCountReachesTheDiskWithTheNextSave) {
  WriteThreeArticles(10, "");
  {
    ArticleFile file(owner, waiting, kId);
    // Opening corrects the count from 10 to 4 in memory; this change of the properties gives the
    // file a reason to save it. The low byte of the count is byte 8 of the index.
    file.SetGroupProps(OwnProps());
  }
  const std::string bytes = ReadWholeFile(Idx());
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]), 4) << "the header now counts what is there";
  ArticleFile again(owner, waiting, kId);
  EXPECT_EQ(again.GetCount(), 3u);
  EXPECT_EQ(again.GetGroupProps(false).MaxHeaders, 123);
}

TEST_F(ArticleFileTest, RecordsAndHeaderTexts) {
  WriteThreeArticles(4, "");
  ArticleFile file(owner, waiting, kId);
  ArticleRec record;
  ASSERT_TRUE(file.ReadRecord(1, record));
  EXPECT_EQ(record.Number, 101u);
  EXPECT_FALSE(file.ReadRecord(3, record));
  EXPECT_FALSE(file.ReadRecord(-1, record));
  EXPECT_EQ(file.GetMessageId(2), "<id2@x>");
  std::uint16_t lines = 0;
  EXPECT_EQ(file.GetNumberAndLines(0, lines), 100u);
  EXPECT_EQ(lines, 7);
  // Several at once: a run, a position out of order, one past the end and one before the start.
  std::vector<std::uint32_t> numbers;
  for (const ArticleFile::NumberAndLines& found : file.GetNumbersAndLines({0, 1, 2, 0, 3, -1, 1}))
    numbers.push_back(found.number);
  EXPECT_EQ(numbers, (std::vector<std::uint32_t>{100, 101, 102, 100, 0, 0, 101}));
  EXPECT_EQ(file.GetNumbersAndLines({1, 2, 3})[1].number, 102u) << "a run that runs past the end";
  EXPECT_EQ(file.GetNumbersAndLines({0})[0].lines, 7);
  // Read again because the calls in between failed with this same record as their target.
  ASSERT_TRUE(file.ReadRecord(0, record));
  EXPECT_EQ(file.GetHeaderBlock(0), record.TextBlock);
  // The text ends after its last tab; the line end stored with it is not handed out.
  EXPECT_STREQ(file.ReadHeaderTextToBuffer(record), "Subject 0\tAuthor 0\t<id0@x>\t");
  EXPECT_STREQ(file.GetHeaderText(record), "Subject 0\tAuthor 0\t<id0@x>\t");

  ArticleRec broken = record;
  // A record without a text block, or with a length too short for a header text, yields a
  // substitute line. It has the same tab fields as a real one, so callers can cut it in the usual
  // way.
  broken.TextBlock = 0;
  EXPECT_STREQ(file.GetHeaderText(broken), "[Unable to read message]\tUnknown\t\t");
  broken = record;
  broken.TextLength = 2;
  EXPECT_STREQ(file.GetHeaderText(broken), "[Unable to read message]\tUnknown\t\t");
}

TEST_F(ArticleFileTest, StateBlockReadsBackAndIsWrittenByteForByte) {
  const std::string props = PropsBytes(OwnProps());
  // The order in the file is unread, marked for bodies, watched, ignored, kept, one set that stays
  // empty here, and marked for files.
  const std::string sets = SetBytes({0, 2, 40}) + SetBytes({1}) + SetBytes({2}) + SetBytes({0}) +
                           SetBytes({1, 2}) + SetBytes({}) + SetBytes({0, 1});
  WriteThreeArticles(4, props + sets);
  const std::string written = ReadWholeFile(Idx());
  {
    ArticleFile file(owner, waiting, kId);
    EXPECT_EQ(Members(file.Unread()), (Positions{0, 2})) << "40 lies beyond the articles";
    EXPECT_EQ(Members(file.MarkedForBodies()), Positions{1});
    EXPECT_EQ(Members(file.Threads().Watched()), Positions{2});
    EXPECT_EQ(Members(file.Threads().Ignored()), Positions{0});
    EXPECT_EQ(Members(file.Kept()), (Positions{1, 2}));
    EXPECT_EQ(Members(file.MarkedForFiles()), (Positions{0, 1}));
    // Unread is {0, 2} and ignored {0}, which leaves article 2 alone to be counted.
    EXPECT_EQ(file.GetUnreadCount(), 1u) << "the unread article in an ignored thread is left out";
    EXPECT_EQ(file.GetGroupProps(false).MaxHeaders, 123);
    // Dropping position 40 while loading does not by itself call for a save. Setting the same
    // properties again does, and the file then written differs from the old one just by the
    // missing 40.
    EXPECT_FALSE(file.IsDirty());
    file.SetGroupProps(OwnProps());
  }
  const std::string expected = written.substr(0, 4 * ArticleRec::kRecordSize) + props +
                               SetBytes({0, 2}) + SetBytes({1}) + SetBytes({2}) + SetBytes({0}) +
                               SetBytes({1, 2}) + SetBytes({}) + SetBytes({0, 1});
  EXPECT_EQ(ReadWholeFile(Idx()), expected);
}

// A crash of the in-place write of older versions left a new state on the tail of an older one.
TEST_F(ArticleFileTest, AStateBlockThatDoesNotAddUpKeepsThePiecesItHoldsWhole) {
  const std::string props = PropsBytes(OwnProps());
  // Two of the seven sets; the cases below add to them or cut them.
  const std::string sets = SetBytes({0}) + SetBytes({1});
  const struct {
    std::string trailer;
    bool propsKept;
    // What must survive: each set that was read whole before the damage, with the later ones
    // empty. In the second case {0} is complete and stays, while the cut {1} is dropped.
    std::vector<std::uint32_t> unread, marked;
  } cases[] = {
      {props + sets + "x", true, {0}, {1}},                       // a stale tail
      {props + sets.substr(0, sets.size() - 1), true, {0}, {}},   // the last set cut short
      {props.substr(0, 300), false, {}, {}},                      // the properties cut short
      {props + std::string("\x61\xEA", 2) + std::string(40, '\1'), true, {}, {}},  // a set beyond any limit
  };
  for (const auto& c : cases) {
    std::remove(Idx().c_str());
    std::remove(Dat().c_str());
    WriteThreeArticles(4, c.trailer);
    ArticleFile file(owner, waiting, kId);
    // Damage behind the records does not touch the article count.
    EXPECT_EQ(file.GetCount(), 3u);
    EXPECT_EQ(Members(file.Unread()), c.unread) << c.trailer.size();
    EXPECT_EQ(Members(file.MarkedForBodies()), c.marked) << c.trailer.size();
    // Tells properties read from the file from the defaults used in their place.
    EXPECT_EQ(file.GetGroupProps(false).HasOverrides(), c.propsKept) << c.trailer.size();
  }
}

// A kill at every file change of a flush of the read marks (each write also cut in half)
// leaves the old marks or the new ones, with the group's properties, never the defaults.
TEST_F(ArticleFileTest, ACrashDuringTheStateFlushLeavesTheOldOrTheNewState) {
  const std::string props = PropsBytes(OwnProps());
  for (bool cut : {false, true}) {
    // Has no upper bound: it ends at the first step the flush does not reach, which is a flush
    // that ran to its end.
    for (int step = 0;; ++step) {
      std::remove(Idx().c_str());
      std::remove(Dat().c_str());
      // Many unread, so that the new state (all read) is shorter than the old.
      WriteThreeArticles(4, props + SetBytes({0, 1, 2}) + SetBytes({1}) + SetBytes({}) + SetBytes({}) +
                                SetBytes({}) + SetBytes({}) + SetBytes({2}));
      bool reached;
      // Declared outside the inner scope so that it outlives the file, whose destructor must not
      // get a save through after the simulated kill.
      std::optional<CrashAtStep> crash;
      {
        ArticleFile file(owner, waiting, kId);
        ASSERT_EQ(Members(file.Unread()), (Positions{0, 1, 2}));
        file.MarkRead(nullptr, true);
        file.SetKept(SetOf({0}), true);
        // Set up after the marks are changed and right before the flush, so that the steps counted
        // are those of the flush.
        crash.emplace(step, cut);
        // A stopped change may surface as an error; what counts is the state found on disk
        // afterwards.
        try {
          file.Flush();
        } catch (const XError&) {
        }
        // Asked before the file closes, so that changes tried by the destructor do not count as
        // steps of the flush.
        reached = crash->Reached();
      }  // closed as by the kill: every change stays stopped
      // Lifts the stop before the database is opened again.
      crash.reset();
      ArticleFile again(owner, waiting, kId);
      EXPECT_EQ(again.GetGroupProps(false).MaxHeaders, 123u) << step;
      // The read marks and the kept mark were changed together, so they must be both old or both
      // new. New read marks beside the old kept set would satisfy neither line.
      const bool old = Members(again.Unread()) == Positions{0, 1, 2} && Members(again.Kept()).empty();
      const bool now = Members(again.Unread()).empty() && Members(again.Kept()) == Positions{0};
      EXPECT_TRUE(old || now) << "step " << step << " cut " << cut;
      EXPECT_EQ(Members(again.MarkedForBodies()), Positions{1});
      if (!reached) {
        EXPECT_TRUE(now);
        break;
      }
    }
  }
}

TEST_F(ArticleFileTest, OlderLayoutIsConvertedOnce) {
  std::vector<ArticleRec> records;
  for (int i = 0; i < 2; ++i)
    records.push_back(StoredArticle(Dat(), "S\tA\t<" + std::to_string(i) + "@x>\t\r\n"));
  ArticleFileHeader header;
  header.OldHighest = 1234;
  header.RecordCount = 3;
  // The older header has no field of its own for the properties: their block number is split over
  // two others. Block 0x00012345 would be stored as 0x2345 in SortOrder and 1 in SortOrderTag.
  const std::uint32_t propsBlock = StoreBlockRecord(Dat(), PropsBytes(OwnProps()));
  header.SortOrder = static_cast<std::uint16_t>(propsBlock);
  header.SortOrderTag = static_cast<std::uint16_t>(propsBlock >> 16);
  // Six sets instead of seven. The first, second and fourth are unread, marked for bodies and
  // ignored, as in the current layout.
  header.OldSetsBlock = StoreBlockRecord(
      Dat(), SetBytes({1}) + SetBytes({0}) + SetBytes({}) + SetBytes({1}) + SetBytes({1}) +
                 SetBytes({0, 1}));
  WriteWholeFile(Idx(), IndexBytes(header, records));
  {
    ArticleFile file(owner, waiting, kId);
    EXPECT_EQ(owner.highest, std::vector<std::uint32_t>{1234});
    EXPECT_EQ(file.GetCount(), 2u);
    // The field held half a block number, which must not be taken for a sort order.
    EXPECT_EQ(file.GetSortOrder(), 0);
    EXPECT_EQ(file.GetGroupProps(false).MaxHeaders, 123);
    EXPECT_EQ(Members(file.Unread()), Positions{1});
    EXPECT_EQ(Members(file.MarkedForBodies()), Positions{0});
    EXPECT_EQ(Members(file.Threads().Ignored()), Positions{1});
    EXPECT_TRUE(file.MarkedForFiles().IsEmpty()) << "the older set list has no file marks";
    // The one unread article, 1, is also ignored.
    EXPECT_EQ(file.GetUnreadCount(), 0u);
    // Conversion happens in memory on opening; being dirty makes closing write the current layout.
    EXPECT_TRUE(file.IsDirty());
  }
  ArticleFileHeader converted;
  const std::string bytes = ReadWholeFile(Idx());
  converted.Load(reinterpret_cast<const std::uint8_t*>(bytes.data()));
  EXPECT_TRUE(converted.IsCurrentLayout());
  EXPECT_EQ(converted.OldPropsBlock(), 0u);
  EXPECT_EQ(converted.OldSetsBlock, 0u);
  EXPECT_EQ(converted.RecordCount, 3u);
  // The properties now follow the header and two records, hence the offset of three slots.
  EXPECT_EQ(bytes.substr(3 * ArticleRec::kRecordSize, 500), PropsBytes(OwnProps()).substr(0, 500));

  ArticleFile again(owner, waiting, kId);
  EXPECT_EQ(owner.highest.size(), 1u) << "handed over once";
  EXPECT_EQ(Members(again.Unread()), Positions{1});
  EXPECT_EQ(Members(again.Threads().Ignored()), Positions{1});
  EXPECT_EQ(again.GetGroupProps(false).MaxHeaders, 123);
  // Nothing is left to convert, so a second opening does not ask for a save.
  EXPECT_FALSE(again.IsDirty());
}

TEST_F(ArticleFileTest, OlderLayoutWithUnreadableRecordsTakesTheDefaults) {
  std::vector<ArticleRec> records = {StoredArticle(Dat(), "S\tA\t<0@x>\t\r\n")};
  ArticleFileHeader header;
  header.OldHighest = 0;
  header.RecordCount = 2;
  header.SortOrder = 999;  // no such block
  // The first set is complete, but the next is cut short. Unlike a state block in the index, an
  // older set record is taken whole or not at all.
  header.OldSetsBlock = StoreBlockRecord(Dat(), SetBytes({0}) + std::string("\x04", 1));
  WriteWholeFile(Idx(), IndexBytes(header, records));
  ArticleFile file(owner, waiting, kId);
  // A highest number of 0 is handed over like any other.
  EXPECT_EQ(owner.highest, std::vector<std::uint32_t>{0});
  EXPECT_EQ(file.GetCount(), 1u);
  EXPECT_FALSE(file.GetGroupProps(false).HasOverrides());
  EXPECT_TRUE(file.Unread().IsEmpty()) << "a set record cut short gives no sets";
}

TEST_F(ArticleFileTest, EmptyDatabaseKeepsItsIndexOnlyForItsOwnProperties) {
  {
    ArticleFile file(owner, waiting, kId);
    file.SetGroupProps(OwnProps());
  }
  ArticleFileHeader header;
  EXPECT_EQ(ReadWholeFile(Idx()), IndexBytes(header, {}) + PropsBytes(OwnProps()))
      << "the state block of an empty database is the properties alone";
  EXPECT_FALSE(PathExists(Dat()));
  EXPECT_EQ(ReadArticleCount(kId), 0u);
  {
    ArticleFile file(owner, waiting, kId);
    EXPECT_EQ(file.GetGroupProps(false).MaxHeaders, 123);
    // With the defaults back in place, an empty database has nothing worth an index, and closing
    // removes it.
    file.SetGroupProps(DefGroupProps::GetDefaults());
  }
  EXPECT_FALSE(PathExists(Idx()));
  EXPECT_FALSE(PathExists(Dat()));
}

TEST_F(ArticleFileTest, ClearedDatabaseLeavesNoFiles) {
  WriteThreeArticles(4, PropsBytes(OwnProps()) + SetBytes({0}) + SetBytes({}) + SetBytes({}) +
                            SetBytes({}) + SetBytes({}) + SetBytes({}) + SetBytes({}));
  // The set belongs to the caller and the file works on it by reference, so clearing the database
  // must empty it too.
  waiting.Set(1);
  {
    ArticleFile file(owner, waiting, kId);
    EXPECT_EQ(file.GetUnreadCount(), 1u);
    file.Clear();
    EXPECT_EQ(file.GetCount(), 0u);
    EXPECT_EQ(file.GetUnreadCount(), 0u);
    EXPECT_TRUE(file.Unread().IsEmpty());
    EXPECT_TRUE(waiting.IsEmpty());
  }
  EXPECT_FALSE(PathExists(Idx()));
  EXPECT_FALSE(PathExists(Dat()));
}

TEST_F(ArticleFileTest, SortOrderNeedsItsTag) {
  ArticleFileHeader header;
  header.SortOrder = 4;
  WriteWholeFile(Idx(), IndexBytes(header, {}));
  // Without the tag the 4 is ignored and the order reads as 0. Below, the tag is 0x2123: the extra
  // low bits do not spoil it.
  EXPECT_EQ(ArticleFile(owner, waiting, kId).GetSortOrder(), 0);
  header.SortOrderTag = 0x2000 | 0x0123;
  WriteWholeFile(Idx(), IndexBytes(header, {}));
  EXPECT_EQ(ArticleFile(owner, waiting, kId).GetSortOrder(), 4);
}

}  // namespace
