// The setup dialog's button 101 on small files of other readers written by the tests: which
// reader and directory, the fields filled and the message, and the group lists merged into the
// group database with their subscriptions and read marks, bad names skipped and counted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/setup_dlg.h"
#include "platform/framework/application.h"
#include "platform/win/win_window.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_profile.h"
#include "store/docmgr/doc_mgr.h"
#include "store/group_file_view.h"
#include "store/group_rec.h"
#include "store/new_groups_buf.h"
#include "store/store_neighbours.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/scripted_dialog.h"
#include "tests/support/temp_dir.h"
#include "tests/support/win_ini_fixture.h"
#include "toolkit/dialog_helpers.h"
#include "toolkit/progress_dlg.h"

namespace {

// The values double as offsets from control 101 of the reader dialog: kTrumpet = 2 is the radio
// button 103, kWinVn = 3 the button 104. Renumbering them breaks both the click and the reading of
// the checked button in UseOtherProgram.
constexpr int kNetscape = 0, kNewsXpress = 1, kTrumpet = 2, kWinVn = 3;
// Masks a group's flags down to the two that an import decides, so a comparison with 0 means
// neither subscribed nor new, whatever other bits are set.
constexpr std::uint32_t kFlagsOf = kGroupSubscribed | kGroupNew;

// Holds all four settings, so importing it ends with kCopied. It has no [Admin] section: a test
// that wants a named newsrc appends one, and without it the list is looked for as "newsrc" in the
// chosen directory.
const char kCompleteWinVn[] =
    "[winvn]\r\nNNTPHost=news.example.org\r\nSMTPHost=mail.example.org\r\nMailAddress=ann@example.org\r\n"
    "UserName=Ann Example\r\n";

// How the user answers the two small dialogs; a null directory: no directory question is
// expected (nor answered).
struct Choice {
  int reader;
  bool copyGroups = false;
  const char* directory = nullptr;
  // Takes effect after the reader and the check box have been changed, so a cancelled choice also
  // shows that those changes are dropped.
  bool cancel = false;
};

// A snapshot of the setup dialog taken after one press of button 101. The values follow the
// controls 102 to 105: news server, mail server, address, full name.
struct Fields {
  std::string values[4];
  bool okEnabled = false;
  int defaultId = 0;
};

class SetupImportTest : public GroupDbTest {
 protected:
  SetupImportTest() {
    SetRunDocMgr(&manager);
    // The factory is replaced to record what the import asks for, but it still returns a real
    // ProgressDlg, so the merge runs with its usual progress window.
    GetStoreNeighbours().makeProgressDlg = [this](TWindow* parent, DWORD id) {
      progressParent = parent;
      progressTemplate = id;
      return std::make_unique<ProgressDlg>(parent, id, true);
    };
    ResetMessageBoxes();
  }
  // The body runs before the base class and its manager are destroyed, so the global pointer is
  // cleared while the manager still exists. An answer left in the queue means that fewer message
  // boxes came than the test announced, and fails the test.
  ~SetupImportTest() override {
    SetRunDocMgr(nullptr);
    EXPECT_EQ(QueuedMessageBoxAnswers(), 0);
  }

  static std::string WindowsDirectory() {
    char directory[512] = "";
    GetWindowsDirectory(directory, sizeof directory);
    return directory;
  }

