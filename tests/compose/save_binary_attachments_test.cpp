// Saving and launching the binary attachments of a selection: when the command asks or reports,
// what it hands to the file task, and how decoded files are opened (or, being programs or lying
// outside the attachment folder, never are) and deleted.
#include "compose/save_binary_attachments.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "compose/launch_attachments.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "store/article_list.h"
#include "store/article_rec.h"
#include "store/group_file_view.h"
#include "tests/compose/attachment_fakes.h"
#include "tests/support/article_db_fixture.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Info = RetrieveFilesInfo;

// The flags stay at zero, by which a later test tells these articles from decoded ones.
TestArticle Part(const std::string& subject, const char* body = "") {
  TestArticle article;
  article.subject = subject;
  article.body = body;
  return article;
}

// Each test describes its articles, opens them with List and runs a command. The command's effects
// are then read from three places: the fake task queue, the fake opener and the recorded message
// boxes. The fakes take the place of the real file task and of programs being started, so nothing
// is fetched or opened.
class SaveBinaryAttachmentsTest : public GroupDbTest {
 protected:
  SaveBinaryAttachmentsTest() {
    ResetMessageBoxes();
    ::mkdir(Folder().c_str(), 0700);
  }
  // The name ends in a slash, so the tests append file names directly.
  static std::string Folder() { return HomePath("attachments/"); }
  // Builds an article as it looks after decoding: the flag is set and the body begins with a note
  // line naming the file. The sections of one file carry the same name, so finding any of them
  // leads to it.
  TestArticle Decoded(const std::string& subject, const std::string& stored) {
    TestArticle article = Part(subject);
    article.body = "X-Attachment: " + stored + "\r\n";
    article.flags = kArticleAttachmentDecoded;
    return article;
  }
  // Writes the group and its articles to disk and then opens them anew, so the returned reference
  // is good only until the next call. A test that calls this more than once resets the view first,
  // because replacing the group view would otherwise happen beneath an open article view.
  ArticleList& List(const std::vector<TestArticle>& articles, std::uint32_t kind = kGroupSubscribed) {
    WriteGroupFiles({{"alt.binaries", kind, 7}});
    WriteArticleDatabase(7, articles);
    groups.emplace(manager);
    view.emplace(manager, groups->GetArticleListDocId(0), true);
    return *view->GetList();
  }
  static SetN Positions(std::initializer_list<std::uint32_t> members) {
    SetN set;
    for (std::uint32_t p : members) set.Set(p);
    return set;
  }
  // Comparing the whole vector checks the number and order of the boxes along with their words.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const ShownMessageBox& box : ShownMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  FakeAttachmentTasks tasks;
  FakeFileOpener opener;
  std::optional<GroupFileView> groups;
  std::optional<ArticleListView> view;
};

TEST_F(SaveBinaryAttachmentsTest, CompleteFilesAreQueuedWithoutAQuestion) {
  ArticleList& list = List({Part("a.zip (1/2)"), Part("a.zip (2/2)"), Part("b.gif (1/1)", "x")});
  // One selected section stands for its whole file: position 0 brings in position 1 through the
  // matching subject. The entries then read as two files, 0 and 1 with the flag on 1, and 2 alone
  // with its own flag.
  SaveBinaryAttachments(list, Positions({0, 2}), false, false, false);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ASSERT_EQ(tasks.queued.size(), 1u);
  EXPECT_TRUE(tasks.queued[0].needsServer);
  EXPECT_FALSE(tasks.queued[0].launch);
  EXPECT_EQ(tasks.queued[0].info.entries, (std::vector<std::uint32_t>{0, 1 | Info::kLastPart, 2 | Info::kLastPart}));
  EXPECT_EQ(list.GetWaiting(), Positions({0, 1, 2}));
}

