/*
 * Checks the editing buffer for message text: inserting and deleting at byte positions, loading
 * and storing records, searching, word scans for spelling, and the clipboard. Text has CR LF line
 * ends and a limit of 60000 bytes, which only a closing line end may pass. Single edits are cut
 * silently at that limit, while inserting a stream or pasting shows a warning. Most tests set
 * exact bytes with SetText, make one call, and compare the whole content through Str.
 */
#include "foundation/text_buf.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/blk_file.h"
#include "foundation/stream_file.h"
#include "foundation/text_buf_stream.h"
#include "foundation/xerror.h"
#include "platform/framework/regexp.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_message_box.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Str(const TextBuf& text) { return std::string(text.GetPtr(0), text.GetLength()); }

// A text holding exactly the given bytes.
void SetText(TextBuf& text, const std::string& bytes) {
  // Clear is needed because a new buffer already holds a line end. The modified mark is reset
  // last, since filling the text sets it.
  text.Clear();
  text.Append(bytes.data(), static_cast<unsigned>(bytes.size()));
  text.SetModified(false);
}

class TextBufTest : public testing::Test {
 protected:
  void SetUp() override { ResetMessageBoxes(); }
  // Every queued answer must have been used. A test that queues one thus also fails when its
  // message box does not appear.
  void TearDown() override { EXPECT_EQ(QueuedMessageBoxAnswers(), 0); }
  // How many "too long" warnings were shown.
  static int Warnings() {
    int n = 0;
    for (const ShownMessageBox& box : ShownMessageBoxes()) n += box.text.find("too long to fit") != std::string::npos;
    return n;
  }
  TextBuf text;
};

}  // namespace

TEST_F(TextBufTest, NewTextAndLimits) {
  EXPECT_EQ(Str(text), "\r\n");
  EXPECT_FALSE(text.IsModified());

  SetText(text, std::string(59998, 'a'));
  text.InsertNewLine(0);
  EXPECT_EQ(text.GetLength(), 59998u);  // CR LF needs length 59997 or less
  EXPECT_TRUE(text.IsModified());
  text.InsertChar(0, 'b');
  text.InsertChar(0, 'c');
  EXPECT_EQ(text.GetLength(), 60000u);
  EXPECT_EQ(text.GetRoom(), 0u);
  // The text is full, so neither the character nor the string goes in; "cba" below shows that
  // nothing moved.
  text.InsertChar(0, 'd');
  text.InsertText(5, "more");
  EXPECT_EQ(text.GetLength(), 60000u);
  EXPECT_EQ(Str(text).substr(0, 3), "cba");
  text.EndWithNewLine();
  EXPECT_EQ(text.GetLength(), 60002u);  // a full text still ends with a line end

  SetText(text, std::string(59990, 'a'));
  // Only 10 of the 16 bytes fit, and the front part is kept.
  text.Append("0123456789abcdef", 16);
  EXPECT_EQ(Str(text).substr(59990), "0123456789");
  text.InsertText(0, "x");
  EXPECT_EQ(text.GetLength(), 60000u);
  EXPECT_EQ(Warnings(), 0);  // these cut silently
}

TEST_F(TextBufTest, EditingAtPositions) {
  SetText(text, "hello world");
  text.InsertText(5, ",");
  text.InsertText(100, "!");  // past the end: at the end
  EXPECT_EQ(Str(text), "hello, world!");
  // The count is cut at the end of the text: 13 bytes less position 5 leaves 8. The return value
  // is what was really removed.
  EXPECT_EQ(text.Delete(5, 100), 8u);
  EXPECT_EQ(text.Delete(5, 1), 0u);
  EXPECT_EQ(Str(text), "hello");
  // A line end is added after the appended text, but not when nothing is appended.
  text.AppendLines("\r\nx", 3);
  EXPECT_EQ(Str(text), "hello\r\nx\r\n");
  text.AppendLines("", 0);
  EXPECT_EQ(Str(text), "hello\r\nx\r\n");
  SetText(text, "a");
  text.EndWithNewLine();
  EXPECT_EQ(Str(text), "a\r\n");
}

