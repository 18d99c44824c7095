/*
 * Builds the six property pages around one record and runs them for the defaults or for selected
 * groups. Both runs give the pages a copy, so nothing reaches the real record until Execute
 * returns IDOK. The record is taken over first, and the global purge settings are saved after it.
 */
#include "config/group_props_dlg.h"

#include "config/attach_page.h"
#include "config/mark_read_page.h"
#include "config/posting_page.h"
#include "config/purge_page.h"
#include "config/purge_when_page.h"
#include "config/retrieve_page.h"
#include "foundation/app_services.h"
#include "foundation/settings.h"
#include "store/def_group_props.h"
#include "toolkit/property_style.h"

GroupPropsDlg::GroupPropsDlg(TWindow* parent, DefGroupProps* record, bool defaultsMode)
    : TPropertyDialog(parent, defaultsMode ? kDefaultsTemplate : kSelectedTemplate, PropertyStyle::kLazyPages),
      purgeWhen(new PurgeWhenPage(record, defaultsMode)) {
  // The pages keep the record pointer, so the record must outlive the dialog. Both run functions
  // declare the copy before the dialog, which is therefore destroyed first.
  AddPage(4545, new MarkReadPage(record, defaultsMode));
  AddPage(4546, new PurgePage(record, defaultsMode));
  AddPage(4547, purgeWhen);
  AddPage(4548, new RetrievePage(record, defaultsMode));
  AddPage(4549, new PostingPage(record, defaultsMode));
  AddPage(4550, new AttachPage(record, defaultsMode));
}

void RunDefaultPropsDlg(TWindow* parent) {
  DefGroupProps edited = DefGroupProps::GetDefaults();
  GroupPropsDlg dialog(parent, &edited, true);
  if (dialog.Execute() != IDOK) return;
  DefGroupProps::SaveDefaults(edited);
  dialog.SaveSettings();
}

void GroupPropsDlg::SaveSettings() const {
  // This page is the only one with settings outside the record, which is why the dialog keeps a
  // pointer to it.
  purgeWhen->SaveSettings();
  FlushSettings();
}

bool RunSelectedGroupsPropsDlg(DefGroupProps& record) {
  // A cancelled run leaves the caller's record as it was.
  DefGroupProps edited = record;
  GroupPropsDlg dialog(GetMainWindow(), &edited, false);
  if (dialog.Execute() != IDOK) return false;
  record = edited;
  dialog.SaveSettings();
  return true;
}
