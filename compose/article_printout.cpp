/*
 * Prints articles with a state machine that hands text to a canvas one line at a time. PrintPage
 * alternates between Step, which sets the next pending text or moves the state on, and
 * PrintPendingLine, which draws as much of it as fits, until the page is full. State, pending text
 * and scanner keep their place between pages, so an article can run over several. A canvas has to
 * be set before BeginDocument, and HasPage comes before each page, since it loads the article that
 * the running head names.
 */
#include "compose/article_printout.h"

#include "foundation/app_services.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/stream_store.h"
#include "store/docmgr/doc_mgr.h"
#include "store/msg_fields.h"

namespace {

constexpr unsigned kPageNumber = 4752;
constexpr char kSeparatorLine[] = "========";
constexpr int kMainFieldIds[] = {kFieldNewsgroups, kFieldSubject, kFieldFrom, kFieldDate};
// A first probe that holds a whole line of any ordinary font and page.
constexpr std::size_t kFirstProbe = 128;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Cuts never fall inside a UTF-8 sequence, which would show both halves as other characters.
bool IsCharStart(const char* text, std::size_t at, std::size_t length) {
  // Continuation bytes have the form 10xxxxxx: in the pair C3 A9, A9 & 0xC0 is 0x80, so no cut
  // falls before A9. The end of the text counts as a start and is not read.
  return at >= length || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

std::size_t NextCharStart(const char* text, std::size_t at, std::size_t length) {
  while (at < length && !IsCharStart(text, at, length)) ++at;
  return at;
}

std::size_t TrimmedEnd(const char* text, std::size_t end) {
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return end;
}

std::string HeaderLine(const std::string& name, const std::string& value) { return name + ": " + value; }

int SettingInRange(int id, int last, int fallback) {
  const int value = GetIntParam(id);
  return value >= 0 && value <= last ? value : fallback;
}

}  // namespace

ArticlePrintout::ArticlePrintout(ArticleList& list, const SetN& positions)
    : TPrintout(list.GetName().c_str()),
      holder(GetDocMgr(), list.GetDocId(), true),
      work(GetDocMgr(), list.GetDocId(), positions),
      fields(SettingInRange(Setting::PrintFields, kAllFields, kMainFields)),
      pageBreaks(SettingInRange(Setting::PrintPageBreaks, kBreakAfterThread, kNoBreaks)) {}

ArticlePrintout::~ArticlePrintout() { CloseArticle(); }

void ArticlePrintout::SetPrintParams(TPrintDC* dc, TSize pageSize) {
  TPrintout::SetPrintParams(dc, pageSize);
  if (!dc) {
    canvas.reset();
    return;
  }
  auto printer = std::make_unique<DCPrintCanvas>(*dc);
  const PrintGeometry geometry = printer->MeasurePage(pageSize);
  UseCanvas(std::move(printer), geometry);
}

void ArticlePrintout::UseCanvas(std::unique_ptr<PrintCanvas> newCanvas, const PrintGeometry& geometry) {
  canvas = std::move(newCanvas);
  page = geometry;
}

void ArticlePrintout::BeginDocument(int, int, unsigned) {
  CloseArticle();
  work.Rewind();
  currentLine = 0;
  pendingAt = std::string::npos;
  state = canvas && page.linesPerPage >= 4 ? kLoadArticle : kFinished;
}

bool ArticlePrintout::HasPage(int) {
  SkipSilentSteps();
  return state != kFinished;
}

void ArticlePrintout::SkipSilentSteps() {
  while (!HasPending()) {
    if (state == kLoadArticle) {
      LoadNextArticle();
    } else if (state == kFirstBlank || state == kSecondBlank || state == kBlankAfterHeader) {
      // Blank lines are never printed at the top of a page.
      ++state;
    } else if (state == kBody && !scanner.ReadLine()) {
      // The line read stays held for the body step; at the end a page break is already made.
      CloseArticle();
      state = kLoadArticle;
    } else {
      return;
    }
  }
}

void ArticlePrintout::PrintPage(int pageNumber, TRect&, unsigned) {
  if (!canvas) return;
  canvas->BeginPage();
  currentLine = 0;
  // The head is drawn before any text, so it names the article that is current as the page opens;
  // one that starts further down shows its subject on the next page, if it runs on.
  PrintRunningHead(pageNumber);
  currentLine = kFirstTextLine;
  while (state != kFinished && currentLine < page.linesPerPage) {
    if (HasPending())
      PrintPendingLine();
    else
      Step();
  }
}

void ArticlePrintout::PrintRunningHead(int pageNumber) {
  const std::string number = FormatResourceString(kPageNumber, pageNumber);
  canvas->RightAlignedText(page.right, page.top, number.c_str());
  // Twice the number's width is kept free: with the right edge at 600 and a number 40 wide, the
  // subject is cut at 520.
  int clipRight = page.right - 2 * canvas->TextWidth(number.c_str());
  if (clipRight < page.left) clipRight = page.left;
  canvas->OpaqueClippedText(TRect(page.left, page.top, clipRight, page.top + page.lineHeight), runningHead.c_str());
}

void ArticlePrintout::LoadNextArticle() {
  CloseArticle();
  ArticleList& list = *holder.GetList();
  for (long position = work.Next(); position >= 0; position = work.Next()) {
    body = list.OpenBody(position);
    if (!body) continue;
    const ArticleItem row = list.GetItem(position, position + 1);
    runningHead = row.subject ? row.subject : "";
    endsThread = list.IsLastInThread(position);
    stream = std::make_unique<IStreamStore>(*body);
    scanner.Attach(stream.get());
    // Cleared so that a header missing here does not show the previous article's value.
    mainValues = {};
    state = kFirstBlank;
    return;
  }
  state = kFinished;
}

void ArticlePrintout::CloseArticle() {
  // Each object is let go before the one it reads from: the scanner before the stream, the stream
  // before the body.
  scanner.Attach(nullptr);
  stream.reset();
  body.reset();
}

void ArticlePrintout::BlankLine() {
  if (currentLine != kFirstTextLine) ++currentLine;
}

void ArticlePrintout::SetPending(std::string text) {
  pending = std::move(text);
  pendingAt = 0;
}

void ArticlePrintout::Step() {
  switch (state) {
    case kLoadArticle:
      LoadNextArticle();
      break;
    case kFirstBlank:
    case kSecondBlank:
    case kBlankAfterHeader:
      BlankLine();
      ++state;
      break;
    case kSeparator:
      SetPending(kSeparatorLine);
      if (fields == kAllFields) {
        state = kNextField;
      } else if (fields == kMainFields) {
        // The separator is still pending while the whole header is read. Values are stored by
        // kind, so they print in the order of kMainFieldIds whatever their order in the article;
        // of a repeated field the last counts, and an absent one prints with an empty value.
        for (int id = scanner.NextField(); id != kFieldBody && id != kFieldEOF; id = scanner.NextField())
          for (std::size_t i = 0; i < mainValues.size(); ++i)
            if (id == kMainFieldIds[i]) mainValues[i] = scanner.GetFieldValue(false);
        state = kNewsgroupsLine;
      } else {
        while (scanner.NextField() < kFieldBody) {
        }
        state = kBody;
      }
      break;
    case kNewsgroupsLine:
    case kSubjectLine:
    case kFromLine:
    case kDateLine: {
      // For kFromLine this is 6 - 4 = 2, the From entry; the four states must stay consecutive and
      // in the order of kMainFieldIds.
      const std::size_t i = static_cast<std::size_t>(state - kNewsgroupsLine);
      SetPending(HeaderLine(GetFieldName(kMainFieldIds[i]), mainValues[i]));
      state = state == kDateLine ? kBlankAfterHeader : state + 1;
      break;
    }
    case kNextField: {
      std::string name;
      const int id = scanner.NextField(&name);
      if (id == kFieldBody || id == kFieldEOF)
        state = kBlankAfterHeader;
      else
        SetPending(HeaderLine(name, scanner.GetFieldValue(false)));
      break;
    }
    case kBody:
      if (scanner.ReadLine()) {
        SetPending(scanner.GetLine());
        scanner.ReleaseLine();
        break;
      }
      // A full line count ends the loop in PrintPage, so the next article starts on a new page.
      if (pageBreaks == kBreakAfterMessage || (pageBreaks == kBreakAfterThread && endsThread))
        currentLine = page.linesPerPage;
      CloseArticle();
      state = kLoadArticle;
      break;
    default:
      currentLine = page.linesPerPage;
      break;
  }
}

void ArticlePrintout::PrintPendingLine() {
  const char* text = pending.data() + pendingAt;
  const std::size_t left = pending.size() - pendingAt;
  // An empty or blank line draws nothing but still takes up a line on the page.
  const std::size_t n = left ? LineLength(text, left) : 0;
  if (n > 0) {
    const int y = page.top + currentLine * page.lineHeight;
    canvas->TabbedText(page.left, y, text, static_cast<int>(n), page.tabWidth, page.left);
  }
  std::size_t next = pendingAt + n;
  while (next < pending.size() && IsBlank(pending[next])) ++next;
  pendingAt = next < pending.size() ? next : std::string::npos;
  ++currentLine;
}

// For "hello world" with room for 8 characters, the search backs up from 8 to the blank at 5 and
// returns 5. It starts at the fitting length itself, since a blank just after a full line is a
// break too.
std::size_t ArticlePrintout::LineLength(const char* text, std::size_t length) {
  const std::size_t end = TrimmedEnd(text, length);
  if (canvas->TabbedWidth(text, static_cast<int>(end), page.tabWidth) <= page.right - page.left) return end;
  const std::size_t fit = FittingLength(text, end);
  // The last blank that ends a line that fits; a line of leading blanks alone is no break.
  for (std::size_t p = fit; p > 0; --p) {
    if (!IsBlank(text[p])) continue;
    if (const std::size_t e = TrimmedEnd(text, p); e > 0) return e;
    break;
  }
  return fit;
}

// In the halving loop good fits and bad does not, and the two close in on the limit. With 1000
// one-byte characters of which 200 fit, 128 fits and 256 fails, so only the range between them is
// searched.
std::size_t ArticlePrintout::FittingLength(const char* text, std::size_t length) {
  const int width = page.right - page.left;
  auto fits = [&](std::size_t n) { return canvas->TabbedWidth(text, static_cast<int>(n), page.tabWidth) <= width; };
  // Widths are measured on short starts only, so that a long line costs little per printed line.
  std::size_t good = 0;
  std::size_t bad = NextCharStart(text, kFirstProbe, length);
  while (bad < length && fits(bad)) {
    good = bad;
    bad = NextCharStart(text, bad * 2, length);
  }
  if (bad >= length && fits(length)) return length;
  bad = std::min(bad, length);
  for (;;) {
    std::size_t mid = good + (bad - good) / 2;
    while (mid > good && !IsCharStart(text, mid, length)) --mid;
    // Stepping back to a character start can land on good again; then the next character is tried,
    // and reaching bad means that no cut is left between them.
    if (mid == good) mid = NextCharStart(text, good + 1, length);
    if (mid >= bad) break;
    if (fits(mid))
      good = mid;
    else
      bad = mid;
  }
  // A character wider than the page still goes out, on a line of its own.
  return good > 0 ? good : NextCharStart(text, 1, length);
}

void PrintMessages(ArticleList& list, const SetN& positions) {
  if (positions.IsEmpty()) return;
  ArticlePrintout printout(list, positions);
  PrintWithMainPrinter(printout);
}
