// The uudecoder: data lines by their lengths, the end line, cut markers between parts, sections
// of one file in several articles, and hostile or clashing file names.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "foundation/xerror.h"
#include "online/binary_task_stream.h"
#include "store/uu_file_name.h"
#include "tests/support/temp_dir.h"
#include "tests/support/uuencode.h"

namespace {

std::vector<std::string> Encode(const std::string& data) { return UuEncodeLines(data); }

// A file that cannot be opened reads as an empty string, so callers check Finish or the path first
// where that matters.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names that begin with a dot are skipped, "." and ".." among them, and a directory that cannot be
// opened gives an empty set.
std::set<std::string> Files(const std::string& directory) {
  std::set<std::string> names;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') names.insert(entry->d_name);
    closedir(dir);
  }
  return names;
}

class BinaryTaskStreamTest : public ::testing::Test {
 protected:
  void Feed(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) decoder.DecodeLine(line);
  }
  // Feeds one whole article and returns the path of the file made from it. The blank line ends the
  // article's headers; the begin line counts only after it. Finish gives 0 when a file was made
  // and 1 when no begin line was found.
  std::string Article(const std::string& data, const std::string& name = "file.bin") {
    Feed({"Subject: a file", "", "begin 644 " + name});
    Feed(Encode(data));
    Feed({"`", "end"});
    std::string path;
    EXPECT_EQ(decoder.Finish(path), 0);
    return path;
  }
  TempDir dir;
  int lines = 0;
  // The decoder is built from dir and its callback counts in lines, so it is declared after both
  // and is destroyed before the folder goes.
  BinaryTaskStream decoder{dir.Path(), [this] { ++lines; }};
};

TEST_F(BinaryTaskStreamTest, DecodesWholeAndShortLinesIntoTheFile) {
  std::string data;
  // 7 and 256 have no common factor, so the 1000 bytes run through every byte value, NUL and line
  // breaks included.
  for (int i = 0; i < 1000; ++i) data += static_cast<char>(i * 7);
  const std::string path = Article(data);
  EXPECT_EQ(path, dir.File("file.bin"));
  EXPECT_EQ(Read(path), data);
  // The callback runs for each line fed: 3 up to the begin line, 23 of data (22 of 45 bytes and
  // one of the last 10), and 2 at the end.
  EXPECT_EQ(lines, 3 + 23 + 2);
}

