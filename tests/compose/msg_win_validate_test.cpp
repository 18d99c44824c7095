// Address checks before a store: an invalid address is asked about with the focus on its
// field, a blank required field refuses the store, and Save never checks.
#include <gtest/gtest.h>

#include "compose/compose_layout.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/windows.h"
#include "store/out_box_rec.h"
#include "tests/compose/compose_fixture.h"

namespace {

using namespace ComposeCtl;

// The controls are children of the message client, not of the MDI child around it, so the lookup
// starts from the client's handle.
HWND Item(MsgWin* window, int id) { return GetDlgItem(window->GetMsgClient().GetHandle(), id); }

TEST(MsgWinValidate, AnInvalidAddressIsAskedAboutWithTheFocusOnIt) {
  ComposeFixture f;
  MsgWin* window = f.Open(true, MailFields("ann@", "Hi"));
  QueueMessageBoxAnswer(IDNO);
  Click(window, kSendLater);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Field To: ann@ is an invalid address.\r\n\r\nAccept the field?");
  // The second button, No, is the default, so pressing Enter without reading does not accept a bad
  // address.
  EXPECT_EQ(ShownMessageBoxes()[0].style & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
  EXPECT_TRUE(f.StaysOpen(window));
  EXPECT_EQ(f.box.Box().GetCount(), 0);
  EXPECT_EQ(GetFocus(), Item(window, kMailTo));
  EXPECT_EQ(Text(window, kMailTo), "ann@") << "what was typed stays";

  // The text is unchanged, so the second click raises the same question again and the answer alone
  // decides the outcome.
  QueueMessageBoxAnswer(IDYES);
  Click(window, kSendLater);
  ASSERT_TRUE(f.WaitClosed(window)) << "Yes accepts the field";
  EXPECT_EQ(f.Record(0).GetState(), kOutBoxQueued);
}

TEST(MsgWinValidate, ABlankFromRefusesTheStoreAndShowsItsRow) {
  ComposeFixture f;
  // The block must start out hidden, or finding it shown and the setting at 1 afterwards would
  // prove nothing.
  ASSERT_EQ(GetIntParam(Setting::MessageAllFields), 0);
  MsgFields fields = NewsFields();
  fields.Remove(kFieldFrom);  // and the default From is empty
  MsgWin* window = f.Open(false, fields);
  QueueMessageBoxAnswer(IDOK);
  Click(window, kSendLater);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "The From field may not be blank.");
  EXPECT_TRUE(f.StaysOpen(window));
  EXPECT_EQ(f.box.Box().GetCount(), 0);
  EXPECT_TRUE(window->GetMsgClient().IsAllFields()) << "the hidden block is shown";
  EXPECT_EQ(GetIntParam(Setting::MessageAllFields), 1);
  // The From row has been selected: the label names it, and the focus goes to the value edit that
  // the rows share. The ampersand marks the mnemonic letter.
  EXPECT_EQ(Text(window, kValueLabel), "Val&ue for From:");
  EXPECT_EQ(GetFocus(), Item(window, kValue));
}

TEST(MsgWinValidate, SaveAndTheSwitchedOffSettingSkipTheChecks) {
  for (bool viaSetting : {false, true}) {
    SCOPED_TRACE(viaSetting ? "setting off" : "save");
    ComposeFixture f;
    if (viaSetting) SetIntParam(Setting::MessageValidateAddresses, 0);
    // Both faults are present in both runs, a malformed To and a missing From, so a check that
    // still ran would raise a box.
    MsgFields fields = MailFields("not an address <", "Hi");
    fields.Remove(kFieldFrom);
    MsgWin* window = f.Open(true, fields);
    // Each run uses one way out alone: Save with the setting untouched, then Send Later with the
    // setting off.
    Click(window, viaSetting ? kSendLater : kSave);
    ASSERT_TRUE(f.WaitClosed(window));
    EXPECT_TRUE(ShownMessageBoxes().empty());
    EXPECT_EQ(f.Record(0).GetState(), viaSetting ? kOutBoxQueued : kOutBoxHeld);
  }
}

TEST(MsgWinValidate, AnInvalidListAddressIsShownInItsRow) {
  ComposeFixture f;
  SetIntParam(Setting::MessageAllFields, 1);
  MsgFields fields = MailFields();
  fields.Set(kFieldCc, "bad address <");
  MsgWin* window = f.Open(true, fields);
  QueueMessageBoxAnswer(IDNO);
  Click(window, kSendNow);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Field Cc: bad address < is an invalid address.\r\n\r\nAccept the field?");
  EXPECT_EQ(Text(window, kValue), "bad address <");
  // Cc has no edit of its own here, so the focus lands on the value edit after its row is brought
  // up, where a bad To puts it on kMailTo.
  EXPECT_EQ(GetFocus(), Item(window, kValue));
  // Send Now is held back by the same check as Send Later, before anything reaches the box.
  EXPECT_EQ(f.box.Box().GetCount(), 0);
}

}  // namespace