  // Presses button 101 with the choices, then reads the fields; the dialog is left with Exit.
  std::vector<Fields> Run(const std::vector<Choice>& choices, int answers = 1) {
    // Queued before the dialog runs, because the boxes come up inside the script. The number must
    // match the boxes expected: 1 for settings alone, 2 when a group list is copied too, 0 for a
    // cancelled choice.
    for (int i = 0; i < answers; ++i) QueueMessageBoxAnswer(IDOK);
    std::vector<Fields> seen;
    Scripted<SetupDlg> dialog;
    dialog.script = [&](SetupDlg& setup) {
      const HWND h = setup.GetHandle();
      // Emptied so that a value read later can only come from the import and not from stored
      // settings. This happens once per run, not per choice: a later snapshot still holds what an
      // earlier press filled in.
      for (int id = 102; id <= 105; ++id) SetDlgItemString(h, id, "");
      for (const Choice& choice : choices) {
        // The fields are read right after this call, which relies on the press returning only when
        // the nested dialogs and message boxes are finished.
        UseOtherProgram(h, choice);
        Fields fields;
        for (int i = 0; i < 4; ++i) fields.values[i] = GetDlgItemString(h, 102 + i);
        fields.okEnabled = IsWindowEnabled(GetDlgItem(h, IDOK));
        // DM_GETDEFID returns the button's id in the low word and DC_HASDEFID in the high word,
        // hence LOWORD.
        fields.defaultId = LOWORD(SendMessage(h, DM_GETDEFID, 0, 0));
        seen.push_back(fields);
      }
      PressButton(h, IDCANCEL);
    };
    dialog.RunModal();
    return seen;
  }
  void UseOtherProgram(HWND setup, const Choice& choice) {
    // Each handler must be registered before the press that opens its dialog: this one before
    // button 101, the one for the directory before OK in the reader dialog. The choice is captured
    // by value because the handler runs later.
    OnNextDialog([this, choice](HWND program) {
      // Three outcomes can be told apart: 0 to 3 for the reader found checked, -1 for a dialog
      // with none checked, and the member's initial -2 for a dialog that never came up. It is read
      // before the click below changes the selection.
      shownReader = -1;
      for (int i = 0; i < 4; ++i)
        if (IsDlgItemChecked(program, 101 + i)) shownReader = i;
      shownCopyGroups = IsDlgItemChecked(program, 105);
      // BM_CLICK acts as a user's click and notifies the dialog, which merely setting the check
      // state would not do.
      SendDlgItemMessage(program, 101 + choice.reader, BM_CLICK, 0, 0);
      CheckDlgItem(program, 105, choice.copyGroups);
      if (choice.directory) {
        const std::string directory = choice.directory;
        OnNextDialog([this, directory](HWND where) {
          caption = GetWindowString(where);
          prompt = GetDlgItemString(where, 101);
          SetDlgItemString(where, 102, directory);
          PressButton(where, IDOK);
        });
      }
      PressButton(program, choice.cancel ? IDCANCEL : IDOK);
    });
    PressButton(setup, 101);
  }
  static std::string GetWindowString(HWND window) {
    char text[256] = "";
    GetWindowText(window, text, sizeof text);
    return text;
  }
  // Comparing the whole list checks the number of boxes, their wording and their order in one
  // step.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const ShownMessageBox& box : ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  TApplication app{"kolvi"};
  TempDir program;  // where the other reader is installed
  WinIniFixture winIni;
  TWindow* progressParent = nullptr;
  DWORD progressTemplate = 0;
  int shownReader = -2;
  bool shownCopyGroups = false;
  std::string caption, prompt;
};

const std::string kCopied = "The setup information has been copied.  Please verify that the information is correct.";
const std::string kSomeMissing = "Some of the setup information was missing.  Please make the necessary additions.";

// The first part of the group message. When lines were skipped, the tests append the sentence that
// counts them, so its absence is checked as well.
std::string GroupsCopied(unsigned long count) {
  return "Total newsgroups copied: " + std::to_string(count) +
         "\r\n\r\nKolvi will assume that the list of groups is up-to-date.\r\n\r\nLater, if you want to be sure that "
         "you have a complete list of groups available from your news server, select menu option Online | Refresh "
         "Groups List.";
}

TEST_F(SetupImportTest, TheReadersSettingsFillTheFieldsAndOkBecomesTheDefault) {
  WriteWholeFile(program.File("winvn.ini"), kCompleteWinVn);
  const std::vector<Fields> seen = Run({{kWinVn, false, program.Path().c_str()}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].values[0], "news.example.org");
  EXPECT_EQ(seen[0].values[1], "mail.example.org");
  EXPECT_EQ(seen[0].values[2], "ann@example.org");
  EXPECT_EQ(seen[0].values[3], "Ann Example");
  EXPECT_TRUE(seen[0].okEnabled);
  EXPECT_EQ(seen[0].defaultId, IDOK);
  EXPECT_EQ(caption, "Use Information From WinVN");
  EXPECT_EQ(prompt, "&Enter the name of the directory where WinVN is stored:");
  EXPECT_EQ(shownReader, 0);  // the first press starts with Netscape and copying on
  EXPECT_TRUE(shownCopyGroups);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, kCopied);
  EXPECT_EQ(ShownMessageBoxes()[0].caption, "Kolvi Setup");
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_ICONINFORMATION, static_cast<UINT>(MB_ICONINFORMATION));
  // The choice had copying off, which is also why a single message box is enough here.
  EXPECT_TRUE(GroupFileView(manager).IsEmpty());  // no group list asked for
}

