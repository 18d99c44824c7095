// The files of other news readers, read from small files the tests write: INI entries in table
// order, news.prm with its keys in any case, where the newsrc file is, and the group lines.
#include <gtest/gtest.h>

#include <string>

#include "config/reader_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Positions in kReaders, which must follow that table's order; a reader inserted before one of
// them shifts its number.
constexpr int kNetscape = 0, kNewsXpress = 1, kWinVn = 3;

TEST(ReaderFiles, WinVnsCommunicationsEntriesWinAndABlankValueCountsAsMissing) {
  TempDir dir;
  // NNTPHost stands in both sections, and [Communications] wins although it comes later in the
  // file. SMTPHost is found only under [winvn], so that entry is used.
  WriteWholeFile(dir.File("winvn.ini"),
                 "[winvn]\r\nNNTPHost=old.example.org\r\nSMTPHost=smtp.example.org\r\nUserName=Ann\r\n"
                 "[Communications]\r\nNNTPHost=news.example.org\r\n[Personal]\r\nMailAddress=  \r\n");
  const ImportedSettings settings = ReadReaderIni(kReaders[kWinVn], dir.File("winvn.ini"));
  EXPECT_EQ(settings.values[0], "news.example.org");
  EXPECT_EQ(settings.values[1], "smtp.example.org");
  EXPECT_EQ(settings.values[3], "Ann");
  // Bit n is set when values[n] was filled. Bits 0, 1 and 3 are set, while bit 2, the mail
  // address, stays clear because its entry holds only blanks. One clear bit makes the result
  // incomplete.
  EXPECT_EQ(settings.filled, 0b1011u);
  EXPECT_EQ(settings.Result(), kImportIncomplete);

  WriteWholeFile(dir.File("netscape.ini"),
                 "[Services]\r\nNNTP_Server=n\r\nSMTP_Server=s\r\n[User]\r\nUser_Addr=a@b\r\nUser_Name=A B\r\n");
  EXPECT_EQ(ReadReaderIni(kReaders[kNetscape], dir.File("netscape.ini")).Result(), kImportComplete);
}

TEST(ReaderFiles, NewsPrmKeysInAnyCaseAndTheAddressOfUserAndSite) {
  TempDir dir;
  // A repeated key fills the same target again: the data stays complete.
  WriteWholeFile(dir.File("news.prm"),
                 "NNTP-HOST news.example.org\r\nnntp-host=news2.example.org\r\nSmtp-Host\t= mail.example.org\r\n"
                 "fullname Ann Example\r\nuser ann\r\nsite example.org\r\nother x\r\nnokey\r\n");
  // A key may be parted from its value by a space, a tab, an equals sign or a mix of them. The
  // later of the two host lines wins, and the unknown key and the line without a value are passed
  // over.
  ImportedSettings settings;
  ASSERT_TRUE(ReadNewsPrm(dir.File("news.prm"), settings));
  EXPECT_EQ(settings.values[0], "news2.example.org");
  EXPECT_EQ(settings.values[1], "mail.example.org");
  // No line holds the address; it is put together from the user and site lines.
  EXPECT_EQ(settings.values[2], "ann@example.org");
  EXPECT_EQ(settings.values[3], "Ann Example");
  EXPECT_EQ(settings.Result(), kImportComplete);

  // These lines end in a bare line feed, which is accepted as well. With a user but no site no
  // address can be built, so it stays empty and the data is incomplete.
  WriteWholeFile(dir.File("news.prm"), "nntp-host n\nsmtp-host s\nfullname f\nuser ann\n");
  // A fresh object, so that the address found above cannot fill the gap.
  ImportedSettings onlyUser;
  ASSERT_TRUE(ReadNewsPrm(dir.File("news.prm"), onlyUser));
  EXPECT_EQ(onlyUser.values[2], "");
  EXPECT_EQ(onlyUser.Result(), kImportIncomplete);
  ImportedSettings none;
  EXPECT_FALSE(ReadNewsPrm(dir.File("missing.prm"), none));
}

