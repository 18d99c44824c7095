// Printed messages: for each message of a set with a stored body, in list order, a separator
// line, the chosen header lines and the body, word-wrapped to the margins in the printer font,
// under a running head with the page number and the subject of the message being printed.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "compose/print_canvas.h"
#include "foundation/set_n.h"
#include "foundation/stream_file.h"
#include "platform/framework/printout.h"
#include "store/article_list.h"
#include "store/list_set.h"
#include "store/msg_scanner.h"

class IStreamStore;

class ArticlePrintout : public TPrintout {
 public:
  // Header lines (Print/Fields) and page breaks (Print/PageBreaks) as the settings hold them now.
  enum Fields { kNoFields = 0, kMainFields = 1, kAllFields = 2 };
  enum PageBreaks { kNoBreaks = 0, kBreakAfterMessage = 1, kBreakAfterThread = 2 };

  ArticlePrintout(ArticleList& list, const SetN& positions);
  ~ArticlePrintout() override;

  // The printer font on the job's DC, and the page laid out by the margins.
  void SetPrintParams(TPrintDC* dc, TSize pageSize) override;
  // The same on any canvas.
  void UseCanvas(std::unique_ptr<PrintCanvas> canvas, const PrintGeometry& page);
  const PrintGeometry& GetGeometry() const { return page; }

  void BeginDocument(int startPage, int endPage, unsigned flags) override;
  bool HasPage(int pageNumber) override;
  void PrintPage(int page, TRect& rect, unsigned flags) override;

 private:
  enum State {
    kLoadArticle = 0,
    kFirstBlank = 1,
    kSecondBlank = 2,
    kSeparator = 3,
    kNewsgroupsLine = 4,
    kSubjectLine = 5,
    kFromLine = 6,
    kDateLine = 7,
    kNextField = 8,
    kBlankAfterHeader = 9,
    kBody = 10,
    kFinished = 11,
  };
  static constexpr int kFirstTextLine = 3;

  void LoadNextArticle();
  void CloseArticle();
  // One step of the state machine, run when no text is pending.
  void Step();
  void BlankLine();
  void SetPending(std::string text);
  bool HasPending() const { return pendingAt != std::string::npos; }
  // As much of the pending text as fits on the current line.
  void PrintPendingLine();
  // The characters of the text at the start that go on one line.
  std::size_t LineLength(const char* text, std::size_t length);
  // The longest start of the text that fits the width; at least one character.
  std::size_t FittingLength(const char* text, std::size_t length);
  // Steps that would print nothing at the top of a page, so that a job ends without an empty page.
  void SkipSilentSteps();
  void PrintRunningHead(int pageNumber);

  ArticleListView holder;
  ListSet work;
  int fields;
  int pageBreaks;
  std::unique_ptr<PrintCanvas> canvas;
  PrintGeometry page;
  int state = kFinished;
  int currentLine = 0;
  std::string pending;
  std::size_t pendingAt = std::string::npos;  // npos: no text pending

  std::string runningHead;
  std::array<std::string, 4> mainValues;  // Newsgroups, Subject, From, Date
  bool endsThread = false;
  std::unique_ptr<IStreamFile> body;
  std::unique_ptr<IStreamStore> stream;
  MSGScanner scanner;
};

// Prints the messages of the set on the program's printer, through the print dialog.
void PrintMessages(ArticleList& list, const SetN& positions);
