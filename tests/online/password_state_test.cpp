// Remembered passwords: asked once per run, taken from the settings when saved, asked again
// after a cancel and after a change of the account's settings.
#include <gtest/gtest.h>

#include "foundation/set_n.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "tests/online/task_mgr_fixture.h"

namespace {

class PasswordStateTest : public ::testing::Test, public TaskMgrFixture {};

TEST_F(PasswordStateTest, AskedOnceAndForgottenWhenItsSettingChanges) {
  // The scripted answers are handed out in order, so getting "second" later proves that a new
  // prompt took place.
  dialogs.passwords = {"first", "second"};
  std::string password;
  ASSERT_TRUE(Mgr().NewsPassword(password));
  // The second call gets the same text with the prompt count still 1: the password is remembered
  // for the run.
  EXPECT_EQ(password, "first");
  ASSERT_TRUE(Mgr().NewsPassword(password));
  EXPECT_EQ(password, "first");
  EXPECT_EQ(dialogs.passwordPrompts, 1);

  SetN unrelated(200);
  unrelated.Set(Setting::ServersNewsServer);
  unrelated.Set(Setting::EMailPOPAccount);  // the POP account's, not the news server's
  // Neither changed setting belongs to the news login, so the remembered password stays and the
  // prompt count remains 1.
  Mgr().SettingsChanged(unrelated);
  ASSERT_TRUE(Mgr().NewsPassword(password));
  EXPECT_EQ(dialogs.passwordPrompts, 1);

  SetN user(200);
  user.Set(Setting::ProfileUserName);
  // The user name belongs to the news login, so its change drops "first" and the next call prompts
  // again.
  Mgr().SettingsChanged(user);
  ASSERT_TRUE(Mgr().NewsPassword(password));
  EXPECT_EQ(password, "second");
  EXPECT_EQ(dialogs.passwordPrompts, 2);
}

TEST_F(PasswordStateTest, ACancelledPromptGivesNothingAndAsksAgain) {
  // The old text shows that a cancel also clears the caller's string, not just returns false.
  std::string password = "stale";
  EXPECT_FALSE(Mgr().PopPassword(password));
  EXPECT_EQ(password, "");
  dialogs.passwords = {"pop"};
  EXPECT_TRUE(Mgr().PopPassword(password));
  EXPECT_EQ(password, "pop");
  // The cancelled prompt counts too: one cancelled and one answered make 2.
  EXPECT_EQ(dialogs.passwordPrompts, 2);
  Mgr().ForgetPopPassword();
  EXPECT_FALSE(Mgr().PopPassword(password));
}

TEST_F(PasswordStateTest, ASavedPasswordIsNeverAskedEvenWhenEmpty) {
  // With saving on and nothing stored, the empty string is itself the answer: true comes back
  // without a prompt.
  SetIntParam(Setting::ProfileSavePassword, 1);
  std::string password = "stale";
  EXPECT_TRUE(Mgr().NewsPassword(password));
  EXPECT_EQ(password, "");

  SetIntParam(Setting::EMailSavePOPPassword, 1);
  SetScrambledParam(Setting::EMailPOPPassword, "kept");
  EXPECT_TRUE(Mgr().PopPassword(password));
  EXPECT_EQ(password, "kept");
  EXPECT_EQ(dialogs.passwordPrompts, 0);
}

}  // namespace
