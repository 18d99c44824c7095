/*
 * Default steps of a print job: unless overridden, they print one blank page and keep just the
 * title, DC and page size.
 */
#include "platform/framework/printout.h"

TPrintout::TPrintout(const char* title) : Title(title ? title : "") {}
TPrintout::~TPrintout() = default;

void TPrintout::SetPrintParams(TPrintDC* dc, TSize pageSize) {
  // Kept but not owned: the destructor leaves the DC alone.
  DC = dc;
  PageSize = pageSize;
}

void TPrintout::GetDialogInfo(int& minPage, int& maxPage, int& selFromPage, int& selToPage) {
  minPage = maxPage = selFromPage = selToPage = 0;
}

void TPrintout::BeginPrinting() {}
void TPrintout::BeginDocument(int, int, unsigned) {}
// Page 2 answers false, which ends a count up from 1.
bool TPrintout::HasPage(int pageNumber) { return pageNumber == 1; }
void TPrintout::PrintPage(int, TRect&, unsigned) {}
void TPrintout::EndDocument() {}
void TPrintout::EndPrinting() {}
