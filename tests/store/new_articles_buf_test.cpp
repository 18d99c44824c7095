/*
 * Tests how NewArticlesBuf turns a news server's replies into article records with header text in
 * a data file. XOVER lines carry a whole header each, while the XHDR passes bring one field at a
 * time and complete the records by article number. Replies go in through AddReplyPiece, and the
 * records are then looked at through X(), usually after Compact has removed the incomplete ones.
 * Articles already stored are recognised through an id table, which has to be filled before the
 * replies arrive.
 */
#include "store/new_articles_buf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "foundation/hash_string.h"
#include "foundation/stream_file.h"
#include "store/header_text_line.h"
#include "store/new_articles_buf_x.h"
#include "tests/support/ini_fixture.h"

namespace {

// timegm reads the fields as UTC, so the expected dates do not depend on the time zone of the
// machine. tm counts years from 1900 and months from 0.
std::int32_t Gmt(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return static_cast<std::int32_t>(timegm(&tm));
}

std::vector<std::string> FixtureLines(const char* name) {
  const std::string text = ReadWholeFile(FixturePath(name));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    // Splits at CRLF only, so a NUL or a lone CR stays inside its line. The last line needs its
    // CRLF too, since the step to the next line starts from where the pair was found.
    std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class NewArticlesBufTest : public testing::Test {
 protected:
  // emplace destroys the buffer of an earlier call, so a test can start over with an empty one.
  // The fourth argument adds one to the stored and new records together: Make(10, 2) passes 13.
  void Make(std::uint32_t capacity, std::uint32_t stored = 0) {
    buffer.emplace(100, 101, capacity, stored + 1 + capacity, data, false);
  }
  NewArticlesBufX& X() { return buffer->X(); }
  const ArticleRec& Record(std::uint32_t place) { return X().Records()[place]; }
  // The place of the new record with the number; 0 when there is none.
  std::uint32_t PlaceOf(std::uint32_t number) {
    // New records take the places 1 to GetCount(), which leaves 0 free to mean "none".
    for (std::uint32_t place = 1; place <= X().GetCount(); ++place)
      if (Record(place).Number == number) return place;
    return 0;
  }
  std::string HeaderText(std::uint32_t place) {
    IStreamFile in(data, Record(place).TextBlock);
    std::string text(in.GetLength(), '\0');
    // Cut to the number of bytes actually read, so a short read shows up as a shorter text and not
    // as trailing NULs.
    text.resize(in.Read(text.data(), static_cast<unsigned>(text.size())));
    return text;
  }
  std::vector<std::uint32_t> References(std::uint32_t place) {
    std::uint32_t n = 0;
    // The list comes as a pointer and a count; the copy lets the tests compare it as a vector.
    const std::uint32_t* list = X().GetReferenceList(place, n);
    return std::vector<std::uint32_t>(list, list + n);
  }
  // A stored record of the current layout with its header text line in the data file.
  ArticleRec Stored(const char* messageId, std::int32_t date) {
    ArticleRec record;
    // The same flags value that freshly retrieved records show in the first test.
    record.Flags = 0x0200;
    record.IdHash = HashString(messageId);
    record.Date = date;
    char line[kHeaderTextLineSize];
    // The text is written to the same data file the buffer uses, and the record must hold both its
    // block and its length to lead back to it.
    record.TextLength = FormatHeaderTextLine(line, "Stored", "Author", messageId, "");
    record.TextBlock = WriteHeaderTextRecord(data, line, record.TextLength);
    return record;
  }
  void FeedXover(const char* name) {
    for (const std::string& line : FixtureLines(name)) buffer->AddReplyPiece(kPassXover, line, true);
  }
  // Sections start with "@" and the pass's header name, as the passes are sent.
  void FeedXhdr(const char* name, int lastPass = kPassReferences) {
    // Starts on the XOVER pass, so the first "@" line moves it to the first XHDR pass. The
    // sections of a fixture must therefore stand in the order of the pass constants.
    int pass = kPassXover;
    for (const std::string& line : FixtureLines(name)) {
      if (line[0] == '@') {
        ++pass;
        // Each pass runs through the article numbers afresh, so the cursor goes back to the start
        // first.
        buffer->RewindCursor();
        continue;
      }
      // Stopping after lastPass plays a retrieval that broke off before the later passes.
      if (pass > lastPass) break;
      buffer->AddReplyPiece(pass, line, true);
    }
  }

  // The order of the members matters: data is created in the directory ini provides, so ini comes
  // first, and buffer, being last, is destroyed before the file.
  IniFixture ini;
  BlkFile data{ini.Dir().File("00000001.DAT")};
  std::optional<NewArticlesBuf> buffer;
};

TEST_F(NewArticlesBufTest, XoverLinesAsServersSendThemIncludingMalformedOnes) {
  Make(20);
  FeedXover("intake/xover_malformed.txt");
  X().Compact();
  // Lines whose number is missing or not a number are left out; all others are stored.
  EXPECT_EQ(X().GetCount(), 7u);
  EXPECT_EQ(X().GetHighest(), 107u);
  for (std::uint32_t number : {101u, 102u, 103u, 104u, 105u, 106u, 107u}) EXPECT_NE(PlaceOf(number), 0u) << number;

  const std::uint32_t a = PlaceOf(101);
  // The text holds subject, author, message id and older references, with tabs between them and
  // CRLF at the end. A missing part leaves its tab in place.
  EXPECT_EQ(HeaderText(a), "Hello world\tAlice <alice@example.com>\t<a1@example.com>\t\r\n");
  EXPECT_EQ(Record(a).TextLength, HeaderText(a).size());
  EXPECT_EQ(Record(a).SubjectHash, HashString("Hello world"));
  EXPECT_EQ(Record(a).IdHash, HashString("<a1@example.com>"));
  EXPECT_EQ(Record(a).Date, Gmt(1994, 1, 3, 18, 20, 30));
  EXPECT_EQ(Record(a).Lines, 17);
  EXPECT_EQ(Record(a).Flags, 0x0200);
  EXPECT_EQ(Record(a).Links, 0x0010);
  EXPECT_TRUE(References(a).empty());

  const std::uint32_t b = PlaceOf(102);
  // Same hash as the original article: "Re: " is left out of the hash, though the header text
  // below keeps it.
  EXPECT_EQ(Record(b).SubjectHash, HashString("Hello world"));
  EXPECT_EQ(Record(b).Lines, 0xFFFF);
  EXPECT_EQ(References(b), std::vector<std::uint32_t>{HashString("<a1@example.com>")});
  EXPECT_EQ(HeaderText(b), "Re: Hello world\tBob <bob@example.com>\t<b1@example.com>\t\r\n");

  // A line cut short keeps what it has; the date it lacks is the present moment.
  const std::uint32_t shortLine = PlaceOf(103);
  EXPECT_EQ(HeaderText(shortLine), "Too few fields\t\t\t\r\n");
  // Five seconds of tolerance cover the time between reading the line and this check.
  EXPECT_NEAR(Record(shortLine).Date, std::time(nullptr), 5);
  EXPECT_EQ(Record(PlaceOf(104)).IdHash, HashString(""));
  // 18 characters and the tab. The subject is stored past the NUL, so the line was not cut there.
  EXPECT_EQ(HeaderText(PlaceOf(105)).substr(0, 19), "NUL in the subject\t");

  // The direct parent comes first; the older one goes into the compact references.
  const std::uint32_t e = PlaceOf(106);
  // The References field lists the oldest first, so the order is turned round: <b1> is the direct
  // parent.
  EXPECT_EQ(References(e), (std::vector<std::uint32_t>{HashString("<b1@example.com>"), HashString("<a1@example.com>")}));
  char older[16];
  // The older reference appears in the text as the lowercase hex of its hash; the direct parent is
  // not repeated there.
  std::snprintf(older, sizeof older, "%x", HashString("<a1@example.com>"));
  EXPECT_EQ(HeaderText(e), std::string("Re: Re: Hello world\tEve\t<e1@example.com>\t#  1 ") + older + "\r\n");
  EXPECT_EQ(Record(e).Lines, 4);
  EXPECT_EQ(Record(PlaceOf(107)).Lines, 0);
}

TEST_F(NewArticlesBufTest, StoredArticlesAreDroppedAndMarkedSeenNewDuplicatesAreKept) {
  Make(10, 2);
  ArticleRec stored[2];
  stored[0] = Stored("<a1@example.com>", Gmt(1994, 1, 3, 18, 20, 30));
  stored[1].Flags = 0;  // oldest layout: known by its number
  stored[1].Number = 102;
  // Has to come before the lines are fed, since a line is checked against the table as it is
  // added.
  X().FillIdTable(stored, 2);
  ArticleIdTable& ids = *X().GetIdTable();
  // Being in the table is not enough: an entry counts as seen only after a reply has named the
  // article.
  EXPECT_FALSE(ids.WasSeen(stored[0].IdHash, stored[0].Date, 0));

  FeedXover("intake/xover_malformed.txt");
  EXPECT_EQ(PlaceOf(101), 0u);
  EXPECT_EQ(PlaceOf(102), 0u);
  // Seven usable lines less the two already stored.
  EXPECT_EQ(X().GetCount(), 5u);
  EXPECT_EQ(X().GetHighest(), 107u);
  EXPECT_TRUE(ids.WasSeen(stored[0].IdHash, stored[0].Date, 0));
  // The oldest layout has no id hash to go by, so hash and date are 0 and the number alone finds
  // the entry.
  EXPECT_TRUE(ids.WasSeen(0, 0, 102));
  EXPECT_FALSE(ids.WasSeen(HashString("<b1@example.com>"), 0, 0));

  // Only stored articles are checked: the same header twice in one retrieval stays twice.
  char again1[] = "110\tTwice\tZed\t3 Jan 1994 10:00 GMT\t<twice@example.com>\t\t1\t1";
  char again2[] = "111\tTwice\tZed\t3 Jan 1994 10:00 GMT\t<twice@example.com>\t\t1\t1";
  buffer->AddXoverLine(again1);
  buffer->AddXoverLine(again2);
  EXPECT_NE(PlaceOf(110), 0u);
  EXPECT_NE(PlaceOf(111), 0u);

  X().FreeTextPool();
  // The table goes together with the text pool, so the reference ids must not be used from here
  // on.
  EXPECT_EQ(X().GetIdTable(), nullptr);
}

TEST_F(NewArticlesBufTest, LinesBeyondTheCapacityAreIgnored) {
  Make(2);
  FeedXover("intake/xover_malformed.txt");
  EXPECT_EQ(X().GetCount(), 2u);
  // The highest number stops with the last line taken, 102, although the reply goes on to 107.
  EXPECT_EQ(X().GetHighest(), 102u);
}

TEST_F(NewArticlesBufTest, OverlongLinesAreOneHeaderAndAbsurdOnesAreDroppedWhole) {
  Make(10);
  const std::string references = [] {
    std::string text;
    for (int i = 0; i < 120; ++i) text += "<reference-number-" + std::to_string(i) + "@news.example.com> ";
    return text;
  }();
  const std::string line = "301\tLong references\tAnn\t3 Jan 1994 10:00 GMT\t<long@example.com>\t" + references + "\t1\t9";
  // Makes sure the line needs at least three pieces of 2045 characters.
  ASSERT_GT(line.size(), 4090u);
  // As the task stream hands it: pieces of 2045 characters, the last one complete.
  for (std::size_t at = 0; at < line.size(); at += 2045)
    EXPECT_TRUE(buffer->AddReplyPiece(kPassXover, std::string_view(line).substr(at, 2045), at + 2045 >= line.size()));
  ASSERT_EQ(X().GetCount(), 1u);
  EXPECT_EQ(Record(1).Number, 301u);
  // The line count stands behind the long references field, so 9 shows that the pieces were joined
  // to the very end.
  EXPECT_EQ(Record(1).Lines, 9);
  // Of the 120 references 50 are kept, counted from the newest: number 119 is the direct parent
  // and comes first.
  EXPECT_EQ(References(1).size(), 50u);
  EXPECT_EQ(References(1)[0], HashString("<reference-number-119@news.example.com>"));

  const std::string absurd(NewArticlesBufX::kMaxReplyLine + 10, 'x');
  bool lastAnswer = true;
  for (std::size_t at = 0; at < absurd.size(); at += 2045) {
    // The number and tab take 4 characters, so 2041 more fill the first piece to 2045 and the
    // later pieces start where they would anyway.
    const std::string piece = at == 0 ? "302\t" + absurd.substr(0, 2041) : absurd.substr(at, 2045);
    lastAnswer = buffer->AddReplyPiece(kPassXover, piece, at + 2045 >= absurd.size());
  }
  // Only the answer to the final piece is checked: false reports the line as dropped, and it
  // counts as one line however many pieces it had.
  EXPECT_FALSE(lastAnswer);
  EXPECT_EQ(X().GetDroppedLines(), 1u);
  EXPECT_EQ(X().GetCount(), 1u);
  // The next line is taken as usual.
  EXPECT_TRUE(buffer->AddReplyPiece(kPassXover, "303\tAfter\tBo\t3 Jan 1994 10:00 GMT\t<after@example.com>\t\t1\t1", true));
  EXPECT_EQ(X().GetCount(), 2u);
}

TEST_F(NewArticlesBufTest, XhdrPassesBuildCompleteRecords) {
  Make(10);
  FeedXhdr("intake/xhdr_passes.txt");
  // Taken from the numbers listed, before Compact, so 205 counts although its record is removed
  // next.
  EXPECT_EQ(X().GetHighest(), 205u);
  X().Compact();
  // 205 never got an author; the lines without a number never made a record.
  ASSERT_EQ(X().GetCount(), 3u);
  EXPECT_EQ(Record(1).Number, 201u);
  EXPECT_EQ(Record(2).Number, 202u);
  EXPECT_EQ(Record(3).Number, 204u);

  EXPECT_EQ(HeaderText(1), "First subject\tAlice <a@example.com>\t<m1@example.com>\t\r\n");
  EXPECT_EQ(Record(1).Lines, 12);
  EXPECT_EQ(Record(1).Date, Gmt(1994, 1, 3, 10, 20, 30));
  EXPECT_TRUE(References(1).empty());
  // An empty subject does not make a record incomplete: the subject pass listed the number, and
  // that is enough.
  EXPECT_EQ(HeaderText(2), "\tBob <b@example.com>\t<m2@example.com>\t\r\n");
  EXPECT_EQ(Record(2).Lines, 0);
  EXPECT_EQ(Record(3).SubjectHash, HashString("First subject"));
  EXPECT_EQ(Record(3).IdHash, HashString("<m4@example.com>"));
  EXPECT_EQ(Record(3).Lines, 0xFFFF);
  EXPECT_EQ(References(3), (std::vector<std::uint32_t>{HashString("<m2@example.com>"), HashString("<m1@example.com>")}));
}

TEST_F(NewArticlesBufTest, XhdrPassesInAnyOrderCompleteEveryRecord) {
  constexpr std::uint32_t kCount = 2000;
  Make(kCount);
  std::vector<std::uint32_t> order;
  for (std::uint32_t n = 1; n <= kCount; ++n) order.push_back(1000 + n);
  // Sends one pass over all the numbers in their present order, with the cursor rewound first as
  // for a real pass.
  const auto pass = [&](int kind, auto&& value) {
    buffer->RewindCursor();
    for (std::uint32_t n : order) buffer->AddReplyPiece(kind, std::to_string(n) + " " + value(n), true);
  };
  const auto id = [](std::uint32_t n) { return "<" + std::to_string(n) + "@example.com>"; };
  // The numbers run from 1001 to 3000; after this the subject pass sends 2001 to 3000 first and
  // then 1001 to 2000, so records are not created in ascending order.
  std::rotate(order.begin(), order.begin() + kCount / 2, order.end());
  pass(kPassSubject, [](std::uint32_t n) { return "Subject " + std::to_string(n); });
  // A number the subject pass lists twice makes one record.
  buffer->AddReplyPiece(kPassSubject, "1001 Again", true);
  // The following passes run opposite to the first one, so the next record wanted is never simply
  // the one behind the last.
  std::reverse(order.begin(), order.end());
  pass(kPassFrom, [](std::uint32_t) { return std::string("Ann <a@example.com>"); });
  pass(kPassLines, [](std::uint32_t n) { return std::to_string(n % 100); });
  std::rotate(order.begin(), order.begin() + kCount / 3, order.end());
  pass(kPassDate, [](std::uint32_t) { return std::string("Mon, 3 Jan 1994 10:20:30 GMT"); });
  pass(kPassMessageId, id);
  std::reverse(order.begin(), order.end());
  // "(none)" is the server's word for an absent field and gives no references, as the empty last
  // part of the header text at the end shows.
  pass(kPassReferences, [](std::uint32_t) { return std::string("(none)"); });
  X().Compact();
  ASSERT_EQ(X().GetCount(), kCount);
  for (std::uint32_t place = 1; place <= kCount; ++place) {
    const ArticleRec& record = Record(place);
    // Both values are worked out from the record's own number, so a value that landed in the wrong
    // record is caught whatever the order of the places.
    EXPECT_EQ(record.Lines, record.Number % 100);
    EXPECT_EQ(record.IdHash, HashString(id(record.Number).c_str()));
  }
  ASSERT_NE(PlaceOf(1001), 0u);
  // The first subject stays; "Again" from the repeated line did not replace it.
  EXPECT_EQ(HeaderText(PlaceOf(1001)), "Subject 1001\tAnn <a@example.com>\t<1001@example.com>\t\r\n");
}

TEST_F(NewArticlesBufTest, ALineLeftUnfinishedByABrokenReplyIsNotJoinedToTheNextPass) {
  Make(10);
  // The last argument, false, says the line goes on. RewindCursor must throw this rest away, or
  // the next piece would be appended to "501 Fir".
  buffer->AddReplyPiece(kPassSubject, "501 Fir", false);
  buffer->RewindCursor();
  buffer->AddReplyPiece(kPassSubject, "502 Second", true);
  ASSERT_EQ(X().GetCount(), 1u);
  EXPECT_EQ(Record(1).Number, 502u);
}

TEST_F(NewArticlesBufTest, XhdrDuplicateAndInterruptedPassesLeaveNoRecord) {
  Make(10, 1);
  const ArticleRec stored = Stored("<m2@example.com>", Gmt(1994, 1, 3, 10, 21, 30));
  // Article 202 of the fixture carries this message id, so it is recognised as stored once its id
  // is known.
  X().FillIdTable(&stored, 1);
  FeedXhdr("intake/xhdr_passes.txt");
  X().Compact();
  // The three complete records of the test above less 202.
  EXPECT_EQ(X().GetCount(), 2u);
  EXPECT_EQ(PlaceOf(202), 0u);

  Make(10);
  // Without the references pass no record is complete, so Compact removes them all, even those
  // that have a message id.
  FeedXhdr("intake/xhdr_passes.txt", kPassMessageId);
  X().Compact();
  EXPECT_EQ(X().GetCount(), 0u);
}

TEST_F(NewArticlesBufTest, TheNumberListTellsTheServersNumbersOnlyOnceItEnded) {
  // Capacity 0: the number list needs no room for records.
  Make(0);
  EXPECT_EQ(X().GetServerNumbers(), nullptr);
  // The number is enough; a message id behind it may be missing.
  for (const char* line : {"400 <a@b>", "401", "405 <c@d>"}) buffer->AddServerArticleNumber(line);
  // A list cut off names only some of the articles the server has.
  EXPECT_EQ(X().GetServerNumbers(), nullptr);
  buffer->EndServerNumbers();
  const FastHashTable<ArticleNum>* numbers = X().GetServerNumbers();
  ASSERT_NE(numbers, nullptr);
  EXPECT_EQ(numbers->Entries(), 3u);
  EXPECT_NE(numbers->Find({401}), nullptr);
  EXPECT_EQ(numbers->Find({402}), nullptr);
  X().FreeTextPool();
  // The numbers are released with the text pool, and null again stands for "not known".
  EXPECT_EQ(X().GetServerNumbers(), nullptr);

  // An empty list that ended: the server has none of them.
  Make(0);
  buffer->EndServerNumbers();
  // An empty table and null differ: the first says the server has no articles, the second that
  // nothing is known about its numbers.
  ASSERT_NE(X().GetServerNumbers(), nullptr);
  EXPECT_EQ(X().GetServerNumbers()->Entries(), 0u);
}

}  // namespace
