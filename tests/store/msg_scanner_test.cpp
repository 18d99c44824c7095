/*
 * Feeds short texts to MSGScanner and checks how it splits them into header fields and body. A
 * scanner reads its stream line by line: NextField and GetFieldValue walk the header, ReadFields
 * takes the whole of it, and CopyBody or SkipBody then go through the body. For mailboxes that
 * hold several messages it also recognises the "From " lines between them. The stream position is
 * shared by all these calls, so many tests read one more line to see where a call stopped.
 */
#include "store/msg_scanner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/date_time.h"
#include "store/msg_fields.h"

namespace {

// The body that a copy mode makes of an input, with the line that is read next afterwards.
struct CopyResult {
  std::string out;
  std::string next;
};

// The line after the copy shows what the copy consumed; next stays empty when the input is used
// up.
CopyResult Copy(const std::string& input, int mode, const char* prefix = "") {
  std::istringstream in(input);
  MSGScanner scanner(&in);
  std::ostringstream out;
  EXPECT_TRUE(scanner.CopyBodyPrefixed(out, mode, prefix, false));
  CopyResult result{out.str(), ""};
  if (scanner.ReadLine()) result.next = scanner.GetLine();
  return result;
}

// Reads the single line first, because the separator test looks at the scanner's current line.
int Separator(const std::string& line, bool full, DateTime* date = nullptr) {
  std::istringstream in(line + "\r\n");
  MSGScanner scanner(&in);
  EXPECT_EQ(scanner.ReadLine(), 1);
  return scanner.IsMailboxSeparator(full, date);
}

}  // namespace

TEST(MSGScannerTest, FoldedSubjectJoinedWithOrWithoutLineEnds) {
  const std::string text = "Subject: a\r\n\tb\r\n c\r\n\r\nbody\r\n";
  for (bool keep : {false, true}) {
    std::istringstream in(text);
    MSGScanner scanner(&in);
    std::string name;
    EXPECT_EQ(scanner.NextField(&name), kFieldSubject);
    EXPECT_EQ(name, "Subject");
    // Joining replaces a line end and the white space after it with one blank, so "a", a tab and
    // "b" become "a b". Keeping returns the folds exactly as they came.
    EXPECT_EQ(scanner.GetFieldValue(keep), keep ? "a\r\n\tb\r\n c" : "a b c");
    EXPECT_EQ(scanner.NextField(), kFieldBody);
    // Asking again at the end of the header gives the same answer and takes nothing from the body,
    // whose first line is still there to read.
    EXPECT_EQ(scanner.NextField(), kFieldBody);
    ASSERT_EQ(scanner.ReadLine(), 1);
    EXPECT_EQ(scanner.GetLine(), "body");
  }
}

TEST(MSGScannerTest, AValueFoldedRightAfterItsColonHasNoLeadingBlank) {
  // A first line holding no text adds nothing, and neither does a continuation of blanks only;
  // otherwise the joining blank would stand in front of "Hello".
  const struct {
    std::string header;
    std::string joined;
  } cases[] = {
      {"Subject:\r\n  Hello\r\n", "Hello"},
      {"Subject: \t\r\n\tHello\r\n world\r\n", "Hello world"},
      {"Subject:\r\n \r\n Hello\r\n", "Hello"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.header + "\r\nbody\r\n");
    MSGScanner scanner(&in);
    EXPECT_EQ(scanner.NextField(), kFieldSubject);
    EXPECT_EQ(scanner.GetFieldValue(false), c.joined) << c.header;
  }
}

TEST(MSGScannerTest, HeaderOddities) {
  // A line without a colon goes with its continuation lines; an unread value is skipped with
  // its own; a name with a blank before the colon is unknown; the pseudo names do not end
  // the header.
  std::istringstream in(
      "no colon here\r\n  still it\r\nFrom: a@b\r\n more\r\nTo : x\r\nX-Field-Body: y\r\nX-Field-EOF: z\r\n"
      "Cc: c\r\n");
  MSGScanner scanner(&in);
  std::string name;
  // The line without a colon and its continuation have been passed over to get here.
  EXPECT_EQ(scanner.NextField(&name), kFieldFrom);
  EXPECT_EQ(scanner.NextField(&name), kFieldUnknown);
  // The name is handed out as it stands, blank included, which is why the table does not know it.
  EXPECT_EQ(name, "To ");
  // The field table has ids for these two names, but passing them on would make a caller take a
  // header line for the end of the header.
  EXPECT_EQ(scanner.NextField(), kFieldUnknown);
  EXPECT_EQ(scanner.NextField(), kFieldUnknown);
  EXPECT_EQ(scanner.NextField(), kFieldCc);
  EXPECT_EQ(scanner.GetFieldValue(false), "c");
  // Input that ends without a blank line gives kFieldEOF instead of kFieldBody, and its value is
  // empty.
  EXPECT_EQ(scanner.NextField(), kFieldEOF);
  EXPECT_EQ(scanner.GetFieldValue(false), "");
}

