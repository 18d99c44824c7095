/*
 * Passes text through one character at a time, holding the current output line back until it ends
 * or runs past the width, when it is broken at the last run of blanks. Wrapper decides where lines
 * end and LineWriter writes them, so a line's start is known whether the end before it came from
 * the input or from wrapping. WrapBody feeds the stream to Take and then calls Finish, which ends
 * a last line that has no line feed.
 */
#include "store/wrap_body.h"

#include <cstring>
#include <istream>
#include <ostream>
#include <string>

#include "foundation/settings.h"
#include "foundation/setting_ids.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Writes output lines, doubling a dot that begins one.
class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out(out) {}
  void Put(const std::string& text) {
    if (text.empty()) return;
    if (atLineStart && text[0] == '.') out.put('.');
    out << text;
    atLineStart = false;
  }
  void Put(char c) { Put(std::string(1, c)); }
  void EndLine() {
    out << "\r\n";
    atLineStart = true;
  }

 private:
  std::ostream& out;
  bool atLineStart = true;
};

class Wrapper {
 public:
  Wrapper(std::ostream& out, bool noWrap) : writer(out) {
    const int length = GetIntParam(Setting::MessageLineLength);
    // Zero or less turns wrapping off; widths from 1 to 9 are raised to 10.
    width = length <= 0 ? 0 : (length < 10 ? 10 : length);
    wrapping = !noWrap && width != 0;
    const int spacing = GetIntParam(Setting::ArticleTabSpacing);
    // Advance divides by this, so it must not be zero.
    tabSpacing = spacing < 1 ? 1 : spacing;
    markers = GetStringParam(Setting::ArticleQuotedTextMarkers);
  }

  void Take(char c) {
    if (c == '\r') return;
    if (c == '\n') {
      EndInputLine();
      return;
    }
    if (!lineStarted) StartLine(c);
    if (!wrapLine) {
      writer.Put(c);
      return;
    }
    if (copyingWord) {
      if (!IsBlank(c)) {
        writer.Put(c);
        return;
      }
      copyingWord = false;
      BreakLine();
      return;
    }
    if (droppingBlanks) {
      if (IsBlank(c)) return;
      droppingBlanks = false;
    }
    if (column >= width) Overflow(c);
    else Hold(c);
  }

  void Finish() {
    if (lineStarted) EndInputLine();
  }

 private:
  void StartLine(char first) {
    lineStarted = true;
    // The first character alone decides whether the whole line counts as quoted and goes out
    // unwrapped.
    wrapLine = wrapping && std::strchr(markers.c_str(), first) == nullptr;
  }

  void EndInputLine() {
    writer.Put(held);
    // When wrapping has just ended the line and only blanks followed, a second line end here would
    // add an empty line.
    if (!(justBroken && held.empty())) writer.EndLine();
    held.clear();
    column = 0;
    breakPoint = wordStart = 0;
    lineStarted = copyingWord = droppingBlanks = justBroken = false;
  }

  // A line end made by wrapping; the blanks after it are not carried over.
  void BreakLine() {
    writer.EndLine();
    held.clear();
    column = 0;
    breakPoint = wordStart = 0;
    droppingBlanks = justBroken = true;
  }

  // A tab moves to the next stop: with a spacing of 8, column 5 goes to 8 and column 8 to 16.
  int Advance(int col, char c) const { return c == '\t' ? (col / tabSpacing + 1) * tabSpacing : col + 1; }

  void Hold(char c) {
    const bool afterBlank = !held.empty() && IsBlank(held.back());
    const bool afterWord = !held.empty() && !IsBlank(held.back());
    if (IsBlank(c) && afterWord) breakPoint = held.size();
    if (!IsBlank(c) && (held.empty() || afterBlank)) wordStart = held.size();
    held.push_back(c);
    column = Advance(column, c);
    justBroken = false;
  }

  // Called with the line full. At width 10, "hello world" overflows on the d with "hello worl"
  // held: "hello" goes out, and "worl", copied before BreakLine clears the held text, starts the
  // next line with the d.
  void Overflow(char c) {
    if (IsBlank(c) && !held.empty() && !IsBlank(held.back())) breakPoint = held.size();
    if (breakPoint > 0) {
      const std::string word = wordStart > breakPoint ? held.substr(wordStart) : std::string();
      writer.Put(held.substr(0, breakPoint));
      BreakLine();
      if (IsBlank(c)) return;
      droppingBlanks = false;
      for (char w : word) Hold(w);
      Hold(c);
      return;
    }
    const bool onlyBlanks = held.find_first_not_of(" \t") == std::string::npos;
    if (IsBlank(c)) {
      if (!onlyBlanks) writer.Put(held);
      BreakLine();
      return;
    }
    // No blank to break at: the long word goes out whole, and Take copies the rest of it until a
    // blank ends the line.
    writer.Put(held);
    writer.Put(c);
    held.clear();
    copyingWord = true;
    justBroken = false;
  }

  LineWriter writer;
  int width = 0;
  int tabSpacing = 8;
  bool wrapping = false;
  std::string markers;

  std::string held;
  int column = 0;
  std::string::size_type breakPoint = 0;  // end of the last word before a run of blanks
  std::string::size_type wordStart = 0;   // start of the word in progress
  bool lineStarted = false;
  bool wrapLine = false;
  bool copyingWord = false;
  bool droppingBlanks = false;
  bool justBroken = false;
};

}  // namespace

void WrapBody(std::ostream& out, std::istream& in, bool noWrap) {
  Wrapper wrapper(out, noWrap);
  std::streambuf* buffer = in.rdbuf();
  using Traits = std::streambuf::traits_type;
  for (Traits::int_type c = buffer->sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = buffer->sbumpc())
    wrapper.Take(Traits::to_char_type(c));
  wrapper.Finish();
}
