// The running program killed at many moments of real work on its home directory, and the home
// opened again afterwards. The child process fetches new headers and then some bodies from a
// scripted news server, marks and keeps messages, moves messages between folders, saves a
// setting, adds a folder, saves a signature and a word of the user's word list, sends the
// outbox's queued article and purges and compacts; it is killed with SIGKILL just before its
// n-th change of a file (a write, cut, sync or rename of the file layer). It tells the parent through a pipe
// which stages it had finished: what they stored must all be there, every database must open
// without a word, and the counts must agree with the records.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "compose/spell/spell_engine.h"
#include "compose/spell/text_lexicon.h"
#include "foundation/ini_access.h"
#include "foundation/ini_file.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/write_fault_test_hook.h"
#include "store/article_list.h"
#include "store/cabinet.h"
#include "store/def_group_props.h"
#include "store/group_file.h"
#include "store/group_file_view.h"
#include "store/msg_fields.h"
#include "store/out_box.h"
#include "store/out_box_view.h"
#include "store/signature_table.h"
#include "store/store_neighbours.h"
#include "tests/support/article_db_builder.h"
#include "tests/support/group_db_fixture.h"
#include "tests/support/message_pump.h"
#include "tests/support/out_box_fixture.h"
#include "tests/support/recording_dialogs.h"
#include "tests/support/running_app.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr UINT kCmGetNewHeaders = 4376;
constexpr int kHeaders = 2500;   // enough for the intake to parse on its second thread
constexpr int kMarkedRead = 50;   // Header 0 .. 49 are read
constexpr int kKeptRead = 10;     // and Header 10 kept, so the purge leaves it
constexpr int kMails = 5;         // Mail 0 .. 4 in the Inbox, and Mail 5 arrives
constexpr int kMoved = 3;         // Mail 0 .. 2 move to Saved
constexpr char kFullName[] = "Crash Test";
constexpr int kFirstBody = 150;  // the bodies of Header 150 .. 154 are fetched
constexpr int kBodies = 5;
constexpr char kWordList[] = "custom.tlx";

const char* const kStages[] = {"ready",    "fetched", "marked",    "bodies", "moved",  "delivered", "settings",
                               "folder",   "signature", "words", "stored", "sent",   "purged"};

std::string BodyLine(int i) { return "Body of " + std::to_string(i); }
std::string MailSubject(int i) { return "Mail " + std::to_string(i); }
std::string MailText(int i) {
  return "From: x\r\nSubject: " + MailSubject(i) + "\r\n\r\nText " + std::to_string(i) + "\r\n";
}

std::string XoverLine(int i) {
  return std::to_string(i + 1) + "\tHeader " + std::to_string(i) + "\tann@example.org (Ann)\t" +
         "Mon, 06 Jan 2020 09:00:00 GMT\t<h" + std::to_string(i) + "@test>\t\t400\t2";
}

// A news server that answers whatever the program asks in whatever order.
bool AnswerNews(const std::string& line, std::string& answer, bool& posting) {
  if (posting) {
    if (line == ".") {
      posting = false;
      answer = "240 article posted\r\n";
    }
    return true;
  }
  if (line == "MODE READER") {
    answer = "200 ok\r\n";
  } else if (line.rfind("GROUP alt.test", 0) == 0) {
    answer = "211 " + std::to_string(kHeaders) + " 1 " + std::to_string(kHeaders) + " alt.test\r\n";
  } else if (line.rfind("XOVER", 0) == 0) {
    answer = "224 overview follows\r\n";
    for (int i = 0; i < kHeaders; ++i) answer += XoverLine(i) + "\r\n";
    answer += ".\r\n";
  } else if (line.rfind("ARTICLE ", 0) == 0) {
    const int i = std::stoi(line.substr(8)) - 1;
    answer = "220 " + std::to_string(i + 1) + " <h" + std::to_string(i) + "@test> article\r\n" +
             "From: ann@example.org (Ann)\r\nSubject: Header " + std::to_string(i) + "\r\nMessage-ID: <h" +
             std::to_string(i) + "@test>\r\n\r\n" + BodyLine(i) + "\r\n.\r\n";
  } else if (line.rfind("LISTGROUP", 0) == 0) {
    answer = "211 list follows\r\n";
    for (int i = 1; i <= kHeaders; ++i) answer += std::to_string(i) + "\r\n";
    answer += ".\r\n";
  } else if (line == "POST") {
    posting = true;
    answer = "340 send article\r\n";
  } else if (line == "QUIT") {
    answer = "205 bye\r\n";
    return false;
  } else {
    answer = "500 what?\r\n";
  }
  return true;
}