TEST(MSGScannerTest, ReadFieldsKeepsLastOfRepeatedFieldsAndStopsAtBody) {
  // Line feeds alone end these lines. The blanks after a colon are optional and not part of the
  // value: "From:x@y" and "Subject:   two" both read cleanly.
  std::istringstream in("Subject: one\nX-Unknown: u\nSubject:   two\nFrom:x@y\n\nbody line");
  MSGScanner scanner(&in);
  MsgFields fields;
  scanner.ReadFields(fields);
  std::string value;
  EXPECT_EQ(fields.Get(kFieldSubject, value), 1);
  EXPECT_EQ(value, "two");
  EXPECT_EQ(fields.Get(kFieldFrom, value), 1);
  EXPECT_EQ(value, "x@y");
  std::ostringstream body;
  scanner.CopyBody(body, MSGScanner::kCopyPlain, false);
  EXPECT_EQ(body.str(), "body line\r\n");  // the last line counts without its line end
}

TEST(MSGScannerTest, LineEndsAndCounts) {
  std::istringstream in("a\rb\nc\r\n\r\nd");
  MSGScanner scanner(&in);
  std::vector<std::string> lines;
  while (scanner.ReadLine()) {
    lines.push_back(scanner.GetLine());
    scanner.ReleaseLine();
  }
  // A lone CR, a lone LF and a CRLF pair each end one line, the empty line counts, and so does the
  // last one without an end: five in all.
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "", "d"}));
  EXPECT_EQ(scanner.GetLineCount(), 5u);
  EXPECT_TRUE(in.eof());
}

TEST(MSGScannerTest, LongLinesAreKeptWhole) {
  // A To line of many recipients, as the outbox stores it, and a long body line.
  std::string to;
  // Adds whole addresses until the text has at least 2500 characters.
  for (int i = 0; to.size() < 2500; ++i) to += (i ? ", user" : "user") + std::to_string(i) + "@example.com";
  std::string bodyLine(2500, 'x');
  std::istringstream in("To: " + to + "\r\nSubject: s\r\n\r\n" + bodyLine + "\r\nnext\r\n");
  MSGScanner scanner(&in);
  MsgFields fields;
  scanner.ReadFields(fields);
  std::string value;
  fields.Get(kFieldTo, value);
  EXPECT_EQ(value, to);
  ASSERT_EQ(scanner.ReadLine(), 1);
  EXPECT_EQ(scanner.GetLine(), bodyLine);
  scanner.ReleaseLine();
  ASSERT_EQ(scanner.ReadLine(), 1);
  EXPECT_EQ(scanner.GetLine(), "next");
}

TEST(MSGScannerTest, FoldedValueStopsGrowingAtItsLimit) {
  // After the b line the value is 31000 + 1 + 700 = 31701 long. The c line would make it 32402,
  // the d line makes it 31712, so a line that does not fit is left out without ending the value.
  std::string text = "Subject: " + std::string(31000, 'a') + "\r\n " + std::string(700, 'b') + "\r\n " +
                     std::string(700, 'c') + "\r\n " + std::string(10, 'd') + "\r\n\r\n";
  std::istringstream in(text);
  MSGScanner scanner(&in);
  ASSERT_EQ(scanner.NextField(), kFieldSubject);
  // 31000 + 700 + 2 fits; the c line would pass 31767 and is dropped; the d line still fits.
  EXPECT_EQ(scanner.GetFieldValue(false), std::string(31000, 'a') + " " + std::string(700, 'b') + " dddddddddd");
  // The dropped line was still consumed, so the scan goes on to the body as usual.
  EXPECT_EQ(scanner.NextField(), kFieldBody);
}

TEST(MSGScannerTest, CopyModes) {
  // Plain copying leaves dots alone. Reading up to the dot line takes one dot off "..b" and
  // consumes the closing "."; transmitting puts a blank line in front, doubles a leading dot and
  // adds the closing one.
  struct Case {
    const char* input;
    int mode;
    // For transmission the dot is looked for after the prefix is on: "." before "x" gives "..x",
    // while ">" before ".x" needs no doubling.
    const char* prefix;
    // Mailbox escaping puts ">" before "From a@b yes" but not before "From nobody", which has no
    // address, nor before a line already starting with ">".
    const char* out;
    const char* next;  // the line read after the copy
  } cases[] = {
      {"a\r\n.b\r\n", MSGScanner::kCopyPlain, "> ", "> a\r\n> .b\r\n", ""},
      {"a\r\n..b\r\n.\r\nrest\r\n", MSGScanner::kCopyDotTerminated, "", "a\r\n.b\r\n", "rest"},
      {".x\r\ny\r\n", MSGScanner::kCopyTransmit, "", "\r\n..x\r\ny\r\n.\r\n", ""},
      {"x\r\n", MSGScanner::kCopyTransmit, ".", "\r\n..x\r\n.\r\n", ""},
      {".x\r\n", MSGScanner::kCopyTransmit, ">", "\r\n>.x\r\n.\r\n", ""},
      {"From a@b yes\r\nFrom nobody\r\n>From c@d\r\n", MSGScanner::kCopyMailboxEscape, "",
       ">From a@b yes\r\nFrom nobody\r\n>From c@d\r\n", ""},
      {"one\r\nFrom a@b Tue Feb  6 08:00:00 1996\r\ntwo\r\n", MSGScanner::kCopyStopAtSeparator, "", "one\r\n",
       "From a@b Tue Feb  6 08:00:00 1996"},
  };
  for (const Case& c : cases) {
    CopyResult result = Copy(c.input, c.mode, c.prefix);
    EXPECT_EQ(result.out, c.out) << c.input;
    // The dot line is consumed, a separator is not: it has to remain for the search for the next
    // message.
    EXPECT_EQ(result.next, c.next) << c.input;
  }
}

