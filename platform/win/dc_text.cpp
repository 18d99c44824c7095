// Text on device contexts: output, tab expansion, measuring and formatted text.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/gdi_internal.h"
#include "platform/win/toolkit_text.h"

namespace {

// A negative count means the text ends at its NUL. Null text gives an empty view whatever the
// count, and the view borrows the caller's memory.
std::string_view Bytes(LPCSTR text, int count) {
  if (!text) return {};
  return std::string_view(text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
}

// Stops are relative to origin, and origin is in the same coordinates as the x given to Next.
struct TabStops {
  int count = 0;
  const int* stops = nullptr;
  int origin = 0;
  int defaultWidth = 8;

  // Answers a position strictly right of x, so text that ends exactly on a stop still moves on to
  // the following one.
  int Next(int x) const {
    if (count > 1) {
      // The first match in array order wins, so the stops have to ascend.
      for (int i = 0; i < count; ++i)
        if (origin + stops[i] > x) return origin + stops[i];
      return x + defaultWidth / 8;  // past the last stop a tab is one blank wide
    }
    // One stop repeats at its own interval; with no stop, or one of zero or less, defaultWidth is
    // the interval.
    int width = count == 1 && stops[0] > 0 ? stops[0] : defaultWidth;
    // Integer division rounds toward zero, so positions left of the origin need their own formula.
    // With origin 100 and width 40, x = 100 gives 1 step and 140, x = 60 gives 0 and 100, and x =
    // 50 gives -1 and 60.
    int steps = x >= origin ? (x - origin) / width + 1 : -((origin - x - 1) / width);
    return origin + steps * width;
  }
};

struct Run {
  QString text;
  int x = 0;  // from the start of the text
  // DrawRuns places text by x alone and does not read this; ExtTextOut leaves it 0 for characters
  // spaced by dx.
  int width = 0;
};

// Cuts a text at its tabs into runs placed at the tab stops; answers the whole width.
int LayOutTabs(const QFontMetrics& metrics, const QString& text, int startX, const TabStops& tabs, std::vector<Run>* runs) {
  int x = 0;
  // The split keeps empty pieces, so a leading tab and each of several tabs in a row move one stop
  // further.
  const QStringList pieces = text.split(QChar('\t'));
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    // x counts from the start of the text but the stops do not, so startX is added for the lookup
    // and taken off again. With startX 10, x 30 and stops every 64, Next(40) is 64 and x becomes
    // 54.
    if (i > 0) x = tabs.Next(startX + x) - startX;
    int width = metrics.horizontalAdvance(pieces[i]);
    // Callers that only measure pass null for runs.
    if (runs && !pieces[i].isEmpty()) runs->push_back(Run{pieces[i], x, width});
    x += width;
  }
  return x;
}

// Where the text's cell starts for the DC's alignment, given the reference point and width.
QPoint CellOrigin(DeviceContext& dc, int x, int y, int width) {
  const TEXTMETRIC& tm = CurrentFont(dc).metrics;
  UINT align = dc.state.textAlign;
  // With TA_UPDATECP the DC's current position replaces the caller's point altogether.
  if (align & TA_UPDATECP) {
    x = dc.state.position.x;
    y = dc.state.position.y;
  }
  // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the wider value is
  // compared whole and tested first. A plain bit test would take right-aligned text for centred.
  if ((align & TA_CENTER) == TA_CENTER) x -= width / 2;
  else if (align & TA_RIGHT) x -= width;
  if ((align & TA_BASELINE) == TA_BASELINE) y -= tm.tmAscent;
  else if (align & TA_BOTTOM) y -= tm.tmHeight;
  return QPoint(x, y);
}

// Moves the current position past the text so that the next output continues there. Only x
// changes; right-aligned text continues at the cell's left edge, and centred text leaves the
// position alone.
void AfterOutput(DeviceContext& dc, const QPoint& cell, int width) {
  if (!(dc.state.textAlign & TA_UPDATECP)) return;
  if ((dc.state.textAlign & TA_CENTER) == TA_CENTER) return;
  dc.state.position.x = (dc.state.textAlign & TA_RIGHT) ? cell.x() : cell.x() + width;
}

// Draws runs of one line whose cell starts at origin, with the background of the mode.
void DrawRuns(DeviceContext& dc, QPainter& painter, const QPoint& origin, const std::vector<Run>& runs, int width,
              const QRect* clip) {
  FontObject& font = CurrentFont(dc);
  const TEXTMETRIC& tm = font.metrics;
  // The clip stays on the painter after this call, so a caller that goes on drawing with it stays
  // clipped.
  if (clip) painter.setClipRect(*clip, Qt::IntersectClip);
  // One fill covers the whole line before any text, so the gaps that tabs leave between runs get
  // the background too.
  if (dc.state.bkMode == OPAQUE && width > 0)
    painter.fillRect(QRect(origin.x(), origin.y(), width, tm.tmHeight), ToQColor(dc.state.bkColor));
  painter.setFont(*font.font);
  painter.setPen(ToQColor(dc.state.textColor));
  // Qt places text by its baseline, hence the ascent added to the cell's top.
  for (const Run& run : runs) painter.drawText(QPoint(origin.x() + run.x, origin.y() + tm.tmAscent), run.text);
}

TabStops StopsFor(DeviceContext& dc, int count, const int* stops, int origin) {
  TabStops tabs;
  // Null stops force the count to 0, which keeps Next from reading the array.
  tabs.count = stops ? std::max(count, 0) : 0;
  tabs.stops = stops;
  tabs.origin = origin;
  // Eight average characters; Next relies on this when it takes an eighth as one blank.
  tabs.defaultWidth = 8 * CurrentFont(dc).metrics.tmAveCharWidth;
  return tabs;
}

// A width and a height in the two 16-bit halves. A width past what 16 bits hold stays at the
// largest, so that a long text never measures as a short one (a printed line of a few thousand
// letters fitted the page, and the rest of it was lost).
LONG PackedExtent(int width, int height) {
  // The width goes in the low half and the height in the high half. Unclamped, a width of 70000
  // would wrap to 4464; here it becomes 65535.
  return MAKELONG(static_cast<WORD>(std::clamp(width, 0, 0xFFFF)), static_cast<WORD>(std::clamp(height, 0, 0xFFFF)));
}

}  // namespace

