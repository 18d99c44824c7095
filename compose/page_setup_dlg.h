// The Page Setup dialog of printed messages: the four margins, the printer font, the header
// lines and the page breaks.
#pragma once

#include "compose/margin_edit.h"
#include "toolkit/f_dialog.h"
#include "toolkit/radio_group.h"

class PageSetupDlg : public FDialog {
 public:
  explicit PageSetupDlg(TWindow* parent);

  void SetupWindow() override;
  // Every margin must be accepted; then the margins, the header lines and the page breaks are
  // stored and flushed.
  bool CanClose() override;

 protected:
  // The printer font is stored at once: cancelling the page setup keeps it.
  void CmFont();
  DECLARE_RESPONSE_TABLE(PageSetupDlg);

 private:
  MarginEdit* margins[4];
  RadioGroup fields;
  RadioGroup pageBreaks;
};

// The command Page Setup: the dialog over the main window.
void RunPageSetupDlg();
