// The program itself run as a child process, for tests of how it starts and ends; every wait is
// bounded, and a child still running when the time is up is killed.
#pragma once

#include <sys/types.h>

#include <string>

// Starts the program with the one argument (its home directory); -1 when it could not start.
pid_t StartProgram(const std::string& argument);
// The exit status (128 + the signal when one ended it), or -1 when the process had not ended
// within the time.
int WaitForExit(pid_t pid, int timeoutMs);
bool WaitForPath(const std::string& path, int timeoutMs);
