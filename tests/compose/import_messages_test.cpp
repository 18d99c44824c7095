// Import Messages: where the separator lines are, where each message is filed, what is stored of
// it, the closing counts, Cancel, a round trip through Save Messages As, and a mailbox that
// Python's mailbox module wrote.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "compose/import_dlg.h"
#include "compose/import_messages.h"
#include "compose/save_messages_as.h"
#include "foundation/ini_access.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/mail_router.h"
#include "platform/win/common_dialog_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_window.h"
#include "store/article_list.h"
#include "store/group_file_view.h"
#include "store/time_zone.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/stream_text.h"
#include "tests/support/temp_dir.h"
#include "toolkit/progress_dlg.h"

namespace {

// Sun Sep  9 01:46:40 2001 GMT.
constexpr std::uint32_t kSeparatorDate = 1000000000;
// Read as GMT this date text is the moment of kSeparatorDate, so a message filed with the
// separator's date must show exactly 1000000000. The two agree in the tests because the fixture
// sets the zone offset to 0 and turns daylight saving off.
const std::string kSeparator = "From a@b.c Sun Sep  9 01:46:40 2001\r\n";

// Records the progress texts; presses Cancel while the given message is being imported.
class RecordingProgress : public ProgressDlg {
 public:
  // With cancelAt left at 0 the dialog just records. In the initialiser cancelAt(cancelAt) the
  // outer name is the member and the inner one the parameter. The window is created here, so the
  // object can be handed to an importer at once.
  explicit RecordingProgress(int cancelAt = 0) : ProgressDlg(nullptr, 20708, true), cancelAt(cancelAt) { Create(); }
  ~RecordingProgress() override { Destroy(); }
  void SetItemText(int controlId, const std::string& text) override {
    ProgressDlg::SetItemText(controlId, text);
    texts.push_back(text);
    // The colon belongs to the prefix: without it, cancelAt 1 would also match "Importing message
    // 10: ...". The flag is set while the text of that message is being shown, so the message
    // itself is already under way.
    if (cancelAt > 0 && text.rfind("Importing message " + std::to_string(cancelAt) + ":", 0) == 0) cancelled = 1;
  }
  std::vector<std::string> texts;

 private:
  int cancelAt;
};

// The folder counts for kOneFolder. Callers that use kByFilters leave it at -1, which is no record
// number.
ImportOptions Options(bool useXFolder, bool create, int mode, LONG folder = -1) {
  ImportOptions options;
  options.useXFolder = useXFolder;
  options.createFolders = create;
  options.fileMode = mode;
  options.folder = folder;
  return options;
}

// Takes the first "Subject: " in the text and the rest of that line; 9 is the length of the
// prefix. If no CRLF follows, find gives npos and the huge count makes substr run to the end of
// the text. A text without the prefix gives an empty string.
std::string SubjectOf(const std::string& text) {
  const std::string::size_type at = text.find("Subject: ");
  return at == std::string::npos ? std::string() : text.substr(at + 9, text.find("\r\n", at) - at - 9);
}

}  // namespace

// Folders Inbox (record 0), Lists (1) and Saved (2); the filters file subjects holding "list"
// into Lists and everything else into Inbox. The local zone is GMT.
class ImportTest : public GroupDbTest {
 public:
  static constexpr LONG kInbox = 0;
  static constexpr LONG kLists = 1;

 protected:
  // The members below are already built when this body runs, router included. The two zone values
  // must be written before Reload, which is there to make the date code pick them up.
  ImportTest() {
    SetRunDocMgr(&manager);
    IniWriteString("TimeZone", "MinutesFromGMT", "0");
    IniWriteInt("TimeZone", "ObserveDST", 0);
    AbsDateStatics::Reload();
  }
  // This body runs before the members and the base class are destroyed, so the global document
  // manager pointer is taken back while the inherited manager still exists.
  ~ImportTest() override {
    AbsDateStatics::Clear();
    SetRunDocMgr(nullptr);
  }

