/*
 * Checks how a text is split into display lines, using a measurer with a fixed advance so that
 * widths can be counted by hand. Rules() makes the settings, LineLayout fills a LineArray with
 * line starts and quoting, and Shows() turns these back into strings to compare. Fixed cases cover
 * the breaking rules; a random run then edits one text over and over and demands that Rebuild(),
 * starting from a line near the edit, leaves the same lines as a Build() from scratch. Rebuild()
 * works on the LineArray left by the step before, so an error would carry over into later steps.
 */
#include "toolkit/line_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kAdvance = 10;

struct Shown {
  std::string bytes;
  bool quoted;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& line) {
  return out << (line.quoted ? "Q" : "-") << '"' << line.bytes << '"';
}

std::vector<Shown> Shows(const LineArray& lines, const std::string& text) {
  std::vector<Shown> shown;
  // A line ends where the next one starts. Start() may be asked for the index just past the last
  // line, where it gives the end of the laid out text.
  for (long i = 0; i < lines.GetLineCount(); ++i)
    shown.push_back({text.substr(lines.Start(i), lines.Start(i + 1) - lines.Start(i)), lines.IsQuoted(i)});
  return shown;
}

// Empty when both layouts agree; else the first line where they differ, with its neighbours.
std::string FirstDifference(const LineArray& got, const LineArray& want, const std::string& text) {
  const std::vector<Shown> a = Shows(got, text);
  const std::vector<Shown> b = Shows(want, text);
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Entries() is compared as well, since two layouts could show the same strings and quoting and
  // still differ in what they store.
  if (i == a.size() && i == b.size() && got.Entries() == want.Entries()) return "";
  std::ostringstream out;
  out << "line " << i << " of " << a.size() << "/" << b.size() << ":";
  for (std::size_t k = i > 2 ? i - 2 : 0; k < i + 3; ++k) {
    out << "\n  " << k << " got ";
    if (k < a.size()) out << a[k] << " @" << got.Start(static_cast<long>(k));
    out << " want ";
    if (k < b.size()) out << b[k] << " @" << want.Start(static_cast<long>(k));
  }
  return out.str();
}

// widthChars is turned into pixels, so 6 becomes 60, while wrapColumn stays a count of characters.
// A wrapColumn or cap of 0 means no such limit.
LayoutRules Rules(bool wordWrap, int widthChars, int wrapColumn, long cap = 0) {
  LayoutRules rules;
  rules.wordWrap = wordWrap;
  rules.textWidth = widthChars * kAdvance;
  rules.wrapColumn = wrapColumn;
  rules.tabWidth = 4 * kAdvance;
  rules.quoteMarkers = ">|";
  rules.averageAdvance = kAdvance;
  rules.lineCap = cap;
  return rules;
}

struct LayoutCase {
  const char* name;
  LayoutRules rules;
  std::string text;
  std::vector<Shown> lines;
};

