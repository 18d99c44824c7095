// The mail filters: "MAILFILT.DAT" read and written, the matching rules, the list-box form, and
// the folders followed through the group database's renumbering and deletions.
#include "online/mail_router.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "foundation/ini_paths.h"
#include "foundation/set_n.h"
#include "foundation/xerror.h"
#include "platform/win/message_box_test_hook.h"
#include "store/group_file.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class MailRouterTest : public GroupDbTest {
 protected:
  MailRouterTest() {
    ResetMessageBoxes();
    // The order fixes the record numbers the tests use: comp.lang.c is 0, Inbox 1, Lists 2 and
    // Urgent 3.
    WriteGroupFiles({
        {"comp.lang.c", kGroupSubscribed, 1},
        {"Inbox", kGroupFolder, 2},
        {"Lists", kGroupFolder, 3},
        {"Urgent", kGroupFolder, 4},
    });
  }
  std::string FilterFile() const { return HomePath(MailRouter::kFileName); }
  void WriteFilters(const std::string& text) { WriteWholeFile(FilterFile(), text); }
};

TEST_F(MailRouterTest, AMissingOrEmptyFileGivesACatchAllWithoutInbox) {
  MailRouter missing(manager);
  ASSERT_EQ(missing.Filters().size(), 1u);
  EXPECT_TRUE(missing.Filters()[0].IsCatchAll());
  EXPECT_FALSE(missing.HasInbox());
  WriteFilters("");
  MailRouter empty(manager);
  EXPECT_EQ(empty.Filters().size(), 1u);
  // The catch-all takes the message but has no folder, hence -1.
  EXPECT_EQ(empty.Route(MsgFields()), -1);
}

TEST_F(MailRouterTest, FiltersReadInOrderAndAnUnknownFieldBecomesACatchAll) {
  // A filter takes two lines: field, flags and folder name, then the match text, which is empty
  // for the third filter here.
  WriteFilters(
      "Subject 0 Urgent\r\nurgent\r\n"
      "To 3 Lists\r\nlist@example.org\r\n"
      "X-Nonsense 0 Lists\r\n\r\n"
      "From 0 Nowhere\r\nann\r\n");
  MailRouter router(manager);
  const auto& f = router.Filters();
  // Four filters are read and the last is an ordinary one, so a catch-all is added at the end as
  // the fifth.
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].fieldId, kFieldSubject);
  EXPECT_EQ(f[0].matchText, "urgent");
  EXPECT_EQ(f[0].folder, 3);
  // Flags 3 sets both matchCase and wholeField.
  EXPECT_TRUE(f[1].matchCase);
  EXPECT_TRUE(f[1].wholeField);
  EXPECT_EQ(f[1].folder, 2);
  EXPECT_TRUE(f[2].IsCatchAll());
  EXPECT_EQ(f[2].folder, 2);
  EXPECT_EQ(f[3].folder, -1);  // no such folder
  EXPECT_TRUE(f[4].IsCatchAll());
  // The catch-all in the middle has a folder, yet it does not count as the inbox, which goes by
  // the one at the end.
  EXPECT_FALSE(router.HasInbox());
  MsgFields anything;
  anything.Set(kFieldSubject, "hello");
  EXPECT_EQ(router.Route(anything), 2);  // the catch-all in the middle takes it
}

TEST_F(MailRouterTest, SavingAndReadingKeepsOrderFlagsAndFolders) {
  MailRouter router(manager);
  // The new filters go in front because the catch-all must stay last: filters are tried in order
  // and it would take everything before them.
  router.Filters().insert(router.Filters().begin(),
                          {MailFilter(router, kFieldSubject, "urgent", false, false, "Urgent"),
                           MailFilter(router, kFieldTo, "list@example.org", true, true, "Lists")});
  router.Filters().back() = MailFilter(router, std::string("Inbox"));
  router.SaveFilters();
  EXPECT_EQ(ReadWholeFile(FilterFile()),
            "Subject 0 Urgent\r\nurgent\r\nTo 3 Lists\r\nlist@example.org\r\nX-Field-Unknown 0 Inbox\r\n\r\n");
  MailRouter again(manager);
  ASSERT_EQ(again.Filters().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(again.Filters()[i].fieldId, router.Filters()[i].fieldId);
    EXPECT_EQ(again.Filters()[i].matchText, router.Filters()[i].matchText);
    EXPECT_EQ(again.Filters()[i].matchCase, router.Filters()[i].matchCase);
    EXPECT_EQ(again.Filters()[i].wholeField, router.Filters()[i].wholeField);
    EXPECT_EQ(again.Filters()[i].folder, router.Filters()[i].folder);
  }
  EXPECT_TRUE(again.HasInbox());
  // Saving goes through a temporary file, which must not be left behind.
  EXPECT_FALSE(PathExists(HomePath("MAILFILT.TMP")));
}

