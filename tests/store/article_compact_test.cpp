/*
 * Checks that compaction shrinks the data file without losing an article, and that an interrupted
 * one is settled when the database is next opened. The new data and index are built under the
 * temporary names TDA and TID. If both are found at opening, the commit had not happened and they
 * are thrown away; if only the TDA is left, the index is already the new one and the TDA becomes
 * the data file. Every test starts from twelve articles of which half were deleted, and ends by
 * reading all the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/article_file.h"
#include "store/article_state.h"
#include "tests/support/article_file_fixture.h"
#include "tests/support/cancelling_progress_dlg.h"
#include "tests/support/temp_dir.h"
#include "toolkit/progress_dlg.h"

namespace {

constexpr std::uint32_t kId = 0x56;
constexpr int kArticles = 12;

class ArticleCompactTest : public ArticleFileTest {
 protected:
  void SetUp() override {
    std::vector<TestArticle> articles(kArticles);
    for (int i = 0; i < kArticles; ++i) {
      articles[i].subject = "Article " + std::to_string(i);
      // Length and letter differ for each article, so a body read from the wrong place cannot pass
      // for the right one.
      articles[i].body = std::string(1500 + 100 * i, static_cast<char>('a' + i));
    }
    Open(kId, articles);
    // False means unread. Article 5 is among those deleted below, so its mark must vanish with it;
    // the cancellation test later finds only its own unread article.
    file->MarkArticleRead(5, false);
    // Half the articles go, so that the data file has room to give back.
    SetN odd;
    for (int i = 1; i < kArticles; i += 2) odd.Set(i);
    ASSERT_TRUE(file->DeleteArticles(odd, true));
    file->Flush();
  }

  // The survivors are the even articles, moved together: position 3 holds article 6, with 1500 +
  // 600 = 2100 letters 'g'. A failed ASSERT_EQ leaves only this helper, not the calling test.
  void ExpectAllArticlesReadable() {
    ASSERT_EQ(file->GetCount(), static_cast<std::uint32_t>(kArticles / 2));
    for (long p = 0; p < kArticles / 2; ++p) {
      const int i = static_cast<int>(2 * p);
      EXPECT_EQ(std::string(file->GetItem(p, p + 1).subject), "Article " + std::to_string(i));
      EXPECT_EQ(Body(p), std::string(1500 + 100 * i, static_cast<char>('a' + i)));
    }
  }
};

TEST_F(ArticleCompactTest, CompactionGivesBackTheFreedSpace) {
  DWORD size, used, needed;
  file->GetDataStats(size, used, needed);
  // Without unneeded space in the file, the comparisons after the compaction would prove nothing.
  ASSERT_LT(needed, size);
  ProgressDlg dialog(nullptr, 20624, true);
  file->Compact(dialog);
  DWORD newSize, newUsed, newNeeded;
  file->GetDataStats(newSize, newUsed, newNeeded);
  EXPECT_LE(newSize, needed);
  EXPECT_LT(newSize, size);
  EXPECT_GT(dialog.GetDone(), 0) << "the footprint of every record copied";
  ExpectAllArticlesReadable();
  EXPECT_FALSE(PathExists(file->GetTdaName()));
  EXPECT_FALSE(PathExists(file->GetTidName()));
  // make_unique builds the new object before the assignment destroys the old one, so without this
  // reset two objects would share the same files.
  file.reset();
  file = std::make_unique<ArticleFile>(owner, waiting, kId);
  ExpectAllArticlesReadable();
}

TEST_F(ArticleCompactTest, ACancelledCompactionLeavesTheOldDatabaseWhole) {
  file->MarkArticleRead(2, false);
  // Pending changes are written out first, so that the bytes read next are the complete state to
  // which a cancelled compaction must return.
  file->Flush();
  file->FlushData();
  const std::string idx = ReadWholeFile(file->GetIdxName());
  const std::string dat = ReadWholeFile(file->GetDatName());
  // The first argument is the number of updates after which the dialog cancels.
  CancellingProgressDlg dialog(3, 20624);
  file->Compact(dialog);
  EXPECT_EQ(ReadWholeFile(file->GetIdxName()), idx);
  EXPECT_EQ(ReadWholeFile(file->GetDatName()), dat);
  EXPECT_FALSE(PathExists(file->GetTdaName()));
  EXPECT_FALSE(PathExists(file->GetTidName()));
  ExpectAllArticlesReadable();
  EXPECT_EQ(Members(file->Unread()), std::vector<std::uint32_t>{2});
}

TEST_F(ArticleCompactTest, ACompactionStoppedBeforeItsCommitIsUndoneAtOpening) {
  // The names are taken while the file object still exists; the files are planted only after it is
  // closed.
  const std::string tda = file->GetTdaName();
  const std::string tid = file->GetTidName();
  file.reset();
  const std::string dat = ReadWholeFile(GetArticleDatName(kId));
  // The contents are junk on purpose: if opening used either file, the articles would no longer be
  // readable.
  WriteWholeFile(tda, std::string(4096, 'x'));
  WriteWholeFile(tid, std::string(64, 'y'));
  file = std::make_unique<ArticleFile>(owner, waiting, kId);
  EXPECT_FALSE(PathExists(tda));
  EXPECT_FALSE(PathExists(tid));
  EXPECT_EQ(ReadWholeFile(GetArticleDatName(kId)), dat);
  ExpectAllArticlesReadable();
}

TEST_F(ArticleCompactTest, ACompactionStoppedAfterItsCommitIsFinishedAtOpening) {
  // The index was committed; the new data file still waits under its temporary name.
  ProgressDlg dialog(nullptr, 20624, true);
  file->Compact(dialog);
  file.reset();
  const std::string dat = GetArticleDatName(kId);
  const std::string tda = ini.Dir().File(FormatArticleFileName(kId, "TDA"));
  const std::string compacted = ReadWholeFile(dat);
  WriteWholeFile(tda, compacted);
  // The data file is overwritten with 4096 zero bytes, so the articles can be read only if opening
  // puts the TDA in its place. No TID is written, which marks the commit as done.
  WriteWholeFile(dat, std::string(512 * 8, '\0'));
  file = std::make_unique<ArticleFile>(owner, waiting, kId);
  EXPECT_FALSE(PathExists(tda));
  EXPECT_EQ(ReadWholeFile(dat), compacted);
  ExpectAllArticlesReadable();
}

}  // namespace