void RegisterStoreTypes(DocMgr& docs) {
  docs.RegisterDocType(new OutBoxIndexEntry);
  docs.RegisterDocType(new CabinetIndexEntry);
  docs.RegisterDocType(new GroupFileIndexEntry);
  docs.RegisterDocType(new ArticleListIndexEntry);
}

LONG RecordOf(GroupFileView& groups, const char* name, bool folder) {
  return groups.GetGroupFile()->FindGroup(name, folder);
}

// The all-groups cabinet item of the group of that name.
LONG ItemOf(GroupCabinet& cabinet, const std::string& name) {
  for (LONG i = 0; i < cabinet.GetCount(); ++i)
    if (cabinet.GetItem(i).name == name) return i;
  return -1;
}

SetN Range(std::uint32_t first, std::uint32_t end) {
  SetN set;
  for (std::uint32_t p = first; p < end; ++p) set.Set(p);
  return set;
}

void Tell(int fd, const std::string& note) {
  const std::string line = note + "\n";
  if (::write(fd, line.data(), line.size()) < 0) _exit(3);
}

int notesFd = -1;

// The child's whole life: it ends by the kill or by _exit, never returning into the tests.
[[noreturn]] void RunChild(const std::string& home, long killAt, bool cut, int fd) {
  notesFd = fd;
  // A child that hangs ends all the same.
  ::alarm(60);
  SetUnexpectedMessageBoxHandler([](const ShownMessageBox& box) { Tell(notesFd, "box " + box.text); });
  OpenIniFile(home.c_str());
  WriteGroupFiles({{"alt.test", kGroupSubscribed, 1}, {"Inbox", kGroupFolder, 2}, {"Saved", kGroupFolder, 3}});
  std::vector<TestArticle> mails(kMails);
  for (int i = 0; i < kMails; ++i) {
    mails[i].subject = MailSubject(i);
    mails[i].body = MailText(i);
  }
  WriteArticleDatabase(2, mails);
  SetStringParam(Setting::ProfileEMailAddress, "me@example.net");
  SetStringParam(Setting::ServersNewsServer, "127.0.0.1");
  SetStringParam(Setting::ServersMailServer, "127.0.0.1");
  SetIntParam(Setting::MessageSaveSentMessages, 1);

  bool posting = false;
  ScriptedPeer news(30000);
  news.Line("200 news").Serve([&](const std::string& line, std::string& answer) {
    return AnswerNews(line, answer, posting);
  });
  news.Start();
  SetIntParam(Setting::ServersNNTPPort, static_cast<std::int16_t>(news.Port()));
  FlushSettings();
  {
    SignatureTable signatures;
    signatures.Add(Signature("Home", "Cheers\r\n", ""));
    signatures.Save();
    spell::TextLexicon* words = nullptr;
    spell::TextLexicon::Create(HomePath(kWordList).c_str(), spell::kWordList, 0, words);
    words->Insert("kolvi", "");
    words->Save(HomePath(kWordList).c_str());
    delete words;
  }
  RecordingDialogs dialogs;
  RunningApp running;
  running.UseDialogs(&dialogs);
  DocMgr& docs = running.documents;
  StoreOutBoxMessage(*OutBoxView(docs).GetOutBox(), false, false, kOutBoxSendLater, NewsFields("alt.test", "Queued"),
                     "Queued text\r\n");
  GroupFileView groups(docs);
  ArticleListView group(docs, groups.GetArticleListDocId(RecordOf(groups, "alt.test", false)), true);
  ArticleListView inbox(docs, groups.GetArticleListDocId(RecordOf(groups, "Inbox", true)), true);
  Tell(fd, "ready");

  long changes = 0;
  SetWriteFaultHook([&changes, killAt, cut](std::size_t n) -> std::size_t {
    ++changes;
    if (cut && changes == killAt) return n / 2;
    if (killAt > 0 && changes >= killAt) ::kill(::getpid(), SIGKILL);
    return n;
  });
  const auto idle = [] { return !GetStoreNeighbours().hasActiveTasks || !GetStoreNeighbours().hasActiveTasks(); };
  const auto stage = [&](const char* name, bool done) {
    if (!done) {
      Tell(fd, std::string("stuck ") + name + " with " + std::to_string(group->GetCount()) + " articles " +
                   dialogs.errors + " " + news.Failure());
      _exit(2);
    }
    Tell(fd, name);
  };
  // Online work ends when it is done or has failed.
  const auto waitFor = [&](const std::function<bool()>& done) {
    PumpMessagesUntil([&] { return (done() && idle()) || !dialogs.errors.empty(); }, 10000);
    return done() && idle();
  };

  running.Command(kCmGetNewHeaders);
  stage("fetched", waitFor([&] { return group->GetCount() == kHeaders; }));

  const SetN read = Range(0, kMarkedRead);
  group->MarkRead(&read, true);
  group->SetKept(Range(kKeptRead, kKeptRead + 1), true);
  group->Save();
  stage("marked", true);

  group->RetrieveBodies(Range(kFirstBody, kFirstBody + kBodies), true);
  stage("bodies", waitFor([&] {
    for (long p = kFirstBody; p < kFirstBody + kBodies; ++p)
      if (!group->IsBodyComplete(p)) return false;
    return true;
  }));

  stage("moved", inbox->CopyToFolder(Range(0, kMoved), ItemOf(inbox->GetCabinet(), "Saved"), true));

  // A mail arrives as the mail check stores it.
  {
    MsgFields fields;
    fields.Set(kFieldFrom, "x");
    fields.Set(kFieldSubject, MailSubject(kMails));
    ArticleRec record;
    std::unique_ptr<OStreamFile> writer = inbox->BeginMessage(fields, record);
    const std::string text = MailText(kMails);
    writer->Write(text.data(), static_cast<unsigned>(text.size()));
    inbox->EndMessage(std::move(writer), record, 1, false);
  }
  stage("delivered", true);

  SetStringParam(Setting::ProfileFullName, kFullName);
  FlushSettings();
  stage("settings", true);

  stage("folder", groups.GetGroupFile()->AddFolder("Archive") >= 0);

  {
    SignatureTable signatures;
    const bool added = signatures.Add(Signature("Work", "Regards\r\n", ""));
    signatures.Save();
    stage("signature", added);
  }
  {
    spell::TextLexicon* words = nullptr;
    spell::TextLexicon::Load(HomePath(kWordList).c_str(), words);
    words->Insert("tamsi", "");
    stage("words", words->Save(HomePath(kWordList).c_str()) == 0);
    delete words;
  }

  OutBoxView outbox(docs);
  StoreOutBoxMessage(*outbox.GetOutBox(), false, false, kOutBoxHold, NewsFields("alt.test", "Held"), "Held text\r\n");
  stage("stored", true);
  outbox.GetOutBox()->SendQueuedMessages();
  stage("sent", waitFor([&] {
    OutBoxRec record;
    return outbox.GetOutBox()->ReadRecord(0, record) && record.GetState() == kOutBoxSent;
  }));

  DefGroupProps props = group->GetGroupProps(false);
  props.UseDefaultPurge = DefGroupProps::kOwnValues;
  props.ReadNoBodyAction = 1;    // read ones go after the days
  props.ReadBodyAction = props.UnreadBodyAction = 3;  // nor those whose bodies came
  props.UnreadNoBodyAction = 3;  // unread ones never
  props.ReadNoBodyDays = props.UnreadNoBodyDays = 10;
  group->SetGroupProps(props);
  groups.GetGroupFile()->PurgeGroups(0, nullptr, false);
  groups.GetGroupFile()->CompactAll(false);
  stage("purged", group->GetCount() == kHeaders - kMarkedRead + 1);
  Tell(fd, "changes " + std::to_string(changes));
  _exit(0);
}