TEST(LineLayout, SplitsTextIntoDisplayLines) {
  // Widths are counted up to the last character that is not blank. At 10 characters "aaaa bbbbb"
  // just fits, its trailing blank is not measured, and "cc" starts the next line. A tab at the
  // start reaches column 4, so "\tab" is exactly 6 wide and fits in 6. Quoted lines wrap at the
  // window width but not at the wrap column.
  const std::vector<LayoutCase> cases = {
      {"hard lines only", Rules(false, 0, 0), "one\r\ntwo three\r\n\r\n", {{"one\r\n", false}, {"two three\r\n", false}, {"\r\n", false}}},
      {"wrap column breaks after the last blank within it", Rules(false, 0, 10), "aaaa bbbb cccc dd\r\n",
       {{"aaaa bbbb ", false}, {"cccc dd\r\n", false}}},
      {"a word longer than the column stays whole", Rules(false, 0, 10), "abcdefghijklmnop qq\r\n",
       {{"abcdefghijklmnop ", false}, {"qq\r\n", false}}},
      {"a word longer than the window stays whole", Rules(true, 5, 0), "abcdefghij\r\n", {{"abcdefghij\r\n", false}}},
      {"window width wraps at blanks", Rules(true, 10, 0), "aaaa bbbbb cc dd\r\n", {{"aaaa bbbbb ", false}, {"cc dd\r\n", false}}},
      {"trailing blanks are not measured", Rules(true, 10, 0), "aaaaaaaaaa      \r\n", {{"aaaaaaaaaa      \r\n", false}}},
      {"the break blanks stay with the line they end", Rules(true, 6, 0), "aaaa   bbbb\r\n", {{"aaaa   ", false}, {"bbbb\r\n", false}}},
      {"quoted continuation lines keep their quoting", Rules(true, 10, 0), "> aaa bbb >cc ddd\r\nx\r\n",
       {{"> aaa bbb ", true}, {">cc ddd\r\n", true}, {"x\r\n", false}}},
      {"a continuation that starts with a marker is not quoted", Rules(true, 10, 0), "aaaa bbbbb >cc\r\n",
       {{"aaaa bbbbb ", false}, {">cc\r\n", false}}},
      {"quoted lines ignore the wrap column", Rules(false, 0, 5), "> aaaa bbbb\r\n|cc dd ee\r\nff gg hh\r\n",
       {{"> aaaa bbbb\r\n", true}, {"|cc dd ee\r\n", true}, {"ff gg ", false}, {"hh\r\n", false}}},
      {"a tab reaches the next stop", Rules(true, 6, 0), "\tab cd\r\n", {{"\tab ", false}, {"cd\r\n", false}}},
      {"blank lines stay as they are", Rules(true, 2, 0), "      \r\n", {{"      \r\n", false}}},
      {"text after the last line feed is not laid out", Rules(false, 0, 0), "abc\r\nxyz", {{"abc\r\n", false}}},
      {"the line cap stops the layout", Rules(false, 0, 0, 2), "a\r\nb\r\nc\r\n", {{"a\r\n", false}, {"b\r\n", false}}},
  };
  for (const LayoutCase& c : cases) {
    const FixedAdvanceMeasurer measurer(kAdvance);
    LineArray lines;
    int widest = 0;
    LineLayout(c.rules, measurer).Build(lines, c.text.data(), static_cast<unsigned>(c.text.size()), widest);
    EXPECT_EQ(Shows(lines, c.text), c.lines) << c.name;
  }
}

TEST(LineLayout, WidestLineLeavesOutTrailingBlanksAndClosesWhereItStopped) {
  const FixedAdvanceMeasurer measurer(kAdvance);
  const std::string text = "abc   \r\n\tx\r\nlonger line\r\ntail";
  LineArray lines;
  int widest = 0;
  const LayoutRules rules = Rules(false, 0, 0);
  LineLayout(rules, measurer).Build(lines, text.data(), static_cast<unsigned>(text.size()), widest);
  // "longer line" has 11 characters. "abc" counts as 3 without its blanks, and the tab line as 4 +
  // 1 = 5.
  EXPECT_EQ(widest, 11 * kAdvance);
  ASSERT_EQ(lines.GetLineCount(), 3);
  // "tail" has no line feed and gets no line, so the closing offset points at its first character.
  EXPECT_EQ(lines.Start(3), text.find("tail"));
}

// Random texts of words, blanks, tabs, quote markers and line ends.
std::string RandomText(std::mt19937& random, int pieces) {
  // The plain line end is listed twice so that it is drawn twice as often, and "\r\n>" starts a
  // quoted line.
  static const std::vector<std::string> parts = {"a", "bb", "ccc", "dddd", "eeeeeeeeeeeeeee", " ", "  ", "\t", ">", "|", "\r\n", "\r\n", "\r\n>"};
  std::string text;
  std::uniform_int_distribution<std::size_t> pick(0, parts.size() - 1);
  for (int i = 0; i < pieces; ++i) text += parts[pick(random)];
  // The closing line end brings the last piece into the layout, which leaves out text after the
  // last line feed.
  return text + "\r\n";
}

