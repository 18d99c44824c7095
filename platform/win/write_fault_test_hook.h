// A stop that tests put into the program's file changes, to see what a crash at each one
// leaves on disk: every write, truncation, sync and rename of the database files asks first.
#pragma once

#include <cstddef>
#include <functional>

// Answers how many of the n bytes of a write may reach the file (a change without bytes asks
// with n = 1); fewer than n stops the change there, and the caller fails as on a full disk.
using WriteFaultHook = std::function<std::size_t(std::size_t n)>;

// An empty hook lets everything through, as outside tests.
void SetWriteFaultHook(WriteFaultHook hook);
std::size_t AllowedWriteBytes(std::size_t n);
bool FileChangeAllowed();
