/*
 * Runs the document manager with a small document type and with views that log what reaches them.
 * A view built with an identity asks the manager for the document, and the registered entry makes
 * one only when no document of an equal identity is open; when the last view lets go, the document
 * is deleted. Views and documents append to one shared list of strings, so a test can compare the
 * order of notes, closings and deletions across objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/document.h"
#include "store/docmgr/view.h"
#include "tests/support/ini_fixture.h"

namespace {

// Views that go out of scope at the end of a test still add deletion lines after the last check,
// so SetUp clears this before the next test.
std::vector<std::string> events;

class TestDocument : public Document {
 public:
  explicit TestDocument(const DocId& id) : created(id) {}
  ~TestDocument() override { events.push_back("deleted " + std::to_string(created.name0)); }
  // The identity of the request that made the document. It does not follow ChangeDocId, so the
  // deletion line shows the name it was opened under.
  DocId created;
};

class TestEntry : public DocIndexEntry {
 public:
  explicit TestEntry(std::uint16_t kind, int* made = nullptr) : DocIndexEntry(kind), made(made) {}
  Document* CreateDocument(DocMgr&, const DocId& id) override {
    if (made) ++*made;
    return new TestDocument(id);
  }
  // Null when nobody counts; otherwise the counter has to live as long as documents can still be
  // created through this entry.
  int* made;
};

class RecordingView : public View {
 public:
  RecordingView(DocMgr& manager, const DocId& id, std::string name)
      : View(manager, id), name(std::move(name)) {}
  void Notify(WORD code, WORD detail, LPARAM value) override {
    events.push_back(name + " " + std::to_string(code) + "/" + std::to_string(detail) + "/" +
                     std::to_string(value));
    // This stays the last statement: the callback may delete this very view, and no member could
    // be touched afterwards.
    if (onNotify) onNotify();
  }
  void DocumentClosing() override { events.push_back(name + " closing"); }
  std::string name;
  std::function<void()> onNotify;
};

// Builds identities of kind 1, the kind the fixture registers. The name decides which document is
// meant; the argument takes no part in comparison.
DocId Id(std::int32_t name, std::int32_t arg = 0) {
  DocId id;
  id.kind = 1;
  id.name0 = name;
  id.arg0 = arg;
  return id;
}

class DocMgrTest : public testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    ASSERT_TRUE(manager.RegisterDocType(new TestEntry(1, &made)));
  }
  DocMgr manager;
  int made = 0;
};

TEST_F(DocMgrTest, ViewsWithDifferentArgumentsShareTheFirstRequestsDocument) {
  RecordingView a(manager, Id(5, 111), "a");
  RecordingView b(manager, Id(5, 222), "b");
  EXPECT_EQ(a.GetDocument(), b.GetDocument());
  EXPECT_EQ(made, 1);
  // The second request found the document already open, so its 222 never reached CreateDocument;
  // it lives on only in the identity kept by b.
  EXPECT_EQ(static_cast<TestDocument*>(a.GetDocument())->created.arg0, 111);
  EXPECT_EQ(a.GetDocument()->GetManager(), &manager);
  EXPECT_EQ(b.GetDocId().arg0, 222);
}

TEST_F(DocMgrTest, NotificationsReachEveryViewInAttachOrder) {
  RecordingView a(manager, Id(5), "a");
  RecordingView b(manager, Id(5), "b");
  // Belongs to document 6, so the missing "other" lines in the result prove that notes stay within
  // one document.
  RecordingView other(manager, Id(6), "other");
  const WORD codes[] = {kNotifyItemChanged, kNotifyReindexed, kNotifyAllChanged,
                        kNotifyItemProps, kNotifyLogLine};
  for (WORD code : codes) a.GetDocument()->NotifyViews(code, 1, 42);
  std::vector<std::string> expected;
  for (WORD code : codes)
    for (const char* name : {"a", "b"})
      expected.push_back(std::string(name) + " " + std::to_string(code) + "/1/42");
  EXPECT_EQ(events, expected);
}

TEST_F(DocMgrTest, LastReleaseDeletesAndReopeningCreatesAgain) {
  auto* a = new RecordingView(manager, Id(5), "a");
  auto* b = new RecordingView(manager, Id(5), "b");
  delete a;
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(manager.IsDocumentOpen(Id(5)));
  delete b;
  EXPECT_EQ(events, std::vector<std::string>{"deleted 5"});
  EXPECT_FALSE(manager.IsDocumentOpen(Id(5)));
  RecordingView c(manager, Id(5), "c");
  EXPECT_EQ(made, 2);
}

TEST_F(DocMgrTest, SetDocIdOpensTheNewDocumentBeforeReleasingTheOld) {
  RecordingView a(manager, Id(5, 1), "a");
  Document* first = a.GetDocument();
  // Id(5, 9) equals Id(5, 1), so the call keeps the present document and even the old argument.
  EXPECT_EQ(a.SetDocId(Id(5, 9)), first);
  EXPECT_EQ(a.GetDocId().arg0, 1) << "an equal identity changes nothing";
  Document* second = a.SetDocId(Id(6));
  // The old pointer is only compared, never followed. The two are sure to differ because both
  // documents existed at once; had the old one been released first, its address could have been
  // used again.
  EXPECT_NE(second, first);
  EXPECT_EQ(events, std::vector<std::string>{"deleted 5"});
  EXPECT_EQ(made, 2);
  View empty(manager);
  EXPECT_EQ(empty.GetDocument(), nullptr);
  EXPECT_EQ(empty.SetDocId(Id(6)), second);
}

TEST_F(DocMgrTest, SecondFactoryOfAKindIsRefused) {
  int otherMade = 0;
  EXPECT_FALSE(manager.RegisterDocType(new TestEntry(1, &otherMade)));
  RecordingView a(manager, Id(5), "a");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(otherMade, 0);
}

TEST_F(DocMgrTest, CloseTellsTheViewsAndDeletesNothing) {
  RecordingView a(manager, Id(5), "a");
  RecordingView b(manager, Id(5), "b");
  // Nothing is open under 7, so this call leaves no line among the events.
  manager.CloseDocument(Id(7));
  manager.CloseDocument(Id(5));
  EXPECT_TRUE(a.GetDocument()->IsClosing());
  EXPECT_EQ(events, (std::vector<std::string>{"a closing", "b closing"}));
  EXPECT_TRUE(manager.IsDocumentOpen(Id(5)));
}

TEST_F(DocMgrTest, ChangeDocIdMovesDocumentAndViews) {
  RecordingView a(manager, Id(5), "a");
  RecordingView b(manager, Id(5), "b");
  Document* doc = a.GetDocument();
  doc->ChangeDocId(Id(5), Id(8));
  EXPECT_EQ(a.GetDocId().name0, 8);
  EXPECT_EQ(b.GetDocId().name0, 8);
  EXPECT_FALSE(manager.IsDocumentOpen(Id(5)));
  EXPECT_TRUE(manager.IsDocumentOpen(Id(8)));
  // The document is now found under 8, so this view joins it and the count of created documents
  // stays at 1.
  RecordingView c(manager, Id(8), "c");
  EXPECT_EQ(c.GetDocument(), doc);
  EXPECT_EQ(made, 1);
}

TEST_F(DocMgrTest, ReleasingAnIdentityThatIsNotOpenOnlyTraces) {
  IniFixture ini;
  RecordingView a(manager, Id(5), "a");
  DocId bogus = Id(9, -3);
  // Different values in the fields show that the trace prints each one under its own label.
  bogus.name2 = 7;
  testing::internal::CaptureStderr();
  manager.ReleaseDocument(&a, bogus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "tracing is off by default";
  SetIntParam(Setting::DebuggingEnableTrace, 1);
  testing::internal::CaptureStderr();
  manager.ReleaseDocument(&a, bogus);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "docmgr(320): bogus DocId type=1 name0=9 name1=0 name2=7 arg0=-3 arg1=0 arg2=0\n");
  EXPECT_TRUE(manager.IsDocumentOpen(Id(5)));
  // The view passed in is attached to document 5, and a release under the wrong identity must not
  // detach it there.
  EXPECT_EQ(a.GetDocument()->GetViewCount(), 1u);
}

TEST_F(DocMgrTest, UnknownKindThrows) {
  DocId id;
  id.kind = 77;
  EXPECT_THROW(RecordingView(manager, id, "x"), XError);
}

TEST_F(DocMgrTest, ViewDetachingDuringANotificationRoundEndsItSafely) {
  RecordingView a(manager, Id(5), "a");
  auto* b = new RecordingView(manager, Id(5), "b");
  RecordingView c(manager, Id(5), "c");
  a.onNotify = [&] { delete b; b = nullptr; };
  a.GetDocument()->NotifyViews(2, 0, 0);
  // The round took three views; with b gone the array holds two, so c is reached in b's slot
  // and the round ends instead of reading past the array.
  EXPECT_EQ(events, (std::vector<std::string>{"a 2/0/0", "c 2/0/0"}));
}

TEST_F(DocMgrTest, TheLastViewLettingGoDuringANotificationDeletesTheDocumentAfterTheRound) {
  auto* a = new RecordingView(manager, Id(6), "a");
  auto* b = new RecordingView(manager, Id(6), "b");
  a->onNotify = [&] {
    // a goes with this function inside it: only what is copied to the stack is used after.
    DocMgr* docs = &manager;
    RecordingView* self = a;
    delete b;
    delete self;
    events.push_back(docs->IsDocumentOpen(Id(6)) ? "still open" : "closed");
  };
  // The note reaches a, whose callback deletes both views, so b never logs a line. The manager
  // reports 6 as not open at once, hence "closed", but the object lasts until the round has
  // finished with it, and "deleted 6" comes last.
  a->GetDocument()->NotifyViews(3, 0, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"a 3/0/0", "closed", "deleted 6"}));
  RecordingView again(manager, Id(6), "again");
  EXPECT_EQ(made, 2) << "a new opening makes a new document";
}

}  // namespace
