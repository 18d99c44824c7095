/*
 * Drives OpenIniFile through a first start, later starts, its ways of finding the file, and its
 * failures. A call settles the file path and the home directory, which the tests read back through
 * IniFilePath and HomePath. These results, the working directory and the time zone belong to the
 * whole process, so the fixture and helpers put them back for the next test.
 */
#include "foundation/ini_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/ini_access.h"
#include "foundation/xerror.h"
#include "tests/support/crash_at_step.h"
#include "tests/support/ini_fixture.h"

namespace {

class IniFileTest : public testing::Test {
 protected:
  void TearDown() override {
    ResetIniPaths();
    ResetIniStatics();
  }
  TempDir dir;
};

// Runs the body with the working directory set to dir.
template <class F>
void InDirectory(const std::string& dir, F body) {
  char old[4096];
  // A failed ASSERT returns from this helper only, not from the calling test; here that means body
  // is not run.
  ASSERT_NE(::getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(::chdir(dir.c_str()), 0);
  body();
  ASSERT_EQ(::chdir(old), 0);
}

// The C library's local zone set from a TZ text for the life of the object.
class LocalZone {
 public:
  explicit LocalZone(const char* tz) {
    // The old value is copied because setenv may invalidate the pointer from getenv. An empty
    // optional means TZ was unset, which differs from set but empty.
    if (const char* old = std::getenv("TZ")) saved = old;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~LocalZone() {
    if (saved)
      ::setenv("TZ", saved->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> saved;
};

}  // namespace

TEST_F(IniFileTest, NewFileIsWrittenWholeWithDefaults) {
  // A new file records the machine's zone, so the zone is pinned to make the bytes comparable with
  // the fixture.
  LocalZone pacific("PST8PDT,M3.2.0,M11.1.0");
  OpenIniFile(dir.Path().c_str());
  EXPECT_EQ(IniFilePath(), dir.File("kolvi.ini"));
  EXPECT_EQ(ReadWholeFile(dir.File("kolvi.ini")), ReadWholeFile(FixturePath("new_kolvi.ini")));
  struct stat st;
  ASSERT_EQ(::stat(dir.File("kolvi.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // it may come to hold remembered passwords
  EXPECT_EQ(HomePath("GROUPS.DAT"), dir.File("GROUPS.DAT"));
  EXPECT_EQ(HomePath(""), dir.Path());
}

TEST_F(IniFileTest, NewFileTakesTheMachinesTimeZone) {
  struct Case {
    const char* tz;
    const char* minutes;
    int observeDst;
  };
  // TZ texts count hours west of Greenwich as positive, the setting counts minutes east, so the
  // sign turns: EST5 gives -300 and NPT-5:45 gives 5 * 60 + 45 = 345. The minutes are those of
  // standard time, hence 600 and not 660 for the last case even in January.
  const Case cases[] = {
      {"UTC0", "0", 0},
      {"JST-9", "540", 0},
      {"NPT-5:45", "345", 0},
      {"CET-1CEST,M3.5.0,M10.5.0/3", "60", 1},
      {"EST5EDT,M3.2.0,M11.1.0", "-300", 1},
      {"AEST-10AEDT,M10.1.0,M4.1.0/3", "600", 1},  // daylight saving in January
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz);
    // Each case needs a directory of its own: an existing file is kept, so a shared one would
    // still hold the first case's zone.
    TempDir home;
    LocalZone zone(c.tz);
    OpenIniFile(home.Path().c_str());
    EXPECT_EQ(IniGetStringValue("TimeZone", "MinutesFromGMT", "?"), c.minutes);
    EXPECT_EQ(IniGetInt("TimeZone", "ObserveDST", -1), c.observeDst);
    // TearDown runs once after the whole test, so the loop has to reset the state between cases
    // itself.
    ResetIniPaths();
    ResetIniStatics();
  }
}

// A kill or a full disk at every step of the first start's write (each write also cut in half)
// leaves no settings file to take: the next start writes it whole.
TEST_F(IniFileTest, ACrashWritingTheNewFileLeavesNothingCutBehind) {
  LocalZone pacific("PST8PDT,M3.2.0,M11.1.0");
  const std::string whole = ReadWholeFile(FixturePath("new_kolvi.ini"));
  for (bool cut : {false, true}) {
    // The number of steps need not be known: the loop moves the failure one step on until a start
    // finishes without reaching it. That last pass is checked like the others before the loop
    // ends.
    for (int step = 0;; ++step) {
      TempDir place;
      // Declared outside the block so that it outlives crash, which must be gone before the second
      // start runs undisturbed.
      bool reached;
      {
        CrashAtStep crash(step, cut);
        try {
          OpenIniFile(place.Path().c_str());
        } catch (const XError&) {
        }
        reached = crash.Reached();
      }
      const std::string left = ReadWholeFile(place.File("kolvi.ini"));
      // A partial file would be the worst result, since the next start would keep it as an
      // existing one.
      EXPECT_TRUE(left.empty() || left == whole) << "step " << step << ": " << left.size();
      ResetIniStatics();
      OpenIniFile(place.Path().c_str());
      EXPECT_EQ(ReadWholeFile(place.File("kolvi.ini")), whole) << step;
      ResetIniPaths();
      ResetIniStatics();
      if (!reached) break;
    }
  }
}

TEST_F(IniFileTest, AnExistingFileIsKept) {
  WriteWholeFile(dir.File("kolvi.ini"), "[Servers]\r\nNNTPPort=563\r\n");
  OpenIniFile(dir.Path().c_str());
  // The file comes back byte for byte: missing defaults are not added to it.
  EXPECT_EQ(ReadWholeFile(dir.File("kolvi.ini")), "[Servers]\r\nNNTPPort=563\r\n");
}

TEST_F(IniFileTest, WhereTheFileIsFound) {
  ::mkdir(dir.File("sub").c_str(), 0700);
  struct Case {
    std::string argument;
    std::string expected;
  } cases[] = {
      {dir.File("sub"), dir.File("sub/kolvi.ini")},        // an existing directory
      {dir.File("sub/"), dir.File("sub/kolvi.ini")},       // no file-name part
      {dir.File("sub/my.ini"), dir.File("sub/my.ini")},    // a file path, existing or not
  };
  for (const Case& c : cases) {
    OpenIniFile(c.argument.c_str());
    EXPECT_EQ(IniFilePath(), c.expected) << c.argument;
    // The home directory follows the file's directory, whatever the file is called.
    EXPECT_EQ(HomePath(""), dir.File("sub/")) << c.argument;
  }
  InDirectory(dir.Path(), [&] {
    OpenIniFile("bare.ini");  // a bare name lands in the current directory
    EXPECT_EQ(IniFilePath(), dir.File("bare.ini"));
  });
}

TEST_F(IniFileTest, WithoutArgumentTheDataSubdirectoryIsUsed) {
  ::mkdir(dir.File("DATA").c_str(), 0700);
  InDirectory(dir.Path(), [&] {
    // This has to run before a kolvi.ini exists in the current directory, as that file would be
    // preferred.
    OpenIniFile(nullptr);
    EXPECT_EQ(IniFilePath(), dir.File("DATA/kolvi.ini"));
    EXPECT_EQ(HomePath(""), dir.File("DATA/"));
  });
  // The file stays for the second half, so there the current directory has to win over a DATA file
  // that really exists.
  EXPECT_TRUE(PathExists(dir.File("DATA/kolvi.ini")));

  WriteWholeFile(dir.File("kolvi.ini"), "");  // a file in the current directory wins
  InDirectory(dir.Path(), [&] {
    OpenIniFile(nullptr);
    EXPECT_EQ(IniFilePath(), dir.File("kolvi.ini"));
  });
}

TEST_F(IniFileTest, MissingDirectoriesStopStartUp) {
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"[Directories]\r\nHome=\"%sno-home\"\r\n", "The home directory %sno-home/ does not exist."},
      {"[Directories]\r\nShared=\"%sno-shared\"\r\n", "The shared directory %sno-shared/ does not exist."},
  };
  for (const Case& c : cases) {
    char text[512], message[512];
    // Both texts take the same directory, but the expected message ends in a slash that the
    // setting lacks: the slash is added before the directory is checked.
    std::snprintf(text, sizeof text, c.line, dir.Path().c_str());
    std::snprintf(message, sizeof message, c.message, dir.Path().c_str());
    WriteWholeFile(dir.File("kolvi.ini"), text);
    try {
      OpenIniFile(dir.Path().c_str());
      ADD_FAILURE() << c.line;
    } catch (const XError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
  ::mkdir(dir.File("home").c_str(), 0700);
  WriteWholeFile(dir.File("kolvi.ini"), "[Directories]\r\nHome=\"" + dir.File("home") + "\"\r\n");
  OpenIniFile(dir.Path().c_str());
  // Home in the file overrides the file's own directory, which would have given x directly under
  // dir.
  EXPECT_EQ(HomePath("x"), dir.File("home/x"));
}

TEST_F(IniFileTest, UnwritablePlaceReportsTheOpen) {
  WriteWholeFile(dir.File("plain"), "");
  try {
    OpenIniFile(dir.File("plain/kolvi.ini").c_str());  // a path through a regular file
    ADD_FAILURE();
  } catch (const XError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to open INI file " + dir.File("plain/kolvi.ini") + ".");
  }
}

TEST_F(IniFileTest, NewFileThatCannotBeWrittenReports4782) {
  try {
    // On Linux this device opens normally but fails writes with a full-disk error, so the failure
    // comes after the open and gives a different message from the test above.
    OpenIniFile("/dev/full");
    ADD_FAILURE();
  } catch (const XError& e) {
    EXPECT_STREQ(e.what(), "Unable to initialize INI file /dev/full.");
  }
}
