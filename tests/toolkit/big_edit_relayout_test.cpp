/*
 * Types random characters into a word-wrapping editor and, after each step, compares the lines it
 * keeps with a layout of the whole text made from scratch. The comparing function takes its rules
 * from the live editor, except the wrap column, which the test passes in. The seed is fixed for
 * each wrap column, so a failing step comes up again on the next run.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/toolkit/big_edit_fixture.h"

namespace {

// The lines the editor keeps after its edits, against a layout of the whole text from scratch.
void ExpectFreshLayout(const BigEditFixture& f, int wrapColumn, const std::string& context) {
  LayoutRules rules;
  rules.wordWrap = f.edit->GetWordWrap();
  rules.textWidth = f.edit->GetTextWidth();
  rules.wrapColumn = wrapColumn;
  rules.tabWidth = f.edit->GetTabWidth();
  rules.quoteMarkers = ">|";
  const FixedAdvanceMeasurer measurer(kEditAdvance);
  LineArray fresh;
  int widest = 0;
  LineLayout(rules, measurer).Build(fresh, f.text.GetPtr(0), f.text.GetLength(), widest);
  ASSERT_EQ(f.edit->GetLines().Entries(), fresh.Entries()) << context;
}

TEST(BigEditRelayout, RandomEditingKeepsTheLayoutOfTheWholeText) {
  for (int wrapColumn : {0, 15}) {
    EditSetup setup;
    setup.widthChars = 20;
    setup.wrapColumn = wrapColumn;
    std::string start;
    for (int i = 0; i < 30; ++i) start += (i % 4 == 0 ? "> quoted words " : "plain words here and ") + std::to_string(i) + "\r\n";
    BigEditFixture f(start, setup);
    std::mt19937 random(static_cast<unsigned>(99 + wrapColumn));
    // Backspace and space stand twice among the ten characters, so each is drawn twice as often as
    // the others.
    const std::string typed = "ab  c\t>\r\b\b";
    for (int step = 0; step < 600; ++step) {
      const long length = static_cast<long>(f.text.GetLength());
      const long at = static_cast<long>(random() % static_cast<unsigned>(length));
      // Of six draws one selects a range, one deletes at the caret the last step left, and four
      // only place the caret.
      switch (random() % 6) {
        case 0: f.Select(at, std::min(at + static_cast<long>(random() % 30), length - 2)); break;
        case 1: f.Key(VK_DELETE); break;
        default: f.Select(at, at); break;
      }
      f.Char(typed[random() % typed.size()]);
      ExpectFreshLayout(f, wrapColumn, "step " + std::to_string(step));
      // An ASSERT inside the helper leaves only the helper, so the loop has to stop itself here.
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
