// Task streams: lines cut from a multi-line reply, extra dots removed, the end found wherever the
// input is split; over-long lines kept whole or dropped whole; the progress counter; the
// temporary file of a prepared message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/file_task_stream.h"
#include "online/percent_counter.h"
#include "online/task_stream.h"
#include "tests/support/temp_dir.h"

namespace {

// Keeps a copy of each line handed over, so a test can compare them after the input is gone.
class CollectingStream : public TaskStream {
 public:
  std::vector<std::string> lines;

 protected:
  void OnLine(std::string& line) override { lines.push_back(line); }
};

struct StreamCase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;
  // Bytes taken before the end was seen; npos when the input does not end the reply.
  std::size_t endsAfter;
};

const std::string kEnd = "\r\n.\r\n";

// The byte counts include the closing dot line. In the first case "a" with its CR LF takes 3
// bytes, "..b" takes 5 and the end 3, which makes 11. In "end first" the count stops at 3, and the
// text behind the end must not turn up as a line.
std::vector<StreamCase> Cases() {
  return {
      {"dot-stuffed line", "a\r\n..b\r\n.\r\n", {"a", ".b"}, 11},
      {"end first", ".\r\nnot read\r\n", {}, 3},
      {"dot and blank loses the dot", ". x\r\n.\r\n", {" x"}, 8},
      {"lone CR stays in the line", "a\rb\r\n.\r\n", {"a\rb"}, 8},
      {"bare LF stays in the line", "a\nb\r\n.\r\n", {"a\nb"}, 8},
      {"empty lines", "\r\n\r\nx\r\n.\r\n", {"", "", "x"}, 10},
      {"dot then CR without LF", "..\r\n.\rz\r\n.\r\n", {".", "\rz"}, 12},
      {"no end yet", "a\r\nb\r\n", {"a", "b"}, std::string::npos},
  };
}

// Feeds the input one byte at a time; answers how many bytes were taken before the end.
std::size_t FeedBytewise(TaskStream& stream, const std::string& input) {
  // OnData answers 0 once the end is seen, so the byte at b was the last one taken and the count
  // is b + 1.
  for (std::size_t b = 0; b < input.size(); ++b)
    if (stream.OnData(input.data() + b, 1) == 0) return b + 1;
  return std::string::npos;
}

TEST(TaskStreamTest, CasesWholeAndSplitAtEveryPosition) {
  for (const auto& c : Cases()) {
    CollectingStream whole;
    int result = whole.OnData(c.input.data(), static_cast<int>(c.input.size()));
    // A whole input yields just 0 or 1 here; where exactly the end was found is checked by the
    // bytewise feed below.
    EXPECT_EQ(result, c.endsAfter == std::string::npos ? 1 : 0) << c.name;
    EXPECT_EQ(whole.lines, c.lines) << c.name;
    EXPECT_EQ(whole.LineCount(), c.lines.size()) << c.name;

    // Both outer cuts are included, so one of the two parts may be empty. An empty part must not
    // answer 0, or the input would seem ended before its text was read. When the first part
    // already ends the reply, the second is not fed.
    for (std::size_t cut = 0; cut <= c.input.size(); ++cut) {
      CollectingStream split;
      bool ended = split.OnData(c.input.data(), static_cast<int>(cut)) == 0 ||
                   split.OnData(c.input.data() + cut, static_cast<int>(c.input.size() - cut)) == 0;
      EXPECT_EQ(ended, c.endsAfter != std::string::npos) << c.name << " cut " << cut;
      EXPECT_EQ(split.lines, c.lines) << c.name << " cut " << cut;
    }
    CollectingStream bytewise;
    EXPECT_EQ(FeedBytewise(bytewise, c.input), c.endsAfter) << c.name;
  }
}

// The second input is an end only if its dot stands at the start of a line. Reset() clears the
// count too, but the lines collected by the test class remain.
TEST(TaskStreamTest, ResetStartsAtTheBeginningOfALine) {
  CollectingStream stream;
  std::string first = "x\r\n.\r\n";
  ASSERT_EQ(stream.OnData(first.data(), static_cast<int>(first.size())), 0);
  stream.Reset();
  EXPECT_EQ(stream.LineCount(), 0u);
  std::string second = ".\r\n";
  EXPECT_EQ(stream.OnData(second.data(), static_cast<int>(second.size())), 0);
  EXPECT_EQ(stream.lines, std::vector<std::string>{"x"});
}