TEST(MSGScannerTest, SkipBodyStopsBeforeTheDotLine) {
  std::istringstream in("a\r\nb\r\n.\r\nc\r\n");
  MSGScanner scanner(&in);
  // Nonzero says that the dot line was met, and the reads below show it is still to come. At the
  // end of the input the answer is 0.
  EXPECT_NE(scanner.SkipBody(true), 0);
  ASSERT_EQ(scanner.ReadLine(), 1);
  EXPECT_EQ(scanner.GetLine(), ".");
  scanner.ReleaseLine();
  EXPECT_EQ(scanner.SkipBody(false), 0);
}

TEST(MSGScannerTest, MailboxSeparatorTests) {
  struct Case {
    const char* line;
    // The quick test wants "From " in that case and an address with "@", and does not look at the
    // date.
    int quick;
    // The full test also wants weekday, month, day, time and year with nothing but blanks after
    // them. The month may be in either case, while "Fob", a missing weekday or a trailing zone
    // fails.
    int full;
  } cases[] = {
      {"From joe@example.com Tue Feb  6 08:00:00 1996", 1, 1},
      {"From joe@example.com Tue Feb 6 08:00:00 1996", 1, 1},
      {"From joe@example.com Tue feb 6 08:00:00 1996", 1, 1},
      {"From joe@example.com Tue Feb  6 08:00:00 1996 PST", 1, 0},
      {"From joe Tue Feb  6 08:00:00 1996", 0, 0},
      {"from joe@example.com Tue Feb  6 08:00:00 1996", 0, 0},
      {"From joe@example.com Feb  6 08:00:00 1996", 1, 0},
      {"From joe@example.com Tue Fob  6 08:00:00 1996", 1, 0},
      {"From joe@example.com Tue Feb 30 08:00:00 1996", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Separator(c.line, false), c.quick) << c.line;
    EXPECT_EQ(Separator(c.line, true), c.full) << c.line;
  }
  DateTime date;
  // Without a date to fill, 30 February passes because only the form is checked. Once the caller
  // asks for the date it must exist, so the same line is refused.
  EXPECT_EQ(Separator("From joe@example.com Tue Feb 30 08:00:00 1996", true, &date), 0);
  ASSERT_EQ(Separator("From joe@example.com Tue Feb  6 08:01:02 1996  ", true, &date), 1);
  EXPECT_EQ(date.Year(), 1996);
  EXPECT_EQ(date.Month(), 2);
  EXPECT_EQ(date.Day(), 6);
  EXPECT_EQ(date.Hour(), 8);
  EXPECT_EQ(date.Minute(), 1);
  EXPECT_EQ(date.Second(), 2);
}

TEST(MSGScannerTest, MailboxOfSeveralMessages) {
  std::istringstream in(
      "preamble\r\nFrom a@b Mon Jan  1 00:00:00 1996\r\nSubject: one\r\n\r\nbody 1\r\n>From x@y line\r\n"
      "From c@d Wed Mar 13 10:20:30 1996\r\nSubject: two\r\n\r\nbody 2\r\n");
  MSGScanner scanner(&in);
  std::vector<std::string> subjects;
  std::vector<std::string> bodies;
  DateTime date;
  // The search skips the preamble. CopyBody stops in front of the next separator, which this call
  // then finds; a copy that consumed it would lose the second message.
  while (scanner.FindMailboxSeparator(&date)) {
    MsgFields fields;
    scanner.ReadFields(fields);
    std::string subject;
    fields.Get(kFieldSubject, subject);
    subjects.push_back(subject);
    std::ostringstream body;
    scanner.CopyBody(body, MSGScanner::kCopyStopAtSeparator, false);
    bodies.push_back(body.str());
  }
  EXPECT_EQ(subjects, (std::vector<std::string>{"one", "two"}));
  // The ">" of an escaped line is kept in the copied body.
  EXPECT_EQ(bodies, (std::vector<std::string>{"body 1\r\n>From x@y line\r\n", "body 2\r\n"}));
  // The same variable is filled for each message, so the last one, of March, remains.
  EXPECT_EQ(date.Month(), 3);
}

TEST(MSGScannerTest, MonthNames) {
  EXPECT_EQ(MonthFromName("Jan"), 1);
  EXPECT_EQ(MonthFromName("DEC"), 12);
  // Exactly three letters in either case make a month; anything else is 0.
  EXPECT_EQ(MonthFromName("Janu"), 0);
  EXPECT_EQ(MonthFromName(""), 0);
}