TEST_F(SaveBinaryAttachmentsTest, IncompleteFilesAreReportedOrAskedAbout) {
  // The positions are: 0 the lone section of "big", 1 the complete "one", 2 and 3 the complete
  // "two", 4 "x (0/2)", whose number 0 does not count as a section. Selecting 0, 1 and 3 therefore
  // names three files, one of them incomplete. A question is asked only when at least one complete
  // file remains to be saved.
  struct Case {
    std::vector<std::uint32_t> selection;
    int answer;  // 0: no question
    std::string text;
    std::size_t queuedFiles;  // 0: nothing queued
  } cases[] = {
      {{0}, 0, "Sorry!  Kolvi was able to locate only 1 of 3 sections for the binary file you selected.", 0},
      {{4}, 0, "Sorry!  Kolvi was unable to locate any sections for the binary file(s) you selected.", 0},
      {{0, 1, 3}, IDNO, "Kolvi was unable to find all of the sections for 1 of the 3 binary files you selected.\r\n\r\n"
                        "Save the remaining 2 files?", 0},
      {{0, 1, 3}, IDYES, "Kolvi was unable to find all of the sections for 1 of the 3 binary files you selected.\r\n\r\n"
                         "Save the remaining 2 files?", 2},
      {{0, 1}, IDYES, "Kolvi was unable to find all of the sections for 1 of the 2 binary files you selected.\r\n\r\n"
                      "Save the remaining file?", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The view has to close before List replaces the group view it was opened from.
    view.reset();
    ArticleList& list = List({Part("big (1/3)"), Part("one (1/1)"), Part("two (1/2)"), Part("two (2/2)"), Part("x (0/2)")});
    tasks.queued.clear();
    ResetMessageBoxes();
    // The cases without a question still show a box, which needs an OK.
    QueueMessageBoxAnswer(c.answer ? c.answer : IDOK);
    SetN selection;
    for (std::uint32_t p : c.selection) selection.Set(p);
    SaveBinaryAttachments(list, selection, false, false, false);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, c.text);
    // The remaining files travel together in a single task, so the number of files is counted
    // inside it and not by the length of the queue.
    ASSERT_EQ(tasks.queued.size(), c.queuedFiles ? 1u : 0u);
    if (c.queuedFiles) {
      EXPECT_EQ(static_cast<std::size_t>(tasks.queued[0].info.CountFiles()), c.queuedFiles);
    }
  }
}

TEST_F(SaveBinaryAttachmentsTest, OfflineWithAutoViewTheSectionsAreOnlyMarkedForFileRetrieval) {
  ArticleList& list = List({Part("a.zip (1/2)"), Part("a.zip (2/2)")});
  SetIntParam(Setting::OnlineAutoView, 1);
  tasks.online = false;
  SaveBinaryAttachments(list, Positions({0}), false, false, false);
  EXPECT_TRUE(tasks.queued.empty());
  // Position 0 alone was selected, yet both sections of the file are marked.
  EXPECT_EQ(list.File().MarkedForFiles().GetSet(), Positions({0, 1}));
  // Going online saves them quietly.
  tasks.online = true;
  // The saver is a static hook of the list class. It is installed just for this call and cleared
  // afterwards, so that it does not stay behind for other tests.
  ArticleList::SetMarkedFilesSaver(&SaveMarkedFiles);
  list.SaveMarkedFiles();
  ArticleList::SetMarkedFilesSaver(nullptr);
  ASSERT_EQ(tasks.queued.size(), 1u);
  EXPECT_TRUE(tasks.queued[0].needsServer);

  // Online, the same command queues at once; a refused task leaves nothing waiting.
  tasks.queued.clear();
  // The fake still records a task it refuses. The queue therefore holds one entry below, while the
  // waiting marks must have been taken back.
  tasks.accept = false;
  SaveBinaryAttachments(list, Positions({1}), false, true, false);
  ASSERT_EQ(tasks.queued.size(), 1u);
  EXPECT_TRUE(tasks.queued[0].launch);
  EXPECT_TRUE(list.GetWaiting().IsEmpty());
  SetIntParam(Setting::OnlineAutoView, 0);
}

TEST_F(SaveBinaryAttachmentsTest, LaunchingADecodedFileOpensItWithoutDecodingAgain) {
  WriteWholeFile(Folder() + "pic.gif", "GIF89a");
  ArticleList& list = List({Decoded("pic.gif (1/2)", Folder() + "pic.gif"), Decoded("pic.gif (2/2)", Folder() + "pic.gif")});
  // Both sections start out unread, so the empty set at the end shows that launching marked the
  // whole file read although only its second section was selected.
  list.MarkAllRead(false);
  SaveBinaryAttachments(list, Positions({1}), false, true, true);
  EXPECT_TRUE(tasks.queued.empty());
  EXPECT_TRUE(ShownMessageBoxes().empty());
  EXPECT_EQ(opener.opened, (std::vector<std::string>{Folder() + "pic.gif"}));
  EXPECT_EQ(list.File().Unread().GetSet(), SetN());
}