  // The import of the file holding text, through the whole command after its dialog.
  ImportCounts Import(const std::string& text, const ImportOptions& options) {
    WriteWholeFile(path, text);
    // The command ends by showing its report in a message box. The answer has to be waiting before
    // the call, because the call does not return until the box is answered.
    QueueMessageBoxAnswer(IDOK);
    return ImportMailboxFile(path, router, options);
  }
  // Gives an empty string when no box was shown, so a missing report shows up as a failed
  // comparison and not as a read past an empty list.
  std::string LastBox() const { return ShownMessageBoxes().empty() ? "" : ShownMessageBoxes().back().text; }
  GroupFile& Groups() { return *groups.GetGroupFile(); }
  // Looks the folder up by name at each call, because creating a folder can renumber the records.
  // The name must exist: FindGroup gives a negative number otherwise, and Texts tests for that
  // before it comes here.
  ArticleListView Folder(const char* name) {
    return ArticleListView(manager, Groups().GetArticleListDocId(Groups().FindGroup(name, true)), true);
  }
  // The texts come in list order. A folder that does not exist and one without messages both give
  // an empty vector, so a test that cares about the difference has to look at the folder count in
  // the report.
  std::vector<std::string> Texts(const char* folder) {
    if (Groups().FindGroup(folder, true) < 0) return {};
    ArticleListView list = Folder(folder);
    std::vector<std::string> texts;
    for (long p = 0; p < static_cast<long>(list->GetCount()); ++p) {
      texts.push_back(ReadStreamText(*list->OpenBody(p)));
    }
    return texts;
  }
  // Every folder's subjects, folders by name.
  std::map<std::string, std::vector<std::string>> Filed() {
    std::map<std::string, std::vector<std::string>> filed;
    for (LONG n = 0; n < Groups().GetCount(); ++n) {
      const std::string name = Groups().GetItem(n).name;
      // The map entry is made inside the inner loop, so a folder without messages gets none. That
      // is why the expected maps do not mention Saved, or a folder that stayed empty.
      for (const std::string& text : Texts(name.c_str())) filed[name].push_back(SubjectOf(text));
    }
    return filed;
  }

  // A member only so that its initialiser runs in declaration order: the group and filter files
  // must be on disk before groups and router below are constructed. Moved beneath them, it would
  // write the files too late.
  bool written = [] {
    ResetMessageBoxes();
    // The last number is that of the folder's article database: the round trip test writes its
    // articles to database 8, which is the one of Saved.
    WriteGroupFiles({{"Inbox", kGroupFolder, 6}, {"Lists", kGroupFolder, 7}, {"Saved", kGroupFolder, 8}});
    WriteWholeFile(HomePath("MAILFILT.DAT"), "Subject 0 Lists\r\nlist\r\nX-Field-Unknown 0 Inbox\r\n\r\n");
    return true;
  }();
  GroupFileView groups{manager};
  MailRouter router{manager};
  std::string path = ini.Dir().File("mailbox.txt");
};