struct Outcome {
  std::set<std::string> stages;
  std::vector<std::string> trouble;  // boxes shown and stages that never finished
  long changes = -1;
  int status = -1;
  long workUs = 0;  // from the ready note to the end
};

// A child started on the home, killed before its change killAt (never when -1); Finish waits
// for it and answers what it told.
struct Child {
  pid_t pid = -1;
  int notes = -1;
};

Child StartKilledAt(const std::string& home, long killAt, bool cut) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    RunChild(home, killAt, cut, fds[1]);
  }
  ::close(fds[1]);
  return {pid, fds[0]};
}

// With killAfterReady, the child is killed that many microseconds after it told it was ready.
Outcome Finish(const Child& child, long killAfterReady = -1) {
  Outcome outcome;
  if (child.pid < 0) return outcome;
  std::string notes;
  char buffer[4096];
  std::optional<std::chrono::steady_clock::time_point> ready;
  for (ssize_t got; (got = ::read(child.notes, buffer, sizeof buffer)) > 0;) {
    notes.append(buffer, static_cast<std::size_t>(got));
    if (!ready && notes.find("ready\n") != std::string::npos) {
      ready = std::chrono::steady_clock::now();
      if (killAfterReady >= 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterReady));
        ::kill(child.pid, SIGKILL);
      }
    }
  }
  if (ready) {
    outcome.workUs = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - *ready).count();
  }
  ::close(child.notes);
  int status = 0;
  ::waitpid(child.pid, &status, 0);
  outcome.status = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  for (std::size_t at = 0, end; (end = notes.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string note = notes.substr(at, end - at);
    if (note.rfind("changes ", 0) == 0)
      outcome.changes = std::stol(note.substr(8));
    else if (note.rfind("box ", 0) == 0 || note.rfind("stuck ", 0) == 0)
      outcome.trouble.push_back(note);
    else
      outcome.stages.insert(note);
  }
  return outcome;
}

