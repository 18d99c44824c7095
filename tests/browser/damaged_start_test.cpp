// The program started on a home where one file was damaged or where a crash left a temporary
// file half written beside the real one: it starts, tells of a file it had to set aside, and
// everything else is there as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/ini_file.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "foundation/blk_file.h"
#include "store/article_file.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/group_rec.h"
#include "store/out_box.h"
#include "store/out_box_view.h"
#include "store/signature_table.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/out_box_fixture.h"
#include "tests/support/running_app.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kArticles = 3;

std::string Home(const char* name) { return HomePath(name); }

void Cut(const std::string& path, std::size_t keep) {
  std::string bytes = ReadWholeFile(path);
  bytes.resize(keep);
  WriteWholeFile(path, bytes);
}

void HalfOf(const std::string& from, const std::string& to) {
  const std::string bytes = ReadWholeFile(from);
  WriteWholeFile(to, bytes.substr(0, bytes.size() / 2));
}

// What the home holds before the damage.
void WriteHome() {
  WriteGroupFiles({{"alt.test", kGroupSubscribed, 1, kArticles}, {"Inbox", kGroupFolder, 2, 2}});
  std::vector<TestArticle> articles(kArticles);
  for (int i = 0; i < kArticles; ++i) {
    articles[i].subject = "Article " + std::to_string(i);
    articles[i].body = "Subject: Article " + std::to_string(i) + "\r\n\r\nText " + std::to_string(i) + "\r\n";
  }
  WriteArticleDatabase(1, articles);
  std::vector<TestArticle> mails(2);
  mails[0].subject = "Mail 0";
  mails[1].subject = "Mail 1";
  WriteArticleDatabase(2, mails);
  SetStringParam(Setting::ProfileFullName, "Ann Example");
  FlushSettings();
  SignatureTable signatures;
  signatures.Add(Signature("Home", "Cheers\r\n", ""));
  signatures.Save();
}

std::vector<std::string> Subjects(DocMgr& docs, const char* name, bool folder) {
  GroupFileView groups(docs);
  std::vector<std::string> subjects;
  const LONG record = groups.GetGroupFile()->FindGroup(name, folder);
  if (record < 0) return {"(no group)"};
  ArticleListView list(docs, groups.GetArticleListDocId(record), true);
  for (long p = 0; p < static_cast<long>(list->GetCount()); ++p) subjects.push_back(list->GetItem(p, p + 1).subject);
  return subjects;
}

std::vector<std::string> OutBoxSubjects(DocMgr& docs) {
  OutBoxView outbox(docs);
  std::vector<std::string> subjects;
  for (LONG i = 0; i < outbox.GetOutBox()->GetCount(); ++i) subjects.push_back(outbox.GetOutBox()->ReadItem(i).subject);
  return subjects;
}

const std::vector<std::string> kAllArticles = {"Article 0", "Article 1", "Article 2"};
const std::vector<std::string> kAllMails = {"Mail 0", "Mail 1"};
const std::vector<std::string> kAllQueued = {"Queued 0", "Queued 1"};

struct Case {
  const char* what;
  std::function<void()> damage;
  // What survives of each; the rest is as it was.
  std::vector<std::string> articles = kAllArticles;
  std::vector<std::string> mails = kAllMails;
  std::vector<std::string> queued = kAllQueued;
  const char* fullName = "Ann Example";
  // The file the one message shown tells is damaged, or none when nothing is shown.
  const char* damaged = nullptr;
};

