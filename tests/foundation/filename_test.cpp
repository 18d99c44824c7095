/*
 * Takes paths apart into directory, name and extension, changes single parts and checks the path
 * put together again. Further tests compare with the real file system, which needs files on disk
 * and a changed working directory. The free functions for trailing separators, unsuitable
 * characters and system limits are checked through tables and bounds.
 */
#include "foundation/filename.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "foundation/current_dir.h"

namespace {

TEST(FilenameTest, SplitParts) {
  // The directory keeps its final slash, and the extension starts at the last dot after it, so
  // "archive.tar.gz" splits before ".gz" and the dot in "dir.d/plain" does not count. A dot at the
  // start belongs to the name, as in ".bashrc", and ".." is a name without extension.
  struct Case {
    const char* path;
    const char* directory;
    const char* name;
    const char* extension;
    bool wildcards;
  } cases[] = {
      {"/home/user/news/FILE.TXT", "/home/user/news/", "FILE", ".TXT", false},
      {"kolvi.ini", "", "kolvi", ".ini", false},
      {"archive.tar.gz", "", "archive.tar", ".gz", false},
      {"a very long file name of a linux home.extension", "", "a very long file name of a linux home",
       ".extension", false},
      {"dir.d/plain", "dir.d/", "plain", "", false},
      {"/home/user/.bashrc", "/home/user/", ".bashrc", "", false},
      {"../up", "../", "up", "", false},
      {"..", "", "..", "", false},
      {"/", "/", "", "", false},
      {"spool/*.dat", "spool/", "*", ".dat", true},
      {"", "", "", "", false},
  };
  for (const auto& c : cases) {
    Filename f(c.path);
    EXPECT_EQ(f.Drive(), "") << c.path;
    EXPECT_EQ(f.Directory(), c.directory) << c.path;
    EXPECT_EQ(f.Name(), c.name) << c.path;
    EXPECT_EQ(f.Extension(), c.extension) << c.path;
    EXPECT_EQ(f.NameExt(), std::string(c.name) + c.extension) << c.path;
    EXPECT_EQ(f.HasWildcards(), c.wildcards) << c.path;
    // The expected answers of the Has queries come from the table's strings: a part exists when
    // its first character is not the terminator.
    EXPECT_EQ(f.HasDirectory(), *c.directory != 0) << c.path;
    EXPECT_EQ(f.HasName(), *c.name != 0) << c.path;
    EXPECT_EQ(f.HasExtension(), *c.extension != 0) << c.path;
    EXPECT_FALSE(f.HasDrive());
    EXPECT_EQ(f.Path(), c.path);
  }
}

TEST(FilenameTest, LongPathIsKeptWhole) {
  std::string dir = "/home/" + std::string(150, 'd') + "/";
  Filename f((dir + "message.txt").c_str());
  // The directory has 157 characters and "message.txt" adds 11, so the 168 must come back uncut.
  EXPECT_EQ(f.Path().size(), dir.size() + 11);
  EXPECT_EQ(f.Directory(), dir);
  f.SetName("a-name-much-longer-than-eight");
  EXPECT_EQ(f.Path(), dir + "a-name-much-longer-than-eight.txt");
}

TEST(FilenameTest, SettersRebuildThePath) {
  // The calls build on one another: a setter changes its own part and keeps what the earlier ones
  // left, so their order matters.
  Filename f("/news/FILE.TXT");
  f.SetExtension(".DAT");
  EXPECT_EQ(f.Path(), "/news/FILE.DAT");
  f.SetExtension("log");  // the dot is inserted
  EXPECT_EQ(f.Path(), "/news/FILE.log");
  EXPECT_TRUE(f.HasExtension());
  EXPECT_EQ(f.Extension(), ".log");  // split again after a Has query
  f.SetDirectory("/var/spool");  // the separator is inserted
  EXPECT_EQ(f.Path(), "/var/spool/FILE.log");
  // The directory inside the argument is dropped, and the file keeps the one it already had.
  f.SetNameExt("/ignored/dir/other.tmp");
  EXPECT_EQ(f.Path(), "/var/spool/other.tmp");
  // The path does not change, since a drive has no place in it here.
  f.SetDrive("C:");
  EXPECT_EQ(f.Path(), "/var/spool/other.tmp");
  // Null clears a part, and the directory that remains keeps its slash.
  f.SetName(nullptr);
  f.SetExtension(nullptr);
  EXPECT_EQ(f.Path(), "/var/spool/");
  EXPECT_FALSE(f.HasName());

  Filename g("kolvi.ini");
  g.SetDirectoryPath("/data");
  EXPECT_EQ(g.Path(), "/data/kolvi.ini");
  EXPECT_EQ(g.DirectoryPath(), "/data/");
  EXPECT_TRUE(g.HasDriveOrDirectory());
  // The argument already ends in a slash, and no second one may be added.
  g.SetDirectoryPath("/other/");
  EXPECT_EQ(g.Path(), "/other/kolvi.ini");

  // The copy must hold its own text: renaming it leaves the source as it was until Assign copies
  // the path back.
  Filename copy = g;
  copy.SetName("copy");
  EXPECT_EQ(g.Path(), "/other/kolvi.ini");
  g.Assign(copy);
  EXPECT_EQ(g.Path(), "/other/copy.ini");
  g.SetPath(nullptr);
  EXPECT_EQ(g.Path(), "");
}

TEST(FilenameTest, PathKindAndAbsolutePath) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test runs at the same time from sharing, and then deleting,
  // one directory.
  fs::path dir = fs::temp_directory_path() / ("kolvi_filename_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "file.txt";
  std::FILE* out = std::fopen(file.c_str(), "w");
  ASSERT_NE(out, nullptr);
  std::fclose(out);

  EXPECT_EQ(Filename(file.c_str()).PathKind(), 1);
  EXPECT_EQ(Filename(dir.c_str()).PathKind(), 2);
  EXPECT_EQ(Filename((dir / "missing").c_str()).PathKind(), 0);
  EXPECT_EQ(Filename("").PathKind(), 0);

  // chdir acts on the whole process, so the starting directory is saved here and restored below
  // before later tests run.
  std::string cwd;
  ASSERT_TRUE(ReadWorkingDirectory(cwd));
  ASSERT_EQ(chdir(dir.c_str()), 0);
  Filename relative("sub/file.txt");
  // The directory "sub" does not exist, so the absolute path has to come from joining texts, not
  // from asking the file system to resolve it.
  EXPECT_EQ(relative.AbsolutePath(), dir.string() + "/sub/file.txt");
  EXPECT_EQ(relative.AbsoluteDirectory(), dir.string() + "/sub/");
  EXPECT_EQ(relative.AbsoluteDrive(), "");
  EXPECT_EQ(GetCurrentDir(), dir.string() + "/");
  Filename here("x.ini");
  // Null here does not leave the directory empty as it does for a name: the current directory is
  // filled in.
  here.SetDirectory(nullptr);
  EXPECT_EQ(here.Path(), dir.string() + "/x.ini");
  ASSERT_EQ(chdir("/"), 0);
  // The root already ends in a slash, so adding one blindly would give "//" here and "//f" in the
  // next check.
  EXPECT_EQ(GetCurrentDir(), "/");
  EXPECT_EQ(Filename("f").AbsolutePath(), "/f");
  ASSERT_EQ(chdir(cwd.c_str()), 0);
  EXPECT_EQ(Filename("/abs/f").AbsolutePath(), "/abs/f");
  fs::remove_all(dir);
}

TEST(FilenameTest, TrailingSeparators) {
  // An empty or null directory becomes "./", because a plain "/" would turn a relative name
  // appended to it into one under the root. The root keeps its slash when slashes are removed,
  // since without it nothing would be left.
  struct Case {
    const char* text;
    const char* with;
    const char* without;
  } cases[] = {
      {"/news/dir", "/news/dir/", "/news/dir"},
      {"/news/dir/", "/news/dir/", "/news/dir"},
      {"/", "/", "/"},
      {"dir:", "dir:/", "dir:"},
      {"", "./", ""},
      {nullptr, "./", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithTrailingSlash(c.text), c.with) << (c.text ? c.text : "null");
    EXPECT_EQ(WithoutTrailingSlash(c.text), c.without) << (c.text ? c.text : "null");
  }
}

TEST(FilenameTest, ReplaceBadFileChars) {
  // One character is replaced by one "!", so the length stays the same. Mode 0 is the strictest
  // and also replaces spaces, dots, plus signs and brackets: "Re: [a]^b" becomes "Re!!!a!!b",
  // while mode 3 changes just the colon. Control characters such as 0x7f are replaced in mode 2,
  // but bytes from 0x80 up stay, which keeps encoded letters whole.
  struct Case {
    const char* text;
    int mode;
    const char* result;
  } cases[] = {
      {"a+b.c", 0, "a!b!c"},
      {"a+b.c", 1, "a+b.c"},
      {"Re: what? <x>|\"y\"*/\\", 1, "Re! what! !x!!!y!!!!"},
      {"Re: [a]^b", 0, "Re!!!a!!b"},
      {"Re: [a]^b", 3, "Re! [a]^b"},
      {"\x01\x7f\x80\xff", 2, "!!\x80\xff"},
      {"#$%'()-09@AZ_`az{}~", 0, "#$%'()-09@AZ_`az{}~"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceBadFileChars(c.text, c.mode), c.result) << c.text << " " << c.mode;
}

TEST(FilenameTest, LimitsAreTheSystemsOwn) {
  FilenameLimitsInfo limits = FilenameLimits("/");
  EXPECT_EQ(limits.nameCharMode, 1);
  // Lower bounds instead of exact numbers, because the limits depend on the file system that holds
  // the path.
  EXPECT_GE(limits.maxNameExt, 256u);
  EXPECT_GE(limits.maxPath, 4096u);
}

}  // namespace
