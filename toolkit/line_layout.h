// Splitting a text with CR LF line ends into display lines: word wrap at a pixel width, a wrap
// column for unquoted lines, quoted lines marked by their first byte, trailing blanks never
// measured and a word longer than the line never broken. After an edit only the lines from
// the one before the edit are measured again: the layout stops at the first line past the edit
// that starts where its old start plus the change in length puts it, and the later entries are
// shifted instead of measured.
#pragma once

#include <string>

#include "toolkit/line_array.h"
#include "toolkit/text_measurer.h"

struct LayoutRules {
  bool wordWrap = false;
  int textWidth = 0;    // pixels a line may take when wrapping
  int wrapColumn = 0;   // longest unquoted line in bytes before a break is sought; 0 none
  int tabWidth = 8;     // pixels per tab stop
  std::string quoteMarkers;
  int averageAdvance = 0;  // pixels of an average byte: where a break is sought first; 0 none
  long lineCap = 0;     // the layout stops after this many lines; 0 none
};

// One change of the text: at offset, removed bytes of the old text were replaced, so that the
// length changed by delta.
struct LayoutEdit {
  unsigned offset = 0;
  unsigned removed = 0;
  long delta = 0;
};

// Which display lines show something else than before: [firstChanged, endChanged), or every
// line from firstChanged on when the lines below moved.
struct LayoutChange {
  long firstChanged = 0;
  long endChanged = 0;
  bool linesMoved = true;
};

class LineLayout {
 public:
  LineLayout(const LayoutRules& rules, const TextMeasurer& measurer) : rules(rules), measurer(measurer) {}

  // Lays out the whole text; widest becomes the widest line's width (trailing blanks excluded).
  void Build(LineArray& lines, const char* text, unsigned length, int& widest) const;
  // Lays out again after an edit, from firstLine (at most the edit's line; the caller takes the
  // line before it when breaks may move backwards); widest only grows.
  LayoutChange Rebuild(LineArray& lines, const char* text, unsigned length, long firstLine, const LayoutEdit& edit,
                       int& widest) const;

  bool IsMarker(char c) const;

 private:
  struct Fit {
    unsigned end;
    int width;
  };
  // The display line that starts at start within the hard line that ends (after its LF) at
  // hardEnd.
  Fit FitLine(const char* text, unsigned start, unsigned hardEnd, bool quoted) const;
  int Measure(const char* text, unsigned start, unsigned end) const;
  LayoutChange Lay(LineArray& lines, const char* text, unsigned length, long firstLine, const LayoutEdit* edit,
                   int& widest) const;

  const LayoutRules& rules;
  const TextMeasurer& measurer;
};