TEST_F(SaveBinaryAttachmentsTest, SavingAgainDecodesAFileDeletedFromTheDiskWhereItsTextCanBeHad) {
  const std::string message = "Subject: pic.gif\r\n\r\nbegin 644 pic.gif\r\n";
  // A file still on the disk is left alone. Once it is gone, kept text is decoded again without
  // the server, in a newsgroup as in a folder. Without kept text, a newsgroup article can be
  // fetched again, but a folder message has nothing to decode from and the loss is reported.
  struct Case {
    const char* name;
    bool onDisk;
    std::uint32_t kind;
    bool textKept;
    bool decodedAgain;  // else the notes stay
    bool needsServer;
    std::string text;   // the box shown, if any
  } cases[] = {
      {"on the disk", true, kGroupSubscribed, false, false, false, ""},
      {"newsgroup, fetched again", false, kGroupSubscribed, false, true, true, ""},
      {"newsgroup, text kept", false, kGroupSubscribed, true, true, false, ""},
      {"folder, text kept", false, kGroupFolder, true, true, false, ""},
      {"folder, only the note", false, kGroupFolder, false, false, false,
       "File " + Folder() + "pic.gif has been deleted or moved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink((Folder() + "pic.gif").c_str());
    if (c.onDisk) WriteWholeFile(Folder() + "pic.gif", "GIF89a");
    view.reset();
    std::vector<TestArticle> sections{Decoded("pic.gif (1/2)", Folder() + "pic.gif"),
                                      Decoded("pic.gif (2/2)", Folder() + "pic.gif")};
    if (c.textKept)
      for (TestArticle& section : sections) {
        // The message follows the note line in the same body, and the flag states that the full
        // text is there. Without the flag the case would not count as kept text.
        section.body += message;
        section.flags |= kArticleFullBodyKept;
      }
    ArticleList& list = List(sections, c.kind);
    tasks.queued.clear();
    ResetMessageBoxes();
    if (!c.text.empty()) QueueMessageBoxAnswer(IDOK);
    SaveBinaryAttachments(list, Positions({0}), false, false, false);
    EXPECT_EQ(Texts(), c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text});
    // Position 0 is selected but position 1 is examined: when the file is decoded again, the old
    // note must be gone from its other section too.
    EXPECT_EQ(list.GetAttachmentFile(1), c.decodedAgain ? "" : Folder() + "pic.gif");
    ASSERT_EQ(tasks.queued.size(), c.decodedAgain ? 1u : 0u);
    if (!c.decodedAgain) continue;
    EXPECT_EQ(tasks.queued[0].needsServer, c.needsServer);
    EXPECT_EQ(tasks.queued[0].info.entries, (std::vector<std::uint32_t>{0, 1 | Info::kLastPart}));
  }
}

