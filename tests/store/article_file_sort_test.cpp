/*
 * Sorts article databases written to disk by the tests and checks that the records, the sets kept
 * by position and the thread links still agree afterwards. Each test writes the index first and
 * then opens an ArticleFile on it, since the file takes its state from disk. SetSortOrder moves
 * the records and reports the moves in a map from old to new position. The last test sets two
 * header line readers against each other, first text by text and then through SortPlacesByOrder,
 * with the plain one-record reader as the reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/blk_file.h"
#include "foundation/hash_string.h"
#include "foundation/stream_file.h"
#include "store/article_file.h"
#include "store/article_file_walks.h"
#include "store/article_state.h"
#include "store/skip_re_prefixes.h"
#include "store/sort_orders.h"
#include "store/sort_records.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/ini_fixture.h"

namespace {

constexpr std::uint32_t kGroup = 0x2B;

class ArticleFileSortTest : public testing::Test {
 protected:
  IniFixture ini;
  RecordingOwner owner;
  SetN waiting;
};

TEST_F(ArticleFileSortTest, SortingRenumbersTheRecordsAndTheirSets) {
  // Dates 300, 100 and 200 put old position 1 first, 2 second and 0 last, so the map reads {2, 0,
  // 1}. Each mark sits on a different article, so that a set renumbered wrongly would show: unread
  // 0 goes to 2, kept 2 to 1, watched 1 to 0.
  std::vector<TestArticle> articles(3);
  articles[0].date = 300;
  articles[1].date = 100;
  articles[2].date = 200;
  WriteArticleDatabase(kGroup, articles);
  {
    ArticleFile file(owner, waiting, kGroup);
    file.MarkRead(nullptr, true);
    file.MarkArticleRead(0, false);
    file.SetKept(SetOf({2}), true);
    file.SetThreadState(SetOf({1}), kThreadWatched);
    BigArray<long> map(3, MapAllRemoved{});
    file.SetSortOrder(kSortDateAscending, map);
    EXPECT_EQ(std::vector<long>(map.Items(), map.Items() + 3), (std::vector<long>{2, 0, 1}));
    EXPECT_EQ(Members(file.Unread()), std::vector<std::uint32_t>{2});
    EXPECT_EQ(Members(file.Kept()), std::vector<std::uint32_t>{1});
    EXPECT_EQ(Members(file.Threads().Watched()), std::vector<std::uint32_t>{0});
    EXPECT_EQ(file.GetSortOrder(), kSortDateAscending);
    EXPECT_EQ(file.GetHeader().SortOrderTag & ArticleFileHeader::kSortValidMask, 0x2000);
    EXPECT_EQ(file.GetUnreadCount(), 1u);
  }
  // The first file was closed at the end of its scope, so what is read here is what reached the
  // disk.
  ArticleFile reopened(owner, waiting, kGroup);
  EXPECT_EQ(reopened.GetSortOrder(), kSortDateAscending);
  std::vector<std::int32_t> dates;
  for (long p = 0; p < 3; ++p) {
    ArticleRec record;
    ASSERT_TRUE(reopened.ReadRecord(p, record));
    dates.push_back(record.Date);
    EXPECT_EQ(record.Links, kOwnThread);
  }
  EXPECT_EQ(dates, (std::vector<std::int32_t>{100, 200, 300}));
  EXPECT_EQ(Members(reopened.Kept()), std::vector<std::uint32_t>{1});
  EXPECT_EQ(Members(reopened.Unread()), std::vector<std::uint32_t>{2});

  // A group without files has no positions to map, so the map may be empty; the chosen order is
  // still remembered.
  BigArray<long> none(0);
  ArticleFile empty(owner, waiting, kGroup + 1);
  empty.SetSortOrder(kSortSubject, none);
  EXPECT_EQ(empty.GetSortOrder(), kSortSubject);
}

TEST_F(ArticleFileSortTest, ThreadOrderPutsRepliesUnderTheirParentsAndGathersThreadStates) {
  const std::string dat = GetArticleDatName(kGroup);
  // StoredArticle comes first because it stores the text and yields the record that the hashes are
  // put on. A parent hash of 0 stands for no parent. The subject is hashed without its reply
  // prefix, so "Re: Topic" and "Topic" share one hash.
  auto article = [&](const char* id, const char* parent, const char* subject, std::int32_t date) {
    ArticleRec record = StoredArticle(dat, std::string(subject) + "\tAuthor\t" + id + "\t\r\n");
    record.IdHash = HashString(id);
    record.ParentHash = *parent ? HashString(parent) : 0;
    record.SubjectHash = HashString(SkipRePrefixes(subject));
    record.Date = date;
    return record;
  };
  const std::vector<ArticleRec> records = {article("<reply>", "<root>", "Re: Topic", 300),
                                           article("<other>", "", "Other", 100),
                                           article("<root>", "", "Topic", 200)};
  ArticleFileHeader header;
  // The count includes the slot taken by the header: three articles give 4.
  header.RecordCount = 4;
  header.SortOrder = kSortDateAscending;
  header.SortOrderTag = 0x2000;
  WriteWholeFile(GetArticleIdxName(kGroup), IndexBytes(header, records));

  ArticleFile file(owner, waiting, kGroup);
  file.SetThreadState(SetOf({0}), kThreadWatched);
  BigArray<long> map(3, MapAllRemoved{});
  file.SetSortOrder(kSortThreads, map);
  // The single article of date 100 comes first, then the root of date 200 with its reply below it:
  // old 0 goes to 2, 1 to 0 and 2 to 1. The watch was set on the reply alone, yet afterwards it
  // covers its whole thread, new positions 1 and 2.
  EXPECT_EQ(std::vector<long>(map.Items(), map.Items() + 3), (std::vector<long>{2, 0, 1}));
  EXPECT_EQ(file.GetSortOrder(), kSortThreads);
  EXPECT_EQ(Members(file.Threads().Watched()), (std::vector<std::uint32_t>{1, 2}));
  ArticleRec reply;
  ASSERT_TRUE(file.ReadRecord(2, reply));
  EXPECT_EQ(reply.IdHash, HashString("<reply>"));
  EXPECT_EQ(reply.Links & (kLinkThreadStart | kLinkThreadEnd | kLinkDepthMask), kLinkThreadEnd | 1 << kLinkDepthShift);
}

// Reads one record at a time, in place order.
class OneLineAtATime : public HeaderLineReader {
 public:
  explicit OneLineAtATime(ArticleFile& file) : file(file) {}
  const char* ReadHeaderText(const ArticleRec& record) override { return file.ReadHeaderTextToBuffer(record); }

 private:
  // Borrowed, so the file must outlive the reader.
  ArticleFile& file;
};

TEST_F(ArticleFileSortTest, LinesReadInFileOrderSortAsLinesReadOneByOne) {
  // Texts stored in an order unlike the places, some longer than a head block, some followed by
  // bodies wide enough to break a run of nearby blocks, and enough of them for several runs.
  const std::string dat = GetArticleDatName(kGroup);
  constexpr std::uint32_t kArticles = 300;
  std::vector<ArticleRec> records(kArticles);
  for (std::uint32_t i = 0; i < kArticles; ++i) {
    // 7 and 300 have no common factor, so each place is filled exactly once, while texts stored
    // next to each other belong to places 7 apart (modulo 300).
    const std::uint32_t place = i * 7 % kArticles;
    // For i = 1 the place is 7 and the subject "Re: bbbbbb7". The few letters and endings give
    // many near-equal keys, and each eleventh text is 700 characters longer than its ending alone.
    const std::string subject = (i % 3 ? "Re: " : "") + std::string(i % 11 == 0 ? 700 : 5 + i % 13, 'a' + i % 5) +
                                std::to_string(place % 17);
    const std::string body = i % 29 == 0 ? std::string(9000, 'b') : std::string();
    const std::string text = subject + "\tAuthor\t<" + std::to_string(place) + ">\t\r\n";
    records[place] = StoredArticle(dat, text, body);
    if (!body.empty()) SetBodyState(records[place], kBodyStored);
    records[place].Number = place + 1;
    records[place].Date = static_cast<std::int32_t>(place % 4);
  }
  // Some texts written again with their bodies after all the others, as when a body comes:
  // their head blocks stay among the others, their data blocks lie far away.
  {
    BlkFile blocks(dat);
    for (std::uint32_t place = 0; place < kArticles; place += 13) {
      IStreamFile in(blocks, records[place].TextBlock);
      // The old text is read whole before the new stream takes over its head block.
      std::string text(in.GetLength(), '\0');
      in.Read(text.data(), in.GetLength());
      text += std::string(800 + place, 'c');
      OStreamFile out(blocks, records[place].TextBlock, in.HeadBlock());
      out.Write(text.data(), static_cast<unsigned>(text.size()));
      out.Close();
      SetBodyState(records[place], kBodyStored);
    }
  }
  ArticleFileHeader header;
  header.RecordCount = kArticles + 1;
  WriteWholeFile(GetArticleIdxName(kGroup), IndexBytes(header, records));

  ArticleFile file(owner, waiting, kGroup);
  const std::uint32_t count = kArticles + 1;
  BigArray<ArticleRec> loaded(count);
  // Places count from 1 here and positions in the file from 0; entry 0 stays unused.
  for (std::uint32_t place = 1; place < count; ++place) ASSERT_TRUE(file.ReadRecord(place - 1, loaded[place]));
  OneLineAtATime oneByOne(file);
  std::vector<std::string> expected(count);
  for (std::uint32_t place = 1; place < count; ++place) expected[place] = oneByOne.ReadHeaderText(loaded[place]);

  ArticleFileLines inFileOrder(file);
  std::vector<std::string> got(count);
  std::uint32_t calls = 0;
  // Lines may arrive in any order, so each is filed under its place. 300 calls that fill 300
  // places correctly leave no room for a place skipped or given twice.
  inFileOrder.ReadHeaderTexts(loaded, count, [&](std::uint32_t place, const char* line) {
    ++calls;
    got[place] = line;
  });
  EXPECT_EQ(calls, kArticles);
  EXPECT_EQ(got, expected);

  // Both sorts start from the same sequence. With one author for all records, that order rests on
  // how ties are settled, which must not depend on the reader.
  for (int order : {kSortSubject, kSortAuthor}) {
    std::vector<std::uint32_t> want(count);
    std::vector<std::uint32_t> have(count);
    for (std::uint32_t place = 1; place < count; ++place) want[place] = have[place] = place;
    SortPlacesByOrder(order, loaded, want.data(), count, oneByOne);
    SortPlacesByOrder(order, loaded, have.data(), count, inFileOrder);
    EXPECT_EQ(have, want) << order;
  }
}

}  // namespace