// An incomplete file is not refused: the mail server is taken over although the news server and
// the name are absent, and the message changes to kSomeMissing.
TEST_F(SetupImportTest, WhatIsMissingIsSaidAndAnEmptyNewsServerKeepsOkDisabled) {
  WriteWholeFile(program.File("nx.ini"), "[Config]\r\nSMTPServer=mail.example.org\r\nEmail=ann@example.org\r\n");
  const std::vector<Fields> seen = Run({{kNewsXpress, false, program.Path().c_str()}});
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].values[1], "mail.example.org");
  EXPECT_FALSE(seen[0].okEnabled);
  EXPECT_EQ(Texts(), std::vector<std::string>{kSomeMissing});
}

TEST_F(SetupImportTest, AMissingFileIsNamedAndCancelShowsNothing) {
  // Trumpet's message carries the full path, while the other two readers' messages give the bare
  // file name.
  const std::string missingPrm = program.File("news.prm");
  struct Case {
    Choice choice;
    const char* winIni;
    std::vector<std::string> texts;
  } cases[] = {
      // WIN.INI points at a file that is not there, nor in the Windows directory: its name only.
      {{kNetscape}, "[Netscape]\r\nini=C:\\NETSCAPE\\netscape.ini\r\n",
       {"Sorry!  Kolvi was unable to locate file \"netscape.ini\", so it cannot use the program you selected."}},
      {{kWinVn, false, program.Path().c_str()}, "[windows]\r\n",
       {"Sorry!  Kolvi was unable to locate file \"winvn.ini\", so it cannot use the program you selected."}},
      {{kTrumpet, false, program.Path().c_str()}, "[windows]\r\n",
       {"Sorry!  Kolvi was unable to locate file \"" + missingPrm + "\", so it cannot use the program you selected."}},
      {{kWinVn, false, nullptr, true}, "[windows]\r\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice.reader);
    winIni.Rewrite(c.winIni);
    ResetMessageBoxes();
    // One answer per expected text. The cancelled case expects no box, so it queues none; a spare
    // answer would fail the fixture's destructor.
    const std::vector<Fields> seen = Run({c.choice}, static_cast<int>(c.texts.size()));
    EXPECT_EQ(Texts(), c.texts);
    for (const std::string& value : seen.at(0).values) EXPECT_EQ(value, "");
    if (!c.texts.empty()) {
      // The icon is a value in several bits, not a single flag: the exclamation mark is 0x30, the
      // stop sign 0x10 and the question mark 0x20. Comparing with the full 0x30 rejects the other
      // two.
      EXPECT_EQ(ShownMessageBoxes()[0].style & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
    }
  }
}

TEST_F(SetupImportTest, NetscapesIniIsFoundThroughWinIniOrInTheWindowsDirectory) {
  const char ini[] = "[Services]\r\nNNTP_Server=news.example.org\r\nSMTP_Server=mail.example.org\r\n"
                     "[User]\r\nUser_Addr=ann@example.org\r\nUser_Name=Ann\r\n";
  for (const std::string& named : {program.File("netscape.ini"), std::string("C:\\NETSCAPE\\NETSCAPE.INI")}) {
    SCOPED_TRACE(named);
    winIni.Rewrite("[Netscape]\r\nini=" + named + "\r\n");
    // The DOS path cannot be opened as it stands, so for that case the file goes into the Windows
    // directory under the last part of the path, NETSCAPE.INI. The temporary path is used
    // directly.
    const std::string file = named[0] == 'C' ? WindowsDirectory() + "/NETSCAPE.INI" : named;
    WriteWholeFile(file, ini);
    ResetMessageBoxes();
    const std::vector<Fields> seen = Run({{kNetscape}});
    EXPECT_EQ(seen.at(0).values[0], "news.example.org");
    EXPECT_EQ(Texts(), std::vector<std::string>{kCopied});
  }
}

TEST_F(SetupImportTest, APressStartsWithTheChoicesOfTheLastOkAndCancelKeepsThem) {
  // The file has no mail address of its own, yet the message is kCopied and not kSomeMissing: user
  // and site together count as the address.
  WriteWholeFile(program.File("news.prm"), "nntp-host news.example.org\r\nsmtp-host mail.example.org\r\n"
                                           "fullname Ann\r\nuser ann\r\nsite example.org\r\n");
  // Only the first press ends with OK and shows a message, so the default single answer fits. What
  // the fixture remembers afterwards comes from the third press.
  Run({{kTrumpet, false, program.Path().c_str()}, {kWinVn, true, nullptr, true}, {kNetscape, true, nullptr, true}});
  // The third press showed what the first OK chose: the cancelled second changed nothing.
  EXPECT_EQ(shownReader, kTrumpet);
  EXPECT_FALSE(shownCopyGroups);
  EXPECT_EQ(Texts(), std::vector<std::string>{kCopied});
}

TEST_F(SetupImportTest, ANewsrcListIsMergedWithItsMarksAndBadNamesAreCounted) {
  WriteGroupFiles({{"comp.lang.c", 0, 1, 0, 5}});
  // The INI names a DOS path, but the list is found as NEWS.RC in the directory the user entered:
  // only the last part of the path counts.
  WriteWholeFile(program.File("winvn.ini"), std::string(kCompleteWinVn) + "[Admin]\r\nNewsrc=C:\\WINVN\\NEWS.RC\r\n");
  WriteWholeFile(program.File("NEWS.RC"),
                 "comp.lang.c: 1-1200,1203-1210\r\n"  // held already: keeps its own marks
                 "alt.test! 1-20\r\n"
                 "rec.music.misc:\r\n"
                 "no mark here\r\n"            // not a group line: not counted
                 "alt..bad: 1-3\r\n"           // a name the database cannot take
                 "alt.test: 1-99\r\n"          // held in the list already: the first entry stays
                 "\r\n");
  Run({{kWinVn, true, program.Path().c_str()}}, 2);
  // The total counts accepted lines, not new groups: comp.lang.c, alt.test, rec.music.misc and the
  // second alt.test make 4, though only two groups are added. The message about the groups comes
  // before the one about the settings.
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         GroupsCopied(4) + "\r\n\r\nLines skipped because they do not name a valid newsgroup: 1",
                         kCopied}));
  EXPECT_EQ(progressTemplate, 20620u);
  EXPECT_NE(progressParent, nullptr);
  const std::vector<GroupEntry> files = ReadGroupFiles();
  ASSERT_EQ(NamesOf(files), (std::vector<std::string>{"alt.test", "comp.lang.c", "rec.music.misc"}));
  // The "!" leaves alt.test unsubscribed, but it is still new, because the database already held a
  // group. Its mark stays 20 from the first entry, not 99 from the second.
  EXPECT_EQ(files[0].flags & kFlagsOf, kGroupNew);
  EXPECT_EQ(files[0].highest, 20u);
  EXPECT_EQ(files[1].flags & kFlagsOf, 0u);
  // The list would give 1210 and a subscription. The stored 5 and the clear flags show that an
  // import never overwrites a group already held.
  EXPECT_EQ(files[1].highest, 5u);
  // The colon subscribes, and with no ranges after it the highest read article is 0.
  EXPECT_EQ(files[2].flags & kFlagsOf, kGroupSubscribed | kGroupNew);
  EXPECT_EQ(files[2].highest, 0u);
}

