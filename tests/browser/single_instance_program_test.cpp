// The program started twice: the second start hands over to the first and ends with 1 without
// touching its INI file.
#include <gtest/gtest.h>

#include <signal.h>

#include "platform/win/single_instance.h"
#include "tests/support/program_process.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SingleInstanceProgram, SecondStartHandsOverAndEndsWithOne) {
  TempDir instances, first, second;
  setenv("KOLVI_INSTANCE_DIR", instances.Path().c_str(), 1);
  // The splash waits for a key, so the first instance starts nothing online.
  WriteWholeFile(first.File("kolvi.ini"), "[Timing]\nSplashTime=0\n");
  const pid_t running = StartProgram(first.Path());
  ASSERT_GT(running, 0);
  const bool listening = WaitForPath(InstanceSocketPath("kolvi"), 10000);
  if (!listening) kill(running, SIGKILL);
  ASSERT_TRUE(listening);

  const pid_t again = StartProgram(second.Path());
  ASSERT_GT(again, 0);
  EXPECT_EQ(WaitForExit(again, 10000), 1);
  EXPECT_FALSE(PathExists(second.File("kolvi.ini")));

  kill(running, SIGTERM);
  EXPECT_EQ(WaitForExit(running, 10000), 0);
  unsetenv("KOLVI_INSTANCE_DIR");
}

}  // namespace