TEST_F(ImportTest, SeparatorLinesEndMessagesAndQuotedFromLinesLoseOneQuote) {
  const std::string box =
      "text before the first separator is no message\r\n" + kSeparator +
      "Subject: one\r\n"
      "\r\n"
      "From here without an address\r\n"
      "From x@y.z without a date\r\n"
      "From MAILER-DAEMON Sun Sep  9 01:46:40 2001\r\n"  // no address with an at sign
      ">From a@b.c Sun Sep  9 01:46:40 2001\r\n"
      ">>From deeper\r\n"
      ">Fromage\r\n"
      "\r\n"
      "\r\n"
      "From d@e.f Mon Sep 10 12:00:00 2001\n"  // a separator ended by LF alone
      "Subject: two\n"
      "Date: Mon, 10 Sep 2001 12:00:00 +0200\n"
      "\n"
      "two";
  const ImportCounts counts = Import(box, Options(true, true, ImportOptions::kByFilters));
  EXPECT_EQ(counts.messages, 2);
  EXPECT_EQ(LastBox(), "2 message(s) imported, 0 folder(s) created.");
  // The last empty line before a separator belongs to the mailbox; one before it is the body's.
  EXPECT_EQ(Texts("Inbox"), (std::vector<std::string>{
                                "Subject: one\r\n\r\nFrom here without an address\r\nFrom x@y.z without a date\r\n"
                                "From MAILER-DAEMON Sun Sep  9 01:46:40 2001\r\n"
                                "From a@b.c Sun Sep  9 01:46:40 2001\r\n>From deeper\r\n>Fromage\r\n\r\n",
                                "Subject: two\r\nDate: Mon, 10 Sep 2001 12:00:00 +0200\r\n\r\ntwo\r\n"}));
  ArticleListView inbox = Folder("Inbox");
  EXPECT_EQ(inbox->GetItem(0, 1).date, kSeparatorDate);  // no Date field: the separator's date
  // 12:00 at +0200 is 10:00 GMT on 10 September, which is 1000000000 + 86400 + 29600. The
  // separator of this message also says 12:00 but has no zone, so taking its date by mistake would
  // give 1000123200.
  EXPECT_EQ(inbox->GetItem(1, 2).date, 1000116000u);     // its own Date field
  // Seven body lines: the three plain From lines, the two that lost a quote, ">Fromage" and the
  // one empty line that was kept. The header and the empty line after it are not counted.
  EXPECT_EQ(inbox->GetItem(0, 1).lines, 7u);
  // Mail from a mailbox, though neither message names a recipient.
  EXPECT_TRUE(inbox->GetItem(0, 1).mailMessage && inbox->GetItem(1, 2).mailMessage);
}

namespace {

// Four messages for four situations: the field on the first line, the field further down with
// spaces around the name, a name with a control character, and no field. The escape \x01 ends at
// the "n" because that is no hex digit; a name starting with a to f would be swallowed into it.
const std::string kFilingBox = kSeparator + "X-Folder: Lists\r\nSubject: first\r\n\r\none\r\n\r\n" + kSeparator +
                               "Subject: second\r\nX-Folder:  New One \r\n\r\ntwo\r\n\r\n" + kSeparator +
                               "Subject: a list message\r\nX-Folder: bad\x01name\r\n\r\nthree\r\n\r\n" + kSeparator +
                               "Subject: plain\r\n\r\nfour\r\n\r\n";

using Filing = std::map<std::string, std::vector<std::string>>;

// One set of options with the subjects expected in each folder, in the order of the file. Folders
// that stay empty are left out of filed, as Filed() leaves them out too.
struct FilingCase {
  const char* what;
  ImportOptions options;
  Filing filed;
  long created;
};

class ImportFilingTest : public ImportTest, public testing::WithParamInterface<FilingCase> {};

}  // namespace

TEST_P(ImportFilingTest, XFolderFiltersAndTheChosenFolderDecideWhereMessagesGo) {
  const FilingCase& c = GetParam();
  const ImportCounts counts = Import(kFilingBox, c.options);
  EXPECT_EQ(Filed(), c.filed) << c.what;
  EXPECT_EQ(counts.messages, 4) << c.what;
  EXPECT_EQ(counts.foldersCreated, c.created) << c.what;
  // The unusable name of the third message is counted only when X-Folder fields are read.
  EXPECT_EQ(counts.unusableNames, c.options.useXFolder ? 1 : 0) << c.what;
}

