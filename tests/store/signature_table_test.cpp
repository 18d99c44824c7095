/*
 * Adds, renames, changes and deletes signatures in a SignatureTable and checks both the table and
 * the files it writes. A new table starts from SIG.DAT in the fixture's directory, and changes
 * stay in memory until Save. A signature keeps its text either in SIG.DAT or in a body file of its
 * own, which Save also rewrites when the text has changed. Inner scopes end one table before the
 * next one reads the files.
 */
#include "store/signature_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "foundation/xerror.h"
#include "tests/support/ini_fixture.h"

namespace {

class SignatureTableTest : public testing::Test {
 protected:
  std::string SigDat() const { return ini.Dir().File("SIG.DAT"); }
  std::string Text(SignatureTable& table, const char* name, int* state = nullptr) {
    Signature* signature = table.Find(name);
    if (!signature) return "<none>";
    int s = -1;
    std::string text = signature->GetText(s);
    if (state) *state = s;
    return text;
  }

  IniFixture ini;
};

}  // namespace

TEST_F(SignatureTableTest, RoundTripWithDotLinesAndBodyFiles) {
  std::string body = ini.Dir().File("work.sig");
  WriteWholeFile(body, "-- \r\nWork\r\n");
  {
    SignatureTable table;
    EXPECT_FALSE(table.IsModified());
    EXPECT_TRUE(table.Add(Signature("Home", ".\r\n..dots\r\nplain\r\n", "")));
    EXPECT_TRUE(table.Add(Signature("Work", "", body)));
    EXPECT_TRUE(table.Add(Signature("Empty", "", "")));
    // Names that differ only in case count as the same, so this Add is refused.
    EXPECT_FALSE(table.Add(Signature("HOME", "other", "")));
    table.Save();
  }
  std::string stored = ReadWholeFile(SigDat());
  // A line holding a single dot ends a record, so text lines that begin with a dot are stored with
  // one more: "." becomes ".." and "..dots" becomes "...dots". Loading takes the extra dot away
  // again.
  EXPECT_NE(stored.find("X-Signature: Home\r\n\r\n..\r\n...dots\r\nplain\r\n.\r\n"), std::string::npos) << stored;
  // For a body file only its path is stored; the text stays in that file.
  EXPECT_NE(stored.find("X-Signature: Work\r\nX-Signature-File: " + body + "\r\n\r\n.\r\n"), std::string::npos);
  EXPECT_FALSE(PathExists(ini.Dir().File("SIG.TMP")));

  SignatureTable table;
  int state = -1;
  EXPECT_EQ(Text(table, "home", &state), ".\r\n..dots\r\nplain\r\n");
  EXPECT_EQ(state, Signature::kNoFile);
  EXPECT_EQ(Text(table, "Work", &state), "-- \r\nWork\r\n");
  EXPECT_EQ(state, Signature::kWritableFile);
  EXPECT_EQ(Text(table, "Empty"), "");
  // Collecting into a set keeps the check free of the iteration order.
  std::set<std::string> names;
  for (SignatureTableIter it(table); it.IsValid(); it.Next()) names.insert(it.GetName());
  EXPECT_EQ(names, (std::set<std::string>{"Home", "Work", "Empty"}));
}

TEST_F(SignatureTableTest, LoadingKeepsTheFirstOfANameAndSkipsRecordsWithoutOne) {
  // The nameless record is dropped together with its text, and "SAME" loses to the earlier "Same".
  // The last record has no closing dot line and ends with the file.
  WriteWholeFile(SigDat(),
                 "X-Signature: Same\r\n\r\nfirst\r\n.\r\n"
                 "Subject: no name\r\n\r\nlost\r\n.\r\n"
                 "X-Signature: SAME\r\n\r\nsecond\r\n.\r\n"
                 "X-Signature: Last\r\n\r\nend\r\n");
  SignatureTable table;
  EXPECT_EQ(Text(table, "same"), "first\r\n");
  EXPECT_EQ(Text(table, "Last"), "end\r\n");
  int count = 0;
  // Counting by iteration would show a second "Same", which Find could not reveal.
  for (SignatureTableIter it(table); it.IsValid(); it.Next()) ++count;
  EXPECT_EQ(count, 2);
}

