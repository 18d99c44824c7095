/*
 * Sorts small sets of article records in the different orders and checks the new order, the map
 * from old to new positions and the thread states that move along. Load builds the records from
 * short header descriptions, and Sort loads them afresh before it sorts, since sorting rearranges
 * them in place. Later tests call SortByKey on enough headers to cross a block boundary, and the
 * key functions directly.
 */
#include "store/sort_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/hash_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/skip_re_prefixes.h"
#include "tests/support/ini_fixture.h"

namespace {

struct Header {
  std::string subject;
  std::string author;
  std::int32_t date;
  std::uint16_t lines;
  std::uint32_t parentPlace;  // 0 for none
};

// Header text lines by TextBlock, which is each record's place before sorting.
class Lines : public HeaderLineReader {
 public:
  explicit Lines(const std::vector<Header>& headers) {
    for (const Header& h : headers) texts.push_back(h.subject + "\t" + h.author + "\t<id>\t");
  }
  // Places start at 1 and the vector at 0. The pointer stays valid as long as this reader lives,
  // because its texts do not change.
  const char* ReadHeaderText(const ArticleRec& record) override { return texts[record.TextBlock - 1].c_str(); }

 private:
  std::vector<std::string> texts;
};

class SortRecordsTest : public testing::Test {
 protected:
  // When Sort passes the member itself, the assignment copies the vector onto itself and changes
  // nothing.
  void Load(const std::vector<Header>& list) {
    headers = list;
    // Record 0 is not filled, so the count is one more than the headers.
    count = static_cast<std::uint32_t>(headers.size() + 1);
    records.emplace(count);
    for (std::uint32_t place = 1; place < count; ++place) {
      const Header& h = headers[place - 1];
      ArticleRec& r = (*records)[place];
      r = ArticleRec{};
      r.TextBlock = place;
      r.Number = place;
      r.IdHash = place * 1000;
      // The parent's hash is built like IdHash, so parentPlace 3 gives 3000, the id of article 3,
      // and 0 gives no parent.
      r.ParentHash = h.parentPlace * 1000;
      // Hashing without the prefix puts "Re: Cherry" and "Cherry" under one subject.
      r.SubjectHash = HashString(SkipRePrefixes(h.subject.c_str()));
      r.Date = h.date;
      r.Lines = h.lines;
      r.Links = kLinkDepthMask;  // stale depth that every order must replace
    }
  }
  // The original places in the new order.
  std::string Sort(int order) {
    Load(headers);
    BigArray<long> map(count - 1, MapAllRemoved{});
    Lines lines(headers);
    ParentHashWalk walk;
    threads.Clear();
    // Thread states go by position, which is place - 1, so this watches article 1.
    threads.SetState(0, kThreadWatched);
    SortArticleRecords(order, *records, count, map, threads, lines, walk, ThreadOptions::FromSettings());
    std::string out;
    for (std::uint32_t place = 1; place < count; ++place) {
      out += std::to_string((*records)[place].TextBlock);
      // The map is indexed by the old position and gives the new one, both counted from 0.
      EXPECT_EQ(map[(*records)[place].TextBlock - 1], static_cast<long>(place - 1));
    }
    return out;
  }

