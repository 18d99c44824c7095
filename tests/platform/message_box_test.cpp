/*
 * Checks the message box hook: answers are queued ahead, MessageBox hands them out oldest first,
 * and each box is recorded with its text and style. A box without a queued answer must fail the
 * test and name its text.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"

namespace {

TEST(MessageBoxes, QueuedAnswersAreTakenInOrderAndBoxesRecorded) {
  QueueMessageBoxAnswer(IDNO);
  QueueMessageBoxAnswer(IDOK);
  EXPECT_EQ(MessageBox(nullptr, "Delete?", "Kolvi", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "Done.", nullptr, MB_OK), IDOK);
  EXPECT_EQ(QueuedMessageBoxAnswers(), 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Delete?");
  EXPECT_EQ(ShownMessageBoxes()[0].style, MB_YESNO | MB_ICONQUESTION);
}

TEST(MessageBoxes, UnexpectedBoxFailsTheTestWithItsText) {
  EXPECT_NONFATAL_FAILURE(MessageBox(nullptr, "Surprise text", "Kolvi", MB_OK), "Surprise text");
}

}  // namespace
