// The main function of every test program: the platform starts headless before the tests run.
// A message box that no test expected fails the running test and names the box's text.
#include <gtest/gtest.h>

#include "platform/win/common_dialog_test_hook.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/platform_init.h"

namespace {

class MessageBoxReset : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    ResetMessageBoxes();
    ResetCommonDialogs();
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
  testing::UnitTest::GetInstance()->listeners().Append(new MessageBoxReset);
  return RUN_ALL_TESTS();
}
