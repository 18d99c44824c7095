// The overview lines of a large retrieval read on the parse thread must give the records, texts
// and reference lists that the main thread gives them, in the same order, whatever the lines hold.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/hash_string.h"
#include "foundation/stream_file.h"
#include "store/date_header_parser.h"
#include "store/header_text_line.h"
#include "store/new_articles_buf.h"
#include "store/new_articles_buf_x.h"
#include "tests/support/ini_fixture.h"

namespace {

constexpr std::uint32_t kFirst = 1000;
constexpr std::uint32_t kLines = 6000;
constexpr char kStoredId[] = "<stored@example.com>";

// Lines as servers send them, with the odd ones among them: unusual dates that only the general
// reader takes, references without blanks between them, NUL bytes, numbers that are not numbers,
// a line too long to keep, a stored article's header again.
std::vector<std::string> MakeLines() {
  static const char* const kDates[] = {"Mon, 3 Jan 1994 10:20:30 -0800", "3 Jan 1994 10:20:30 GMT",
                                       "Tue, 17 Jan 2023 23:59:59 +0200 (CEST)", "3 Jan 1994 10:20:30",
                                       "3 Jan 94 9:05 +0530", "3 Jan 1994 10:20 pdt (PST)"};
  std::mt19937 random(37);
  std::vector<std::string> lines;
  for (std::uint32_t i = 0; i < kLines; ++i) {
    const std::uint32_t number = kFirst + i;
    std::string references;
    for (std::uint32_t k = random() % 5; k > 0 && k <= i; --k)
      references += (random() % 7 ? " " : "") + std::string("<") + std::to_string(number - k) + "@example.com>";
    std::string subject = (references.empty() ? "" : "Re: ") + std::string("subject ") + std::to_string(number / 3);
    if (i % 997 == 5) subject[3] = '\0';
    const std::string id = i == 4321 ? kStoredId : "<" + std::to_string(number) + "@example.com>";
    std::string line = std::to_string(number) + "\t" + subject + "\tAuthor " + std::to_string(random() % 50) +
                       " <a@example.com>\t" + (i == 4321 ? kDates[0] : kDates[random() % 6]) + "\t" + id + "\t" + references + "\t" +
                       std::to_string(random() % 9000) + "\t" + std::to_string(random() % 300);
    if (i % 1499 == 7) line = "x" + line;
    if (i == 3000) line += std::string(NewArticlesBufX::kMaxReplyLine, 'z');
    lines.push_back(std::move(line));
  }
  return lines;
}

class XoverParseThreadTest : public testing::Test {
 protected:
  // A buffer of the capacity fed every line; on the thread or not; with pieced, every 100th line
  // comes in two pieces. A stored article's id is among them.
  NewArticlesBuf& Feed(std::optional<NewArticlesBuf>& buffer, BlkFile& data, std::uint32_t capacity, bool thread,
                       bool pieced = false) {
    buffer.emplace(kFirst, kFirst, capacity, capacity + 2, data, false);
    ArticleRec stored;
    stored.Flags = 0x0200;
    stored.IdHash = HashString(kStoredId);
    stored.Date = ParseDateHeaderSeconds("Mon, 3 Jan 1994 10:20:30 -0800");
    char line[kHeaderTextLineSize];
    stored.TextLength = FormatHeaderTextLine(line, "Stored", "Author", kStoredId, "");
    stored.TextBlock = WriteHeaderTextRecord(data, line, stored.TextLength);
    buffer->X().FillIdTable(&stored, 1);
    if (thread) buffer->ParseXoverOnThread();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string_view text = lines[i];
      if (pieced && i % 100 == 0) {
        buffer->AddReplyPiece(kPassXover, text.substr(0, 5), false);
        text.remove_prefix(5);
      }
      dropped[thread] += !buffer->AddReplyPiece(kPassXover, text, true);
    }
    return *buffer;
  }
  static std::string HeaderText(BlkFile& data, const ArticleRec& record) {
    IStreamFile in(data, record.TextBlock);
    std::string text(in.GetLength(), '\0');
    text.resize(in.Read(text.data(), static_cast<unsigned>(text.size())));
    return text;
  }