// The home opened again as the program opens it, checked against what the child had finished.
void CheckHome(const std::string& home, const Outcome& outcome) {
  const auto done = [&](const char* stage) { return outcome.stages.count(stage) != 0; };
  ResetMessageBoxes();
  OpenIniFile(home.c_str());
  {
    DocMgr docs;
    RegisterStoreTypes(docs);
    GroupFileView groups(docs);
    const LONG added = RecordOf(groups, "Archive", true);
    EXPECT_EQ(groups.GetGroupFile()->GetCount(), added >= 0 ? 4 : 3);
    if (done("folder")) {
      EXPECT_GE(added, 0);
    }

    const LONG groupRecord = RecordOf(groups, "alt.test", false);
    ASSERT_GE(groupRecord, 0);
    ArticleListView group(docs, groups.GetArticleListDocId(groupRecord), true);
    const long count = static_cast<long>(group->GetCount());
    const long purgedCount = kHeaders - kMarkedRead + 1;
    if (done("purged")) {
      EXPECT_EQ(count, purgedCount);
    } else if (done("fetched")) {
      EXPECT_TRUE(count == kHeaders || (done("sent") && count == purgedCount)) << count;
    } else {
      EXPECT_TRUE(count == 0 || count == kHeaders) << "the new headers all or none: " << count;
    }
    std::set<std::string> subjects;
    std::uint32_t unread = 0, readOfMarked = 0, ofMarked = 0;
    for (long p = 0; p < count; ++p) {
      const ArticleItem item = group->GetItem(p, p + 1);
      const std::string subject = item.subject;
      ASSERT_EQ(subject.rfind("Header ", 0), 0u) << p << ": " << subject;
      EXPECT_TRUE(subjects.insert(subject).second) << subject;
      const int n = std::stoi(subject.substr(7));
      unread += item.unread != 0;
      const bool fetchedBody = n >= kFirstBody && n < kFirstBody + kBodies;
      if (fetchedBody) {
        // A fetched body is whole or not there at all; its article turns read with it.
        const bool complete = group->IsBodyComplete(p);
        if (done("bodies")) {
          EXPECT_TRUE(complete) << subject;
        }
        std::unique_ptr<IStreamFile> body = group->OpenBody(p);
        std::string text;
        if (body) {
          text.resize(body->GetLength());
          text.resize(body->Read(text.data(), static_cast<unsigned>(text.size())));
        }
        if (complete) {
          EXPECT_NE(text.find(BodyLine(n) + "\r\n"), std::string::npos) << subject << ": " << text;
        } else {
          EXPECT_TRUE(item.unread) << subject;
        }
      } else if (n < kMarkedRead) {
        ++ofMarked;
        readOfMarked += item.unread == 0;
      } else {
        EXPECT_TRUE(item.unread) << subject;
      }
    }
    EXPECT_TRUE(readOfMarked == 0 || readOfMarked == ofMarked) << "the marks all or none: " << readOfMarked;
    if (done("marked")) {
      EXPECT_EQ(readOfMarked, ofMarked);
      EXPECT_EQ(subjects.count("Header " + std::to_string(kKeptRead)), 1u);
    }
    EXPECT_EQ(group->File().GetUnreadCount(), unread) << "the unread count of the records";
    GroupCabinet& cabinet = group->GetCabinet();
    EXPECT_EQ(cabinet.GetItem(ItemOf(cabinet, "alt.test")).unread, static_cast<std::int32_t>(group->File().GetUnreadCount()))
        << "the group list's count";

    // Every mail is in the Inbox or in Saved, whole; once moved, in Saved alone.
    std::vector<int> places(kMails + 1, 0);
    for (const char* folder : {"Inbox", "Saved"}) {
      ArticleListView list(docs, groups.GetArticleListDocId(RecordOf(groups, folder, true)), true);
      for (long p = 0; p < static_cast<long>(list->GetCount()); ++p) {
        const std::string subject = list->GetItem(p, p + 1).subject;
        ASSERT_EQ(subject.rfind("Mail ", 0), 0u) << folder << " " << p << ": " << subject;
        const int n = std::stoi(subject.substr(5));
        ASSERT_LE(n, kMails) << subject;
        ++places[n];
        if (done("moved")) {
          EXPECT_EQ(std::string(folder) == "Saved", n < kMoved) << folder << " " << subject;
        }
        std::unique_ptr<IStreamFile> body = list->OpenBody(p);
        ASSERT_TRUE(body) << folder << " " << subject;
        std::string text(body->GetLength(), '\0');
        text.resize(body->Read(text.data(), static_cast<unsigned>(text.size())));
        EXPECT_NE(text.find("Text " + std::to_string(n) + "\r\n"), std::string::npos) << folder << " " << subject;
      }
      EXPECT_EQ(cabinet.GetItem(ItemOf(cabinet, folder)).unread, static_cast<std::int32_t>(list->File().GetUnreadCount()))
          << folder;
    }
    EXPECT_LE(places[kMails], 1) << "the mail that arrived";
    if (done("delivered")) {
      EXPECT_EQ(places[kMails], 1) << "the mail that arrived";
    }
    for (int n = 0; n < kMails; ++n) {
      EXPECT_GE(places[n], 1) << "Mail " << n << " lost";
      if (done("moved")) {
        EXPECT_EQ(places[n], 1) << "Mail " << n;
      }
    }

    OutBoxView outbox(docs);
    const LONG messages = outbox.GetOutBox()->GetCount();
    ASSERT_TRUE(messages == 2 || (messages == 1 && !done("stored"))) << messages;
    if (messages == 2) {
      EXPECT_EQ(outbox.GetOutBox()->ReadItem(1).subject, "Held");
    }
    OutBoxRec record;
    ASSERT_TRUE(outbox.GetOutBox()->ReadRecord(0, record));
    if (done("sent")) {
      EXPECT_EQ(record.GetState(), kOutBoxSent);
    }
    MsgFields fields;
    TextBuf text;
    ASSERT_TRUE(outbox.GetOutBox()->ReadMessage(0, fields, text));
    std::string subject;
    EXPECT_TRUE(fields.Get(kFieldSubject, subject));
    EXPECT_EQ(subject, "Queued");
  }
  SignatureTable signatures;
  EXPECT_TRUE(signatures.Find("Home"));
  if (done("signature")) {
    EXPECT_TRUE(signatures.Find("Work"));
  }
  spell::TextLexicon* loaded = nullptr;
  ASSERT_EQ(spell::TextLexicon::Load(HomePath(kWordList).c_str(), loaded), 0);
  std::unique_ptr<spell::TextLexicon> words(loaded);
  char replacement[64];
  EXPECT_EQ(words->Find("kolvi", replacement, sizeof replacement), 0);
  if (done("words")) {
    EXPECT_EQ(words->Find("tamsi", replacement, sizeof replacement), 0);
  }
  // Settings saved before the kill are all there.
  EXPECT_STREQ(GetStringParam(Setting::ServersNewsServer), "127.0.0.1");
  EXPECT_STREQ(GetStringParam(Setting::ProfileEMailAddress), "me@example.net");
  if (done("settings")) {
    EXPECT_STREQ(GetStringParam(Setting::ProfileFullName), kFullName);
  }
  EXPECT_TRUE(ShownMessageBoxes().empty()) << ShownMessageBoxes().front().text;
  ResetIniPaths();
  ResetIniStatics();
  DefGroupProps::ReloadDefaults();
}

