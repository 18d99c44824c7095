// The main function of every test program: the platform starts headless before the tests run.
// A message box that no test expected fails the running test and names the box's text. Each test
// starts with no quit message pending: a main window that an earlier test closed leaves one, which
// would end every loop and pump of the next test at once. Tests start the program on an empty
// settings file, where first-run setup would wait for a user: it is skipped unless a test asks.
#include <gtest/gtest.h>

#include "browser/news_reader_main_win.h"
#include "platform/win/common_dialog_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/platform_init.h"
#include "platform/win/windows.h"
#include "tests/support/message_pump.h"

namespace {

int NoFirstSetup() { return 1; }

class TestStartReset : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    NewsReaderMainWin::SetFirstSetupRunner(&NoFirstSetup);
    ResetMessageBoxes();
    ResetCommonDialogs();
    DropPendingQuit();
  }
};

}  // namespace

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, true);
  testing::InitGoogleTest(&argc, argv);
  SetUnexpectedMessageBoxHandler([](const ShownMessageBox& box) {
    ADD_FAILURE() << "Unexpected message box \"" << box.caption << "\": " << box.text;
  });
  SetUnexpectedCommonDialogHandler([](const ShownCommonDialog& dialog) {
    ADD_FAILURE() << "Unexpected " << dialog.kind << " dialog \"" << dialog.title << "\"";
  });
  testing::UnitTest::GetInstance()->listeners().Append(new TestStartReset);
  return RUN_ALL_TESTS();
}
