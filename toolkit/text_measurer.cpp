/*
 * Both measurers walk the text from x = 0, adding the width of ordinary characters and jumping to
 * the next stop at each tab.
 */
#include "toolkit/text_measurer.h"

#include <cstring>

int NextTabStop(int x, int tabWidth) {
  if (tabWidth <= 0) return x + 1;
  // With a tab width of 32, x = 70 gives 96; x = 64 is already on a stop and still moves on to 96.
  return (x / tabWidth + 1) * tabWidth;
}

int DcTextMeasurer::Width(const char* text, int count, int tabWidth) const {
  int x = 0;
  int i = 0;
  while (i < count) {
    const void* tab = std::memchr(text + i, '\t', static_cast<std::size_t>(count - i));
    // Text between tabs is measured as one run, up to the next tab or the end.
    const int runEnd = tab ? static_cast<int>(static_cast<const char*>(tab) - text) : count;
    if (runEnd > i) {
      SIZE size{};
      if (::GetTextExtentPoint(dc, text + i, runEnd - i, &size)) x += size.cx;
    }
    if (runEnd < count) x = NextTabStop(x, tabWidth);
    i = runEnd + 1;
  }
  return x;
}

int FixedAdvanceMeasurer::Width(const char* text, int count, int tabWidth) const {
  int x = 0;
  for (int i = 0; i < count; ++i) x = text[i] == '\t' ? NextTabStop(x, tabWidth) : x + advance;
  return x;
}
