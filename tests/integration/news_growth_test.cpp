// Headers as a group grows on a real INN: after new articles are fed, the next retrieval adds
// just them, and every article stored before stays (the server's gone check must see them all,
// with or without a "Lines:" header). The group of 100,000 articles, more than a group database
// holds.
#include <gtest/gtest.h>

#include "store/article_list.h"
#include "store/retrieval_range.h"
#include "tests/integration/news_server_fixture.h"

namespace {

using namespace news_fixtures;

class NewsGrowthTest : public NewsServerTest {};

TEST_F(NewsGrowthTest, NewArticlesAreAddedAndEveryStoredOneIsKept) {
  Subscribe({kGrow});
  RetrieveHeaders();
  ASSERT_TRUE(dialogs.errors.empty()) << LogText();
  const auto before = StoredHeaders(0);
  ASSERT_EQ(before, ServerOverview(kGrow));
  Server().Feed({Article(kGrow, "g4", "Growing 4", "", "Article 4.\r\n"),
                 Article(kGrow, "g5", "Re: Growing 4", "References: <g4@kolvi.test>\r\nLines: 1\r\n", "Article 5.\r\n")});
  logLines.clear();
  RetrieveHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  EXPECT_TRUE(Logged("Retrieving 2 new headers for " + std::string(kGrow) + ".")) << LogText();
  Disconnect();
  const auto after = StoredHeaders(0);
  EXPECT_EQ(after, ServerOverview(kGrow));
  for (const auto& [number, header] : before) {
    auto kept = after.find(number);
    ASSERT_NE(kept, after.end()) << header;
    EXPECT_EQ(kept->second, header);
  }
  EXPECT_EQ(after.size(), before.size() + 2);
}

// More articles than a group database holds: with default properties the newest that fit come,
// as the server lists them, and the log says how many older ones stayed on the server.
TEST_F(NewsGrowthTest, TheBigGroupGivesTheNewestHeadersThatFit) {
  EnsureBigGroup();
  Subscribe({kBig});
  RetrieveHeaders(120000);
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  const unsigned long left = kBigCount - kMaxDatabaseArticles;
  EXPECT_TRUE(Logged(std::to_string(left) + " older headers for " + std::string(kBig) + " were left on the server."))
      << LogText();
  Disconnect();
  // The big group holds nothing but its articles 1 to kBigCount.
  const auto newest = ServerOverview(kBig, kBigCount - kMaxDatabaseArticles + 1);
  ASSERT_EQ(newest.size(), kMaxDatabaseArticles);
  EXPECT_EQ(StoredHeaders(0), newest);
}

}  // namespace
