/*
 * Shows the print margins, field choice, page break choice and font, and writes them back to the
 * settings. SetupWindow loads the controls and CanClose stores them when the dialog is accepted.
 * The font goes its own way: CmFont stores it as soon as the font dialog is accepted.
 */
#include "compose/page_setup_dlg.h"

#include <memory>

#include "config/news_font_dlg.h"
#include "foundation/app_services.h"
#include "foundation/font_style.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/framework/print_dc.h"
#include "platform/framework/printer.h"

namespace {

constexpr int kTemplate = 20606;
constexpr int kFontTemplate = 4443;
constexpr int kFontButton = 111;
constexpr int kFirstMarginEdit = 101;
constexpr int kFirstPageBreak = 105;
constexpr int kFirstFields = 108;
// In the order of the four margin edits, whose ids run from 101 to 104; the shared index is what
// ties an edit to its setting.
constexpr int kMarginSettings[] = {Setting::PrintLeftMargin, Setting::PrintTopMargin, Setting::PrintRightMargin,
                                   Setting::PrintBottomMargin};

// The DC of the program's printer, or of the default printer before the main window has one.
std::unique_ptr<TPrintDC> PrinterDC() {
  TPrinter* printer = GetMainPrinter();
  // Owns the temporary printer until the function returns, while printer merely points at it.
  std::unique_ptr<TPrinter> fallback;
  if (!printer) printer = (fallback = std::make_unique<TPrinter>()).get();
  // An output file, when one is named, takes the place of the printer's port.
  const char* output = *printer->GetOutputFile() ? printer->GetOutputFile() : printer->GetOutput();
  auto dc = std::make_unique<TPrintDC>(printer->GetDriver(), printer->GetDevice(), output);
  // A DC that could not be opened becomes null, and CmFont then passes on a null handle.
  if (!dc->IsOK()) dc.reset();
  return dc;
}

}  // namespace

DEFINE_RESPONSE_TABLE(PageSetupDlg, FDialog, Response::Command<&PageSetupDlg::CmFont>(kFontButton))

PageSetupDlg::PageSetupDlg(TWindow* parent)
    : FDialog(parent, kTemplate), fields(this, kFirstFields, 3), pageBreaks(this, kFirstPageBreak, 3) {
  for (int i = 0; i < 4; ++i) margins[i] = new MarginEdit(this, kFirstMarginEdit + i);
}

void PageSetupDlg::SetupWindow() {
  FDialog::SetupWindow();
  for (int i = 0; i < 4; ++i) margins[i]->SetMargin(static_cast<unsigned>(GetIntParam(kMarginSettings[i])));
  fields.SetSelection(GetIntParam(Setting::PrintFields));
  pageBreaks.SetSelection(GetIntParam(Setting::PrintPageBreaks));
}

bool PageSetupDlg::CanClose() {
  // Nothing is stored until the base class has accepted the dialog.
  if (!FDialog::CanClose()) return false;
  for (int i = 0; i < 4; ++i) SetIntParam(kMarginSettings[i], static_cast<std::int16_t>(margins[i]->GetMargin()));
  // A group left without a checked button (a setting out of range) keeps its setting.
  if (const int chosen = fields.GetSelection(); chosen >= 0)
    SetIntParam(Setting::PrintFields, static_cast<std::int16_t>(chosen));
  if (const int chosen = pageBreaks.GetSelection(); chosen >= 0)
    SetIntParam(Setting::PrintPageBreaks, static_cast<std::int16_t>(chosen));
  // Comes last, so that one flush covers all the values set above.
  FlushSettings();
  return true;
}

void PageSetupDlg::CmFont() {
  FontStyle style(GetStringParam(Setting::PrintFont));
  // Held in a local because the font dialog gets just the raw handle, which must stay valid until
  // that dialog returns.
  std::unique_ptr<TPrintDC> printer = PrinterDC();
  if (ChooseFontStyle(this, kFontTemplate, 0, printer ? printer->GetHDC() : nullptr, style))
    SetStringParam(Setting::PrintFont, style.Format().c_str());
}

void RunPageSetupDlg() {
  PageSetupDlg dialog(GetMainWindow());
  dialog.RunModal();
}