  IniFixture ini;
  const std::vector<std::string> lines = MakeLines();
  BlkFile mainData{ini.Dir().File("00000001.DAT")};
  BlkFile threadData{ini.Dir().File("00000002.DAT")};
  std::optional<NewArticlesBuf> onMain, onThread;
  int dropped[2] = {};
};

TEST_F(XoverParseThreadTest, RecordsTextsAndReferencesAreThoseOfTheMainThread) {
  for (const std::uint32_t capacity : {kLines, kLines / 2}) {
    NewArticlesBufX& a = Feed(onMain, mainData, capacity, false).X();
    NewArticlesBufX& b = Feed(onThread, threadData, capacity, true).X();
    // The next pass's rewind takes in what the thread has read; the merge's compaction too.
    onThread->RewindCursor();
    ASSERT_EQ(b.GetCount(), a.GetCount()) << capacity;
    a.Compact();
    b.Compact();
    EXPECT_EQ(dropped[1], dropped[0]);
    EXPECT_EQ(dropped[1], 1);
    EXPECT_EQ(b.GetHighest(), a.GetHighest());
    ASSERT_EQ(b.GetCount(), a.GetCount());
    // Full, or every line but the stored article's, the long one and those without a number.
    EXPECT_EQ(a.GetCount(), capacity == kLines ? kLines - 6 : capacity) << capacity;
    for (std::uint32_t place = 1; place <= a.GetCount(); ++place) {
      const ArticleRec& x = a.Records()[place];
      const ArticleRec& y = b.Records()[place];
      ASSERT_EQ(y.Number, x.Number) << place;
      EXPECT_EQ(y.Date, x.Date) << x.Number;
      EXPECT_EQ(y.Lines, x.Lines) << x.Number;
      EXPECT_EQ(y.SubjectHash, x.SubjectHash) << x.Number;
      EXPECT_EQ(y.IdHash, x.IdHash) << x.Number;
      EXPECT_EQ(y.Flags, x.Flags) << x.Number;
      EXPECT_EQ(HeaderText(threadData, y), HeaderText(mainData, x)) << x.Number;
      EXPECT_EQ(b.GetMessageId(place), a.GetMessageId(place)) << x.Number;
      std::uint32_t n = 0, m = 0;
      const std::uint32_t* ours = a.GetReferenceList(place, n);
      const std::uint32_t* theirs = b.GetReferenceList(place, m);
      ASSERT_EQ(m, n) << x.Number;
      for (std::uint32_t k = 0; k < n; ++k) {
        EXPECT_EQ(theirs[k], ours[k]) << x.Number;
        EXPECT_STREQ(b.GetReferenceIds(place)[k], a.GetReferenceIds(place)[k]) << x.Number;
      }
    }
    dropped[0] = dropped[1] = 0;
  }
}

// A retrieval that fails goes without its merge: the buffer goes with blocks still on the thread.
TEST_F(XoverParseThreadTest, ABufferGoesWithBlocksUnderWay) {
  Feed(onThread, threadData, kLines, true);
  onThread.reset();
  Feed(onThread, threadData, kLines, true).X().Compact();
  EXPECT_EQ(onThread->X().GetCount(), kLines - 6);
}

// A line that comes in pieces is taken in after the lines before it, still on the thread, so a
// full buffer keeps the same ones.
TEST_F(XoverParseThreadTest, ALineInPiecesKeepsItsPlace) {
  NewArticlesBufX& a = Feed(onMain, mainData, kLines / 2, false, true).X();
  NewArticlesBufX& b = Feed(onThread, threadData, kLines / 2, true, true).X();
  a.Compact();
  b.Compact();
  ASSERT_EQ(b.GetCount(), a.GetCount());
  for (std::uint32_t place = 1; place <= a.GetCount(); ++place)
    ASSERT_EQ(b.Records()[place].Number, a.Records()[place].Number) << place;
}

}  // namespace
