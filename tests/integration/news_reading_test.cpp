// Reading from a real INN: the group list against LIST ACTIVE, new headers of each fixture group
// against the server's own OVER lines, bodies byte for byte against ARTICLE (asked for ahead of
// their replies), a body cancelled after its header came, and the three-part uuencoded file
// decoded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/retrieve_files_info.h"
#include "online/task_mgr.h"
#include "store/article_list.h"
#include "tests/integration/news_server_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace news_fixtures;

class NewsReadingTest : public NewsServerTest {};

TEST_F(NewsReadingTest, TheGroupListHoldsEveryGroupTheServerLists) {
  WriteGroupFiles({});
  RunTask([&] { return Mgr().QueueNewGroupsTask(true, 0); }, "New groups: ");
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  Disconnect();
  std::vector<std::string> expected;
  for (const std::string& line : Server().Reader()->Block("LIST ACTIVE", "215"))
    expected.push_back(line.substr(0, line.find(' ')));
  std::vector<std::string> stored = NamesOf(ReadGroupFiles());
  std::sort(expected.begin(), expected.end());
  std::sort(stored.begin(), stored.end());
  EXPECT_EQ(stored, expected);
}

TEST_F(NewsReadingTest, NewHeadersAreThoseTheServerOverviewLists) {
  Subscribe({kThreads, kBinaries, kNoPost});
  RetrieveHeaders();
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  Disconnect();
  for (LONG record = 0; record < static_cast<LONG>(subscribed.size()); ++record) {
    SCOPED_TRACE(subscribed[record]);
    const auto overview = ServerOverview(subscribed[record]);
    EXPECT_FALSE(overview.empty());
    EXPECT_EQ(StoredHeaders(record), overview);
  }
  // The cancelled and the superseded article are gone from the server and so from the list.
  const auto threads = StoredHeaders(0);
  for (const auto& [number, header] : threads) {
    EXPECT_NE(header.messageId, "<t6@kolvi.test>");
    EXPECT_NE(header.messageId, "<t7@kolvi.test>");
  }
}

TEST_F(NewsReadingTest, BodiesAreStoredAsTheServerSendsThem) {
  Subscribe({kThreads});
  RetrieveHeaders();
  ASSERT_TRUE(dialogs.errors.empty()) << LogText();
  const auto overview = ServerOverview(kThreads);
  SetN positions;
  for (const auto& [number, header] : overview) positions.Set(PositionOf(0, number));
  SetIntParam(Setting::DebuggingVerboseLog, 1);
  RunTask([&] { return Mgr().QueueRetrieveBodiesTask(ListOf(0), positions, false); }, "Finished retrieving bodies.");
  SetIntParam(Setting::DebuggingVerboseLog, 0);
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  Disconnect();
  for (const auto& [number, header] : overview) {
    SCOPED_TRACE(header.messageId);
    EXPECT_EQ(StoredArticle(0, number), ServerArticle(kThreads, number));
  }
  // They were asked for ahead of the replies: the second command went before the first reply came.
  const std::string log = LogText();
  const std::size_t second = log.find("   <ARTICLE", log.find("   <ARTICLE") + 1);
  EXPECT_LT(second, log.find("   >220")) << log;
}

TEST_F(NewsReadingTest, ABodyCancelledAfterItsHeaderCameIsMarkedUnavailableAndTheOthersAreStored) {
  Subscribe({kCancelLater});
  RetrieveHeaders();
  ASSERT_TRUE(dialogs.errors.empty()) << LogText();
  const auto overview = ServerOverview(kCancelLater);
  ASSERT_EQ(overview.size(), 2u);
  Server().Feed({Article(kCancelLater, "cx1", "cmsg cancel <x1@kolvi.test>", "Control: cancel <x1@kolvi.test>\r\n",
                         "Cancelled.\r\n")});
  SetN positions;
  for (const auto& [number, header] : overview) positions.Set(PositionOf(0, number));
  RunTask([&] { return Mgr().QueueRetrieveBodiesTask(ListOf(0), positions, false); }, "Finished retrieving bodies.");
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  Disconnect();
  ArticleListView list(Docs(), ListOf(0), true);
  for (const auto& [number, header] : overview) {
    SCOPED_TRACE(header.messageId);
    if (header.messageId == "<x1@kolvi.test>")
      EXPECT_FALSE(list->IsBodyComplete(PositionOf(0, number)));
    else
      EXPECT_EQ(StoredArticle(0, number), ServerArticle(kCancelLater, number));
  }
}

TEST_F(NewsReadingTest, TheThreePartFileIsDecodedFromTheServer) {
  Subscribe({kBinaries});
  RetrieveHeaders();
  ASSERT_TRUE(dialogs.errors.empty()) << LogText();
  RetrieveFilesInfo info;
  for (const auto& [number, header] : ServerOverview(kBinaries)) {
    const std::string part = header.subject.substr(header.subject.find('(') + 1, 1);
    info.entries.push_back(static_cast<std::uint32_t>(PositionOf(0, number)) |
                         (part == "1" ? RetrieveFilesInfo::kFirstPart : 0) | (part == "3" ? RetrieveFilesInfo::kLastPart : 0));
  }
  ASSERT_EQ(info.entries.size(), 3u);
  RunTask([&] { return Mgr().QueueRetrieveFilesTask(ListOf(0), true, false, info); }, "Finished saving files.");
  EXPECT_TRUE(dialogs.errors.empty()) << LogText();
  Disconnect();
  // With no attachment folder set, the file goes into the home directory's own one.
  EXPECT_EQ(ReadWholeFile(HomePath("attachments/") + kBinaryName), BinaryFile());
}

}  // namespace
