// What a print job prints: the printer calls these in order (SetPrintParams, GetDialogInfo,
// BeginPrinting, BeginDocument, then HasPage and PrintPage for each page, EndDocument,
// EndPrinting); a program's printout overrides them.
#pragma once

#include <string>

#include "platform/framework/geometry.h"

class TPrintDC;

class TPrintout {
 public:
  explicit TPrintout(const char* title);
  virtual ~TPrintout();
  TPrintout(const TPrintout&) = delete;
  TPrintout& operator=(const TPrintout&) = delete;

  const char* GetTitle() const { return Title.c_str(); }
  TPrintDC* GetPrintDC() const { return DC; }
  TSize GetPageSize() const { return PageSize; }

  // The DC of the job and its printable page size in device units; null when the job ends.
  virtual void SetPrintParams(TPrintDC* dc, TSize pageSize);
  // The page range the print dialog offers: all 0 offers none and prints every page there is.
  virtual void GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage);
  virtual void BeginPrinting();
  virtual void BeginDocument(int startPage, int endPage, unsigned flags);
  // Whether the page exists; the default printout has one page.
  virtual bool HasPage(int pageNumber);
  virtual void PrintPage(int page, TRect& rect, unsigned flags);
  virtual void EndDocument();
  virtual void EndPrinting();

 protected:
  std::string Title;
  TPrintDC* DC = nullptr;
  TSize PageSize;
};