TEST(LineLayout, LayingOutAgainAfterEditsEqualsAFullLayout) {
  std::vector<LayoutRules> ruleSets = {Rules(false, 0, 0), Rules(false, 0, 12), Rules(true, 9, 0),
                                       Rules(true, 14, 10), Rules(true, 3, 0), Rules(true, 11, 0), Rules(true, 12, 0)};
  // Where a break is sought first only saves measuring: a guess too long or too short, or none.
  ruleSets[5].averageAdvance = 3;
  ruleSets[6].averageAdvance = 40;
  ruleSets[2].averageAdvance = 0;
  // The fixed seed repeats the same edits on each run, so a reported step can be reached again.
  std::mt19937 random(20261221);
  for (std::size_t r = 0; r < ruleSets.size(); ++r) {
    const LayoutRules& rules = ruleSets[r];
    const FixedAdvanceMeasurer measurer(kAdvance);
    const LineLayout layout(rules, measurer);
    std::string text = RandomText(random, 300);
    LineArray lines;
    int widest = 0;
    layout.Build(lines, text.data(), static_cast<unsigned>(text.size()), widest);
    for (int step = 0; step < 1500; ++step) {
      // The final line end is never removed: an edit starts at its \r at the latest, and the
      // removal is cut off there. With 10 characters, an edit at 7 removes at most one. The size
      // therefore stays at 2 or more, and the subtraction cannot wrap.
      std::uniform_int_distribution<std::size_t> at(0, text.size() - 2);
      const std::size_t offset = at(random);
      const std::size_t removed = std::min<std::size_t>(random() % 4 == 0 ? random() % 12 : 0, text.size() - 2 - offset);
      // About a third of the steps insert nothing. The cut to at most four characters can also
      // split a line end: "a\r\n" cut to two leaves a lone \r.
      const std::string inserted = random() % 3 == 0 ? std::string() : RandomText(random, 1 + static_cast<int>(random() % 3)).substr(0, 1 + random() % 4);
      text.replace(offset, removed, inserted);
      LayoutEdit edit;
      edit.offset = static_cast<unsigned>(offset);
      edit.removed = static_cast<unsigned>(removed);
      // Both sizes are made signed before subtracting, as a removal of 5 with 2 inserted must give
      // -3.
      edit.delta = static_cast<long>(inserted.size()) - static_cast<long>(removed);
      // Looks for the last old line that starts at or before the edit. The old starts up to there
      // still hold, because the text ahead of the edit has not changed.
      long firstLine = 0;
      while (firstLine + 1 < lines.GetLineCount() && lines.Start(firstLine + 1) <= offset) ++firstLine;
      if (rules.wordWrap || rules.wrapColumn > 0) firstLine = std::max(firstLine - 1, 0L);
      layout.Rebuild(lines, text.data(), static_cast<unsigned>(text.size()), firstLine, edit, widest);

      LineArray full;
      int fullWidest = 0;
      layout.Build(full, text.data(), static_cast<unsigned>(text.size()), fullWidest);
      // Stops at the first difference, since the following steps would build on lines that are
      // already wrong.
      ASSERT_EQ(FirstDifference(lines, full, text), "") << "rules " << r << ", step " << step << ", edit at " << offset
                                                    << " removing " << removed << " inserting \"" << inserted << "\"";
    }
  }
}

TEST(LineLayout, AnEditInsideOneLineChangesOnlyThatLine) {
  const FixedAdvanceMeasurer measurer(kAdvance);
  const LayoutRules rules = Rules(true, 20, 0);
  const LineLayout layout(rules, measurer);
  std::string text;
  for (int i = 0; i < 50; ++i) text += "line " + std::to_string(i) + "\r\n";
  LineArray lines;
  int widest = 0;
  layout.Build(lines, text.data(), static_cast<unsigned>(text.size()), widest);
  const unsigned offset = lines.Start(20) + 2;
  text.insert(offset, "x");
  const LayoutChange change = layout.Rebuild(lines, text.data(), static_cast<unsigned>(text.size()), 19, LayoutEdit{offset, 0, 1}, widest);
  EXPECT_FALSE(change.linesMoved);
  EXPECT_EQ(change.firstChanged, 20);
  EXPECT_EQ(change.endChanged, 21);
  EXPECT_EQ(lines.GetLineCount(), 50);
  // Lines after the edit are not reported as changed, but their starts must still move on by one.
  EXPECT_EQ(lines.Start(49), text.find("line 49"));
}

}  // namespace
