/*
 * Sets the three exit settings row by row, calls AskPurgeOnExit and compares its result, its two
 * output flags and the box it showed. The recorded boxes are cleared before each row, so a box
 * from one row cannot count in the next. At the end IsPurgeOnNewHeaders is checked against its own
 * setting.
 */
#include "store/purge_on_exit.h"

#include <gtest/gtest.h>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/win_message_box.h"
#include "tests/support/ini_fixture.h"

TEST(PurgeOnExitTest, AsksOnlyWhenTheSettingsSaySo) {
  IniFixture ini;
  struct Case {
    int purge, compact, confirm;
    const char* question;  // empty: no box
    int result;
  } cases[] = {
      {0, 0, 1, "", IDNO},
      {1, 1, 0, "", IDYES},
      {1, 1, 1, "Purge all groups and compact all databases now?", IDCANCEL},
      {1, 0, 1, "Purge all groups now?", IDCANCEL},
      {0, 1, 1, "Compact all databases now?", IDCANCEL},
  };
  for (const Case& c : cases) {
    ResetMessageBoxes();
    SetIntParam(Setting::PurgingPurgeOnExit, static_cast<std::int16_t>(c.purge));
    SetIntParam(Setting::PurgingCompressOnExit, static_cast<std::int16_t>(c.compact));
    SetIntParam(Setting::PurgingConfirmPurgeOnExit, static_cast<std::int16_t>(c.confirm));
    // The answer must be queued before the call, because the box comes up inside AskPurgeOnExit.
    if (*c.question) QueueMessageBoxAnswer(IDCANCEL);
    bool purge = false, compact = false;
    EXPECT_EQ(AskPurgeOnExit(purge, compact), c.result);
    // The flags follow the settings even when the user cancels.
    EXPECT_EQ(purge, c.purge != 0);
    EXPECT_EQ(compact, c.compact != 0);
    if (*c.question) {
      ASSERT_EQ(ShownMessageBoxes().size(), 1u);
      EXPECT_EQ(ShownMessageBoxes()[0].text, c.question);
      EXPECT_EQ(ShownMessageBoxes()[0].style & MB_TYPEMASK, MB_YESNOCANCEL);
    } else {
      EXPECT_TRUE(ShownMessageBoxes().empty());
    }
  }
  // No row writes this setting, so true is its starting value.
  EXPECT_TRUE(IsPurgeOnNewHeaders());
  SetIntParam(Setting::PurgingPurgeOnNewHeaders, 0);
  EXPECT_FALSE(IsPurgeOnNewHeaders());
}
