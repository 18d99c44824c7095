// Printer device contexts and print jobs: a DC made by CreateDC draws pages of a document that
// StartDoc begins and EndDoc sends to the printer, or writes to a PDF file when the output
// names a file.
#pragma once

#include "platform/win/windows.h"

struct DOCINFO {
  int cbSize = sizeof(DOCINFO);
  LPCSTR lpszDocName = nullptr;
  LPCSTR lpszOutput = nullptr;  // a file path: the document goes to that PDF file
  LPCSTR lpszDatatype = nullptr;
  DWORD fwType = 0;
};

constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;

// The device is a printer's name (null or empty: the default printer); an output that holds a
// '/' is a PDF file path instead of a printer port. Answers null when there is no such printer.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* initData);
// Whether the DC is a printer's.
BOOL IsPrinterDC(HDC dc);

// Job id (> 0) or SP_ERROR.
int StartDoc(HDC dc, const DOCINFO* docInfo);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
// Drops the document: nothing is printed, a PDF file is removed.
int AbortDoc(HDC dc);
// Called between pages; answering FALSE ends the job.
using ABORTPROC = BOOL (*)(HDC, int);
int SetAbortProc(HDC dc, ABORTPROC proc);

// The system's default printer (empty when there is none).
int GetDefaultPrinterName(LPSTR buffer, int size);

// The system's print dialog: answers TRUE to print, with the printer or the PDF file chosen in
// the buffers (an empty output: the printer). Headless it shows nothing and answers TRUE.
BOOL ChoosePrinterDialog(HWND owner, LPSTR device, int deviceSize, LPSTR output, int outputSize);
