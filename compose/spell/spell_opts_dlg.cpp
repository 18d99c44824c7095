/*
 * Hosts a SpellPage in a modal dialog: OK copies the controls into the page, and only after the
 * window has closed are the page's values saved and flushed.
 */
#include "compose/spell/spell_opts_dlg.h"

#include "foundation/settings.h"

namespace {

constexpr int kTemplate = 20629;

}  // namespace

DEFINE_RESPONSE_TABLE(SpellOptsDlg, FDialog,
    Response::Command<&SpellOptsDlg::CmOk>(IDOK))

SpellOptsDlg::SpellOptsDlg(TWindow* parent, const std::string& code) : FDialog(parent, kTemplate), page(*this, code) {}

void SpellOptsDlg::SetupWindow() {
  FDialog::SetupWindow();
  page.SetUp();
}

void SpellOptsDlg::CmOk() {
  if (page.ApplyData()) CloseWindow(IDOK);
}

LRESULT SpellOptsDlg::EvCommand(UINT id, HWND control, UINT code) {
  // Commands without a control, and those the page does not claim, such as IDOK, go on to FDialog.
  if (control && page.Command(static_cast<int>(id), code)) return 0;
  return FDialog::EvCommand(id, control, code);
}

bool RunSpellOptions(TWindow* parent, const std::string& code, std::string& chosen) {
  SpellOptsDlg dialog(parent, code);
  if (dialog.RunModal() != IDOK) return false;
  dialog.GetPage().SaveSettings();
  FlushSettings();
  chosen = dialog.GetPage().GetLanguage();
  return true;
}