TEST(TaskStreamTest, LongLinesArriveWhole) {
  std::string line5000(5000, 'x');
  // An odd character inside the run shows text that was lost, repeated or moved, which equal
  // characters could hide.
  line5000[2045] = 'y';
  std::string longest(TaskStream::kLongestLine, 'z');
  // "short" already brings its CR LF, so only the dot line is taken from kEnd.
  std::string input = line5000 + "\r\n" + longest + "\r\nshort\r\n" + kEnd.substr(2);
  CollectingStream stream;
  ASSERT_EQ(FeedBytewise(stream, input), input.size());
  ASSERT_EQ(stream.lines.size(), 3u);
  EXPECT_EQ(stream.lines[0], line5000);
  EXPECT_EQ(stream.lines[1], longest);
  EXPECT_EQ(stream.lines[2], "short");
  EXPECT_EQ(stream.LineCount(), 3u);
}

TEST(TaskStreamTest, ALineBeyondTheBoundIsDroppedWhole) {
  std::string tooLong(TaskStream::kLongestLine + 1, 'q');
  std::string input = "before\r\n" + tooLong + "\r\nafter\r\n.\r\n";
  CollectingStream stream;
  ASSERT_EQ(stream.OnData(input.data(), static_cast<int>(input.size())), 0);
  EXPECT_EQ(stream.lines, (std::vector<std::string>{"before", "after"}));
  // The dropped line still counts: two lines arrive, but the count is 3.
  EXPECT_EQ(stream.LineCount(), 3u);
}

// A stream that stores text as it comes joins the pieces of a longer line.
class JoiningStream : public CollectingStream {
 public:
  std::string joined;
  int pieces = 0;

 protected:
  void OnLinePiece(std::string& piece, bool last) override {
    // The joined text isn't cleared after the last piece, so one stream serves for a single
    // over-long line.
    joined += piece;
    ++pieces;
    if (last) lines.push_back(joined);
  }
};

TEST(TaskStreamTest, ALineBeyondTheBoundComesInPiecesToAStreamThatJoinsThem) {
  std::string tooLong(2 * TaskStream::kLongestLine + 7, 'q');
  // Marks the first character past the bound, where a fault in joining the pieces would show.
  tooLong[TaskStream::kLongestLine] = 'r';
  std::string input = "before\r\n" + tooLong + "\r\nafter\r\n.\r\n";
  JoiningStream stream;
  ASSERT_EQ(stream.OnData(input.data(), static_cast<int>(input.size())), 0);
  // Twice the bound plus 7 characters needs three pieces. The short lines come through OnLine and
  // add none, and the pieces together count as one line.
  EXPECT_EQ(stream.pieces, 3);
  ASSERT_EQ(stream.lines.size(), 3u);
  EXPECT_EQ(stream.lines[1], tooLong);
  EXPECT_EQ(stream.lines[2], "after");
  EXPECT_EQ(stream.LineCount(), 3u);
}

TEST(PercentCounterTest, CountsWholePercentChanges) {
  PercentCounter counter;
  EXPECT_EQ(counter.Total(), 1u);
  // A total of 0 is raised to 1, so there is no zero to divide by.
  counter.SetTotal(0);
  EXPECT_EQ(counter.Total(), 1u);
  counter.SetTotal(200);
  EXPECT_FALSE(counter.Add(1));  // 0.5 %
  EXPECT_TRUE(counter.Add(1));   // 1 %
  EXPECT_EQ(counter.Percent(), 1);
  // Add() answers whether the whole percent changed. Here 2 + 298 makes 300 of 200, which is 150
  // percent, and Complete() then brings the count back down to the total.
  EXPECT_TRUE(counter.Add(298));  // beyond the total: not capped
  EXPECT_EQ(counter.Percent(), 150);
  counter.Complete();
  EXPECT_EQ(counter.Done(), 200u);
  EXPECT_EQ(counter.Percent(), 100);
}

TEST(FileTaskStreamTest, ReadsBackWhatWasWrittenAndDeletesItsFile) {
  TempDir dir;
  std::string path = dir.File("TMP1.$$$");
  {
    // The inner block ends the stream's life, which is what deletes the file; the directory
    // outlives it.
    FileTaskStream stream(path);
    ASSERT_TRUE(stream.good());
    stream << "POST body\r\n.\r\n";
    // A file stream needs a seek between writing and reading. getline then cuts at the LF and
    // leaves the CR on the line.
    stream.seekg(0);
    std::string first;
    std::getline(stream, first);
    EXPECT_EQ(first, "POST body\r");
    EXPECT_TRUE(PathExists(path));
  }
  EXPECT_FALSE(PathExists(path));

  // A path in a missing directory leaves the stream in a failed state, which the caller has to
  // check.
  FileTaskStream unwritable(dir.File("no/such/dir/TMP2.$$$"));
  EXPECT_TRUE(unwritable.fail());
}

}  // namespace