// In the first case "second" creates New One, and "a list message" has an unusable name, so the
// filters send it to Lists by its subject. In the second case "second" names a folder that may not
// be created and goes to the chosen Inbox; "a list message" goes there too, since the filters are
// not asked. In the third case "first" loses its way to Lists, because its subject does not hold
// "list". The tests are named by index, since the descriptions contain characters a test name may
// not have.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportFilingTest,
    testing::Values(
        FilingCase{"X-Folder with creation, else the filters", Options(true, true, ImportOptions::kByFilters),
                   {{"Inbox", {"plain"}}, {"Lists", {"first", "a list message"}}, {"New One", {"second"}}}, 1},
        FilingCase{"X-Folder without creation, else the chosen folder",
                   Options(true, false, ImportOptions::kOneFolder, ImportTest::kInbox),
                   {{"Inbox", {"second", "a list message", "plain"}}, {"Lists", {"first"}}}, 0},
        FilingCase{"X-Folder not used: the filters alone", Options(false, true, ImportOptions::kByFilters),
                   {{"Inbox", {"first", "second", "plain"}}, {"Lists", {"a list message"}}}, 0}),
    [](const testing::TestParamInfo<FilingCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ImportTest, AnXFolderFieldOnTheFirstLineIsNotStoredAndTheReportCountsEverything) {
  Import(kFilingBox, Options(true, true, ImportOptions::kByFilters));
  EXPECT_EQ(Texts("Lists").at(0), "Subject: first\r\n\r\none\r\n");
  // Here the field is the second line, so it is stored untouched, spaces included, although the
  // folder it created is called "New One" without them.
  EXPECT_EQ(Texts("New One").at(0), "Subject: second\r\nX-Folder:  New One \r\n\r\ntwo\r\n");
  EXPECT_EQ(LastBox(),
            "4 message(s) imported, 1 folder(s) created.\n\n1 message(s) named in an X-Folder field a folder name "
            "that cannot be used (empty, too long or with control characters); they were filed as if the field "
            "were missing.");
}

TEST_F(ImportTest, CreatedFoldersRenumberTheChosenFolderWithoutLosingIt) {
  // "A New" sorts first, so Lists moves from record 1 to 2 while the import runs.
  const std::string box = kSeparator + "Subject: one\r\nX-Folder: A New\r\n\r\n1\r\n\r\n" + kSeparator +
                          "Subject: two\r\n\r\n2\r\n\r\n";
  RecordingProgress progress;
  // The importer is driven directly, so that the test can supply its own progress dialog and
  // stream. kLists is record 1 at this point. After "A New" has taken record 0, record 1 is Inbox,
  // and an importer that kept the bare number would file "two" there.
  MailboxImporter importer(manager, router, Options(true, true, ImportOptions::kOneFolder, kLists));
  std::istringstream in(box);
  importer.Import(in, static_cast<std::int64_t>(box.size()), progress);
  EXPECT_EQ(Filed(), (std::map<std::string, std::vector<std::string>>{{"A New", {"one"}}, {"Lists", {"two"}}}));
  // The folder's text comes before that of the message that asked for it: the folder has to exist
  // before the message can be filed.
  EXPECT_EQ(progress.texts, (std::vector<std::string>{"Creating folder: A New", "Importing message 1: one",
                                                      "Importing message 2: two"}));
}

TEST_F(ImportTest, CancelKeepsWhatWasImportedAndSaysHowMuch) {
  std::string box;
  for (const char* subject : {"one", "two", "three"}) box += kSeparator + "Subject: " + subject + "\r\n\r\nx\r\n\r\n";
  // Cancel is pressed while "Importing message 2:" is on show. The message in hand is still
  // finished and the flag ends the run before the third, hence two messages and not one.
  RecordingProgress progress(2);
  MailboxImporter importer(manager, router, Options(false, false, ImportOptions::kByFilters));
  std::istringstream in(box);
  importer.Import(in, static_cast<std::int64_t>(box.size()), progress);
  EXPECT_TRUE(importer.Counts().cancelled);
  EXPECT_EQ(Filed(), (std::map<std::string, std::vector<std::string>>{{"Inbox", {"one", "two"}}}));
  QueueMessageBoxAnswer(IDOK);
  // Import itself leaves the closing report to its caller, so the test asks for it here, with an
  // answer queued first.
  ReportImport(importer.Counts(), path);
  EXPECT_EQ(LastBox(), "Import cancelled: 2 message(s) imported, 0 folder(s) created.");
}