// The length is settled here, so a count of -1 reaches ExtTextOut as the real number of bytes.
BOOL TextOut(HDC handle, int x, int y, LPCSTR text, int count) {
  return ExtTextOut(handle, x, y, 0, nullptr, text, static_cast<UINT>(Bytes(text, count).size()), nullptr);
}

// Builds the runs first, because the alignment needs the total width, then fills, draws and
// reports the area touched. If no painter opens, the current position still moves and the answer
// is TRUE.
BOOL ExtTextOut(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return FALSE;
  std::string_view bytes = Bytes(text, static_cast<int>(count));
  FontObject& font = CurrentFont(*dc);
  QFontMetrics metrics(*font.font);
  QString qtext = BytesToQString(bytes);
  std::vector<Run> runs;
  int width = 0;
  if (dx) {
    // Each byte advances by its own amount; a character of several bytes takes their sum.
    // Windows-1252 text has one character per byte, UTF-8 text fewer.
    bool utf8 = static_cast<std::size_t>(qtext.size()) < bytes.size();
    // Walks dx in step with the bytes, so dx needs one entry per byte. For "a" and a two-byte
    // UTF-8 character with dx 6, 5, 3, the runs start at 0 and 6 and the width is 14.
    std::size_t at = 0;
    for (char32_t c : qtext.toUcs4()) {
      QString single = QString::fromUcs4(&c, 1);
      std::size_t used = utf8 ? static_cast<std::size_t>(single.toUtf8().size()) : 1;
      runs.push_back(Run{single, width, 0});
      for (std::size_t k = 0; k < used && at < bytes.size(); ++k) width += dx[at++];
    }
  } else if (!qtext.isEmpty()) {
    width = metrics.horizontalAdvance(qtext);
    runs.push_back(Run{qtext, 0, width});
  }
  QPoint cell = CellOrigin(*dc, x, y, width);
  // A RECT excludes its right and bottom edges while QRect's corner points are inclusive, hence
  // the -1.
  QRect box = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)) : QRect();
  QPainter painter;
  if (OpenPainter(*dc, painter)) {
    // The rectangle is filled before the text, which would otherwise be covered, and also when
    // there is no text.
    if ((options & ETO_OPAQUE) && rect && box.isValid()) painter.fillRect(box, ToQColor(dc->state.bkColor));
    DrawRuns(*dc, painter, cell, runs, width, (options & ETO_CLIPPED) && rect ? &box : nullptr);
    painter.end();
    QRect drawn(cell.x(), cell.y(), width, font.metrics.tmHeight);
    if (rect && (options & ETO_OPAQUE)) drawn |= box;
    if (rect && (options & ETO_CLIPPED)) drawn &= box;
    // Glyphs can reach a little past their advance width, so the noted area is two pixels wider on
    // each side.
    NoteDrawn(*dc, drawn.adjusted(-2, 0, 2, 0));
  }
  AfterOutput(*dc, cell, width);
  return TRUE;
}

