/*
 * Creates a printer DC for the TDC base to hold, starts documents on it, and deletes it on
 * destruction if creation succeeded.
 */
#include "platform/framework/print_dc.h"

TPrintDC::TPrintDC(const char* driver, const char* device, const char* output, const void* initData) {
  Attach(::CreateDC(driver, device, output, initData));
}

TPrintDC::~TPrintDC() {
  if (!GetHDC()) return;
  // The selections go back before the DC does.
  RestoreObjects();
  ::DeleteDC(GetHDC());
}

int TPrintDC::StartDoc(const char* docName, const char* output) {
  DOCINFO info;
  info.lpszDocName = docName;
  info.lpszOutput = output;
  return ::StartDoc(GetHDC(), &info);
}
