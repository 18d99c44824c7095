/*
 * Starts the program as a child and polls every 20 ms, against a steady clock, for its exit or for
 * a path to appear.
 */
#include "tests/support/program_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

pid_t StartProgram(const std::string& argument) {
  std::vector<char*> argv = {const_cast<char*>(KOLVI_PROGRAM), const_cast<char*>(argument.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, KOLVI_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Pass only the pid of a started child: to waitpid and kill, -1 stands for more than one process.
int WaitForExit(pid_t pid, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    // A child ended by signal 9 gives 137.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  // Waits without WNOHANG so that the killed child is reaped.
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
