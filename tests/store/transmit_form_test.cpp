/*
 * Checks the forms that BuildTransmitMessage writes for stored mail and articles, with the
 * envelope, subject and counter it returns beside them. A test stores a message, calls Build with
 * counter 0 and, when an attachment is split, hands the returned counter to the next call until it
 * is -1. Signatures, settings and group properties that a form depends on are saved before it is
 * built. The helpers for header folding, digit counting and uuencoding are also tested directly
 * with values at their limits.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/settings.h"
#include "foundation/setting_ids.h"
#include "foundation/xerror.h"
#include "store/def_group_props.h"
#include "store/header_fold.h"
#include "store/out_box_stored_form.h"
#include "store/signature_table.h"
#include "store/transmit_form.h"
#include "store/article_file.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/out_box_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// One call's result: the form with its Date value replaced, the date itself, the counter after.
struct Built {
  int result = 0;
  std::string form;
  std::string date;
  // Goes in and comes out: 0 asks for the first form, a positive value is the part to build next,
  // and -1 means that no form is left.
  std::int32_t counter = 0;
  std::string subject;
};

// The value expected after X-Mailer in mail and after X-Newsreader in articles.
std::string Identification() { return std::string("Tamsi Kolvi ") + kTransmitFullVersion; }

// Decodes the uuencoded lines between "begin" (or the form's start) and the closing lines.
std::string UuDecode(const std::string& form) {
  std::string bytes;
  std::istringstream in(form);
  std::string line;
  bool inBody = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first empty line ends the header; until then nothing is decoded, since header text would
    // pass for data.
    if (line.empty()) {
      inBody = true;
      continue;
    }
    if (!inBody || line.rfind("begin ", 0) == 0 || line == "`" || line == "end" || line == ".") continue;
    // A line of 14 bytes starts with the count character '.', because 14 + 32 is 46, and is sent
    // with that dot doubled. The extra dot must go before the count is read, or all the groups
    // would be off by one.
    if (line.size() > 1 && line[0] == '.' && line[1] == '.') line.erase(0, 1);
    // Count and data characters are the value plus 32, with a backquote for zero: 96 - 32 is 64,
    // which the mask turns into 0. A full line starts with 'M', 77 - 32 = 45 bytes.
    const int n = (line[0] - 32) & 0x3F;
    auto value = [&](std::size_t i) { return (line[i] - 32) & 0x3F; };
    // Four characters give three bytes. The count, not the line's length, decides how many of the
    // last group are kept: with n = 14 the fifth group starts at i = 12 and gives two bytes, its
    // third being padding.
    for (int i = 0, at = 1; i < n; i += 3, at += 4) {
      const int b0 = value(at) << 2 | value(at + 1) >> 4;
      const int b1 = (value(at + 1) << 4 | value(at + 2) >> 2) & 0xFF;
      const int b2 = (value(at + 2) << 6 | value(at + 3)) & 0xFF;
      bytes += static_cast<char>(b0);
      if (i + 1 < n) bytes += static_cast<char>(b1);
      if (i + 2 < n) bytes += static_cast<char>(b2);
    }
  }
  return bytes;
}

class TransmitFormTest : public testing::Test, public OutBoxFixture {
 protected:
  // Builds one form and swaps its Date value for a fixed word, so that the whole form can be
  // compared with a literal. Mail tests pass a recipient list, article tests pass null.
  Built Build(LONG i, RecipientList* recipients, std::int32_t counter) {
    Built built;
    std::ostringstream out;
    built.counter = counter;
    built.result = Box().BuildTransmitMessage(i, out, recipients, built.counter, built.subject);
    built.form = out.str();
    // The leading line break ties the match to the start of a header line. The pattern is 8
    // characters long, so the value begins at + 8, and the search for its end starts at + 2 to
    // step over the break just matched.
    const auto at = built.form.find("\r\nDate: ");
    if (at != std::string::npos) {
      const auto end = built.form.find("\r\n", at + 2);
      built.date = built.form.substr(at + 8, end - at - 8);
      built.form.replace(at + 8, end - at - 8, "<date>");
    }
    return built;
  }
  std::int32_t StoredDate(LONG i) {
    OutBoxRec record;
    Box().ReadRecord(i, record);
    return record.date;
  }
  // Writes the attachment and returns its bytes for comparison. The k / 251 term keeps the pattern
  // from simply repeating every 256 bytes, so a part cut at a wrong offset can be told apart. The
  // mixed-case file name appears in lower case in subjects and "begin" lines.
  std::string Attachment(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>((k * 7 + k / 251) & 0xFF);
    WriteWholeFile(HomeFile("Photo.JPG"), bytes);
    return bytes;
  }
};

TEST_F(TransmitFormTest, PlainMailWithSignatureEnvelopeAndNoBcc) {
  {
    SignatureTable table;
    // The X-Signature field below selects this entry by name. Its text follows the body and gets
    // the same dot doubling, so ".sig" is sent as "..sig".
    table.Add(Signature("Work", "-- \r\n.sig\r\n", ""));
    table.Save();
  }
  MsgFields fields = MailFields("Ann <ann@example.org>, bob@example.org");
  fields.Set(kFieldCc, "cc@example.org");
  fields.Set(kFieldBcc, "Hidden <hidden@example.org>");
  fields.Set(kFieldXSignature, "Work");
  // The first line breaks after 65 characters, since "columns" would take it to 73. The dots
  // become four because a lone leading dot would otherwise be taken for the end of the message,
  // and the quoted line is exempt from wrapping.
  const LONG i = Store(true, false, kOutBoxHold, fields,
                       "Hello Ann, this line is long enough to be wrapped once at seventy columns wide.\r\n"
                       "...\r\n> quoted text stays whole however long it runs on and on and on and on and on\r\n");
  RecipientList list;
  const Built built = Build(i, &list, 0);
  ASSERT_EQ(built.result, 1);
  EXPECT_EQ(built.counter, -1);
  EXPECT_EQ(built.subject, "Hello");
  // The sender comes first, then To, Cc and Bcc, each cut down to the bare address in angle
  // brackets. The Bcc address shows up here and nowhere in the form below.
  EXPECT_EQ(list, (RecipientList{"<me@example.net>", "<ann@example.org>", "<bob@example.org>", "<cc@example.org>",
                                 "<hidden@example.org>"}));
  EXPECT_EQ(built.form,
            "From: Me <me@example.net>\r\n"
            "To: Ann <ann@example.org>, bob@example.org\r\n"
            "Cc: cc@example.org\r\n"
            "Subject: Hello\r\n"
            "Date: <date>\r\n"
            "X-Mailer: " + Identification() + "\r\n"
            "\r\n"
            "Hello Ann, this line is long enough to be wrapped once at seventy\r\n"
            "columns wide.\r\n"
            "....\r\n"
            "> quoted text stays whole however long it runs on and on and on and on and on\r\n"
            "-- \r\n"
            "..sig\r\n"
            "\r\n"
            ".\r\n");
  EXPECT_EQ(built.date.substr(built.date.size() - 4), " GMT");
  EXPECT_EQ(built.date, FormatOutBoxDate(StoredDate(i)));
  // Nothing is left to build.
  std::int32_t done = -1;
  std::ostringstream out;
  std::string subject;
  // Counter -1 gives result 0 and leaves the stream untouched, so a loop can stop on either one.
  EXPECT_EQ(Box().BuildTransmitMessage(i, out, &list, done, subject), 0);
  EXPECT_EQ(out.str(), "");
}

TEST_F(TransmitFormTest, ArticleWithNormalisedNewsgroupsAndTagLine) {
  SetIntParam(Setting::MessageSendTagLine, 1);
  // Blanks, tabs and commas all separate group names here; runs of them become a single comma and
  // the trailing one is dropped.
  MsgFields fields = NewsFields(" kolvi.test ,  kolvi.misc\tkolvi.x,");
  // An article's To value stays out of the form: the expected text below has no To line.
  fields.Set(kFieldTo, "not@posted.example");
  const LONG i = Store(false, false, kOutBoxHold, fields, ".start\r\n");
  const Built built = Build(i, nullptr, 0);
  ASSERT_EQ(built.result, 1);
  EXPECT_EQ(built.form,
            "From: Me <me@example.net>\r\n"
            "Newsgroups: kolvi.test,kolvi.misc,kolvi.x\r\n"
            "Subject: Hello\r\n"
            "Date: <date>\r\n"
            "X-Newsreader: " + Identification() + "\r\n"
            "\r\n"
            "..start\r\n"
            "\r\n"
            "[Posted with Kolvi " + std::string(kTransmitShortVersion) + ". For info, email " + kProductInfoAddress + ".]\r\n"
            ".\r\n");
}

TEST_F(TransmitFormTest, AttachmentInThreePartsWithTheTextAlone) {
  // At 40500 bytes a part, 100000 bytes make three parts of 40500, 40500 and 19000. The text goes
  // ahead on its own as part 0, which makes four forms.
  const std::string bytes = Attachment(100000);
  MsgFields fields = NewsFields();
  fields.Set(kFieldXAttachment, HomeFile("Photo.JPG"));
  const LONG i = Store(false, false, kOutBoxHold, fields, "See the picture.\r\n");
  std::vector<Built> parts;
  std::int32_t counter = 0;
  while (counter >= 0) {
    parts.push_back(Build(i, nullptr, counter));
    // A failed build leaves the test here, so the loop cannot go on with a counter that never
    // reaches -1.
    ASSERT_EQ(parts.back().result, 1);
    counter = parts.back().counter;
  }
  ASSERT_EQ(parts.size(), 4u);
  const std::int32_t t = StoredDate(i);
  const std::vector<std::int32_t> counters{1, 2, 3, -1};
  for (std::size_t p = 0; p < 4; ++p) {
    EXPECT_EQ(parts[p].counter, counters[p]);
    EXPECT_EQ(parts[p].subject, "Hello - photo.jpg (" + std::to_string(p) + "/3)");
    // Each form is dated one second after the one before it, counting from the stored date.
    EXPECT_EQ(parts[p].date, FormatOutBoxDate(t + static_cast<std::int32_t>(p)));
    EXPECT_EQ(parts[p].form.substr(parts[p].form.size() - 3), ".\r\n");
  }
  EXPECT_NE(parts[0].form.find("\r\n\r\nSee the picture.\r\n\r\n.\r\n"), std::string::npos);
  EXPECT_NE(parts[1].form.find("\r\n\r\nbegin 644 photo.jpg\r\nM"), std::string::npos);
  EXPECT_EQ(parts[1].form.find("See the picture"), std::string::npos);
  EXPECT_EQ(parts[3].form.substr(parts[3].form.size() - 11), "`\r\nend\r\n.\r\n");
  // 40500 bytes per part: 900 full lines, the last part the rest.
  EXPECT_EQ(UuDecode(parts[1].form), bytes.substr(0, 40500));
  EXPECT_EQ(UuDecode(parts[2].form), bytes.substr(40500, 40500));
  EXPECT_EQ(UuDecode(parts[3].form), bytes.substr(81000));
}

TEST_F(TransmitFormTest, AttachmentWithTheTextInPartOne) {
  // In this mode the text travels in part 1, so there is no part 0 and the first call already
  // returns 2.
  SetIntParam(Setting::AttachmentTextMode, 1);
  SetIntParam(Setting::MessageSendTagLine, 1);
  Attachment(100000);
  MsgFields fields = MailFields();
  fields.Set(kFieldXAttachment, HomeFile("Photo.JPG"));
  // With an empty subject the file name stands alone, without the " - " in front.
  fields.Set(kFieldSubject, "");
  const LONG i = Store(true, false, kOutBoxHold, fields, "See the picture.\r\n");
  RecipientList list;
  const Built first = Build(i, &list, 0);
  EXPECT_EQ(first.counter, 2);
  EXPECT_EQ(first.subject, "photo.jpg (1/3)");
  EXPECT_NE(first.form.find("\r\n\r\nSee the picture.\r\n\r\n[Posted with Kolvi"), std::string::npos);
  EXPECT_NE(first.form.find(".]\r\n\r\nbegin 644 photo.jpg\r\n"), std::string::npos);
  const std::int32_t t = StoredDate(i);
  EXPECT_EQ(first.date, FormatOutBoxDate(t));
  const Built second = Build(i, &list, first.counter);
  // The date moves on by the counter passed in, not by the forms built so far: counter 0 gives t
  // and counter 2 gives t + 2, so t + 1 is skipped in this mode.
  EXPECT_EQ(second.date, FormatOutBoxDate(t + 2));
  EXPECT_EQ(second.counter, 3);
  // The tag line belongs to the text and is not repeated in later parts.
  EXPECT_EQ(second.form.find("[Posted"), std::string::npos);
}

TEST_F(TransmitFormTest, PartNumberingAndSubjectLimits) {
  SetIntParam(Setting::AttachmentPartitionLines, 50);  // counts as 100 lines: 4500 bytes
  // An exact multiple of the part size must give 12 parts, with no empty thirteenth. Part numbers
  // are padded to the width of the total, hence "01/12", and the 400-character subject is cut to
  // 350 before the file name is added.
  Attachment(12 * 4500);
  MsgFields fields = NewsFields("kolvi.test", std::string(400, 's'));
  fields.Set(kFieldXAttachment, HomeFile("Photo.JPG"));
  const LONG i = Store(false, false, kOutBoxHold, fields, "");
  const Built first = Build(i, nullptr, 0);
  // The body is empty, so the first call builds part 1.
  EXPECT_EQ(first.subject, std::string(350, 's') + " - photo.jpg (01/12)");
  EXPECT_EQ(first.counter, 2);
  // A part can be built straight from its number, without parts 2 to 11 having been built first.
  EXPECT_EQ(Build(i, nullptr, 12).subject, std::string(350, 's') + " - photo.jpg (12/12)");

  // Both sides of the powers of ten are tried, and zero counts as one digit.
  const std::vector<std::pair<long, int>> digits{{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {9999, 4},
                                                 {10000, 5}, {99999, 5}, {100000, 6}};
  for (const auto& [n, expected] : digits) EXPECT_EQ(CountDigits(n), expected) << n;
}

TEST_F(TransmitFormTest, UuLinesDoubleALeadingDot) {
  // The count 14 is written as '.', which is doubled at the start of a line. The 14 zero bytes are
  // filled up to 15, giving five groups of four characters, each a backquote.
  const unsigned char bytes[14] = {};
  std::ostringstream out;
  WriteUuLine(out, bytes, 14);
  EXPECT_EQ(out.str(), "..````````````````````\r\n");
}

TEST_F(TransmitFormTest, EnvelopeSenderAndRecipients) {
  // No From: the user's address setting is the sender.
  SetStringParam(Setting::ProfileEMailAddress, "User <user@example.com>");
  MsgFields fields = MailFields("ann@example.org");
  // Without this field the sender can only come from the address setting above.
  fields.Remove(kFieldFrom);
  const LONG noFrom = Store(true, false, kOutBoxHold, fields, "x\r\n");
  RecipientList list;
  EXPECT_EQ(Build(noFrom, &list, 0).result, 1);
  EXPECT_EQ(list, (RecipientList{"<user@example.com>", "<ann@example.org>"}));

  // Several From mailboxes: only the first is the sender; none is a recipient.
  fields = MailFields("");
  fields.Set(kFieldFrom, "a@example.com, b@example.com");
  const LONG noTo = Store(true, false, kOutBoxHold, fields, "x\r\n");
  list.clear();
  // With no address in To, Cc or Bcc there is nobody to send to; that gives result 0, whereas a
  // missing sender throws, as shown below.
  EXPECT_EQ(Build(noTo, &list, 0).result, 0);

  SetStringParam(Setting::ProfileEMailAddress, "");
  DefGroupProps::ReloadDefaults();
  try {
    list.clear();
    Build(noFrom, &list, 0);
    // Reached only when Build returns normally, so a missing exception fails the test.
    FAIL() << "no sender";
  } catch (const XError& error) {
    EXPECT_EQ(error.MessageId(), 4797);
  }
}

TEST_F(TransmitFormTest, LineBreaksInValuesCannotAddHeaderLines) {
  MsgFields fields = MailFields("ann@example.org");
  // Each run of line breaks becomes a single blank, so the text after it stays inside the Subject
  // value: the Bcc adds no recipient, and the empty line does not end the header early.
  fields.Set(kFieldSubject, "Hi\r\nBcc: victim@example.org\r\n\r\n.\r\nInjected");
  fields.Set(kFieldOrganization, "Org\nX-Evil: 1");
  const LONG i = Store(true, false, kOutBoxHold, fields, "Body\r\n");
  RecipientList list;
  const Built built = Build(i, &list, 0);
  EXPECT_EQ(list, (RecipientList{"<me@example.net>", "<ann@example.org>"}));
  EXPECT_NE(built.form.find("Subject: Hi Bcc: victim@example.org . Injected\r\n"), std::string::npos);
  EXPECT_NE(built.form.find("Organization: Org X-Evil: 1\r\n"), std::string::npos);
  EXPECT_NE(built.form.find("\r\n\r\nBody\r\n"), std::string::npos);

  // FoldHeaderValue keeps the breaks but turns what follows into continuation lines, adding a
  // blank unless the line already starts with a blank or tab. A lone CR or LF counts as a break.
  // Blank lines and a final break are dropped, as an empty line would end the header.
  const std::vector<std::pair<std::string, std::string>> folds{
      {"plain", "plain"},
      {"a\r\nb", "a\r\n b"},
      {"a\r\n\tb", "a\r\n\tb"},
      {"a\rb\nc", "a\r\n b\r\n c"},
      {"a\r\n\r\n  \r\nb\r\n", "a\r\n b"},
  };
  for (const auto& [value, folded] : folds) EXPECT_EQ(FoldHeaderValue(value), folded) << value;
}

TEST_F(TransmitFormTest, HeaderLinesOverTheServersLimitAreFoldedAtBlanks) {
  // "X: " and the value: 3 characters before it, 998 in all on one line.
  const std::string fits = std::string(993, 'a') + " b";
  const std::string over = fits + "c";
  // Longer than the limit but without a blank to break at, so it is left whole; blanks around it
  // are still used.
  const std::string unbroken(1200, 'u');
  const std::vector<std::pair<std::string, std::string>> folds{
      {fits, fits},
      {over, std::string(993, 'a') + "\r\n bc"},
      {"a " + unbroken + " b", "a\r\n " + unbroken + "\r\n b"},
      {unbroken, unbroken},
      // Folded already: the continuation line counts on its own.
      {"a\r\n " + std::string(996, 'c') + " d", "a\r\n " + std::string(996, 'c') + "\r\n d"},
  };
  for (const auto& [value, folded] : folds) EXPECT_EQ(FoldLongHeaderLines("X", value), folded) << value.substr(0, 20);

  MsgFields fields = NewsFields();
  std::string references;
  // Grows past 1000 characters so that the header has to be folded at least once; the blank after
  // the last id is then removed.
  for (int n = 0; references.size() < 1000; ++n) references += "<id" + std::to_string(n) + "@example.org> ";
  references.pop_back();
  fields.Set(kFieldReferences, references);
  const Built built = Build(Store(false, false, kOutBoxHold, fields, "Body\r\n"), nullptr, 0);
  // The + 2 keeps the break after the last header line, so the loop below measures that line too.
  const std::string head = built.form.substr(0, built.form.find("\r\n\r\n") + 2);
  for (std::size_t at = 0, end; (end = head.find("\r\n", at)) != std::string::npos; at = end + 2)
    EXPECT_LE(end - at, kMaxHeaderLine);
  std::string unfolded = head.substr(head.find("References: ") + 12);
  // Relies on X-Newsreader being the next header after References.
  unfolded = unfolded.substr(0, unfolded.find("\r\nX-Newsreader: "));
  // Only the breaks are removed. The blank that starts a continuation line is the one the fold was
  // made at, so the original value must come back exactly.
  for (std::size_t at; (at = unfolded.find("\r\n")) != std::string::npos;) unfolded.erase(at, 2);
  EXPECT_EQ(unfolded, references);
}

TEST_F(TransmitFormTest, TheFirstGroupsOwnPropertiesApply) {
  {
    SignatureTable table;
    table.Add(Signature("Own", "own sig\r\n", ""));
    table.Save();
  }
  constexpr std::uint32_t kId = 0x21;
  // The group with its own values is second in the group file but first in the article's
  // Newsgroups, so the article's order is what decides.
  WriteGroupFiles({{"kolvi.other", 0, 0x22}, {"kolvi.own", 0, kId}});
  WriteArticleDatabase(kId, {TestArticle{}});
  {
    RecordingOwner owner;
    SetN waiting;
    ArticleFile file(owner, waiting, kId);
    DefGroupProps props = file.GetGroupProps(false);
    // The posting values and the Organization field each have their own switch, and both are set
    // here along with the values.
    props.UseDefaultPosting = DefGroupProps::kOwnValues;
    std::snprintf(props.Signature, sizeof props.Signature, "Own");
    props.UseDefaultField[DefGroupProps::kOrganization] = DefGroupProps::kOwnValues;
    props.SetString(DefGroupProps::kOrganization, "Own Org");
    file.SetGroupProps(props);
  }
  const LONG i = Store(false, false, kOutBoxHold, NewsFields("kolvi.own kolvi.other"), "Text\r\n");
  const Built built = Build(i, nullptr, 0);
  EXPECT_NE(built.form.find("\r\nOrganization: Own Org\r\n"), std::string::npos) << built.form;
  // No X-Signature field is set on this article; the signature comes from the group's properties.
  EXPECT_NE(built.form.find("\r\n\r\nText\r\nown sig\r\n\r\n.\r\n"), std::string::npos) << built.form;
  // A group that is not the first one gives nothing of its own.
  const LONG j = Store(false, false, kOutBoxHold, NewsFields("kolvi.other,kolvi.own"), "Text\r\n");
  EXPECT_EQ(Build(j, nullptr, 0).form.find("Own Org"), std::string::npos);
}

TEST_F(TransmitFormTest, ASignatureAndTheTextGoOutInOneEncoding) {
  // A reply quoting a Windows-1252 message under a UTF-8 signature, and the other way round:
  // whichever is UTF-8 beyond ASCII turns the other to UTF-8; ASCII and alike texts stay as they are.
  struct Case {
    // In the values below, literals are split before an "e" because it would otherwise be read as
    // a further hex digit of \xDF.
    std::string body, signature, sent;
  } cases[] = {
      {">Gr\xFC\xDF" "e\r\n", "-- \r\nZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n",
       ">Gr\xC3\xBC\xC3\x9F" "e\r\n-- \r\nZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n"},
      {"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n", "K\xF6ln\r\n", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\nK\xC3\xB6ln\r\n"},
      {"K\xF6ln\r\n", "Gr\xFC\xDF" "e\r\n", "K\xF6ln\r\nGr\xFC\xDF" "e\r\n"},
      {"plain\r\n", "Za\xC5\xBC\r\n", "plain\r\nZa\xC5\xBC\r\n"},
  };
  for (const Case& c : cases) {
    {
      SignatureTable table;
      // Clears the entry left by the previous round, so that the name always stands for the
      // current case's signature.
      table.Delete("Sig");
      table.Add(Signature("Sig", c.signature, ""));
      table.Save();
    }
    MsgFields fields = MailFields("ann@example.org");
    fields.Set(kFieldXSignature, "Sig");
    const LONG i = Store(true, false, kOutBoxHold, fields, c.body);
    RecipientList list;
    const Built built = Build(i, &list, 0);
    const auto text = built.form.find("\r\n\r\n");
    ASSERT_NE(text, std::string::npos) << built.form;
    EXPECT_EQ(built.form.substr(text + 4), c.sent + "\r\n.\r\n") << c.body;
  }
}

TEST_F(TransmitFormTest, MissingAttachmentThrows) {
  MsgFields fields = NewsFields();
  fields.Set(kFieldXAttachment, HomeFile("gone.bin"));
  // Storing works although the file does not exist; the error comes when the form is built, and
  // its text names the file.
  const LONG i = Store(false, false, kOutBoxHold, fields, "x\r\n");
  try {
    Build(i, nullptr, 0);
    FAIL() << "no attachment";
  } catch (const XError& error) {
    EXPECT_EQ(error.MessageId(), 4794);
    EXPECT_NE(std::string(error.what()).find("gone.bin"), std::string::npos);
  }
}

}  // namespace
