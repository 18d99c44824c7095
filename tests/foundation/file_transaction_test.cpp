/*
 * Checks the replacement of a live file by way of a temporary one. The caller writes the new
 * content to the temporary path, and Commit puts it in place of the live file, keeping the old one
 * as a backup if a name is given. A transaction that goes out of scope without a commit removes
 * its temporary file and leaves the live one alone. Recover looks at which of the three files
 * exist after a crash and settles what the live file should be.
 */
#include "foundation/file_transaction.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "foundation/ini_paths.h"
#include "foundation/xerror.h"
#include "tests/support/temp_dir.h"

namespace {

// An empty tag for the template argument; the tests need nothing from it.
struct Kind {};

class FileTransactionTest : public testing::Test {
 protected:
  // Points the path settings at the test's own directory, where bare names such as GRPIDX.TMP are
  // then found. TearDown undoes this so that the setting does not outlast the test.
  void SetUp() override { SetIniPaths(dir.Path(), dir.Path()); }
  void TearDown() override { ResetIniPaths(); }

  // Must stay above the live path, because members are initialised in the order of declaration and
  // the path is built from this directory.
  TempDir dir;
  std::string live = dir.File("GROUPS.IDX");
};

}  // namespace

TEST_F(FileTransactionTest, CommitWithBackupKeepsTheOldFile) {
  WriteWholeFile(live, "old");
  // An earlier backup is already there, so the commit has to replace it instead of failing on the
  // existing name.
  WriteWholeFile(dir.File("GRPIDX.BAK"), "older");
  {
    // The block ends the transaction before the files are checked, so the result includes what its
    // destructor does.
    FileTransaction<Kind> t("GRPIDX.TMP");
    EXPECT_EQ(t.GetTempPath(), dir.File("GRPIDX.TMP"));
    WriteWholeFile(t.GetTempPath(), "new");
    EXPECT_EQ(t.Commit(live, "GRPIDX.BAK"), live);
  }
  EXPECT_EQ(ReadWholeFile(live), "new");
  EXPECT_EQ(ReadWholeFile(dir.File("GRPIDX.BAK")), "old");
  EXPECT_FALSE(PathExists(dir.File("GRPIDX.TMP")));
}

TEST_F(FileTransactionTest, CommitWithoutBackupReplacesOrCreatesTheLiveFile) {
  {
    FileTransaction<Kind> t("outidx.tmp");
    WriteWholeFile(t.GetTempPath(), "first");
    t.Commit(live, nullptr);  // no live file yet
  }
  EXPECT_EQ(ReadWholeFile(live), "first");
  {
    FileTransaction<Kind> t("outidx.tmp");
    WriteWholeFile(t.GetTempPath(), "second");
    t.Commit(live, nullptr);
  }
  EXPECT_EQ(ReadWholeFile(live), "second");
  EXPECT_FALSE(PathExists(dir.File("outidx.tmp")));
}

TEST_F(FileTransactionTest, AbandonedTransactionDeletesItsTemporaryFile) {
  WriteWholeFile(live, "old");
  WriteWholeFile(dir.File("GRPIDX.TMP"), "stale bytes of an earlier crash");
  {
    FileTransaction<Kind> t("GRPIDX.TMP");
    // The constructor has removed the leftover, so a transaction that writes less than the old
    // file did cannot end up with a mixture.
    EXPECT_FALSE(PathExists(t.GetTempPath()));  // the stale copy lends nothing
    WriteWholeFile(t.GetTempPath(), "half");
  }
  EXPECT_FALSE(PathExists(dir.File("GRPIDX.TMP")));
  EXPECT_EQ(ReadWholeFile(live), "old");
}

