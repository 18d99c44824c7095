/*
 * Checks the yes/no questions that a setting can switch off. A message box hook supplies queued
 * answers and records the text and style of each box for later comparison.
 */
#include "foundation/confirm.h"

#include <gtest/gtest.h>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "tests/support/ini_fixture.h"

namespace {

class ConfirmTest : public testing::Test {
 protected:
  // The hook's record outlives a single test, so it is cleared on both sides.
  void SetUp() override { ResetMessageBoxes(); }
  void TearDown() override { ResetMessageBoxes(); }
  IniFixture ini;
};

}  // namespace

TEST_F(ConfirmTest, ConfirmSettingOffAsksNothing) {
  // No answer is queued, since a switched-off setting must return true without opening a box.
  SetIntParam(Setting::ConfirmDeleteGroup, 0);
  EXPECT_TRUE(ConfirmSetting(Setting::ConfirmDeleteGroup, "Delete?"));
  EXPECT_TRUE(ConfirmSettingMsg(Setting::ConfirmDeleteGroup, 4262));
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

TEST_F(ConfirmTest, QuestionsAndTheirDefaultButton) {
  QueueMessageBoxAnswer(IDYES);
  EXPECT_TRUE(ConfirmSetting(Setting::ConfirmDeleteGroup, "Delete 100% of it?"));
  QueueMessageBoxAnswer(IDNO);
  EXPECT_FALSE(ConfirmSettingMsg(Setting::ConfirmDeleteArticle, 4262));
  // With this setting at 1 the style loses MB_DEFBUTTON2, so Yes becomes the default button
  // instead of No.
  SetIntParam(Setting::ConfirmDefaultAction, 1);
  QueueMessageBoxAnswer(IDYES);
  EXPECT_TRUE(AskYesNo("Go?"));
  const auto& boxes = ShownMessageBoxes();
  // Stops the test here if a box is missing, before the subscripts below.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Delete 100% of it?");  // shown as it is, not as a format
  EXPECT_EQ(boxes[0].style, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  EXPECT_EQ(boxes[1].text, "Internal error");
  EXPECT_EQ(boxes[2].style, MB_YESNO | MB_ICONQUESTION);
}