  IniFixture ini;
  std::vector<Header> headers;
  std::uint32_t count = 0;
  std::optional<BigArray<ArticleRec>> records;
  TriSet threads;
};

TEST_F(SortRecordsTest, EachOrderWithItsTies) {
  Load({{"Re: Cherry", "Zed <z@example.com>", 300, 10, 3},
        {"apple", "a@example.com (Amy)", 100, 30, 0},
        {"Cherry", "bob <b@example.com>", 350, 10, 0},
        {"re: Apple", "Al <al@example.com>", 100, 20, 0}});
  struct Case {
    int order;
    const char* places;
  } cases[] = {
      {kSortThreads, "2431"},         {kSortSubject, "2413"},        {kSortAuthor, "4231"},
      {kSortDateAscending, "2413"},   {kSortDateDescending, "3142"}, {kSortLinesAscending, "1342"},
      {kSortLinesDescending, "2431"}, {kSortNotChosen, "2431"},      {99, "2431"},
  };
  // Equal keys go by date, then number: under subject, 2 and 4 share the date 100 and come as 2,
  // 4, then 1 comes before 3. The descending orders are the exact reverse of the ascending ones,
  // ties included. An unknown order such as 99 falls back to threads.
  for (const Case& c : cases) EXPECT_EQ(Sort(c.order), c.places) << "order " << c.order;

  SetIntParam(Setting::ArticleShowFullAddress, 1);
  // With full addresses the name alone no longer decides, and Amy's article 2 moves ahead of Al's
  // article 4.
  EXPECT_EQ(Sort(kSortAuthor), "2431");
}

TEST_F(SortRecordsTest, SubjectsSortByCollationWithoutReplyPrefixesThenByDate) {
  // The expected string reads as places 7, 10, 8, 9, 2, 11, 3, 1, 4, 5, 6. "10 things" precedes "9
  // things" because digits compare as text. "Re - Help" has no colon after "Re", so it keeps its
  // start and sorts last.
  Load({{"Re: re:  Hello", "a", 500, 0, 0},
        {"hello", "a", 100, 0, 0},
        {"RE:Hello", "a", 300, 0, 0},
        {"Re: h\xE9llo", "a", 50, 0, 0},
        {"Help", "a", 10, 0, 0},
        {"Re - Help", "a", 20, 0, 0},
        {"Re:", "a", 30, 0, 0},
        {"10 things", "a", 40, 0, 0},
        {"9 things", "a", 40, 0, 0},
        {"-dash", "a", 60, 0, 0},
        {"re: hello", "a", 100, 0, 0}});
  // The empty subject, punctuation, digits, then letters; "hello" in any case ties and goes by
  // date, then number; the accented form follows the plain ones.
  EXPECT_EQ(Sort(kSortSubject), "7108921131456");
}

TEST_F(SortRecordsTest, OtherOrdersMakeEveryArticleAThreadAndCarryTheThreadStates) {
  Load({{"Re: Cherry", "Zed", 300, 10, 3}, {"apple", "Amy", 100, 30, 0}, {"Cherry", "bob", 350, 10, 0}});
  EXPECT_EQ(Sort(kSortDateDescending), "312");
  for (std::uint32_t place = 1; place < count; ++place)
    EXPECT_EQ((*records)[place].Links, kLinkThreadStart | kLinkThreadEnd) << place;
  // The watched article 1 moved from position 0 to position 1.
  EXPECT_EQ(threads.GetState(1), kThreadWatched);
  EXPECT_EQ(threads.GetState(0), kThreadNone);

  // Sort loads again and watches article 1 once more. It is now the reply in place 3, with depth 1
  // and no start flag.
  EXPECT_EQ(Sort(kSortThreads), "231");
  EXPECT_EQ((*records)[3].Links & (kLinkThreadStart | kLinkDepthMask), 1 << kLinkDepthShift);
  // A thread has one state: the reply's watch now covers its parent.
  EXPECT_EQ(threads.GetState(1), kThreadWatched);
  EXPECT_EQ(threads.GetState(2), kThreadWatched);
}

TEST_F(SortRecordsTest, EqualKeysAcrossABlockBoundaryComeFromTheNewerBlockFirst) {
  std::vector<Header> list = {{"Same", "a", 100, 0, 0}, {"Re: same", "b", 50, 0, 0}};
  // The subjects are 40 characters each, about 40,000 in total, which pushes the last record into
  // a newer block. They count down from 0999, so sorting has to reverse them.
  for (int i = 0; i < 1000; ++i) {
    char subject[64];
    std::snprintf(subject, sizeof subject, "Topic %04d of a long enough subject line", 999 - i);
    list.push_back({subject, "c", 10, 0, 0});
  }
  list.push_back({"same", "d", 900, 0, 0});
  Load(list);
  Lines lines(list);
  std::vector<std::uint32_t> q(count);
  // The order comes back in q as places, from index 1 on.
  SortByKey(lines, *records, q.data(), count, SubjectSortKey);
  // Within the first block equal keys go by date; the last record's block is newer, so its
  // "same" comes first although it is the latest.
  EXPECT_EQ(q[1], count - 1);
  EXPECT_EQ(q[2], 2u);
  EXPECT_EQ(q[3], 1u);
  EXPECT_EQ(q[4], count - 2);  // "Topic 0000" is the last of the list
  EXPECT_EQ(q[count - 1], 3u);
  // Sorted again, q must hold the places 1 to count - 1 once each, so no record was lost or
  // doubled between blocks.
  std::vector<std::uint32_t> sorted(q.begin() + 1, q.end());
  std::sort(sorted.begin(), sorted.end());
  for (std::uint32_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], i + 1);
}

TEST(SortKeys, SubjectAndAuthorFieldsOfTheHeaderLine) {
  // The author key depends on the full-address setting, so fresh settings are needed for the plain
  // name expected below.
  IniFixture ini;
  EXPECT_EQ(SubjectSortKey("Re: re:  Hello\tAnn\t<id>\t"), "Hello");
  // The key ends at the first tab, and nothing is left once the prefix is gone. Without a tab the
  // whole line is the subject.
  EXPECT_EQ(SubjectSortKey("Re:\tAnn"), "");
  EXPECT_EQ(SubjectSortKey("only a subject"), "only a subject");
  EXPECT_EQ(AuthorSortKey("s\tAnn Example <ann@example.com>\t<id>\t"), "Ann Example");
  EXPECT_EQ(AuthorSortKey("no author field"), "");
}

}  // namespace