LONG TabbedTextOut(HDC handle, int x, int y, LPCSTR text, int count, int tabCount, const int* tabStops, int tabOrigin) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  FontObject& font = CurrentFont(*dc);
  QFontMetrics metrics(*font.font);
  QString qtext = BytesToQString(Bytes(text, count));
  std::vector<Run> runs;
  QPoint cell = CellOrigin(*dc, x, y, 0);
  // The cell's x is the start, so stops are counted from tabOrigin in the DC's coordinates and not
  // from the start of the text.
  int width = LayOutTabs(metrics, qtext, cell.x(), StopsFor(*dc, tabCount, tabStops, tabOrigin), &runs);
  QPainter painter;
  if (OpenPainter(*dc, painter)) {
    DrawRuns(*dc, painter, cell, runs, width, nullptr);
    painter.end();
    NoteDrawn(*dc, QRect(cell.x() - 2, cell.y(), width + 4, font.metrics.tmHeight));
  }
  AfterOutput(*dc, cell, width);
  return PackedExtent(width, font.metrics.tmHeight);
}

// Measures as if the text began at x = 0 with the tab origin there too, so TabbedTextOut may
// answer another width for the same text when its start and origin differ.
DWORD GetTabbedTextExtent(HDC handle, LPCSTR text, int count, int tabCount, const int* tabStops) {
  DeviceContext* dc = FindDC(handle);
  if (!dc) return 0;
  FontObject& font = CurrentFont(*dc);
  int width = LayOutTabs(QFontMetrics(*font.font), BytesToQString(Bytes(text, count)), 0,
                         StopsFor(*dc, tabCount, tabStops, 0), nullptr);
  return static_cast<DWORD>(PackedExtent(width, font.metrics.tmHeight));
}

// Tabs are not expanded here. The height is the font's, even for empty text.
BOOL GetTextExtentPoint(HDC handle, LPCSTR text, int count, SIZE* size) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !size) return FALSE;
  FontObject& font = CurrentFont(*dc);
  size->cx = QFontMetrics(*font.font).horizontalAdvance(BytesToQString(Bytes(text, count)));
  size->cy = font.metrics.tmHeight;
  return TRUE;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
  // Left unset, since it is read only after GetTextExtentPoint has succeeded and filled it.
  SIZE size;
  if (!GetTextExtentPoint(dc, text, count, &size)) return 0;
  return static_cast<DWORD>(PackedExtent(size.cx, size.cy));
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* metrics) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !metrics) return FALSE;
  *metrics = CurrentFont(*dc).metrics;
  return TRUE;
}