TEST_F(TextBufTest, Rot13) {
  std::string bytes = "Hello, World! abcxyz ABCXYZ 019 \xe4\xfc\xff";
  SetText(text, bytes);
  // A count past the end is cut to the text. Only ASCII letters turn, so a second pass restores
  // every byte, the high ones included.
  text.Rot13(0, 1000);
  EXPECT_EQ(Str(text), "Uryyb, Jbeyq! nopklm NOPKLM 019 \xe4\xfc\xff");
  text.Rot13(0, text.GetLength());
  EXPECT_EQ(Str(text), bytes);
  text.SetModified(false);
  // An empty range must not mark the text as modified.
  text.Rot13(text.GetLength(), 5);
  EXPECT_FALSE(text.IsModified());
}

TEST_F(TextBufTest, LoadFromRecord) {
  TempDir dir;
  BlkFile file(dir.File("TEXT.DAT"));
  auto store = [&](std::size_t n) {
    OStreamFile writer(file);
    std::string bytes(n, 'r');
    writer.Write(bytes.data(), static_cast<unsigned>(n));
    writer.Close();
    return writer.GetHead();
  };
  // The notice already appears at exactly 59700 bytes, although all of them are kept; 59699 is the
  // longest record loaded without it.
  for (std::size_t n : {std::size_t{59699}, std::size_t{59700}, std::size_t{70000}}) {
    IStreamFile reader(file, store(n));
    TextBuf loaded(&reader, reader.GetLength());
    std::string s = Str(loaded);
    bool cut = n >= 59700;
    EXPECT_EQ(s.find("cannot display messages longer than 60k bytes") != std::string::npos, cut) << n;
    EXPECT_EQ(s.substr(0, std::min<std::size_t>(n, 59700)), std::string(std::min<std::size_t>(n, 59700), 'r'));
    EXPECT_EQ(s.substr(s.size() - 2), "\r\n");
    EXPECT_FALSE(loaded.IsModified());

    OStreamFile writer(file);
    loaded.WriteTo(writer);
    writer.Close();
    IStreamFile back(file, writer.GetHead());
    // WriteTo stores the text as it now stands, so the notice and the added line end count in the
    // new record.
    EXPECT_EQ(back.GetLength(), loaded.GetLength());
  }
  TextBuf none(nullptr, 100);
  EXPECT_EQ(Str(none), "\r\n");
}

TEST_F(TextBufTest, InsertStream) {
  SetText(text, "[]");
  // 14 bytes go in and 15 come out, because the lone LF becomes CR LF. The count returned is that
  // of the inserted text.
  std::istringstream in("one\r\ntwo\nthree");
  EXPECT_EQ(text.InsertStream(1, in), 15u);
  EXPECT_EQ(Str(text), "[one\r\ntwo\r\nthree]");

  SetText(text, std::string(59990, 'a'));
  std::istringstream longer(std::string(100, 'b'));
  QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(text.InsertStream(0, longer), 9u);  // room - 1 bytes are collected
  EXPECT_EQ(Warnings(), 1);

  SetText(text, std::string(60000, 'a'));
  std::istringstream none("x");
  // A full text takes nothing but still shows the warning, which TearDown confirms by finding the
  // answer used.
  QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(text.InsertStream(0, none), 0u);

  SetText(text, "x");
  std::istringstream broken("data");
  // A read error must throw before the text is touched, so no partial insert is left behind.
  broken.setstate(std::ios::badbit);
  EXPECT_THROW(text.InsertStream(0, broken), XError);
  EXPECT_EQ(Str(text), "x");
}