TEST_F(SetupImportTest, AMissingNewsrcIsSaidAndTheSettingsAreCopiedAnyway) {
  WriteWholeFile(program.File("winvn.ini"), kCompleteWinVn);
  Run({{kWinVn, true, program.Path().c_str()}}, 2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Sorry!  Kolvi was unable to locate file \"" + program.File("newsrc") +
                                                   "\", so it cannot copy the program's list of newsgroups.",
                                               kCopied}));
  EXPECT_TRUE(GroupFileView(manager).IsEmpty());

  // An empty newsrc copies nothing, and says so.
  WriteWholeFile(program.File("newsrc"), "");
  ResetMessageBoxes();
  Run({{kWinVn, true, program.Path().c_str()}}, 2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{GroupsCopied(0), kCopied}));
}

TEST_F(SetupImportTest, TrumpetsNewsIniAndNewsGrpAfterItsFirstLine) {
  WriteWholeFile(program.File("news.prm"), "nntp-host news.example.org\r\n");
  WriteWholeFile(program.File("news.ini"), "alt.test Y 20 1-20\r\ncomp.misc n 5\r\nnoblank\r\nbad\x01name Y 3\r\n");
  WriteWholeFile(program.File("news.grp"), "misc.heading\r\nmisc.one 10 1 y\r\n\r\ncomp.misc\r\n");
  // Of news.ini, alt.test and comp.misc count, "noblank" is ignored and the name with a control
  // character is skipped. Of news.grp, the heading and the empty line are passed over and misc.one
  // and comp.misc count, which makes 4 copied and 1 skipped.
  Run({{kTrumpet, true, program.Path().c_str()}}, 2);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         GroupsCopied(4) + "\r\n\r\nLines skipped because they do not name a valid newsgroup: 1",
                         kSomeMissing}));
  const std::vector<GroupEntry> files = ReadGroupFiles();
  ASSERT_EQ(NamesOf(files), (std::vector<std::string>{"alt.test", "comp.misc", "misc.one"}));
  EXPECT_EQ(files[0].flags & kGroupSubscribed, kGroupSubscribed);
  EXPECT_EQ(files[0].highest, 20u);
  // comp.misc is in both files, and the "n" and the mark 5 from news.ini survive its second
  // mention in news.grp.
  EXPECT_EQ(files[1].flags & kGroupSubscribed, 0u);
  EXPECT_EQ(files[1].highest, 5u);
  // The "y" in news.grp does not subscribe, and the 10 there is not taken as a read mark.
  EXPECT_EQ(files[2].flags & kGroupSubscribed, 0u);
  EXPECT_EQ(files[2].highest, 0u);
  for (const GroupEntry& e : files) EXPECT_EQ(e.flags & kGroupNew, 0u) << "an empty database has nothing new";

  // Without news.grp news.ini is enough.
  ::unlink(program.File("news.grp").c_str());
  ResetMessageBoxes();
  Run({{kTrumpet, true, program.Path().c_str()}}, 2);
  // The 28 characters are the 25 of the label, the digit and the line end, which rules out a
  // number such as 20. The groups are already in the database from the first run and still count.
  EXPECT_EQ(Texts().at(0).substr(0, 28), "Total newsgroups copied: 2\r\n");
}