int GetTextFace(HDC handle, int size, LPSTR buffer) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !buffer || size <= 0) return 0;
  const char* face = CurrentFont(*dc).logFont.lfFaceName;
  // Keeps one byte for the terminator, which the answer does not count: "Arial" with a size of 5
  // gives "Aria" and 4.
  int n = std::min(static_cast<int>(std::strlen(face)), size - 1);
  std::memcpy(buffer, face, static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

namespace {

struct FormattedLine {
  QString text;
  // Counts in the text after the prefix characters are gone; -1 means no underline.
  qsizetype mnemonic = -1;  // index of the character to underline
  int width = 0;
};

// Takes the prefix characters out of a line: "&x" underlines x, "&&" is a "&".
FormattedLine StripPrefixes(const QString& line, bool prefixes) {
  FormattedLine out;
  if (!prefixes) {
    out.text = line;
    return out;
  }
  // "A&&B &File" becomes "A&B File" with the mnemonic at 4.
  for (qsizetype i = 0; i < line.size(); ++i) {
    // An "&" at the very end has nothing to mark and stays as a letter.
    if (line[i] == QChar('&') && i + 1 < line.size()) {
      ++i;
      // Only the first marked character is underlined; later markers are just removed.
      if (line[i] != QChar('&') && out.mnemonic < 0) out.mnemonic = out.text.size();
    }
    out.text += line[i];
  }
  return out;
}

// Stores the width in the line, where LineLeft, RunsOf and DrawText read it later.
int MeasureLine(const QFontMetrics& metrics, FormattedLine& line, bool expandTabs, const TabStops& tabs) {
  line.width = expandTabs ? LayOutTabs(metrics, line.text, 0, tabs, nullptr) : metrics.horizontalAdvance(line.text);
  return line.width;
}

// Breaks a paragraph into lines no wider than the width, at blanks; a word wider than the line
// stays whole.
std::vector<QString> WrapWords(const QFontMetrics& metrics, const QString& paragraph, int width) {
  std::vector<QString> lines;
  QString current;
  for (const QString& word : paragraph.split(QChar(' '))) {
    QString candidate = current.isEmpty() ? word : current + QChar(' ') + word;
    // A word is put on the line unchecked when the line is still empty, which is how an overlong
    // word stays whole.
    if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
      lines.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
  }
  // Runs even when nothing was gathered, so an empty paragraph still takes up one line.
  lines.push_back(current);
  return lines;
}

// The lines DrawText makes of a text in a box of the width: one paragraph per line end, each
// broken at blanks when the format wraps, prefix characters taken out.
std::vector<FormattedLine> FormatLines(const QFontMetrics& metrics, const QString& all, int boxWidth, UINT format,
                                       const TabStops& tabs) {
  bool expandTabs = format & DT_EXPANDTABS;
  std::vector<QString> paragraphs;
  if (format & DT_SINGLELINE) {
    paragraphs.push_back(QString(all).replace(QChar('\r'), QChar(' ')).replace(QChar('\n'), QChar(' ')));
  } else {
    // The pairs go first; otherwise "\r\n" would turn into two line ends and add an empty line.
    QString unified = QString(all).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    for (const QString& p : unified.split(QChar('\n'))) paragraphs.push_back(p);
  }
  std::vector<FormattedLine> lines;
  for (const QString& paragraph : paragraphs) {
    // Prefixes are removed before wrapping, so an "&" that does not show takes no width.
    FormattedLine stripped = StripPrefixes(paragraph, !(format & DT_NOPREFIX));
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
      // The wrapped lines are the paragraph's words joined by one blank each, so the
      // mnemonic's index says which line it falls on.
      qsizetype start = 0;
      for (const QString& piece : WrapWords(metrics, stripped.text, boxWidth)) {
        FormattedLine line{piece, -1, 0};
        // "Save &As" has its mnemonic at 5. Broken into "Save" and "As", the second piece starts
        // at 4 + 1 = 5, so its index there is 0.
        if (stripped.mnemonic >= start && stripped.mnemonic < start + piece.size()) line.mnemonic = stripped.mnemonic - start;
        start += piece.size() + 1;
        MeasureLine(metrics, line, expandTabs, tabs);
        lines.push_back(line);
      }
    } else {
      MeasureLine(metrics, stripped, expandTabs, tabs);
      lines.push_back(stripped);
    }
  }
  return lines;
}

// A line wider than the box gets a left edge outside it when centred or right-aligned. DT_CENTER
// wins over DT_RIGHT.
int LineLeft(const FormattedLine& line, int left, int right, UINT format) {
  if (format & DT_CENTER) return left + (right - left - line.width) / 2;
  if (format & DT_RIGHT) return right - line.width;
  return left;
}

// Needs the same format and tabs that MeasureLine had, or the runs will not agree with the line's
// width.
std::vector<Run> RunsOf(const QFontMetrics& metrics, const FormattedLine& line, UINT format, const TabStops& tabs) {
  std::vector<Run> runs;
  if (format & DT_EXPANDTABS) LayOutTabs(metrics, line.text, 0, tabs, &runs);
  else if (!line.text.isEmpty()) runs.push_back(Run{line.text, 0, line.width});
  return runs;
}

// The underline of a line's mnemonic character, empty when it has none.
QRect MnemonicBar(const QFontMetrics& metrics, const FormattedLine& line, int x, int y) {
  if (line.mnemonic < 0 || line.mnemonic >= line.text.size()) return {};
  int ux = x + metrics.horizontalAdvance(line.text.left(line.mnemonic));
  return QRect(ux, y + metrics.ascent() + 1, metrics.horizontalAdvance(line.text.mid(line.mnemonic, 1)), 1);
}

}  // namespace