TEST_F(ImportTest, AFileWithoutSeparatorOrThatDoesNotOpenImportsNothingAndSaysSo) {
  // The last line starts with "From " but has neither an address nor a date. The whole text is
  // therefore taken as what comes before a first separator, and is dropped.
  const ImportCounts counts = Import("Subject: no separator\r\n\r\nFrom nobody in particular\r\n",
                                     Options(true, true, ImportOptions::kByFilters));
  EXPECT_FALSE(counts.separatorFound);
  EXPECT_EQ(LastBox(), path +
                           " holds no mailbox separator line (\"From \" with an address and a date), so it holds no "
                           "message.\n\n0 messages imported.");
  const std::string missing = ini.Dir().File("missing.txt");
  // The first import has used up its answer, so the box of the second needs a new one.
  QueueMessageBoxAnswer(IDOK);
  ImportMailboxFile(missing, router, Options(true, true, ImportOptions::kByFilters));
  EXPECT_EQ(LastBox(), "Unable to open file " + missing + ".");
  EXPECT_TRUE(Texts("Inbox").empty());
}

TEST_F(ImportTest, SavedMessagesImportAsTheSameTexts) {
  // The first text has body lines that must be quoted on saving, one of them a complete separator
  // line. The second has no sender, yet its separator must still be recognised or the message
  // would be lost. The third has empty lines at both ends of its body, where the mailbox adds an
  // empty line of its own.
  const std::vector<std::string> originals = {
      "From: Ann <ann@example.org>\r\nSubject: quoting\r\nDate: Sun, 09 Sep 2001 01:46:40 GMT\r\n\r\n"
      "From here\r\n>From there\r\n>>From far\r\nFrom a@b.c Sun Sep  9 01:46:40 2001\r\n\r\n",
      "Subject: no sender and no body\r\n\r\n",
      "From: b@c.d\r\nSubject: blank lines\r\n\r\n\r\nmiddle\r\n\r\n\r\n",
  };
  std::vector<TestArticle> articles(originals.size());
  for (std::size_t i = 0; i < originals.size(); ++i) articles[i].body = originals[i];
  WriteArticleDatabase(8, articles);
  SaveFormat format;
  format.separator = SaveFormat::kMailbox;
  format.fields = SaveFormat::kAllFields;
  SetN all;
  for (std::size_t i = 0; i < originals.size(); ++i) all.Set(static_cast<std::uint32_t>(i));
  // Asserted, because the import below reads this file. The temporary view lasts to the end of the
  // full expression, so the list it hands out stays valid during the save.
  ASSERT_TRUE(SaveMessagesToFile(*Folder("Saved").GetList(), all, format, path));
  QueueMessageBoxAnswer(IDOK);
  // One chosen folder keeps the filters out of it, so the three texts arrive in one list and in
  // their saved order and can be compared as a whole.
  ImportMailboxFile(path, router, Options(true, true, ImportOptions::kOneFolder, kInbox));
  EXPECT_EQ(Texts("Inbox"), originals);
}

TEST_F(ImportTest, AMailboxWrittenByPythonsMailboxModule) {
  const ImportCounts counts = Import(ReadWholeFile(FixturePath("import/python_written.mbox")),
                                     Options(true, true, ImportOptions::kByFilters));
  EXPECT_EQ(counts.messages, 3);
  EXPECT_EQ(LastBox(), "3 message(s) imported, 1 folder(s) created.");
  EXPECT_EQ(Texts("Inbox"),
            (std::vector<std::string>{"From: Ann Example <ann@example.org>\r\nTo: reader@example.net\r\nSubject: First\r\n"
                                      "Date: Sun, 09 Sep 2001 01:46:40 +0000\r\n\r\n"
                                      "Hello.\r\nFrom the start of a line.\r\n\r\nBye.\r\n",
                                      "From: carol@example.com\r\nTo: reader@example.net\r\nSubject: Third\r\n"
                                      "Date: Mon, 10 Sep 2001 12:00:00 +0200\r\n\r\nlast line\r\n"}));
  EXPECT_EQ(Texts("Python Mail"),
            (std::vector<std::string>{"From: bob@example.net\r\nTo: reader@example.net\r\nSubject: Second\r\n"
                                      "X-Folder: Python Mail\r\n\r\nNo date field here.\r\n"}));
  // This message has no Date field, so it shows the date of its separator line.
  EXPECT_EQ(Folder("Python Mail")->GetItem(0, 1).date, kSeparatorDate);
}

