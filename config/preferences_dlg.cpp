/*
 * Builds the Preferences dialog from ten pages and saves them together when it ends with OK.
 * AddConfigPage also keeps its own list of the pages, because SaveSettings needs them as
 * ConfigPage and visits them after the dialog has closed.
 */
#include "config/preferences_dlg.h"

#include "config/attachments_page.h"
#include "config/colors_page.h"
#include "config/config_spell_page.h"
#include "config/confirmation_page.h"
#include "config/display_page.h"
#include "config/messages_page.h"
#include "config/nav_page.h"
#include "config/online_page.h"
#include "config/system_page.h"
#include "config/user_page.h"
#include "foundation/settings.h"

PreferencesDlg::PreferencesDlg(TWindow* parent) : TPropertyDialog(parent, kTemplateId, kStyle) {
  AddConfigPage(4573, new UserPage);
  AddConfigPage(4574, new SystemPage);
  AddConfigPage(4575, new OnlinePage);
  AddConfigPage(4576, new NavPage);
  AddConfigPage(4577, new DisplayPage);
  AddConfigPage(4578, new ColorsPage);
  AddConfigPage(4579, new MessagesPage);
  AddConfigPage(4580, new AttachmentsPage);
  AddConfigPage(4581, new ConfirmationPage);
  AddConfigPage(4582, new ConfigSpellPage);
}

void PreferencesDlg::AddConfigPage(UINT titleId, ConfigPage* page) {
  AddPage(titleId, page);
  configPages.push_back(page);
}

void PreferencesDlg::SaveSettings() const {
  // A page whose tab was never opened saves too, so its members must hold the loaded settings from
  // construction on.
  for (ConfigPage* page : configPages) page->SaveSettings();
  FlushSettings();
}

void RunPreferencesDlg(TWindow* parent) {
  PreferencesDlg dialog(parent);
  if (dialog.Execute() == IDOK) dialog.SaveSettings();
}