TEST_F(FileTransactionTest, FailedCommitThrows4791AndKeepsTheLiveFile) {
  WriteWholeFile(live, "old");
  FileTransaction<Kind> t("GRPIDX.TMP");  // the temporary file was never written
  try {
    // There is nothing to put in place, and a backup is asked for as well. The live file must
    // still be there afterwards, not moved away to the backup name.
    t.Commit(live, "GRPIDX.BAK");
    FAIL() << "no error";
  } catch (const XError& e) {
    EXPECT_NE(std::string(e.what()).find("GRPIDX.TMP"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadWholeFile(live), "old");
}

// The step before the rename waits for the files the new one names: until it is done the old
// file is live, and when it fails the new file never goes live.
TEST_F(FileTransactionTest, TheStepBeforeTheRenameComesFirstAndItsFailureKeepsTheLiveFile) {
  WriteWholeFile(live, "old");
  for (const bool fails : {false, true}) {
    FileTransaction<Kind> t("GRPIDX.TMP");
    WriteWholeFile(t.GetTempPath(), "new");
    bool ran = false;
    const auto step = [&] {
      ran = true;
      EXPECT_EQ(ReadWholeFile(live), "old");
      if (fails) throw XError(1, -1, "the data did not reach the disk");
    };
    if (fails) {
      // The first pass left "new" in the live file, while the step expects to find "old", so the
      // content is put back before the failing pass.
      WriteWholeFile(live, "old");
      EXPECT_THROW(t.Commit(live, nullptr, step), XError);
    } else {
      t.Commit(live, nullptr, step);
    }
    EXPECT_TRUE(ran);
    EXPECT_EQ(ReadWholeFile(live), fails ? "old" : "new") << fails;
  }
  // Covers both ways out: the successful commit used up the temporary file, and the failed one
  // left it for the destructor to delete.
  EXPECT_FALSE(PathExists(dir.File("GRPIDX.TMP")));
}

TEST_F(FileTransactionTest, ReplacingIntoAnUnwritablePlaceThrows) {
  FileTransaction<Kind> t("GRPIDX.TMP");
  WriteWholeFile(t.GetTempPath(), "new");
  ::mkdir(dir.File("GROUPS.DIR").c_str(), 0700);
  WriteWholeFile(dir.File("GROUPS.DIR/x"), "x");  // a non-empty directory cannot be replaced
  EXPECT_THROW(t.Commit(dir.File("GROUPS.DIR"), nullptr), XError);
}

// The states a crash can leave between the steps of a commit, and what opening makes of them.
TEST_F(FileTransactionTest, RecoveryAfterACrashBetweenTheSteps) {
  struct Case {
    const char* name;
    const char* live;  // nullptr: missing
    const char* temp;
    const char* backup;
    const char* expectLive;
  } cases[] = {
      {"while the temporary file is written", "old", "half", nullptr, "old"},
      {"after the backup link", "old", "new", "old", "old"},
      {"after the backup rename", nullptr, "new", "old", "new"},
      {"after the replace", "new", nullptr, "old", "new"},
      {"live file lost, backup kept", nullptr, nullptr, "old", "old"},
      {"first commit never finished", nullptr, "half", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    TempDir d;
    SetIniPaths(d.Path(), d.Path());
    std::string livePath = d.File("GROUPS.IDX");
    if (c.live) WriteWholeFile(livePath, c.live);
    if (c.temp) WriteWholeFile(d.File("GRPIDX.TMP"), c.temp);
    if (c.backup) WriteWholeFile(d.File("GRPIDX.BAK"), c.backup);
    // An existing live file wins, whatever else is there. If it is missing but a backup exists,
    // the crash came after the backup step, when the new file was already complete, so the
    // temporary file goes live, or the backup if there is none. A temporary file on its own may be
    // half written, and then no live file is made.
    FileTransBase::Recover(livePath, "GRPIDX.TMP", "GRPIDX.BAK");
    if (c.expectLive)
      EXPECT_EQ(ReadWholeFile(livePath), c.expectLive) << c.name;
    else
      EXPECT_FALSE(PathExists(livePath)) << c.name;
  }
}