std::size_t ThreadCount() {
  std::size_t n = 0;
  if (DIR* dir = ::opendir("/proc/self/task")) {
    while (const dirent* entry = ::readdir(dir)) n += entry->d_name[0] != '.';
    ::closedir(dir);
  }
  return n;
}

// Runs the work whole once to count its changes, then once killed at each of them; with cut,
// the change fails as on a full disk after half its bytes and the kill comes at the next one.
void KillAtEveryChange(bool cut) {
  long total;
  {
    TempDir home;
    const Outcome whole = Finish(StartKilledAt(home.Path(), -1, false));
    std::string told;
    for (const std::string& stage : whole.stages) told += stage + "; ";
    ASSERT_EQ(whole.status, 0) << (whole.trouble.empty() ? "" : whole.trouble.front()) << told;
    ASSERT_EQ(whole.stages.size(), std::size(kStages)) << told;
    ASSERT_GT(whole.changes, 0);
    total = whole.changes;
    CheckHome(home.Path(), whole);
  }
  // A few children at a time, each in its own home, checked in the order they started.
  constexpr std::size_t kAtOnce = 4;
  struct Run {
    long step;
    std::unique_ptr<TempDir> home;
    Child child;
  };
  std::deque<Run> running;
  for (long next = 1; (next <= total && !testing::Test::HasFailure()) || !running.empty();) {
    if (next <= total && !testing::Test::HasFailure() && running.size() < kAtOnce) {
      ASSERT_EQ(ThreadCount(), 1u);
      Run run{next, std::make_unique<TempDir>(), {}};
      run.child = StartKilledAt(run.home->Path(), next++, cut);
      running.push_back(std::move(run));
      continue;
    }
    const Run run = std::move(running.front());
    running.pop_front();
    const Outcome outcome = Finish(run.child);
    SCOPED_TRACE((cut ? "change cut short at " : "killed before change ") + std::to_string(run.step) + " of " +
                 std::to_string(total));
    // A change cut short fails the work: it may tell of it, and nothing may change after it.
    if (!cut) {
      EXPECT_EQ(outcome.status, 128 + SIGKILL) << (outcome.trouble.empty() ? "" : outcome.trouble.front());
      EXPECT_TRUE(outcome.trouble.empty()) << outcome.trouble.front();
    }
    CheckHome(run.home->Path(), outcome);
  }
}