// A character that the cut would split is left out whole; Windows-1252 bytes are cut where they
// fall. Each case: the character placed so that it starts one byte before the cut, and the bytes
// kept of it.
struct CutCase {
  const char* character;
  const char* kept;
};
// 0xE9 could begin a three-byte UTF-8 character, but the "t" after it rules that out, so the byte
// stays. In the last case the first two bytes are a valid pair, yet the third makes the text
// invalid UTF-8, so it is cut by bytes.
const CutCase kCutCases[] = {
    {"\xC3\xA9", ""},          {"\xE2\x82\xAC", ""}, {"\xF0\x9F\x98\x80", ""},
    {"\xE9t\xE9", "\xE9"},     // Windows-1252 "ete"
    {"\xC3\xA9\xE9", "\xC3"},  // not UTF-8 after all
};

TEST_F(TextBufTest, LoadingALongRecordNeverCutsACharacterInTwo) {
  TempDir dir;
  BlkFile file(dir.File("TEXT.DAT"));
  for (const CutCase& c : kCutCases) {
    SCOPED_TRACE(c.character);
    // The filler ends one byte short of the load limit, so just the first byte of the character
    // would fit.
    const std::string bytes = std::string(TextBuf::kMaxLoad - 1, 'r') + c.character + std::string(500, 'r');
    OStreamFile writer(file);
    writer.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    writer.Close();
    IStreamFile reader(file, writer.GetHead());
    TextBuf loaded(&reader, reader.GetLength());
    const std::string kept = std::string(TextBuf::kMaxLoad - 1, 'r') + c.kept;
    EXPECT_EQ(Str(loaded).substr(0, kept.size() + 2), kept + "\r\n");
  }
}

TEST_F(TextBufTest, InsertingALongFileNeverCutsACharacterInTwo) {
  for (const CutCase& c : kCutCases) {
    SCOPED_TRACE(c.character);
    // 59990 bytes leave room for 10, of which 9 are collected: eight letters and the first byte of
    // the character.
    SetText(text, std::string(59990, 'a'));
    std::istringstream in(std::string(8, 'b') + c.character + std::string(100, 'b'));
    QueueMessageBoxAnswer(IDOK);
    const std::string kept = std::string(8, 'b') + c.kept;
    EXPECT_EQ(text.InsertStream(0, in), kept.size());  // room - 1 bytes are collected
    // The extra byte compared is the old text, which must follow the kept bytes directly.
    EXPECT_EQ(Str(text).substr(0, kept.size() + 1), kept + "a");
  }
}

TEST_F(TextBufTest, Search) {
  SetText(text, "One two THREE two");
  unsigned at = 0, length = 0;
  EXPECT_EQ(text.FindText(0, "three", at, length), 1);
  EXPECT_EQ(at, 8u);
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(text.FindText(5, "TWO", at, length), 1);
  EXPECT_EQ(at, 14u);
  EXPECT_EQ(text.FindText(100, "two", at, length), 0);
  SetText(text, "caf\xC3\xA9 au lait");
  EXPECT_EQ(text.FindText(0, "CAF\xC9", at, length), 1) << "typed as Windows-1252, found in UTF-8";
  EXPECT_EQ(at, 0u);
  // Four typed bytes match five in the text, so a caller selecting the match must use the returned
  // length.
  EXPECT_EQ(length, 5u);
  SetText(text, "One two THREE two");
  EXPECT_EQ(text.FindRegexp(0, TRegexp("t[a-z]+"), at, length), 1);
  EXPECT_EQ(at, 4u);
  EXPECT_EQ(length, 3u);
  // The expression heeds case, unlike FindText, so THREE at 8 is passed over.
  EXPECT_EQ(text.FindRegexp(5, TRegexp("t[a-z]+"), at, length), 1);
  EXPECT_EQ(at, 14u);
}