TEST_F(SignatureTableTest, ANulByteEndsANameSoADamagedRecordIsNeverTheEmptyName) {
  using namespace std::string_literals;
  // The s suffix keeps the literal's full length; without it the string would stop at the first
  // NUL.
  WriteWholeFile(SigDat(),
                 "X-Signature: \0hidden\r\n\r\nnobody's\r\n.\r\n"
                 "X-Signature: Work\0\0\0\r\nX-Signature-File: body.txt\0junk\r\n\r\n.\r\n"
                 "X-Signature: Home\0copy\r\n\r\ndamaged\r\n.\r\n"
                 "X-Signature: Home\r\n\r\nat home\r\n.\r\n"s);
  SignatureTable table;
  // The first record's name is cut to nothing, and it must be dropped rather than be found under
  // "".
  EXPECT_EQ(table.Find(""), nullptr);
  ASSERT_NE(table.Find("Work"), nullptr);
  EXPECT_EQ(table.Find("Work")->GetName(), "Work");
  EXPECT_EQ(table.Find("Work")->GetFileName(), "body.txt");
  EXPECT_EQ(Text(table, "Home"), "at home\r\n") << "a damaged record never hides an intact one";
  std::set<std::string> names;
  for (SignatureTableIter it(table); it.IsValid(); it.Next()) names.insert(it.GetName());
  EXPECT_EQ(names, (std::set<std::string>{"Home", "Work"}));
}

TEST_F(SignatureTableTest, RenameSetTextAndDelete) {
  SignatureTable table;
  table.Add(Signature("One", "1\r\n", ""));
  table.Add(Signature("Two", "2\r\n", ""));
  // A change of case alone is allowed, because the only entry it collides with is itself.
  EXPECT_TRUE(table.Rename("One", "ONE"));
  EXPECT_EQ(table.Find("one")->GetName(), "ONE");
  EXPECT_FALSE(table.Rename("ONE", "two"));
  EXPECT_FALSE(table.Rename("Three", "Four"));
  EXPECT_TRUE(table.Rename("ONE", "First"));
  EXPECT_EQ(Text(table, "First"), "1\r\n");
  EXPECT_EQ(table.Find("One"), nullptr);

  // A refused body file leaves both the old text and the old file name in place.
  EXPECT_FALSE(table.SetText("Two", "x", ini.Dir().File("missing.sig")));
  EXPECT_EQ(Text(table, "Two"), "2\r\n");
  EXPECT_EQ(table.Find("Two")->GetFileName(), "");
  EXPECT_FALSE(table.SetText("Two", "x", ini.Dir().Path()));  // a directory is no body file
  // An unknown name still gives true; the false results above come from an unusable body file.
  EXPECT_TRUE(table.SetText("Nobody", "x", ""));
  EXPECT_TRUE(table.SetText("Two", "new\r\n", ""));
  EXPECT_EQ(Text(table, "Two"), "new\r\n");

  table.Delete("first");
  EXPECT_EQ(table.Find("First"), nullptr);
  table.Save();
  SignatureTable reread;
  EXPECT_EQ(reread.Find("First"), nullptr);
  EXPECT_EQ(Text(reread, "two"), "new\r\n");
}

