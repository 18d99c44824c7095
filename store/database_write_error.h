// A database file that cannot be written or forced to the disk: message 4791 with its path and
// the system's reason, so that nothing is committed on top of data that may not be there.
#pragma once

#include <cstdint>
#include <string>

[[noreturn]] void ThrowDatabaseWriteError(std::uint32_t location, const std::string& path, int error);

// Forces the file's content to the disk; throws the database write error when it cannot.
void SyncFileToDisk(std::uint32_t location, const std::string& path);