TEST_F(ImportTest, TheDialogStartsFromTheSettingsAndGivesBackTheChoices) {
  SetStringParam(Setting::ArticleImportFileFolder, "Lists");
  WriteWholeFile(path, kSeparator);
  FileDlgData data(kOpenDialogFlags, 4551, Setting::DirectoriesFiles, nullptr);
  ImportDlg dialog(nullptr, data, router);
  std::vector<bool> states;
  std::string shown;
  // Both actions are queued before Execute, which returns only when the dialog has ended. This one
  // looks and clicks; the one queued after it chooses the file and closes the dialog with OK.
  QueueCommonDialogAction([&](HWND d) {
    const auto enabled = [d](int id) { return ::IsWindowEnabled(::GetDlgItem(d, id)) != 0; };
    char text[64] = "";
    ::GetDlgItemText(d, 105, text, sizeof text);
    shown = text;
    states = {::IsDlgButtonChecked(d, 103) == BST_CHECKED, enabled(103), enabled(105), enabled(102)};
    ::SendMessage(::GetDlgItem(d, 104), BM_CLICK, 0, 0);
    ::SendMessage(::GetDlgItem(d, 101), BM_CLICK, 0, 0);
    // Read again after the two clicks: 104 has switched the folder list on, and 101 has switched
    // the creation box off. The first four values were taken before the clicks and show the
    // starting state.
    states.insert(states.end(), {enabled(105), enabled(102)});
  });
  QueueCommonDialogAction(ChooseFileAction(path));
  ASSERT_EQ(dialog.Execute(), IDOK);
  EXPECT_EQ(shown, "Lists");  // the folder of the settings, before the inbox
  // Filters chosen and usable, the folder list off, creation on; then the list on, creation off.
  EXPECT_EQ(states, (std::vector<bool>{true, true, false, true, true, false}));
  const ImportOptions& options = dialog.GetOptions();
  EXPECT_EQ(options.fileMode, ImportOptions::kOneFolder);
  EXPECT_EQ(options.folder, kLists);
  EXPECT_EQ(options.folderName, "Lists");
  EXPECT_FALSE(options.useXFolder);
  // The creation box was disabled by the click on 101 but not cleared, so its value comes back as
  // it was.
  EXPECT_TRUE(options.createFolders);
}

TEST_F(ImportTest, WithoutAnInboxOnlyOneFolderCanBeChosen) {
  // The catch-all rule now names no folder, which leaves the router without an inbox. The
  // fixture's own router was built from the earlier file, so a new one has to be made after this
  // write.
  WriteWholeFile(HomePath("MAILFILT.DAT"), "X-Field-Unknown 0\r\n\r\n");
  const MailRouter noInbox(manager);
  FileDlgData data(kOpenDialogFlags, 4551, Setting::DirectoriesFiles, nullptr);
  ImportDlg dialog(nullptr, data, noInbox);
  std::vector<bool> states;
  std::string shown;
  QueueCommonDialogAction([&](HWND d) {
    char text[64] = "";
    ::GetDlgItemText(d, 105, text, sizeof text);
    shown = text;
    // Without an inbox the filter choice is disabled, so the dialog starts with one folder chosen
    // and the folder list usable.
    states = {::IsDlgButtonChecked(d, 104) == BST_CHECKED, ::IsWindowEnabled(::GetDlgItem(d, 103)) != 0,
              ::IsWindowEnabled(::GetDlgItem(d, 105)) != 0};
  });
  QueueCommonDialogAction(CancelDialogAction());
  EXPECT_EQ(dialog.Execute(), IDCANCEL);
  EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(shown, "Inbox");  // neither a remembered folder nor an inbox: the first folder
}
