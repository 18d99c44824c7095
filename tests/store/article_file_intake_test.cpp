/*
 * Checks how an ArticleFile prepares the buffer that receives new headers. CreateNewArticlesBuf
 * works out from the server's range, the group's limit and the room in the database which numbers
 * to fetch and how many fit. It also passes on what is known of the stored articles, so that the
 * buffer can drop header lines for articles already there. The tests write the index by hand
 * before opening the file, which gives them exact numbers, dates and hashes to check against.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/hash_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "store/abs_date.h"
#include "store/article_file.h"
#include "store/article_state.h"
#include "store/new_articles_buf.h"
#include "store/new_articles_buf_x.h"
#include "store/retrieval_range.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/ini_fixture.h"

namespace {

constexpr std::uint32_t kGroup = 0x2A;

class ArticleFileIntakeTest : public testing::Test {
 protected:
  // Two stored articles; the first is known by message-id and date, the second is of the
  // oldest layout and known by its number.
  void WriteStored() {
    const std::string dat = GetArticleDatName(kGroup);
    std::vector<ArticleRec> records = {StoredArticle(dat, "Old\tAnn\t<s1@example.com>\t\r\n"),
                                       StoredArticle(dat, "Older\tBob\t<s2@example.com>\t\r\n")};
    records[0].IdHash = HashString("<s1@example.com>");
    records[0].Date = 757621230;  // Mon, 3 Jan 1994 18:20:30 GMT
    records[0].Number = 960;
    // With no flags and no id hash, this record can be matched only by its number, 961.
    records[1].Flags = 0;
    records[1].IdHash = 0;
    records[1].Number = 961;
    ArticleFileHeader header;
    // The header's count is one more than the number of articles: 3 for these two, and
    // records.size() + 1 in the last test.
    header.RecordCount = 3;
    WriteWholeFile(GetArticleIdxName(kGroup), IndexBytes(header, records));
  }
  void LimitHeaders(ArticleFile& file, std::uint16_t limit) {
    // The present properties are read first, so that setting the limit leaves the others as they
    // were.
    DefGroupProps props = file.GetGroupProps(false);
    props.UseDefaultRetrieve = DefGroupProps::kOwnValues;
    props.LimitHeaders = 1;
    props.MaxHeaders = limit;
    file.SetGroupProps(props);
  }

  IniFixture ini;
  RecordingOwner owner;
  SetN waiting;
};

TEST_F(ArticleFileIntakeTest, TheBufferKnowsTheRangeTheLimitsAndTheStoredArticles) {
  WriteStored();
  ArticleFile file(owner, waiting, kGroup);
  LimitHeaders(file, 50);
  std::unique_ptr<NewArticlesBuf> buffer = file.CreateNewArticlesBuf(kRetrieveNew, 900, 100, 1000, 900);
  EXPECT_EQ(buffer->GetServerFirst(), 100u);
  // The server's last number is 1000 and the limit is 50, so fetching starts at 1000 - 50 + 1 =
  // 951.
  EXPECT_EQ(buffer->GetStart(), 951u);
  EXPECT_EQ(buffer->X().GetCapacity(), 50u);
  EXPECT_GE(buffer->X().Records().Count(), 53u);
  EXPECT_TRUE(buffer->GetCheckKnownRange());
  // The number list need ask only about the stored articles.
  EXPECT_EQ(buffer->GetStoredLowest(), 960u);
  EXPECT_EQ(buffer->GetStoredHighest(), 961u);

  // 10:20:30 at -0800 is 18:20:30 GMT, the date of the first stored record. Id and date both
  // agree, so the line is dropped.
  char again[] = "960\tOld\tAnn\tMon, 3 Jan 1994 10:20:30 -0800\t<s1@example.com>\t\t1\t1";
  // The stored record has no id hash to compare, so here the number 961 is what gives the article
  // away.
  char oldLayout[] = "961\tOlder\tBob\t3 Jan 1994 10:20 GMT\t<s2@example.com>\t\t1\t1";
  char fresh[] = "962\tNew\tCy\t3 Jan 1994 10:20 GMT\t<s3@example.com>\t\t1\t1";
  buffer->AddXoverLine(again);
  buffer->AddXoverLine(oldLayout);
  buffer->AddXoverLine(fresh);
  // Of the three lines only 962 is new.
  EXPECT_EQ(buffer->X().GetCount(), 1u);
  EXPECT_TRUE(buffer->X().GetIdTable()->WasSeen(HashString("<s1@example.com>"), 757621230, 0));
  // An ordinary retrieval reports no highest number when the buffer is made, unlike catching up,
  // which does so at once.
  EXPECT_TRUE(owner.highest.empty());
}

// Nothing will be fetched that could move the mark later, so the server's last number, 1000, goes
// to the owner right away.
TEST_F(ArticleFileIntakeTest, CatchingUpFetchesNothingAndRecordsTheLastNumber) {
  WriteStored();
  ArticleFile file(owner, waiting, kGroup);
  std::unique_ptr<NewArticlesBuf> buffer = file.CreateNewArticlesBuf(kRetrieveCatchUp, 900, 100, 1000, 900);
  EXPECT_EQ(buffer->X().GetCapacity(), 0u);
  EXPECT_EQ(owner.highest, std::vector<std::uint32_t>{1000});
}

TEST_F(ArticleFileIntakeTest, NumberListIsAskedForOnlyWhenPurgingByNumberCanUseIt) {
  {
    // The inner block closes this file object before WriteStored writes the database under the
    // same number.
    ArticleFile empty(owner, waiting, kGroup);
    EXPECT_FALSE(empty.CreateNewArticlesBuf(kRetrieveNew, 10, 1, 10, 0)->GetCheckKnownRange());
  }
  WriteStored();
  // The same stored articles give true in the first test, so it is this setting that turns the
  // question off.
  SetIntParam(Setting::PurgingPurgeByNumber, 0);
  ArticleFile file(owner, waiting, kGroup);
  EXPECT_FALSE(file.CreateNewArticlesBuf(kRetrieveNew, 10, 1, 10, 0)->GetCheckKnownRange());
}

// Room is made by the articles without a stored body; the rest hold their place, and the
// newest headers that fit beside them come.
TEST_F(ArticleFileIntakeTest, TheNewestHeadersThatFitComeBesideTheArticlesThatHoldTheirPlace) {
  const std::string dat = GetArticleDatName(kGroup);
  // Nine places are free at the start. The five articles without a stored body can give up theirs,
  // which makes room for 9 + 5 = 14 headers.
  std::vector<ArticleRec> records(kMaxDatabaseArticles - 9);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].Number = static_cast<std::uint32_t>(i + 1);
    records[i].Date = AbsDate::GetCurrentGmt().GetGmtSeconds();
    if (i >= 5) SetBodyState(records[i], kBodyStored);
  }
  ArticleFileHeader header;
  header.RecordCount = static_cast<std::uint32_t>(records.size() + 1);
  WriteWholeFile(GetArticleIdxName(kGroup), IndexBytes(header, records));
  ArticleFile file(owner, waiting, kGroup);
  std::unique_ptr<NewArticlesBuf> buffer = file.CreateNewArticlesBuf(kRetrieveNew, 100, 1, 100100, 100000);
  EXPECT_EQ(buffer->X().GetCapacity(), 14u);
  // The newest 14 of the numbers up to 100100 begin at 100100 - 14 + 1 = 100087. Of the 100 new
  // ones, 100001 to 100086 are left out, which are the 86 counted as older.
  EXPECT_EQ(buffer->GetStart(), 100087u);
  EXPECT_EQ(buffer->GetOlderLeft(), 86u);
  // A limit above what a database holds counts as that much.
  LimitHeaders(file, 32767);
  EXPECT_EQ(file.GetGroupProps(true).GetMaxHeaders(), kMaxDatabaseArticles);
}

}  // namespace
