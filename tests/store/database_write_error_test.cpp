#include "store/database_write_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "foundation/xerror.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DatabaseWriteError, ASyncThatCannotReachTheFileThrowsWithItsPath) {
  TempDir dir;
  const std::string written = dir.File("outdat.tmp");
  std::ofstream(written) << "data";
  EXPECT_NO_THROW(SyncFileToDisk(kLocRecordFileWrite, written));
  // A compaction must not commit its index over a data copy that never reached the disk.
  const std::string missing = dir.File("gone.tmp");
  try {
    SyncFileToDisk(kLocRecordFileWrite, missing);
    FAIL() << "no error for " << missing;
  } catch (const XError& error) {
    EXPECT_EQ(error.Location(), kLocRecordFileWrite);
    EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
  }
}

}  // namespace
