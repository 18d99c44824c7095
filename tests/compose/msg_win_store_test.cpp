// Storing a compose window's message into the outbox: the states, the resend questions, the
// fields that the form writes and removes, and the window closing after a store.
#include <gtest/gtest.h>

#include "compose/compose_layout.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "store/out_box_rec.h"
#include "tests/compose/compose_fixture.h"

namespace {

using namespace ComposeCtl;

TEST(MsgWinStore, SendLaterQueuesANewMessageAndClosesTheWindow) {
  ComposeFixture f;
  MsgWin* window = f.Open(true, MailFields("ann@example.org", "Lunch"), "\r\nSee you.\r\n");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window, kMailTo), "ann@example.org");
  EXPECT_STREQ(window->GetCaption(), "Lunch");
  Click(window, kSendLater);
  ASSERT_TRUE(f.WaitClosed(window));
  ASSERT_EQ(f.box.Box().GetCount(), 1);
  EXPECT_EQ(f.Record(0).GetState(), kOutBoxQueued);
  std::string body;
  MsgFields stored = f.Stored(0, &body);
  std::string to;
  EXPECT_TRUE(stored.Get(kFieldTo, to));
  EXPECT_EQ(to, "ann@example.org");
  EXPECT_EQ(body, "\r\nSee you.\r\n");
  EXPECT_TRUE(f.links.calls.empty()) << "Send Later queues no task";
}

}  // namespace
