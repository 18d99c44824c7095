// The application's close check: active tasks, the purge question, and the forced close of the
// end of a desktop session.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "browser/newsread/news_reader_app.h"
#include "foundation/app_services.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "platform/framework/window.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "store/docmgr/doc_mgr.h"
#include "store/store_neighbours.h"
#include "tests/browser/busy_task.h"
#include "tests/support/ini_fixture.h"
#include "toolkit/progress_dlg.h"

namespace {

// Puts the program's close decision through its combinations, once as an ordinary CanClose and
// once as the forced close. Settings and a busy task set the scene, queued answers stand for the
// user, and two store hooks count purges and compactions. The task question comes first and No
// refuses the close; in the purge question No closes without purging and Cancel refuses. A forced
// close skips purging and compacting altogether, but may still ask about tasks.
struct CloseCase {
  const char* name;
  bool tasks;
  bool closeWithTasks;
  bool purgeOnExit;
  bool compressOnExit;
  bool confirmPurge;
  bool forced;
  std::vector<int> answers;  // of the boxes, in order; each must be asked
  bool result;
  bool purged;
  bool compacted;
};

class CloseCheckTest : public ::testing::Test {
 protected:
  IniFixture ini;
  DocMgr documents;
  // Declared after the documents it refers to, so it is also destroyed before them.
  std::unique_ptr<NewsReaderApp> app = std::make_unique<NewsReaderApp>(documents);
  int purges = 0;
  int compactions = 0;

  CloseCheckTest() {
    StoreNeighbours& store = GetStoreNeighbours();
    // A purge is recognised by the progress dialog it asks for, so counting these calls counts
    // purges.
    store.makeProgressDlg = [this](TWindow* parent, DWORD id) {
      ++purges;
      return std::make_unique<ProgressDlg>(parent, id, true);
    };
    // Compacting first asks for the outbox's sizes, which makes this call the mark of an attempt.
    // Zero sizes describe an empty outbox.
    store.outBoxStats = [this](std::uint32_t& size, std::uint32_t& used, std::uint32_t& needed) {
      ++compactions;
      size = used = needed = 0;
    };
  }
  ~CloseCheckTest() override {
    // The application goes first, while the hooks still work. They capture this fixture and so
    // must be reset before it is gone.
    app.reset();
    ResetStoreNeighbours();
  }
};

TEST_F(CloseCheckTest, Matrix) {
  // closeWithTasks true means that the user is asked. With it false, active tasks are ended
  // without a question.
  const CloseCase cases[] = {
      {"tasks, asked, No", true, true, false, false, true, false, {IDNO}, false, false, false},
      {"tasks, asked, Yes", true, true, false, false, true, false, {IDYES}, true, false, false},
      {"tasks, not asked", true, false, false, false, true, false, {}, true, false, false},
      {"nothing to purge", false, true, false, false, true, false, {}, true, false, false},
      {"purge unasked", false, true, true, false, false, false, {}, true, true, false},
      {"compact unasked", false, true, false, true, false, false, {}, true, false, true},
      {"both, Yes", false, true, true, true, true, false, {IDYES}, true, true, true},
      {"both, No", false, true, true, true, true, false, {IDNO}, true, false, false},
      {"both, Cancel", false, true, true, true, true, false, {IDCANCEL}, false, false, false},
      {"forced", false, true, true, true, true, true, {}, true, false, false},
      {"forced with tasks", true, true, true, true, false, true, {IDYES}, true, false, false},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetMessageBoxes();
    // One application serves all rows, so counters and boxes start again for each.
    purges = compactions = 0;
    SetIntParam(Setting::ConfirmCloseWithTasks, c.closeWithTasks);
    SetIntParam(Setting::PurgingPurgeOnExit, c.purgeOnExit);
    SetIntParam(Setting::PurgingCompressOnExit, c.compressOnExit);
    SetIntParam(Setting::PurgingConfirmPurgeOnExit, c.confirmPurge);
    TaskMgr& tasks = GetTaskMgr();
    if (c.tasks) {
      ASSERT_TRUE(StartBusyTask());
    }
    for (int answer : c.answers) QueueMessageBoxAnswer(answer);

    EXPECT_EQ(c.forced ? QueryCloseForced() : app->CanClose(), c.result);
    // Catches a question too many as well as one that was left out.
    EXPECT_EQ(ShownMessageBoxes().size(), c.answers.size());
    EXPECT_EQ(purges, c.purged ? 1 : 0);
    EXPECT_EQ(compactions, c.compacted ? 1 : 0);
    // A refused close stops nothing; an accepted one leaves no connection.
    EXPECT_EQ(tasks.HasActiveTasks(true), c.tasks && !c.result);
    EXPECT_FALSE(app->IsClosing());
    // A refused close leaves the busy task running, which would make the next row start with
    // active tasks.
    tasks.DisconnectAll(false, true);
  }
}

TEST_F(CloseCheckTest, TheTaskQuestionNamesTheProduct) {
  SetIntParam(Setting::ConfirmCloseWithTasks, 1);
  ASSERT_TRUE(StartBusyTask());
  QueueMessageBoxAnswer(IDNO);
  EXPECT_FALSE(app->CanClose());
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "There are active online tasks.  Close Kolvi?");
  // The answer was No, so the task is still active and has to be ended here.
  GetTaskMgr().DisconnectAll(false, true);
}

// A window whose close question fails, as a compose window that cannot store its message.
class FailingWindow : public TWindow {
 public:
  FailingWindow() : TWindow(nullptr, "failing") {}
  // The application has to catch this itself and show the text in a box, as the checks below
  // expect.
  bool CanClose() override { throw std::runtime_error("Unable to store the message."); }
};

TEST_F(CloseCheckTest, AnErrorBeforeTheCloseRefusesItUnlessForced) {
  app->SetMainWindow(new FailingWindow);
  // Purging is on and unconfirmed, so it would run at once if the close got past the failing
  // window.
  SetIntParam(Setting::PurgingPurgeOnExit, 1);
  SetIntParam(Setting::PurgingConfirmPurgeOnExit, 0);
  QueueMessageBoxAnswer(IDOK);
  EXPECT_FALSE(app->CanClose());
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Unable to store the message.");
  EXPECT_EQ(purges, 0);

  // The end of the desktop session closes anyway, purges nothing, and still writes the settings
  // and ends the connections.
  SetIntParam(Setting::TimingSplashTime, 7);
  // Without the task question, the window's error is the only box to answer in the forced close.
  SetIntParam(Setting::ConfirmCloseWithTasks, 0);
  ASSERT_TRUE(StartBusyTask());
  QueueMessageBoxAnswer(IDOK);
  EXPECT_TRUE(QueryCloseForced());
  // One error box from each of the two attempts.
  EXPECT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(purges, 0);
  EXPECT_FALSE(app->IsClosing());
  EXPECT_FALSE(GetTaskMgr().HasActiveTasks(true));
  // Reading the file itself shows that the value set above reached the disk and not just memory.
  EXPECT_NE(ReadWholeFile(ini.IniPath()).find("SplashTime=7"), std::string::npos);
}

}  // namespace