TEST_F(TextBufTest, SkipWord) {
  SetText(text, "abc  def\r\nghi");
  struct Case {
    int direction;
    unsigned from, to;
  } cases[] = {
      {1, 0, 5}, {1, 1, 5}, {1, 3, 5}, {1, 6, 10}, {1, 11, 13}, {1, 13, 13},
      {-1, 6, 5}, {-1, 5, 0}, {-1, 4, 0}, {-1, 13, 10}, {-1, 10, 5}, {-1, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(text.SkipWord(c.direction, c.from), c.to) << c.direction << " " << c.from;
}

TEST_F(TextBufTest, SpellingScans) {
  SetText(text, "Don't stop, me\r\n> quoted words\r\n>> more\r\nafter");
  char word[20];
  // The low word tells whether a word was found, the high word its length. An apostrophe between
  // letters belongs to the word.
  DWORD got = text.GetWord(0, word, sizeof word);
  EXPECT_EQ(LOWORD(got), 1);
  EXPECT_EQ(HIWORD(got), 5);
  EXPECT_STREQ(word, "Don't");
  // A buffer of 3 holds two letters and the terminating zero, and the length reports what was
  // copied.
  got = text.GetWord(0, word, 3);
  EXPECT_EQ(HIWORD(got), 2);
  EXPECT_STREQ(word, "Do");
  EXPECT_EQ(text.GetWord(text.GetLength(), word, sizeof word), 0u);

  unsigned p = 0;
  bool separator = true;
  // p moves to the next word, and the flag tells whether more than blanks lay between. With true
  // as the second argument, lines starting with the quote mark are skipped and count as such a
  // break, so two equal words across them are not a repetition.
  EXPECT_EQ(text.NextWord(p, true, ">", separator), 1);
  EXPECT_EQ(p, 6u);
  EXPECT_FALSE(separator);
  EXPECT_EQ(text.NextWord(p, true, ">", separator), 1);
  EXPECT_EQ(p, 12u);
  EXPECT_TRUE(separator);  // the comma
  EXPECT_EQ(text.NextWord(p, true, ">", separator), 1);
  EXPECT_EQ(text.GetWord(p, word, sizeof word), static_cast<DWORD>(MAKELONG(1, 5)));
  EXPECT_STREQ(word, "after");
  EXPECT_TRUE(separator);  // the quoted lines
  EXPECT_EQ(text.NextWord(p, true, ">", separator), 0);

  p = 12;
  EXPECT_EQ(text.NextWord(p, false, ">", separator), 1);
  text.GetWord(p, word, sizeof word);
  EXPECT_STREQ(word, "quoted");

  unsigned quotedLine = 16;
  // Position 20 is inside "quoted". Skipping quotes leads on to the first word after the quoted
  // lines; otherwise the scan goes back to the word's own start.
  EXPECT_EQ(text.FindWordStart(quotedLine + 4, true, ">"), static_cast<unsigned>(Str(text).find("after")));
  EXPECT_EQ(text.FindWordStart(quotedLine + 4, false, ">"), 18u);  // back to "quoted"
  EXPECT_EQ(text.FindWordStart(1, false, ">"), 0u);
  EXPECT_EQ(text.FindWordStart(5, false, ">"), 6u);  // from a blank to the next letter
}

TEST_F(TextBufTest, SpellingScansTakeUtf8CharactersWhole) {
  // Each word as the scans find it, in UTF-8 text and in the same text in Windows-1252: letters
  // of two or three bytes belong to their word, a dash of three bytes is no letter, and the
  // no-break space of two bytes parts words as its Windows-1252 byte does.
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"Krak\xC3\xB3w na\xC3\xAFve", {"Krak\xC3\xB3w", "na\xC3\xAFve"}},
      {"Krak\xF3w na\xEFve", {"Krak\xF3w", "na\xEFve"}},
      {"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85", {"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "g\xC4\x99\xC5\x9Bl\xC4\x85"}},
      {"one\xE2\x80\x94two\xC2\xA0three \xC5\xBC", {"one", "two", "three", "\xC5\xBC"}},
  };
  for (const Case& c : cases) {
    SetText(text, c.text);
    std::vector<std::string> found;
    unsigned p = text.FindWordStart(0, false, ">");
    bool separator = false;
    // GetWord reads the word at p and NextWord moves p on; the loop ends when there is no further
    // word.
    for (int more = 1; more;) {
      char word[64];
      const DWORD got = text.GetWord(p, word, sizeof word);
      if (!LOWORD(got)) break;
      found.push_back(word);
      more = text.NextWord(p, false, ">", separator);
    }
    EXPECT_EQ(found, c.words) << c.text;
  }
  // A word of UTF-8 letters goes whole, with the blank before it.
  SetText(text, "abc Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 xyz");
  // The five letters Za, then four letters of two bytes, make 10 bytes, and the blank makes 11.
  EXPECT_EQ(text.DeleteWord(4), 11u);
  EXPECT_EQ(Str(text), "abc xyz");
}

// The blank before the word goes with it, so "abc def." becomes "abc." with no gap. At the start
// of the text there is none, so the blank after it goes instead. A line end after the word stays.
TEST_F(TextBufTest, DeleteWord) {
  struct Case {
    const char* before;
    unsigned position;
    const char* after;
    unsigned removed;
  } cases[] = {
      {"abc abc xyz", 4, "abc xyz", 4},
      {"abc def.", 4, "abc.", 4},
      {"abc def", 0, "def", 4},
      {"one, two three", 5, "one, three", 4},
      {"abc def\r\nghi", 4, "abc\r\nghi", 4},
  };
  for (const Case& c : cases) {
    SetText(text, c.before);
    EXPECT_EQ(text.DeleteWord(c.position), c.removed) << c.before;
    EXPECT_EQ(Str(text), c.after) << c.before;
  }
}

TEST_F(TextBufTest, OutputStream) {
  SetText(text, "old");
  {
    OTextBufStream out(text);
    // Creating the stream empties the text at once, before anything is written.
    EXPECT_EQ(text.GetLength(), 0u);
    out << "line one\r\nline two";
  }
  // The text is complete only after the stream is destroyed, which also adds the closing line end;
  // hence the inner blocks.
  EXPECT_EQ(Str(text), "line one\r\nline two\r\n");
  {
    OTextBufStream out(text);
    out << std::string(70000, 'z');
  }
  // 70000 bytes are cut to 60000, and the closing line end goes on top.
  EXPECT_EQ(text.GetLength(), 60002u);
}

TEST_F(TextBufTest, Clipboard) {
  SetText(text, "first line\r\nsecond");
  // Eight bytes from position 6 are "line", CR LF and "se", so the line break has to survive the
  // clipboard.
  text.CopyToClipboard(nullptr, 6, 8);
  TextBuf other;
  SetText(other, "<>");
  EXPECT_EQ(other.PasteFromClipboard(nullptr, 1), 8u);
  EXPECT_EQ(Str(other), "<line\r\nse>");
  EXPECT_TRUE(other.IsModified());

  // The clipboard held by someone else: nothing changes, the error says so.
  ASSERT_TRUE(OpenClipboard(nullptr));
  try {
    text.CopyToClipboard(nullptr, 0, 5);
    FAIL() << "no error";
  } catch (const XError& e) {
    EXPECT_STREQ(e.what(), "Unable to open the clipboard.");
  }
  EXPECT_EQ(other.PasteFromClipboard(nullptr, 0), 0u);
  CloseClipboard();
  // The earlier eight bytes are still there, so the failed copy did not replace them.
  EXPECT_EQ(other.PasteFromClipboard(nullptr, 0), 8u);

  // A paste that does not fit is cut, with the warning.
  SetText(other, std::string(59995, 'a'));
  QueueMessageBoxAnswer(IDOK);
  // A paste may use all the room, 60000 - 59995 = 5 bytes, even where that parts CR from LF.
  EXPECT_EQ(other.PasteFromClipboard(nullptr, 0), 5u);
  EXPECT_EQ(Str(other).substr(0, 5), "line\r");
  EXPECT_EQ(Warnings(), 1);

  ASSERT_TRUE(OpenClipboard(nullptr));
  // The clipboard can be emptied only while open. With no text on it, a paste inserts nothing.
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(other.PasteFromClipboard(nullptr, 0), 0u);
}
