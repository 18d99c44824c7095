// Save Messages As: the saved text of a message byte by byte, and saving a folder's messages
// into a file that is replaced or appended to, with its errors.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "compose/save_article_dlg.h"
#include "compose/save_messages_as.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_list.h"
#include "store/group_file_view.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Sat Sep  8 21:46:40 2001 UTC.
constexpr std::time_t kDate = 1000000000;

// The header has a repeated field, the second with a continuation line. The body has a line that
// begins with "From " and one already quoted, the two forms that mailbox quoting must handle.
const char* const kStored =
    "From: Ann Example <ann@example.org>\r\n"
    "Received: from a\r\n"
    "Subject: Hello\r\n"
    "Received: from b\r\n"
    "  by c\r\n"
    "To: bob@example.net\r\n"
    "\r\n"
    "From here on\r\n"
    ">From quoted\r\n"
    "body\r\n";

// The separator line holds local time, so the expected 01:46:40 is right only in this zone. tzset
// makes the C library take up the changed variable. The setting applies to the whole process and
// is not put back.
struct TimeZoneUtc {
  TimeZoneUtc() {
    setenv("TZ", "UTC", 1);
    tzset();
  }
};

// The default separator text holds a backslash and an n as two characters; Saved expands them
// before use.
SaveFormat Format(int separator, int fields, std::string list = "To,Newsgroups,Subject,From,Date,Cc,Bcc",
                  std::string separatorText = "========\\n") {
  SaveFormat format;
  format.separator = separator;
  format.fields = fields;
  format.fieldList = std::move(list);
  format.separatorText = std::move(separatorText);
  return format;
}

// Builds the field list anew for each call, so no case can see what an earlier one left in it.
std::string Saved(const std::string& stored, const SaveFormat& format, std::string* subject = nullptr) {
  SaveFieldList fields(format.fieldList);
  return SavedMessageText(stored, kDate, format, ExpandSeparator(format.separatorText), fields, subject);
}

}  // namespace

