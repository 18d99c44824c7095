// The window that stands while a job prints: the document's title, the page being printed,
// and Cancel (a click on it, or Esc), which stops the job before its next page.
#pragma once

#include <string>

#include "platform/framework/window.h"

class TPrinterAbortDlg : public TWindow {
 public:
  TPrinterAbortDlg(TWindow* parent, const char* title);
  void SetPage(int page);
  bool Cancelled() const { return UserAbort; }
  // The rectangle of the Cancel button, in client coordinates.
  TRect CancelRect() const;
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  void SetupWindow() override;

 protected:
  void EvLButtonDown(WPARAM wParam, LPARAM lParam);
  void EvKeyDown(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(TPrinterAbortDlg);

 private:
  std::string DocTitle;
  int Page = 0;
  bool UserAbort = false;
};