TEST_F(SetupImportTest, LongLinesAreReadWholeAndOverlongNamesAreSkipped) {
  // The line is 613 characters long and its last range is at the very end, so the expected
  // 12345678 is reached only if nothing is cut off. The 590-digit number before it is far beyond
  // 32 bits and must not affect the result.
  const std::string longLine = "alt.long: 1-" + std::string(590, '1') + ",2-12345678";
  // The second name has 300 + 1 + 300 = 601 characters. The two lines also end differently, one
  // with a carriage return and one without.
  std::istringstream in(longLine + "\r\n" + std::string(300, 'x') + "." + std::string(300, 'y') + ":\n");
  NewGroupsBuf buffer;
  const GroupLineCounts counts = SetupDlg::ParseGroupLines(nullptr, in, 1, false, ":!", ":", buffer);
  EXPECT_EQ(counts.added, 1u);
  EXPECT_EQ(counts.skipped, 1u);  // a name over 255 characters is not cut into another one
  // Asserted before the loop, since with an empty buffer the checks inside ForEach would not run
  // and the test would pass without them.
  ASSERT_EQ(buffer.GetCount(), 1u);
  buffer.Get().ForEach([](const GroupName& g) {
    EXPECT_STREQ(g.name, "alt.long");
    EXPECT_EQ(g.highest, 12345678u);
  });
}

}  // namespace