TEST_F(SignatureTableTest, BodyFiles) {
  std::string big = ini.Dir().File("big.sig");
  WriteWholeFile(big, std::string(5000, 'b'));
  std::string stop = ini.Dir().File("stop.sig");
  // The 0x1A byte ends the text. The literal is split after it because the "a" of "after" would
  // otherwise be read as part of the hex escape.
  WriteWholeFile(stop, std::string(10, 's') + "\x1a" + "after");
  std::string text;
  ASSERT_TRUE(ReadSignatureFile(big, text));
  // Of 5000 characters 3999 are kept; the rest is cut without an error.
  EXPECT_EQ(text, std::string(3999, 'b'));
  ASSERT_TRUE(ReadSignatureFile(stop, text));
  EXPECT_EQ(text, std::string(10, 's'));
  EXPECT_FALSE(ReadSignatureFile(ini.Dir().File("none.sig"), text));

  std::string readOnly = ini.Dir().File("ro.sig");
  WriteWholeFile(readOnly, "fixed");
  ::chmod(readOnly.c_str(), 0444);
  Signature signature("S", "", readOnly);
  int state = -1;
  EXPECT_EQ(signature.GetText(state), "fixed");
  EXPECT_EQ(state, Signature::kReadOnlyFile);
  // The path passed in is read here, not the signature's own file, and a missing one gives an
  // empty text with its own state.
  EXPECT_EQ(signature.GetFileText(ini.Dir().File("gone.sig"), state), "");
  EXPECT_EQ(state, Signature::kMissingFile);
}

TEST_F(SignatureTableTest, SavingRewritesOnlyChangedBodyFiles) {
  std::string body = ini.Dir().File("body.sig");
  WriteWholeFile(body, "old\r\n");
  ::chmod(body.c_str(), 0640);
  {
    SignatureTable table;
    table.Add(Signature("B", "", body));
    table.Save();
  }
  struct stat before;
  ::stat(body.c_str(), &before);
  {
    SignatureTable table;
    int state;
    table.Find("B")->GetText(state);  // loaded, unchanged
    // Setting the text the file already holds must not mark it for rewriting.
    table.SetText("B", "old\r\n", body);
    table.Save();
  }
  struct stat after;
  ::stat(body.c_str(), &after);
  // Replacing the file by a renamed temporary would give it a new inode, so an equal number shows
  // it was left alone.
  EXPECT_EQ(after.st_ino, before.st_ino);  // not replaced

  SignatureTable table;
  EXPECT_TRUE(table.SetText("B", "new\r\n", body));
  table.Save();
  EXPECT_EQ(ReadWholeFile(body), "new\r\n");
  ::stat(body.c_str(), &after);
  // The rewritten file keeps its permissions. The mask removes the file type bits from st_mode.
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_FALSE(PathExists(body + ".$$$"));
}

TEST_F(SignatureTableTest, FailedSavesKeepTheOldFiles) {
  {
    SignatureTable table;
    table.Add(Signature("Keep", "kept\r\n", ""));
    table.Save();
  }
  std::string before = ReadWholeFile(SigDat());
  // A directory in the place of the temporary file makes it impossible to open for writing, so
  // Save fails before SIG.DAT is replaced.
  ASSERT_EQ(::mkdir(ini.Dir().File("SIG.TMP").c_str(), 0700), 0);
  {
    SignatureTable table;
    table.Add(Signature("New", "", ""));
    try {
      table.Save();
      FAIL() << "no error";
    } catch (const XError& e) {
      EXPECT_NE(std::string(e.what()).find("Unable to write signature file"), std::string::npos) << e.what();
    }
    // After a failed save the table still counts as modified, so its changes are not taken as
    // stored.
    EXPECT_TRUE(table.IsModified());
  }
  ::rmdir(ini.Dir().File("SIG.TMP").c_str());
  EXPECT_EQ(ReadWholeFile(SigDat()), before);

  std::string readOnly = ini.Dir().File("ro.sig");
  WriteWholeFile(readOnly, "fixed");
  ::chmod(readOnly.c_str(), 0444);
  SignatureTable table;
  table.Add(Signature("R", "", readOnly));
  // The change is accepted in memory; the error comes only when Save tries to write the read-only
  // file.
  table.SetText("R", "changed", readOnly);
  try {
    table.Save();
    FAIL() << "no error";
  } catch (const XError& e) {
    EXPECT_NE(std::string(e.what()).find("Unable to write signature body file"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadWholeFile(readOnly), "fixed");
}

TEST_F(SignatureTableTest, SaveWithoutChangesWritesNothing) {
  SignatureTable table;
  table.Save();
  EXPECT_FALSE(PathExists(SigDat()));
}