TEST(ReaderFiles, TheNewsrcFileIsFoundInTheDirectoryGiven) {
  TempDir dir;
  const std::string ini = dir.File("nx.ini");
  struct Case {
    const char* text;
    int reader;
    std::string expected;
  };
  // An empty or absent entry gives the name newsrc. A path with a drive letter lends only its file
  // name, so C:\NX\NEWS.RC becomes NEWS.RC in the directory given, and a home directory with a
  // drive is ignored. The home directory /srv/nx is used as it is.
  const Case cases[] = {
      {"[Config]\r\nNewsRC=\r\nHomeDir=C:\\NX\r\n", kNewsXpress, dir.File("newsrc")},
      {"[Config]\r\nNewsRC=C:\\NX\\NEWS.RC\r\nHomeDir=C:\\NX\r\n", kNewsXpress, dir.File("NEWS.RC")},
      {"[Config]\r\nHomeDir=/srv/nx\r\n", kNewsXpress, "/srv/nx/newsrc"},
      {"[Main]\r\nNews RC=my.rc\r\n", kNetscape, dir.File("my.rc")},
      {"[Admin]\r\n", kWinVn, dir.File("newsrc")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteWholeFile(ini, c.text);
    EXPECT_EQ(FindNewsrc(kReaders[c.reader], ini, dir.Path()), c.expected);
  }
  // A directory field is never cut.
  const std::string longDir = "/" + std::string(120, 'd') + "/";
  // The text up to the last backslash is dropped and B.RC is appended to the 122 characters of the
  // directory, all of which must survive.
  EXPECT_EQ(PlaceInDirectory("D:\\A\\B.RC", longDir), longDir + "B.RC");
}

TEST(ReaderFiles, GroupLinesOfNewsrcAndNewsIni) {
  struct Case {
    std::string line;
    bool newsIni;
    bool parsed;
    const char* name;
    bool subscribed;
    std::uint32_t highest;
  };
  // The highest number is the end of the last range: 1-1200,1203-1210 gives 1210, and a line
  // without ranges gives 0. In the long line a number of 600 digits comes first, far too big for
  // 32 bits, and the result still comes from the 12345678 at the end. A missing name or a missing
  // mark makes the line fail.
  const Case cases[] = {
      {"comp.lang.c: 1-1200,1203-1210", false, true, "comp.lang.c", true, 1210},
      {"alt.test! 1-20", false, true, "alt.test", false, 20},
      {"alt.test:", false, true, "alt.test", true, 0},
      {"alt.test 1-20", false, false, "", false, 0},
      {": 1-3", false, false, "", false, 0},
      {"alt.long: 1-" + std::string(600, '9').replace(0, 590, std::string(590, '1')) + ",2-12345678", false, true,
       "alt.long", true, 12345678},
      {"alt.test Y 20 1-20", true, true, "alt.test", true, 20},
      {"comp.misc n 5", true, true, "comp.misc", false, 5},
      {"alt.test", true, false, "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 40));
    GroupLine group;
    // The first string holds the marks that may follow the name, the second those that mean
    // subscribed: a newsrc line uses : or !, a news.ini line Y or N in either case.
    ASSERT_EQ(ParseGroupLine(c.line, c.newsIni, c.newsIni ? "YyNn" : ":!", c.newsIni ? "Yy" : ":", group), c.parsed);
    // After a failed parse the group's fields are not looked at.
    if (!c.parsed) continue;
    EXPECT_EQ(group.name, c.name);
    EXPECT_EQ(group.subscribed, c.subscribed);
    EXPECT_EQ(group.highest, c.highest);
  }
}

TEST(ReaderFiles, GroupNamesAreChecked) {
  for (const char* good : {"alt.test", "comp.lang.c++", "a"}) EXPECT_TRUE(IsGoodGroupName(good)) << good;
  // The bad names are the empty one, a dot at the start, at the end or doubled, and control
  // characters, with 7F counted among them. The letter t after \x01 ends the escape; a hex digit
  // there would become part of it.
  for (const char* bad : {"", ".alt", "alt.", "alt..test", "alt\x01test", "alt\x7F"})
    EXPECT_FALSE(IsGoodGroupName(bad)) << bad;
}

}  // namespace