TEST_F(MailRouterTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  WriteFilters("Subject 0 Urgent\r\nurgent\r\n");
  MailRouter router(manager);
  // The temporary file cannot be made where a directory stands.
  ASSERT_EQ(::mkdir(HomePath("MAILFILT.TMP").c_str(), 0700), 0);
  try {
    router.SaveFilters();
    ADD_FAILURE() << "no error";
  } catch (const XError& error) {
    EXPECT_EQ(error.MessageId(), 4892);
  }
  ::rmdir(HomePath("MAILFILT.TMP").c_str());
  // The router in memory also holds an added catch-all that this file lacks, so a write that had
  // gone through would show as an extra filter.
  EXPECT_EQ(ReadWholeFile(FilterFile()), "Subject 0 Urgent\r\nurgent\r\n");
}

TEST_F(MailRouterTest, MatchingTable) {
  MailRouter router(manager);
  // The rows vary case and whole-field matching separately: "urgent" is found inside "Re: URGENT
  // notice" only when both are off. An empty text matches nothing as a substring, and as a whole
  // field it matches only a Subject that is present and empty.
  struct Case {
    const char* text;
    bool matchCase;
    bool whole;
    const char* subject;  // null: the message has no Subject
    bool matches;
  } cases[] = {
      {"urgent", false, false, "Re: URGENT notice", true},
      {"urgent", true, false, "Re: URGENT notice", false},
      {"urgent", false, true, "Re: URGENT notice", false},
      {"urgent", false, true, "UrGeNt", true},
      {"urgent", true, true, "UrGeNt", false},
      {"urgent", false, false, nullptr, false},
      {"", false, false, "anything", false},
      {"", false, true, "", true},
      {"", false, true, "x", false},
  };
  for (const Case& c : cases) {
    MailFilter filter(router, kFieldSubject, c.text, c.matchCase, c.whole, "Urgent");
    MsgFields fields;
    if (c.subject) fields.Set(kFieldSubject, c.subject);
    EXPECT_EQ(filter.Matches(fields), c.matches) << c.text << " / " << (c.subject ? c.subject : "(none)");
  }
  // An ordinary filter whose folder does not exist matches nothing, so the message goes on to
  // later filters. A catch-all matches even without a folder.
  MailFilter noFolder(router, kFieldSubject, "urgent", false, false, "Gone");
  MsgFields urgent;
  urgent.Set(kFieldSubject, "urgent");
  EXPECT_FALSE(noFolder.Matches(urgent));
  EXPECT_TRUE(MailFilter(router, std::string("Gone")).Matches(urgent));
}

TEST_F(MailRouterTest, ListBoxLinesRoundTrip) {
  MailRouter router(manager);
  // The second filter has the separator inside its match text, so the line must be split at the
  // last " -> " to give back "a -> b".
  const MailFilter filters[] = {MailFilter(router, kFieldSubject, "urgent", true, false, "Urgent"),
                                MailFilter(router, kFieldTo, "a -> b", false, true, "Gone"),
                                MailFilter(router, std::string("Inbox")), MailFilter(router, std::string())};
  const char* lines[] = {"Subject: urgent -> Urgent", "To: a -> b -> [Unknown]", "[All other messages] -> Inbox",
                         "[All other messages] -> [Unknown]"};
  for (std::size_t i = 0; i < std::size(filters); ++i) {
    DWORD value = 0;
    const std::string line = filters[i].FormatListItem(router, value);
    EXPECT_EQ(line, lines[i]);
    // The line shows neither matchCase nor wholeField; they come back through value, which
    // therefore has to be kept with the line.
    const MailFilter back(router, line, value);
    EXPECT_EQ(back.fieldId, filters[i].fieldId);
    EXPECT_EQ(back.matchText, filters[i].matchText);
    EXPECT_EQ(back.matchCase, filters[i].matchCase);
    EXPECT_EQ(back.wholeField, filters[i].wholeField);
    // A folder that does not exist is shown as [Unknown] and comes back as -1.
    EXPECT_EQ(back.folder, filters[i].folder) << line;
  }
}

