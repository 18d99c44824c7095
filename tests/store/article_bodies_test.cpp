/*
 * Checks how an ArticleFile stores, replaces and gives up article bodies and the note lines that
 * name saved attachments. The tests start from a database of six articles, one for each kind of
 * body, and change it through the file object. A body arrives in three steps: OpenBodyWriter,
 * Write on the returned stream, then FinishBodyWrite or AbortBodyWrite, which takes the writer
 * back. The results are read from the record's state and flags, from the body text, and from the
 * unread, waiting and marked sets, which have to agree with each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/article_file.h"
#include "store/article_state.h"
#include "tests/support/article_file_fixture.h"

namespace {

constexpr std::uint32_t kId = 0x54;
using Positions = std::vector<std::uint32_t>;

// The values are positions in the database, so their order must match the six entries that SetUp
// fills. The type is long because positions are passed as long.
enum : long { kPlain, kBodiless, kNoteOnly, kNoteAndBody, kKept, kWaiting };

class ArticleBodiesTest : public ArticleFileTest {
 protected:
  // Some tests call this again themselves to get a fresh database in the middle of a loop; they
  // must reset the file first.
  void SetUp() override {
    // The entry for kBodiless is left at its defaults, which gives an article with a header line
    // and no body.
    std::vector<TestArticle> articles(6);
    articles[kPlain].body = "Body\r\n";
    articles[kNoteOnly].flags = kArticleAttachmentDecoded;
    articles[kNoteOnly].body = "X-Attachment: /files/pic.gif\r\n";
    // Both flags together mean that the note line is followed by the whole message; the decoded
    // flag alone means that the note is all there is.
    articles[kNoteAndBody].flags = kArticleAttachmentDecoded | kArticleFullBodyKept;
    articles[kNoteAndBody].body = "X-Attachment: /files/song.mid\r\nFrom: x\r\n\r\nbegin 644 song.mid\r\n";
    articles[kKept].body = "Body\r\n";
    articles[kWaiting].body = "Body\r\n";
    Open(kId, articles);
    file->SetKept(SetOf({kKept}), true);
    waiting.Set(kWaiting);
  }
};

TEST_F(ArticleBodiesTest, DeletingBodies) {
  // Refusals come from five causes: no body, a note with no message behind it, a kept article, a
  // waiting one, and position 9, which is beyond the six articles.
  struct Case {
    long p;
    bool deleted;
  } cases[] = {{kBodiless, false}, {kNoteOnly, false}, {kKept, false}, {kWaiting, false}, {9, false},
               {kPlain, true},     {kNoteAndBody, true}};
  for (const Case& c : cases) EXPECT_EQ(file->DeleteBody(c.p), c.deleted) << c.p;
  file->FlushData();
  EXPECT_EQ(GetBodyState(Record(kPlain)), kBodyNone);
  EXPECT_EQ(Body(kPlain), "(none)");
  EXPECT_EQ(Body(kKept), "Body\r\n");
  // Deleting here takes away only the message after the note. The state therefore stays
  // kBodyStored, and losing kArticleFullBodyKept is what shows that the message went.
  const ArticleRec note = Record(kNoteAndBody);
  EXPECT_EQ(GetBodyState(note), kBodyStored) << "the attachment note stays";
  EXPECT_EQ(note.Flags & (kArticleAttachmentDecoded | kArticleFullBodyKept), kArticleAttachmentDecoded);
  EXPECT_EQ(Body(kNoteAndBody), "X-Attachment: /files/song.mid\r\n\r\n\r\n[Saved as file: /files/song.mid]\r\n");
  EXPECT_EQ(file->GetItem(kPlain, kPlain + 1).subject, std::string("Subject")) << "the header line stays";
}

TEST_F(ArticleBodiesTest, ABodyThatArrivesMakesTheArticleUnreadAgain) {
  // The article is both marked for retrieval and waiting, so that the test can see FinishBodyWrite
  // clear the two sets.
  file->MarkForRetrieval(SetOf({kBodiless}), true);
  waiting.Set(kBodiless);
  std::unique_ptr<OStreamFile> writer = file->OpenBodyWriter(kBodiless);
  ASSERT_NE(writer, nullptr);
  // The message is 17 + 3000 + 2 = 3019 bytes long and must come back unchanged.
  const std::string message = "From: someone\r\n\r\n" + std::string(3000, 'x') + "\r\n";
  writer->Write(message.data(), static_cast<unsigned>(message.size()));
  file->FinishBodyWrite(kBodiless, std::move(writer));
  EXPECT_EQ(Body(kBodiless), message);
  EXPECT_EQ(GetBodyState(Record(kBodiless)), kBodyStored);
  EXPECT_TRUE(Record(kBodiless).Flags & kArticleHadBody);
  // Braces make a list holding the one position 1; parentheses would make a vector of that length
  // instead.
  EXPECT_EQ(Members(file->Unread()), Positions{kBodiless});
  EXPECT_EQ(file->GetUnreadCount(), 1u);
  EXPECT_FALSE(waiting.Test(kBodiless));
  EXPECT_TRUE(file->MarkedForBodies().IsEmpty());
  EXPECT_EQ(file->GetItem(kBodiless, kBodiless + 1).subject, std::string("Subject"));
}

// The caller writes only the message as received. The note line already stored is put in front of
// it, and the "[Saved as file" text, shown while the note stands alone, no longer appears.
TEST_F(ArticleBodiesTest, TheFullBodyOfADecodedAttachmentKeepsItsNoteLine) {
  std::unique_ptr<OStreamFile> writer = file->OpenBodyWriter(kNoteOnly);
  const std::string message = "From: someone\r\n\r\nbegin 644 pic.gif\r\n";
  writer->Write(message.data(), static_cast<unsigned>(message.size()));
  file->FinishBodyWrite(kNoteOnly, std::move(writer));
  EXPECT_EQ(Body(kNoteOnly), "X-Attachment: /files/pic.gif\r\n" + message);
  EXPECT_TRUE(Record(kNoteOnly).Flags & kArticleFullBodyKept);
  EXPECT_TRUE(file->IsBodyComplete(kNoteOnly));
}

// A null writer tells FinishBodyWrite that no body could be had. The outcome depends on what is
// stored: nothing becomes kBodyGone, a note stays and gains the apology, and a full body is left
// as it was.
TEST_F(ArticleBodiesTest, AnArticleTheServerNoLongerHas) {
  waiting.Set(kBodiless);
  file->FinishBodyWrite(kBodiless, nullptr);
  EXPECT_EQ(GetBodyState(Record(kBodiless)), kBodyGone);
  EXPECT_FALSE(waiting.Test(kBodiless));
  file->FinishBodyWrite(kNoteOnly, nullptr);
  EXPECT_EQ(Body(kNoteOnly),
            "X-Attachment: /files/pic.gif\r\n\r\n\r\n[Saved as file: /files/pic.gif]\r\n"
            "\r\n[Sorry.  This message's body is no longer available.]\r\n");
  file->FinishBodyWrite(kPlain, nullptr);
  EXPECT_EQ(Body(kPlain), "Body\r\n") << "a stored body stays";
}

TEST_F(ArticleBodiesTest, AttachmentNotes) {
  file->MarkForFileRetrieval(SetOf({kBodiless}));
  // The name has 7 + 900 + 4 = 911 characters and appears twice in the expected body, so a fixed
  // buffer on either path would show up as a cut.
  const std::string longName = "/files/" + std::string(900, 'n') + ".zip";
  file->SetAttachmentFile(kBodiless, longName.c_str(), false, false);
  const ArticleRec record = Record(kBodiless);
  EXPECT_EQ(GetBodyState(record), kBodyStored);
  // No message was stored for this article, so the note stands alone and kArticleFullBodyKept must
  // stay clear.
  EXPECT_EQ(record.Flags & (kArticleAttachmentDecoded | kArticleFullBodyKept), kArticleAttachmentDecoded);
  EXPECT_EQ(Body(kBodiless), "X-Attachment: " + longName + "\r\n\r\n\r\n[Saved as file: " + longName + "]\r\n")
      << "a long name is never cut";
  EXPECT_EQ(file->ReadAttachmentFile(record), longName);
  EXPECT_TRUE(file->MarkedForFiles().IsEmpty());
  EXPECT_EQ(Members(file->Unread()), Positions{kBodiless});
  const ArticleItem item = file->GetItem(kBodiless, kBodiless + 1);
  EXPECT_EQ(item.binaryFile, 1);

  file->SetAttachmentFile(kPlain, "", false, false);
  EXPECT_EQ(Body(kPlain), "Body\r\n") << "without a name only the marks change";
}

// A folder's message cannot be fetched again: saving its attachment keeps the message after the
// reference; a newsgroup's article keeps only the note.
TEST_F(ArticleBodiesTest, InAFolderTheMessageStaysBesideTheSavedFile) {
  // This is what follows the note line when no message is kept beside it.
  const std::string note = "\r\n\r\n[Saved as file: /files/new.bin]\r\n";
  // In a folder the message survives and an older note is replaced: song.mid gives way to new.bin.
  // With only a note there is no message to keep, so folder and newsgroup end alike.
  struct Case {
    bool folder;
    long p;
    std::string stored;
    std::uint16_t flags;
  } cases[] = {
      {true, kPlain, "Body\r\n", kArticleAttachmentDecoded | kArticleFullBodyKept},
      {true, kNoteAndBody, "From: x\r\n\r\nbegin 644 song.mid\r\n", kArticleAttachmentDecoded | kArticleFullBodyKept},
      {true, kNoteOnly, note, kArticleAttachmentDecoded},
      {false, kPlain, note, kArticleAttachmentDecoded},
  };
  for (const Case& c : cases) {
    owner.folder = c.folder;
    // The old file object must be gone before SetUp writes the database again, and the owner's
    // kind is set before the new one opens. Each case thus starts from untouched articles.
    file.reset();
    SetUp();
    file->SetAttachmentFile(c.p, "/files/new.bin", false, false);
    const ArticleRec record = Record(c.p);
    EXPECT_EQ(Body(c.p), "X-Attachment: /files/new.bin\r\n" + c.stored) << c.folder << c.p;
    EXPECT_EQ(record.Flags & (kArticleAttachmentDecoded | kArticleFullBodyKept), c.flags) << c.folder << c.p;
    EXPECT_EQ(file->ReadAttachmentFile(record), "/files/new.bin");
    EXPECT_EQ(file->GetItem(c.p, c.p + 1).subject, std::string("Subject"));
  }
}

// The half-written text must never be seen, whatever was stored before. A bodiless article ends as
// kBodyNone in a newsgroup, where it can be fetched again, but as kBodyGone in a folder, where it
// cannot.
TEST_F(ArticleBodiesTest, AnAbortedRetrievalLeavesTheNoteOrNothing) {
  for (bool folder : {false, true}) {
    owner.folder = folder;
    file.reset();
    SetUp();
    std::unique_ptr<OStreamFile> writer = file->OpenBodyWriter(kBodiless);
    writer->Write("From: half", 10);
    file->AbortBodyWrite(kBodiless, std::move(writer));
    EXPECT_EQ(GetBodyState(Record(kBodiless)), folder ? kBodyGone : kBodyNone) << folder;
    EXPECT_EQ(Body(kBodiless), "(none)");
    EXPECT_EQ(file->GetItem(kBodiless, kBodiless + 1).subject, std::string("Subject"));

    // The note was there before the retrieval began, so it has to outlive the abort.
    writer = file->OpenBodyWriter(kNoteOnly);
    writer->Write("From: half", 10);
    file->AbortBodyWrite(kNoteOnly, std::move(writer));
    EXPECT_EQ(Body(kNoteOnly), "X-Attachment: /files/pic.gif\r\n\r\n\r\n[Saved as file: /files/pic.gif]\r\n");
  }
}

// With a full body behind the note, only the two flags are cleared and the text keeps its first
// line. With a note alone nothing worth keeping is left, so the body goes and the state returns to
// kBodyNone.
TEST_F(ArticleBodiesTest, DeletingAttachmentNotes) {
  file->DeleteAttachments(kNoteAndBody, true);
  EXPECT_EQ(Body(kNoteAndBody).substr(0, 14), "X-Attachment: ") << "the full body is kept";
  EXPECT_EQ(Record(kNoteAndBody).Flags & (kArticleAttachmentDecoded | kArticleFullBodyKept), 0);
  file->DeleteAttachments(kNoteOnly, true);
  EXPECT_EQ(Body(kNoteOnly), "(none)");
  EXPECT_EQ(GetBodyState(Record(kNoteOnly)), kBodyNone);
}

TEST_F(ArticleBodiesTest, OnlyTheProgramsOwnNoteNamesTheDecodedFile) {
  EXPECT_EQ(file->ReadAttachmentFile(Record(kNoteAndBody)), "/files/song.mid");
  // The article as the server sent it may carry a field of that name: it names nothing.
  std::unique_ptr<OStreamFile> writer = file->OpenBodyWriter(kNoteAndBody);
  // The received field has the same name as the program's note. Since the note is stored first,
  // the lookup finds song.mid and not the path the message brought along.
  const std::string received = "From: x\r\nX-Attachment: /home/user/.profile\r\n\r\nbody\r\n";
  writer->Write(received.data(), static_cast<unsigned>(received.size()));
  file->FinishBodyWrite(kNoteAndBody, std::move(writer));
  EXPECT_EQ(Body(kNoteAndBody), "X-Attachment: /files/song.mid\r\n" + received);
  EXPECT_EQ(file->ReadAttachmentFile(Record(kNoteAndBody)), "/files/song.mid");
  EXPECT_EQ(file->ReadAttachmentFile(Record(kPlain)), "") << "no note without the decoded flag";
}

}  // namespace
