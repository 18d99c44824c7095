// The program started twice: the second start hands over to the first and ends with 1 without
// touching its INI file.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/single_instance.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

pid_t Start(const std::string& argument) {
  std::vector<char*> argv = {const_cast<char*>(KOLVI_PROGRAM), const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, KOLVI_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// The exit status, or -1 when the process had not ended within the time (it is then killed).
int WaitForExit(pid_t pid, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

bool WaitForPath(const std::string& path, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (PathExists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(SingleInstanceProgram, SecondStartHandsOverAndEndsWithOne) {
  TempDir instances, first, second;
  setenv("KOLVI_INSTANCE_DIR", instances.Path().c_str(), 1);
  // The splash waits for a key, so the first instance starts nothing online.
  WriteWholeFile(first.File("kolvi.ini"), "[Timing]\nSplashTime=0\n");
  const pid_t running = Start(first.Path());
  ASSERT_GT(running, 0);
  const bool listening = WaitForPath(InstanceSocketPath("kolvi"), 10000);
  if (!listening) kill(running, SIGKILL);
  ASSERT_TRUE(listening);

  const pid_t again = Start(second.Path());
  ASSERT_GT(again, 0);
  EXPECT_EQ(WaitForExit(again, 10000), 1);
  EXPECT_FALSE(PathExists(second.File("kolvi.ini")));

  // Offscreen the program does not watch for the end of a session: SIGTERM simply ends it.
  kill(running, SIGTERM);
  EXPECT_NE(WaitForExit(running, 10000), -1);
  unsetenv("KOLVI_INSTANCE_DIR");
}

}  // namespace