// Draws DrawText's line layout with the painter's own font and pen. It fills no background, sets
// no clip and starts at the top of the box.
void PaintTextLines(QPainter& painter, const QRect& box, const QString& text, UINT format) {
  QFontMetrics metrics(painter.font());
  int lineHeight = metrics.ascent() + metrics.descent();
  TabStops tabs;
  // At least one pixel per character, because TabStops::Next divides by this width.
  tabs.defaultWidth = 8 * std::max(1, metrics.averageCharWidth());
  std::vector<FormattedLine> lines = FormatLines(metrics, text, box.width(), format, tabs);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const FormattedLine& line = lines[i];
    // QRect::right() is one less than left plus width, so the exclusive edge is computed here.
    int x = LineLeft(line, box.left(), box.left() + box.width(), format);
    int y = box.top() + static_cast<int>(i) * lineHeight;
    for (const Run& run : RunsOf(metrics, line, format, tabs)) painter.drawText(QPoint(x + run.x, y + metrics.ascent()), run.text);
    if (QRect bar = MnemonicBar(metrics, line, x, y); !bar.isEmpty()) painter.fillRect(bar, painter.pen().color());
  }
}

// Answers the height of all lines, whether it draws, only measures or gets no painter.
int DrawText(HDC handle, LPCSTR text, int count, RECT* rect, UINT format) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || !rect) return 0;
  FontObject& font = CurrentFont(*dc);
  QFontMetrics metrics(*font.font);
  const TEXTMETRIC& tm = font.metrics;
  int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  int boxWidth = rect->right - rect->left;
  TabStops tabs = StopsFor(*dc, 0, nullptr, 0);
  if (format & DT_TABSTOP) tabs.defaultWidth = ((format >> 8) & 0xFF) * tm.tmAveCharWidth;
  std::vector<FormattedLine> lines = FormatLines(metrics, BytesToQString(Bytes(text, count)), boxWidth, format, tabs);
  int height = static_cast<int>(lines.size()) * lineHeight;
  int widest = 0;
  for (const FormattedLine& line : lines) widest = std::max(widest, line.width);
  if (format & DT_CALCRECT) {
    // When wrapping, the box keeps its width unless a line that could not be broken needs more.
    rect->right = rect->left + ((format & DT_WORDBREAK) ? std::max(boxWidth, widest) : widest);
    rect->bottom = rect->top + height;
    return height;
  }
  int top = rect->top;
  // Vertical alignment counts for single-line text only. A 16-pixel line centred in a box from 0
  // to 30 starts at 7.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (format & DT_BOTTOM) top = rect->bottom - lineHeight;
  }
  QRect box(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
  QPainter painter;
  if (!OpenPainter(*dc, painter)) return height;
  if (!(format & DT_NOCLIP)) painter.setClipRect(box, Qt::IntersectClip);
  QRect drawn;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const FormattedLine& line = lines[i];
    int x = LineLeft(line, rect->left, rect->right, format);
    int y = top + static_cast<int>(i) * lineHeight;
    DrawRuns(*dc, painter, QPoint(x, y), RunsOf(metrics, line, format, tabs), line.width, nullptr);
    if (QRect bar = MnemonicBar(metrics, line, x, y); !bar.isEmpty()) painter.fillRect(bar, ToQColor(dc->state.textColor));
    drawn |= QRect(x - 2, y, line.width + 4, lineHeight);
  }
  painter.end();
  // Without DT_NOCLIP nothing outside the box was painted, so only the part inside it is noted.
  NoteDrawn(*dc, (format & DT_NOCLIP) ? drawn : drawn & box);
  return height;
}