TEST_F(BinaryTaskStreamTest, DataLinesAreTakenByTheirLength) {
  const std::string full = Encode(std::string(45, 'x'))[0];  // 61 characters
  const std::string one = Encode("A")[0];                      // "!" and four characters
  // The first character gives the byte count. 45 bytes need 60 characters after it, and one more
  // is tolerated, but 59 are too few and the line is dropped. One byte needs only two characters
  // of 6 bits, so its line is taken with those two or with the padded four and one extra, but not
  // with three.
  struct Case {
    const char* name;
    std::string line;
    std::string decoded;
  } cases[] = {
      {"61 characters", full, std::string(45, 'x')},
      {"62 characters", full + "`", std::string(45, 'x')},
      {"60 characters", full.substr(0, 60), ""},
      {"count 1, three characters unpadded", one.substr(0, 3), "A"},
      {"count 1, five characters", one + "`", "A"},
      {"count 1, four characters", one.substr(0, 4), ""},
      {"end with a blank is no end line", "end ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Feed({"", "begin 600 t.dat", c.line, "end"});
    std::string path;
    ASSERT_EQ(decoder.Finish(path), 0);
    EXPECT_EQ(Read(path), c.decoded);
    std::remove(path.c_str());
  }
}

TEST_F(BinaryTaskStreamTest, SectionsInSeveralArticlesMakeOneFileAcrossCutMarkers) {
  // The 94 bytes encode to lines of 45, 45 and 4, the first two alike. The lines after the END
  // marker and after "end" must be skipped: either one taken as data would make the file longer.
  const std::vector<std::string> data = Encode(std::string(90, 'q') + "tail");
  Feed({"Subject: part 1/2", "", "some words", "begin 644 two.zip", "BEGIN --- CUT HERE --- part 1", data[0],
        "END --- cut here --- part 1", data[1], "signature"});
  // Keeps the file open but expects headers again, so the second article's subject line is not
  // read as data.
  decoder.NextSection();
  Feed({"Subject: part 2/2", "", "BEGIN --- CUT HERE --- part 2", data[1], data[2], "end", data[0]});
  std::string path;
  ASSERT_EQ(decoder.Finish(path), 0);
  EXPECT_EQ(Read(path), std::string(90, 'q') + "tail");
  Feed({"", "no attachment here"});
  EXPECT_EQ(decoder.Finish(path), 1);
}

TEST_F(BinaryTaskStreamTest, AModeWithoutANameIsNoBeginLine) {
  std::string path;
  for (const char* line : {"begin 644", "begin 644 "}) {
    SCOPED_TRACE(line);
    Feed({"", line});
    Feed(Encode("not a file"));
    Feed({"`", "end"});
    EXPECT_EQ(decoder.Finish(path), 1);
  }
  EXPECT_TRUE(Files(dir.Path()).empty());
  // A begin line without a name does not end the search: the proper one after it in the same
  // article still starts the file.
  Feed({"", "begin 644", "begin 644 real.bin"});
  Feed(Encode("data"));
  Feed({"`", "end"});
  ASSERT_EQ(decoder.Finish(path), 0);
  EXPECT_EQ(path, dir.File("real.bin"));
}

TEST_F(BinaryTaskStreamTest, TheOutputFolderIsMadeByTheFirstFile) {
  BinaryTaskStream fresh(dir.File("attachments/"), nullptr);
  for (const std::string& line : {std::string(), std::string("begin 644 f.bin"), Encode("abc")[0], std::string("end")})
    fresh.DecodeLine(line);
  std::string path;
  ASSERT_EQ(fresh.Finish(path), 0);
  EXPECT_EQ(path, dir.File("attachments/f.bin"));
  EXPECT_EQ(Read(path), "abc");
}

TEST_F(BinaryTaskStreamTest, NamesFromTheBeginLineStayInsideTheDirectoryAndNeverReplaceAFile) {
  struct Case {
    const char* beginName;
    const char* created;
  } cases[] = {
      {"../../x", "x"},
      {"/etc/passwd", "passwd"},
      {".bashrc", "bashrc"},
      {"..\\..\\win.ini", "win.ini"},
      {"...", "UNNAMED"},
      {"my picture:1.jpeg", "my!pictu.jpe"},
      {"abcdefghijkl.mnop", "abcdefgh.mno"},
      {"abcdefghijkl.mnop", "abcdefg1.mno"},
      {"x", "x1"},
  };
  // The cases share one folder and depend on their order: the second "abcdefghijkl.mnop" finds the
  // first one's file and gives up its eighth letter for a number, and the last "x" finds the file
  // that "../../x" made.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beginName);
    EXPECT_EQ(Article("data", c.beginName), dir.File(c.created));
  }
  EXPECT_EQ(Files(dir.Path()).size(), std::size(cases));
  EXPECT_EQ(Read(dir.File("abcdefgh.mno")), "data");
}

TEST_F(BinaryTaskStreamTest, NumberedNamesShortenTheNameAsTheNumberGrows) {
  // The first file takes the plain name, the next nine the numbers 1 to 9, and the eleventh is
  // number 10, which costs the eight-letter name a second letter.
  for (int i = 0; i < 11; ++i) Article("n", "longname.txt");
  const std::set<std::string> files = Files(dir.Path());
  EXPECT_TRUE(files.count("longname.txt"));
  EXPECT_TRUE(files.count("longnam9.txt"));
  EXPECT_TRUE(files.count("longna10.txt"));
}

TEST_F(BinaryTaskStreamTest, AnAbortedOrFailedFileLeavesNothingBehind) {
  Feed({"", "begin 644 partial.bin"});
  Feed(Encode("half a file"));
  decoder.Abort();
  EXPECT_TRUE(Files(dir.Path()).empty());

  // The parent folder is missing too, so the output folder cannot be made. DecodeLine must not
  // throw for it: the error is kept until Finish.
  BinaryTaskStream nowhere(dir.File("missing/dir"), nullptr);
  for (const std::string& line : {std::string(), std::string("begin 644 f.bin"), Encode("abc")[0], std::string("end")})
    nowhere.DecodeLine(line);
  std::string path;
  EXPECT_THROW(nowhere.Finish(path), XError);
  EXPECT_TRUE(Files(dir.Path()).empty());
}

TEST_F(BinaryTaskStreamTest, AFileThatExistedIsNeverDeletedByAFailure) {
  { std::ofstream(dir.File("keep.txt")) << "mine"; }
  Feed({"", "begin 644 keep.txt"});
  decoder.Abort();
  EXPECT_EQ(Read(dir.File("keep.txt")), "mine");
  EXPECT_EQ(Files(dir.Path()), (std::set<std::string>{"keep.txt"}));
}

}  // namespace