TEST(DamagedStartTest, TheProgramStartsAndLosesOnlyWhatTheDamageTook) {
  const std::string idx = FormatArticleFileName(1, "IDX");
  const std::string dat = FormatArticleFileName(1, "DAT");
  const Case cases[] = {
      {.what = "article index cut inside its second record",
       .damage = [&] { Cut(Home(idx.c_str()), ArticleRec::kRecordSize * 2 + 10); },
       .articles = {"Article 0"}},
      // The texts of the second and third articles lay in the blocks cut off.
      {.what = "article data cut inside its fourth block",
       .damage = [&] { Cut(Home(dat.c_str()), BlkFile::kBlockSize * 3 + 100); },
       .articles = {"Article 0", "[Unable to read message]", "[Unable to read message]"}},
      {.what = "group index cut inside its second record",
       .damage = [] { Cut(Home("GROUPS.IDX"), GroupRec::kRecordSize + 5); },
       .mails = {"(no group)"}},
      {.what = "zero-length settings file", .damage = [] { WriteWholeFile(Home("kolvi.ini"), ""); }, .fullName = ""},
      {.what = "cut journal beside the article index",
       .damage = [&] { WriteWholeFile(Home((idx + ".jnl").c_str()), "KJN1\2\0\0"); }},
      // Temporary files of a replacement that never committed.
      {.what = "half-written settings beside the settings",
       .damage = [] { HalfOf(Home("kolvi.ini"), Home("kolvi.ini.~tmp")); }},
      {.what = "half-written article index beside the index",
       .damage = [&] { HalfOf(Home(idx.c_str()), Home(FormatArticleFileName(1, "TID").c_str())); }},
      {.what = "half-written group list beside the group list",
       .damage =
           [] {
             HalfOf(Home("GROUPS.DAT"), Home("GRPDAT.TMP"));
             HalfOf(Home("GROUPS.IDX"), Home("GRPIDX.TMP"));
           }},
      {.what = "half-written outbox index beside the outbox",
       .damage = [] { HalfOf(Home("outbox.idx"), Home("outidx.tmp")); }},
      {.what = "half-written signatures beside the signatures", .damage = [] { HalfOf(Home("SIG.DAT"), Home("SIG.TMP")); }},
      // A temporary file alone is taken as a committed one unless it lacks what the live
      // files name.
      {.what = "lone half-written group index",
       .damage = [] { HalfOf(Home("GROUPS.IDX"), Home("GRPIDX.TMP")); },
       .damaged = "GRPIDX.TMP"},
      // The new names were committed before the new index was cut short: the old names come
      // back from their backup to go with the old index.
      {.what = "lone half-written group index after its names were committed",
       .damage =
           [] {
             ::rename(Home("GROUPS.DAT").c_str(), Home("GRPDAT.BAK").c_str());
             WriteWholeFile(Home("GROUPS.DAT"), "alt.new\r\nalt.test\r\nInbox\r\n");
             HalfOf(Home("GROUPS.IDX"), Home("GRPIDX.TMP"));
           },
       .damaged = "GRPIDX.TMP"},
      {.what = "lone half-written article data",
       .damage = [&] { HalfOf(Home(dat.c_str()), Home(FormatArticleFileName(1, "TDA").c_str())); },
       .damaged = "00000001.TDA"},
      {.what = "lone half-written outbox data",
       .damage = [] { HalfOf(Home("outbox.dat"), Home("outdat.tmp")); },
       .damaged = "outdat.tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IniFixture ini;
    WriteHome();
    {
      DocMgr docs;
      docs.RegisterDocType(new OutBoxIndexEntry);
      OutBoxView outbox(docs);
      for (const std::string& subject : kAllQueued)
        StoreOutBoxMessage(*outbox.GetOutBox(), false, false, kOutBoxSendLater, NewsFields("alt.test", subject), "Text\r\n");
    }
    c.damage();
    ResetMessageBoxes();
    if (c.damaged) QueueMessageBoxAnswer(IDOK);
    OpenIniFile(ini.Dir().Path().c_str());
    {
      RunningApp running;
      EXPECT_EQ(Subjects(running.documents, "alt.test", false), c.articles);
      EXPECT_EQ(Subjects(running.documents, "Inbox", true), c.mails);
      EXPECT_EQ(OutBoxSubjects(running.documents), c.queued);
      EXPECT_TRUE(SignatureTable().Find("Home"));
      EXPECT_STREQ(GetStringParam(Setting::ProfileFullName), c.fullName);
    }
    if (c.damaged) {
      ASSERT_EQ(ShownMessageBoxes().size(), 1u);
      EXPECT_NE(ShownMessageBoxes()[0].text.find(Home(c.damaged) + " is damaged"), std::string::npos)
          << ShownMessageBoxes()[0].text;
    } else {
      EXPECT_TRUE(ShownMessageBoxes().empty()) << ShownMessageBoxes().front().text;
    }
  }
}

}  // namespace