class KillHarness : public testing::Test {
 protected:
  // The child goes on from a copy of this process: no other thread may hold a lock then. CTest
  // runs each test in a process of its own; after other tests in one process, their threads
  // (a thread pool's) may still be there.
  void SetUp() override {
    if (ThreadCount() != 1) GTEST_SKIP() << "other threads run in this process: run this test alone";
  }
};

TEST_F(KillHarness, EveryDatabaseOpensAndKeepsWhatWasStoredWhereverTheProgramIsKilled) { KillAtEveryChange(false); }

TEST_F(KillHarness, AChangeCutShortByAFullDiskAndThenAKillLosesNothingStoredBefore) { KillAtEveryChange(true); }

// Killed at random moments instead of at the file layer's steps, so also inside a write, a
// removal or anything else between two steps.
TEST_F(KillHarness, AKillAtARandomMomentLosesNothingStoredBefore) {
  long workUs;
  {
    TempDir home;
    const Outcome whole = Finish(StartKilledAt(home.Path(), -1, false));
    ASSERT_EQ(whole.status, 0) << (whole.trouble.empty() ? "" : whole.trouble.front());
    workUs = whole.workUs;
  }
  for (unsigned seed = 1; seed <= 30 && !HasFailure(); ++seed) {
    std::mt19937 random(seed);
    const long delay = std::uniform_int_distribution<long>(0, workUs)(random);
    SCOPED_TRACE("seed " + std::to_string(seed) + ": killed " + std::to_string(delay) + " us after start-up");
    TempDir home;
    const Outcome outcome = Finish(StartKilledAt(home.Path(), -1, false), delay);
    EXPECT_TRUE(outcome.trouble.empty()) << outcome.trouble.front();
    CheckHome(home.Path(), outcome);
  }
}

}  // namespace
