// The Refresh Groups List dialog: it opens on the stored choice, stores the new one on OK even
// when no server is set (and then stays open), queues the full list only when it can, and
// Cancel changes nothing.
#include <gtest/gtest.h>

#include "browser/newsread/news_reader_app.h"
#include "config/refresh_groups_dlg.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_message_queue.h"
#include "store/docmgr/doc_mgr.h"
#include "tests/support/ini_fixture.h"
#include "tests/support/scripted_dialog.h"

namespace {

class RefreshGroupsDlgTest : public ::testing::Test {
 protected:
  IniFixture ini;
  DocMgr documents;
  NewsReaderApp app{documents};

  RefreshGroupsDlgTest() { ResetMessageBoxes(); }
  ~RefreshGroupsDlgTest() override {
    GetTaskMgr().DisconnectAll(false, true);
    EXPECT_EQ(QueuedMessageBoxAnswers(), 0);
    ResetMessageBoxes();
  }

  // Checks the button (none when 0), presses OK and, for a dialog that stays, then Cancel:
  // the result says which of the two ended it. checked gets the button found checked.
  int ChooseAndConfirm(int button, int& checked) {
    Scripted<RefreshGroupsDlg> dialog(nullptr);
    dialog.script = [&](Scripted<RefreshGroupsDlg>& s) {
      const HWND h = s.GetHandle();
      checked = 0;
      for (int id = 101; id <= 103; ++id)
        if (IsDlgButtonChecked(h, id)) checked = id;
      if (button) CheckRadioButton(h, 101, 103, button);
      PressButton(h, IDOK);
      PostMessage(h, WM_COMMAND, IDCANCEL, 0);
    };
    return dialog.RunModal();
  }
  static bool NewsTaskQueued() {
    const TaskMgrX* news = GetTaskMgr().Connection(TaskMgr::kNewsSlot);
    return news && news->HasQueuedTasks();
  }
};

TEST_F(RefreshGroupsDlgTest, OkStoresTheChoiceAndQueuesTheListWhenAServerIsSet) {
  SetStringParam(Setting::ServersNewsServer, "news.example.org");
  SetIntParam(Setting::GroupsRefreshMode, 2);
  int checked = 0;
  EXPECT_EQ(ChooseAndConfirm(102, checked), IDOK);
  EXPECT_EQ(checked, 103);  // the choice of the last time
  EXPECT_EQ(GetIntParam(Setting::GroupsRefreshMode), 1);
  EXPECT_TRUE(NewsTaskQueued());
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(RefreshGroupsDlgTest, WithoutAServerTheChoiceIsStoredAndTheDialogStays) {
  SetStringParam(Setting::ServersNewsServer, "");
  QueueMessageBoxAnswer(IDOK);
  int checked = 0;
  EXPECT_EQ(ChooseAndConfirm(103, checked), IDCANCEL);
  EXPECT_EQ(checked, 101);  // the default, keep all
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_NE(ShownMessageBoxes()[0].text.find("specify a News Server"), std::string::npos);
  EXPECT_EQ(GetIntParam(Setting::GroupsRefreshMode), 2);
  EXPECT_FALSE(NewsTaskQueued());
}

TEST_F(RefreshGroupsDlgTest, NoCheckedButtonKeepsAllExtinctGroups) {
  SetStringParam(Setting::ServersNewsServer, "news.example.org");
  SetIntParam(Setting::GroupsRefreshMode, -1);
  int checked = -1;
  EXPECT_EQ(ChooseAndConfirm(0, checked), IDOK);
  EXPECT_EQ(checked, 0);
  EXPECT_EQ(GetIntParam(Setting::GroupsRefreshMode), 0);
}

TEST_F(RefreshGroupsDlgTest, CancelStoresAndQueuesNothing) {
  SetStringParam(Setting::ServersNewsServer, "news.example.org");
  SetIntParam(Setting::GroupsRefreshMode, 1);
  OnNextDialog([](HWND h) {
    CheckRadioButton(h, 101, 103, 103);
    PressButton(h, IDCANCEL);
  });
  RunRefreshGroupsDlg(nullptr);
  EXPECT_EQ(GetIntParam(Setting::GroupsRefreshMode), 1);
  EXPECT_FALSE(NewsTaskQueued());
}

}  // namespace
