#include "toolkit/line_layout.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsTrailing(char c) { return IsBlank(c) || c == '\r' || c == '\n'; }

unsigned Trim(const char* text, unsigned start, unsigned end) {
  while (end > start && IsTrailing(text[end - 1])) --end;
  return end;
}

// The last line whose start is at or before the offset (0 for an empty layout).
long LineOf(const LineArray& lines, unsigned offset) {
  const auto& entries = lines.Entries();
  const long count = lines.GetLineCount();
  long lo = 0;
  long hi = count;  // the answer lies in [lo, hi)
  while (hi - lo > 1) {
    const long mid = (lo + hi) / 2;
    if ((entries[static_cast<std::size_t>(mid)] & ~LineArray::kQuotedBit) <= offset)
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

}  // namespace

bool LineLayout::IsMarker(char c) const {
  return c != '\0' && rules.quoteMarkers.find(c) != std::string::npos;
}

int LineLayout::Measure(const char* text, unsigned start, unsigned end) const {
  if (end <= start) return 0;
  return measurer.Width(text + start, static_cast<int>(end - start), std::max(rules.tabWidth, 1));
}

LineLayout::Fit LineLayout::FitLine(const char* text, unsigned start, unsigned hardEnd, bool quoted) const {
  const unsigned measured = Trim(text, start, hardEnd);
  // A line of blanks alone is kept as it is.
  if (measured == start) return {hardEnd, 0};
  const bool columnRule = !quoted && rules.wrapColumn > 0;

  // The places where the line may end: just after a blank or tab that precedes a word, and
  // last the whole line. Their trimmed widths grow with them, so the longest one that fits is
  // found by galloping from a guess and halving; they are collected only as far as the search
  // looks, so that a long paragraph is not scanned to its end for every line.
  struct Candidate {
    unsigned end;
    unsigned trimmed;
    int width;
  };
  std::vector<Candidate> candidates;
  unsigned scan = start;
  unsigned kept = start;  // end of the bytes that a trim keeps
  bool complete = false;
  // Whether candidate i exists.
  const auto reach = [&](long i) {
    while (static_cast<long>(candidates.size()) <= i && !complete) {
      if (scan >= measured) {
        candidates.push_back({hardEnd, measured, -1});
        complete = true;
        break;
      }
      const unsigned p = scan++;
      if (p > start && IsBlank(text[p - 1]) && !IsBlank(text[p])) candidates.push_back({p, kept, -1});
      if (!IsTrailing(text[p])) kept = p + 1;
    }
    return static_cast<long>(candidates.size()) > i;
  };

  const auto widthOf = [&](long i) {
    Candidate& c = candidates[static_cast<std::size_t>(i)];
    if (c.width < 0) c.width = Measure(text, start, c.trimmed);
    return c.width;
  };
  const auto fits = [&](long i) {
    const Candidate& c = candidates[static_cast<std::size_t>(i)];
    if (c.trimmed == start) return true;
    if (columnRule && c.trimmed - start > static_cast<unsigned>(rules.wrapColumn)) return false;
    return !rules.wordWrap || widthOf(i) <= rules.textWidth;
  };
  const auto chosen = [&](long i) { return Fit{candidates[static_cast<std::size_t>(i)].end, widthOf(i)}; };

  // The guess: the longest candidate within the wrap column and within the bytes that would
  // fit at the average advance; the whole line when neither bounds it.
  unsigned bound = measured - start;
  if (columnRule) bound = std::min(bound, static_cast<unsigned>(rules.wrapColumn));
  if (rules.wordWrap && rules.averageAdvance > 0)
    bound = std::min(bound, static_cast<unsigned>(std::max(rules.textWidth, 0) / rules.averageAdvance));
  reach(0);
  long guess = 0;
  while (reach(guess + 1) && candidates[static_cast<std::size_t>(guess + 1)].trimmed - start <= bound) ++guess;

  long lo = -1;  // fits, or -1
  long hi = 0;   // does not fit, or past the whole line
  if (fits(guess)) {
    lo = guess;
    for (long step = 1;; step *= 2) {
      if (!reach(lo + step)) {
        hi = static_cast<long>(candidates.size());
        break;
      }
      if (!fits(lo + step)) {
        hi = lo + step;
        break;
      }
      lo += step;
    }
  } else {
    hi = guess;
    for (long step = 1; hi - step >= 0; step *= 2) {
      if (fits(hi - step)) {
        lo = hi - step;
        break;
      }
      hi -= step;
    }
  }
  while (hi - lo > 1) {
    const long mid = lo + (hi - lo) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid;
  }
  // A first word that does not fit is kept whole: a word is never broken.
  return chosen(std::max(lo, 0L));
}

void LineLayout::Build(LineArray& lines, const char* text, unsigned length, int& widest) const {
  Lay(lines, text, length, 0, nullptr, widest);
}

LayoutChange LineLayout::Rebuild(LineArray& lines, const char* text, unsigned length, long firstLine,
                                 const LayoutEdit& edit, int& widest) const {
  firstLine = std::min(firstLine, LineOf(lines, edit.offset));
  // A continuation line of nothing but blanks and lone CRs gives the line before it no place to
  // break once the edit leaves only such bytes after it, so that line is laid out again too.
  while (firstLine > 0 && firstLine < lines.GetLineCount()) {
    const unsigned start = lines.Start(firstLine);
    if (start == 0 || text[start - 1] == '\n') break;
    const unsigned end = std::min({lines.Start(firstLine + 1), edit.offset, length});
    unsigned p = start;
    while (p < end && IsTrailing(text[p])) ++p;
    if (p < end) break;
    --firstLine;
  }
  return Lay(lines, text, length, firstLine, &edit, widest);
}

LayoutChange LineLayout::Lay(LineArray& lines, const char* text, unsigned length, long firstLine,
                             const LayoutEdit* edit, int& widest) const {
  std::vector<std::uint32_t>& entries = lines.Entries();
  const long oldLines = lines.GetLineCount();
  firstLine = std::clamp(firstLine, 0L, std::max(oldLines - 1, 0L));
  if (firstLine == 0) widest = 0;
  const bool capped = rules.lineCap > 0 && oldLines >= rules.lineCap;

  unsigned offset = 0;
  bool quoted = length > 0 && IsMarker(text[0]);
  if (firstLine < oldLines) {
    offset = lines.Start(firstLine);
    quoted = lines.IsQuoted(firstLine);
  }

  std::vector<std::uint32_t> fresh;
  long realignAt = -1;
  long oldLine = firstLine + 1;
  const long editEnd = edit ? static_cast<long>(edit->offset + edit->removed) : 0;
  while (offset < length) {
    const void* lf = std::memchr(text + offset, '\n', length - offset);
    // Text after the last line feed is not laid out.
    if (!lf) break;
    const auto hardEnd = static_cast<unsigned>(static_cast<const char*>(lf) - text) + 1;
    if (offset == 0 || text[offset - 1] == '\n') quoted = IsMarker(text[offset]);
    // Past the edit, a line that starts where an old line moved to, with the same quoting, is
    // laid out as that one was, and so is everything after it.
    if (edit && !capped) {
      const long oldStart = static_cast<long>(offset) - edit->delta;
      if (oldStart > editEnd) {
        while (oldLine < oldLines && static_cast<long>(lines.Start(oldLine)) < oldStart) ++oldLine;
        if (oldLine <= oldLines && static_cast<long>(lines.Start(oldLine)) == oldStart &&
            (oldLine == oldLines ? rules.lineCap == 0 : lines.IsQuoted(oldLine) == quoted)) {
          realignAt = oldLine;
          break;
        }
      }
    }
    if (rules.lineCap > 0 && firstLine + static_cast<long>(fresh.size()) >= rules.lineCap) break;
    const Fit fit = FitLine(text, offset, hardEnd, quoted);
    widest = std::max(widest, fit.width);
    fresh.push_back(LineArray::Entry(offset, quoted));
    offset = fit.end;
  }

  LayoutChange change;
  const long built = static_cast<long>(fresh.size());
  change.endChanged = firstLine + built;
  if (edit) {
    // The first line whose start moved ends the line before it somewhere else; the line that
    // holds the edit shows other bytes.
    long firstDiff = std::numeric_limits<long>::max();
    long editLine = firstLine;
    for (long i = 0; i < built; ++i) {
      const long line = firstLine + i;
      if (firstDiff == std::numeric_limits<long>::max() && (line >= oldLines || entries[static_cast<std::size_t>(line)] != fresh[static_cast<std::size_t>(i)]))
        firstDiff = line;
      if ((fresh[static_cast<std::size_t>(i)] & ~LineArray::kQuotedBit) <= edit->offset) editLine = line;
    }
    change.firstChanged = std::max(firstLine, std::min(firstDiff == std::numeric_limits<long>::max() ? editLine : firstDiff - 1, editLine));
  }

  if (realignAt >= 0) {
    entries.erase(entries.begin() + firstLine, entries.begin() + realignAt);
    entries.insert(entries.begin() + firstLine, fresh.begin(), fresh.end());
    for (auto it = entries.begin() + firstLine + built; it != entries.end(); ++it) {
      const std::uint32_t bit = *it & LineArray::kQuotedBit;
      *it = (static_cast<std::uint32_t>(static_cast<long>(*it & ~LineArray::kQuotedBit) + edit->delta)) | bit;
    }
    change.linesMoved = built != realignAt - firstLine;
  } else {
    entries.resize(static_cast<std::size_t>(firstLine));
    entries.insert(entries.end(), fresh.begin(), fresh.end());
    entries.push_back(LineArray::Entry(offset, false));
    change.linesMoved = true;
  }
  return change;
}
