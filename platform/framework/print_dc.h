// The DC of a printer: the screen DCs' drawing calls, on the pages of one document.
#pragma once

#include "platform/framework/dc.h"
#include "platform/win/win_print.h"

class TPrintDC : public TDC {
 public:
  // Device, driver and port as the printer object names them; an output that is a file path
  // writes a PDF file. IsOK tells whether the printer exists.
  TPrintDC(const char* driver, const char* device, const char* output, const void* initData = nullptr);
  ~TPrintDC() override;
  bool IsOK() const { return GetHDC() != nullptr; }

  int StartDoc(const char* docName, const char* output = nullptr);
  int StartPage() { return ::StartPage(GetHDC()); }
  int EndPage() { return ::EndPage(GetHDC()); }
  int EndDoc() { return ::EndDoc(GetHDC()); }
  int AbortDoc() { return ::AbortDoc(GetHDC()); }
  int SetAbortProc(ABORTPROC proc) { return ::SetAbortProc(GetHDC(), proc); }
  // The printable page in device units, and the device's resolution in dots per inch.
  TSize GetPageSize() const { return TSize(GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES)); }
  TSize GetResolution() const { return TSize(GetDeviceCaps(LOGPIXELSX), GetDeviceCaps(LOGPIXELSY)); }
};