TEST(SavedMessageTest, EachFormatWritesTheExactBytes) {
  TimeZoneUtc utc;
  const std::string from = "From ann@example.org Sun Sep 09 01:46:40 2001\r\n";
  // With the mailbox separator a body line that begins with "From ", after any ">" signs or none,
  // gets one more ">": ">From quoted" becomes ">>From quoted". The other separators leave the body
  // as stored. In each case a blank line is added at the end.
  struct Case {
    const char* what;
    SaveFormat format;
    const char* stored;
    std::string expected;
  } cases[] = {
      {"defaults: the From line, the listed fields in list order, the quoted body",
       Format(SaveFormat::kMailbox, SaveFormat::kSelectedFields), kStored,
       from + "To: bob@example.net\r\nSubject: Hello\r\nFrom: Ann Example <ann@example.org>\r\n\r\n"
              ">From here on\r\n>>From quoted\r\nbody\r\n\r\n"},
      {"a repeated field is one item of two lines, names matched without case",
       Format(SaveFormat::kNoSeparator, SaveFormat::kSelectedFields, "received subject"), kStored,
       "Received: from a\r\nReceived: from b\r\n  by c\r\nSubject: Hello\r\n\r\n"
       "From here on\r\n>From quoted\r\nbody\r\n\r\n"},
      {"no From field: ??? for both parts; body only",
       Format(SaveFormat::kMailbox, SaveFormat::kNoFields), "Subject: s\r\n\r\nFrom me\r\n",
       "From ???@??? Sun Sep 09 01:46:40 2001\r\n>From me\r\n\r\n"},
      {"all fields: the stored text from its first line, the body still quoted",
       Format(SaveFormat::kMailbox, SaveFormat::kAllFields), "From: x@y.z\r\nX-A: 1\r\n\r\nFrom x\r\n",
       "From x@y.z Sun Sep 09 01:46:40 2001\r\nFrom: x@y.z\r\nX-A: 1\r\n\r\n>From x\r\n\r\n"},
      {"a custom separator of three dashes and a form feed, no line end after it",
       Format(SaveFormat::kCustom, SaveFormat::kNoFields, "", "---\\f"), "Subject: s\r\n\r\nFrom me\r\n",
       "---\fFrom me\r\n\r\n"},
      {"an address that does not parse",
       Format(SaveFormat::kMailbox, SaveFormat::kNoFields), "From: <<<\r\n\r\nx\r\n",
       "From ???@??? Sun Sep 09 01:46:40 2001\r\nx\r\n\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Saved(c.stored, c.format), c.expected) << c.what;
  std::string subject;
  // The subject is handed back even though this format writes no header fields.
  Saved(kStored, Format(SaveFormat::kNoSeparator, SaveFormat::kNoFields), &subject);
  EXPECT_EQ(subject, "Hello");
}

TEST(SavedMessageTest, SeparatorEscapes) {
  // An escaped n becomes a full CR LF. An unknown escape such as \x loses its backslash and keeps
  // the letter, and a lone backslash at the end is dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"========\\n", "========\r\n"}, {"a\\tb\\\\c\\x", "a\tb\\cx"}, {"end\\", "end"}, {"---\\f", "---\f"}};
  for (const auto& [text, expanded] : cases) EXPECT_EQ(ExpandSeparator(text), expanded) << text;
}

// Members are initialised in the order declared, and the setup depends on it: the time zone first,
// then "written", whose initialiser puts the database on disk, then the two views that open it.
// Moving "written" below the views would open them before their files exist.
class SaveMessagesTest : public GroupDbTest {
 protected:
  SaveMessagesTest() { SetRunDocMgr(&manager); }
  ~SaveMessagesTest() override { SetRunDocMgr(nullptr); }

  bool Save(const SaveFormat& format) { return SaveMessagesToFile(*inbox.GetList(), all, format, path); }
  // at() throws when fewer boxes were shown, so a missing box fails the test instead of reading
  // past the end.
  std::string BoxText(std::size_t i) const { return ShownMessageBoxes().at(i).text; }

  TimeZoneUtc utc;
  // The second of three messages has no stored body.
  bool written = [] {
    ResetMessageBoxes();
    WriteGroupFiles({{"Inbox", kGroupFolder, 6}});
    std::vector<TestArticle> articles(3);
    articles[0].body = "From: a@b.c\r\nSubject: one\r\n\r\nfirst\r\n";
    articles[2].body = "From: d@e.f\r\nSubject: three\r\n\r\nthird\r\n";
    WriteArticleDatabase(6, articles);
    return true;
  }();
  GroupFileView groups{manager};
  ArticleListView inbox{manager, groups.GetArticleListDocId(0), true};
  SetN all = [] {
    SetN set;
    for (long p : {0, 1, 2}) set.Set(p);
    return set;
  }();
  std::string path = ini.Dir().File("saved.txt");
  // The message without a body adds nothing, not even a separator line. Subject stands before From
  // because the order of the format's list counts, not that of the stored header.
  const std::string expected =
      "From a@b.c Sun Sep 09 01:46:40 2001\r\nSubject: one\r\nFrom: a@b.c\r\n\r\nfirst\r\n\r\n"
      "From d@e.f Sun Sep 09 01:46:40 2001\r\nSubject: three\r\nFrom: d@e.f\r\n\r\nthird\r\n\r\n";
};

TEST_F(SaveMessagesTest, ReplacesOrAppendsAndSkipsMessagesWithoutBody) {
  WriteWholeFile(path, "old\r\n");
  EXPECT_TRUE(SaveWouldReplace(path.c_str(), false));  // the dialog asks 4721
  EXPECT_FALSE(SaveWouldReplace(path.c_str(), true));   // appending asks nothing
  EXPECT_FALSE(SaveWouldReplace(ini.Dir().File("new.txt").c_str(), false));
  ASSERT_EQ(inbox.GetList()->GetCount(), 3u);
  SaveFormat format = Format(SaveFormat::kMailbox, SaveFormat::kSelectedFields);
  // Replaces "old"; the appending save after it then leaves the expected text twice.
  ASSERT_TRUE(Save(format));
  EXPECT_EQ(ReadWholeFile(path), expected);
  format.append = true;
  ASSERT_TRUE(Save(format));
  EXPECT_EQ(ReadWholeFile(path), expected + expected);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(SaveMessagesTest, ErrorsKeepTheOldFile) {
  const std::string missing = ini.Dir().File("no/such/folder.txt");
  QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(SaveMessagesToFile(*inbox.GetList(), all, SaveFormat{}, missing));
  EXPECT_EQ(BoxText(0), "Unable to create file " + missing + " (No such file or directory).");

  // A file size limit makes every write past it fail, even for root.
  const std::string old = "old\r\n";
  WriteWholeFile(path, old);
  // By default this signal ends the process. Ignored, it lets the write fail with the error "File
  // too large", which the box is expected to quote.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // The five bytes of the old file fit within 40, but the new text does not. Only the soft limit
  // is lowered, so it can be raised again afterwards.
  small.rlim_cur = 40;
  setrlimit(RLIMIT_FSIZE, &small);
  for (bool append : {false, true}) {
    SaveFormat format = Format(SaveFormat::kMailbox, SaveFormat::kSelectedFields);
    format.append = append;
    QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(Save(format));
    // Replacing must not have touched the old file, and appending must leave no partial message
    // behind it.
    EXPECT_EQ(ReadWholeFile(path), old) << append;
  }
  // The limit is lifted before the signal gets its default action back; in the other order a write
  // past 40 bytes in between would end the process.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, SIG_DFL);
  // One box comes from the missing folder, one from replacing and one from appending.
  ASSERT_EQ(ShownMessageBoxes().size(), 3u);
  EXPECT_EQ(BoxText(1), "An error occurred writing file " + path +
                            " (File too large).  Some of the messages(s) may not have been saved.");
}