TEST_F(SaveBinaryAttachmentsTest, AFileNotDecodedAgainKeepsItsNotesAndANameOutsideTheFolderIsReported) {
  // This file does exist, so the report in the last case is about where it lies and not about its
  // absence.
  const std::string outside = ini.Dir().File("elsewhere.gif");
  WriteWholeFile(outside, "GIF89a");
  const std::string gone = Folder() + "pic.gif";
  const std::string incomplete = "Kolvi was unable to find all of the sections for 1 of the 2 binary files you "
                                 "selected.\r\n\r\nSave the remaining file?";
  // Selecting 0 and 2 takes the deleted but complete "pic.gif" and the incomplete "big", hence "1
  // of the 2". The answer No queues nothing; a refused task is still recorded by the fake, hence
  // 1. Whichever way the save fails, the notes must survive, since they are the only record of the
  // file name.
  struct Case {
    const char* name;
    std::string stored;
    std::uint32_t kind;
    bool refused;
    int answer;        // to the box shown, if any
    std::string text;  // the box shown, if any
    std::size_t queued;
    SetN selection;
  } cases[] = {
      {"answered No", gone, kGroupSubscribed, false, IDNO, incomplete, 0, Positions({0, 2})},
      {"task refused", gone, kGroupSubscribed, true, IDYES, incomplete, 1, Positions({0, 2})},
      {"folder, text kept, task refused", gone, kGroupFolder, true, IDYES, incomplete, 1, Positions({0, 2})},
      {"outside the folder", outside, kGroupSubscribed, false, IDOK,
       "The stored name of a decoded file, " + outside + ", lies outside the attachment folder " + Folder() +
           " and was ignored.",
       0, Positions({0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.reset();
    std::vector<TestArticle> articles{Decoded("pic.gif (1/2)", c.stored), Decoded("pic.gif (2/2)", c.stored),
                                      Part("big (1/3)")};
    for (TestArticle& section : articles) {
      // Leaves out "big", which was never decoded; the other two get a text that could be decoded
      // again.
      if (section.flags == 0) continue;
      section.body += "Subject: pic.gif\r\n\r\nbegin 644 pic.gif\r\n";
      section.flags |= kArticleFullBodyKept;
    }
    ArticleList& list = List(articles, c.kind);
    // Read before the command runs. Flags and text are compared afterwards, so a note that was
    // removed and not restored exactly would show up.
    const ArticleFile::StoredArticle before[] = {list.ReadStoredArticle(0), list.ReadStoredArticle(1)};
    tasks.queued.clear();
    tasks.accept = !c.refused;
    ResetMessageBoxes();
    QueueMessageBoxAnswer(c.answer);
    SaveBinaryAttachments(list, c.selection, false, false, false);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
    EXPECT_EQ(tasks.queued.size(), c.queued);
    for (long p : {0, 1}) {
      const ArticleFile::StoredArticle after = list.ReadStoredArticle(p);
      EXPECT_EQ(list.GetAttachmentFile(p), c.stored) << p;
      EXPECT_EQ(after.record.Flags, before[p].record.Flags) << p;
      EXPECT_EQ(after.text, before[p].text) << p;
    }
    EXPECT_TRUE(list.GetWaiting().IsEmpty());
  }
  tasks.accept = true;
}

TEST_F(SaveBinaryAttachmentsTest, WhatLaunchingRefusesAndReports) {
  const std::string outside = ini.Dir().File("secret.txt");
  WriteWholeFile(outside, "mine");
  WriteWholeFile(Folder() + "tool.sh", "echo");
  WriteWholeFile(Folder() + "odd.xyz", "?");
  WriteWholeFile(Folder() + "doc.txt", "text");
  ::symlink(outside.c_str(), (Folder() + "link.txt").c_str());
  // A stored name is judged by the place it really leads to. The link and the name with ".." both
  // begin with the attachment folder, so a comparison of the leading text would let them through.
  // In the result column 42 stands for a successful start and 5 for a failed one, whose number
  // appears in the box.
  struct Case {
    std::string stored;
    FileOpener::Verdict verdict;
    int result;
    std::string text;  // empty: opened
  } cases[] = {
      {Folder() + "doc.txt", FileOpener::kOpens, 42, ""},
      {Folder() + "tool.sh", FileOpener::kIsProgram, 42,
       "The file " + Folder() + "tool.sh was saved in the folder " + Folder() +
           ".\r\n\r\nIt is a program, and Kolvi does not start programs that came from the Internet."},
      {outside, FileOpener::kOpens, 42,
       "The stored name of a decoded file, " + outside + ", lies outside the attachment folder " + Folder() +
           " and was ignored."},
      {Folder() + "link.txt", FileOpener::kOpens, 42,
       "The stored name of a decoded file, " + Folder() + "link.txt, lies outside the attachment folder " + Folder() +
           " and was ignored."},
      {Folder() + "../attachments/../secret.txt", FileOpener::kOpens, 42,
       "The stored name of a decoded file, " + Folder() + "../attachments/../secret.txt, lies outside the attachment "
       "folder " + Folder() + " and was ignored."},
      {Folder() + "gone.gif", FileOpener::kOpens, 42, "File " + Folder() + "gone.gif has been deleted or moved."},
      {Folder() + "odd.xyz", FileOpener::kNoProgram, 42,
       "There is no application associated with file " + Folder() +
           "odd.xyz: no program is set up to open files of this type."},
      {Folder() + "doc.txt", FileOpener::kOpens, 5,
       "Unable to launch application for file " + Folder() + "doc.txt (Windows error 5)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    view.reset();
    ArticleList& list = List({Decoded("file (1/1)", c.stored)});
    ResetMessageBoxes();
    opener.opened.clear();
    opener.verdicts.clear();
    opener.verdicts[Folder() + "tool.sh"] = FileOpener::kIsProgram;
    opener.verdicts[Folder() + "odd.xyz"] = FileOpener::kNoProgram;
    // The opener notes a file even when it then returns a failure, so the last case expects one
    // opened file along with its error box.
    opener.result = c.result;
    if (!c.text.empty()) QueueMessageBoxAnswer(IDOK);
    // An entry with both the first and the last flag is a file of one section.
    LaunchAttachments(list, Info({0 | Info::kFirstPart | Info::kLastPart}, list.GetDocId()));
    if (c.text.empty()) {
      EXPECT_TRUE(ShownMessageBoxes().empty());
      continue;
    }
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].text, c.text);
    // The mask keeps just the button part of the style. With no further file to go on to, the box
    // offers OK alone.
    EXPECT_EQ(ShownMessageBoxes()[0].style & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    // Only a file that the opener may open ever reaches it.
    EXPECT_EQ(opener.opened.size(), c.result == 42 ? 0u : 1u);
  }
  // After all the cases the file outside the folder still has its content, although three of the
  // stored names lead to it or were built to.
  EXPECT_EQ(ReadWholeFile(outside), "mine");
}

TEST_F(SaveBinaryAttachmentsTest, AFailureAsksWhetherToLaunchTheRemainingFiles) {
  WriteWholeFile(Folder() + "b.txt", "b");
  WriteWholeFile(Folder() + "c.txt", "c");
  ArticleList& list = List({Decoded("a (1/1)", Folder() + "gone.txt"), Decoded("b (1/1)", Folder() + "b.txt"),
                            Decoded("c (1/1)", Folder() + "c.txt")});
  // Three files of one section each. The first is missing from the disk, so the failure comes
  // while two files are still to be opened.
  const Info three({0 | Info::kFirstPart | Info::kLastPart, 1 | Info::kFirstPart | Info::kLastPart,
                    2 | Info::kFirstPart | Info::kLastPart},
                   list.GetDocId());
  QueueMessageBoxAnswer(IDYES);
  LaunchAttachments(list, three);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text,
            "File " + Folder() + "gone.txt has been deleted or moved.\r\n\r\nTry to launch the remaining files?");
  // The question is part of the error box itself, which changes its button from OK to Yes and No.
  // Yes goes on with both remaining files; No, in the second run, opens neither.
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(opener.opened, (std::vector<std::string>{Folder() + "b.txt", Folder() + "c.txt"}));

  ResetMessageBoxes();
  opener.opened.clear();
  QueueMessageBoxAnswer(IDNO);
  LaunchAttachments(list, three);
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(SaveBinaryAttachmentsTest, DeletingRemovesOnlyFilesInsideTheFolderAndKeptArticlesKeepTheirs) {
  const std::string outside = ini.Dir().File("keep.txt");
  WriteWholeFile(outside, "mine");
  WriteWholeFile(Folder() + "a.bin", "a");
  WriteWholeFile(Folder() + "k.bin", "k");
  ArticleList& list = List({Decoded("a (1/2)", Folder() + "a.bin"), Decoded("a (2/2)", Folder() + "a.bin"),
                            Decoded("evil (1/1)", outside), Decoded("k (1/1)", Folder() + "k.bin")});
  // Must come before the deletion, which passes over kept articles even when they are selected.
  list.SetKept(Positions({3}), true);
  QueueMessageBoxAnswer(IDOK);
  // Position 0 alone stands for "a.bin", yet the notes of both its sections go. The article naming
  // the outside file loses its note while the file stays, and the kept article retains both note
  // and file.
  DeleteAttachmentFiles(list, Positions({0, 2, 3}));
  EXPECT_FALSE(PathExists(Folder() + "a.bin"));
  EXPECT_EQ(ReadWholeFile(outside), "mine");
  EXPECT_EQ(ReadWholeFile(Folder() + "k.bin"), "k");
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_NE(ShownMessageBoxes()[0].text.find("lies outside the attachment folder"), std::string::npos);
  EXPECT_EQ(list.GetAttachmentFile(0), "");
  EXPECT_EQ(list.GetAttachmentFile(1), "");
  EXPECT_EQ(list.GetAttachmentFile(2), "");
  EXPECT_EQ(list.GetAttachmentFile(3), Folder() + "k.bin");
}

TEST_F(SaveBinaryAttachmentsTest, DeletingMessagesOffersToDeleteTheFilesDecodedFromThem) {
  const std::string outside = ini.Dir().File("keep.txt");
  // Although six messages are selected, the question names a single file. Two sections share
  // "a.bin", which is listed once; the outside name is left out, and the files of the kept and the
  // waiting message are not offered.
  const std::string question =
      "Also delete the files decoded from the deleted message(s) in the folder " + Folder() + "?\r\n\r\na.bin";
  // Of six messages the kept one and the waiting one survive, which leaves 2. The second answer
  // decides about the file alone: with No there the messages are gone all the same.
  struct Case {
    int confirm, answer;  // answer 0: no second question
    std::uint32_t left;
    bool fileGoes;
  } cases[] = {{IDNO, 0, 6, false}, {IDYES, IDNO, 2, false}, {IDYES, IDYES, 2, true}};
  for (const Case& c : cases) {
    // Gives each case its own number: with IDYES 6 and IDNO 7 these are 7, 76 and 66.
    SCOPED_TRACE(c.confirm + 10 * c.answer);
    // Written afresh in each round, because a round may delete them.
    for (const char* name : {"a.bin", "k.bin", "w.bin"}) WriteWholeFile(Folder() + name, name);
    WriteWholeFile(outside, "mine");
    view.reset();
    ArticleList& list = List({Decoded("a (1/2)", Folder() + "a.bin"), Decoded("a (2/2)", Folder() + "a.bin"),
                              Decoded("evil (1/1)", outside), Decoded("k (1/1)", Folder() + "k.bin"),
                              Decoded("w (1/1)", Folder() + "w.bin"), Part("plain", "text")});
    // The kept and waiting marks are set on the newly opened list, since each round writes its
    // articles again.
    list.SetKept(Positions({3}), true);
    list.MarkWaiting(Positions({4}));
    ResetMessageBoxes();
    QueueMessageBoxAnswer(c.confirm);
    // An answer is queued only where a second question is due.
    if (c.answer) QueueMessageBoxAnswer(c.answer);
    DeleteMessagesAndOfferFiles(list, Positions({0, 1, 2, 3, 4, 5}));
    std::vector<std::string> asked{"Delete the selected message(s)?"};
    if (c.answer) asked.push_back(question);
    EXPECT_EQ(Texts(), asked);
    EXPECT_EQ(list.GetCount(), c.left);
    EXPECT_EQ(PathExists(Folder() + "a.bin"), !c.fileGoes);
    EXPECT_EQ(ReadWholeFile(outside), "mine");
    EXPECT_TRUE(PathExists(Folder() + "k.bin") && PathExists(Folder() + "w.bin"));
  }

  // Messages that name no file go without the question; a long list of files is cut with a count.
  view.reset();
  std::vector<TestArticle> many{Part("plain", "text")};
  // Adding 10 gives names of equal length, f10 to f21, so sorting by text and by number agree.
  for (int i = 0; i < 12; ++i) {
    const std::string name = Folder() + "f" + std::to_string(i + 10) + ".bin";
    WriteWholeFile(name, "f");
    many.push_back(Decoded("f" + std::to_string(i), name));
  }
  ArticleList& list = List(many);
  SetIntParam(Setting::ConfirmDeleteArticle, 0);
  ResetMessageBoxes();
  // Removes the plain message at position 0, which moves the twelve others to positions 0 to 11,
  // the range set below.
  DeleteMessagesAndOfferFiles(list, Positions({0}));
  EXPECT_TRUE(ShownMessageBoxes().empty());
  QueueMessageBoxAnswer(IDYES);
  SetN all;
  all.SetAll(12);
  DeleteMessagesAndOfferFiles(list, all);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  const std::string& text = ShownMessageBoxes()[0].text;
  // Five names are listed and the other 12 - 5 = 7 are counted. The answer covers those too, as
  // the loop below checks.
  EXPECT_NE(text.find("?\r\n\r\nf10.bin\r\nf11.bin\r\nf12.bin\r\nf13.bin\r\nf14.bin\r\n(and 7 more)"), std::string::npos)
      << text;
  for (int i = 0; i < 12; ++i) EXPECT_FALSE(PathExists(Folder() + "f" + std::to_string(i + 10) + ".bin"));
  EXPECT_EQ(list.GetCount(), 0u);
}

}  // namespace