TEST_F(MailRouterTest, FoldersFollowRenumberingAndDeletedOnesGo) {
  WriteFilters(
      "Subject 0 Urgent\r\nurgent\r\n"
      "To 0 Lists\r\nlist\r\n"
      "X-Field-Unknown 0 Inbox\r\n\r\n");
  MailRouter router(manager);
  // Archive becomes record 1, so Inbox moves from 1 to 2, Lists from 2 to 3 and Urgent from 3 to
  // 4.
  ASSERT_EQ(router.GetGroupFile()->AddFolder("Archive"), 1);  // before Inbox: every folder moves on
  EXPECT_EQ(router.Filters()[0].folder, 4);
  EXPECT_EQ(router.Filters()[2].folder, 2);
  EXPECT_TRUE(router.UsesFolder(3));
  SetN lists;
  lists.Set(3);
  // The answer has to be queued before DeleteRecords, which asks its question while it runs.
  QueueMessageBoxAnswer(IDYES);
  ASSERT_TRUE(router.GetGroupFile()->DeleteRecords(lists));
  // The filter into Lists goes with its folder, and Urgent moves back from 4 to 3. The file
  // follows without a call to SaveFilters.
  ASSERT_EQ(router.Filters().size(), 2u);
  EXPECT_EQ(router.Filters()[0].folder, 3);
  EXPECT_EQ(ReadWholeFile(FilterFile()), "Subject 0 Urgent\r\nurgent\r\nX-Field-Unknown 0 Inbox\r\n\r\n");
  SetN inbox;
  inbox.Set(2);
  QueueMessageBoxAnswer(IDYES);
  ASSERT_TRUE(router.GetGroupFile()->DeleteRecords(inbox));
  // The catch-all is not removed with its folder: the count stays 2 and only the folder becomes
  // -1.
  ASSERT_EQ(router.Filters().size(), 2u);
  EXPECT_EQ(router.Filters()[1].folder, -1);
  EXPECT_FALSE(router.HasInbox());
}

TEST_F(MailRouterTest, ARenamedFolderIsFoundByItsNewNameNextTimeAndAWorkingCopyWritesNothing) {
  WriteFilters("Subject 0 Urgent\r\nurgent\r\nX-Field-Unknown 0 Inbox\r\n\r\n");
  {
    // The block ends this router before the next one reads the file, so the new name can come only
    // from what was written.
    MailRouter router(manager);
    ASSERT_GE(router.GetGroupFile()->RenameFolder(3, "Important"), 0);
  }
  EXPECT_EQ(ReadWholeFile(FilterFile()), "Subject 0 Important\r\nurgent\r\nX-Field-Unknown 0 Inbox\r\n\r\n");
  MailRouter next(manager);
  EXPECT_EQ(next.FolderName(next.Filters()[0].folder), "Important");

  // The inbound e-mail dialog's working copy, edited and not yet accepted, stays out of the file
  // when a folder is added meanwhile.
  MailRouter copy(next);
  // If the copy wrote the file, "edited" would stand there in place of "urgent".
  copy.Filters()[0].matchText = "edited";
  ASSERT_GE(next.GetGroupFile()->AddFolder("Archive"), 0);
  EXPECT_EQ(ReadWholeFile(FilterFile()), "Subject 0 Important\r\nurgent\r\nX-Field-Unknown 0 Inbox\r\n\r\n");
}

}  // namespace
