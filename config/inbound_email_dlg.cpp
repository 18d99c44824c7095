/*
 * Makes sure there is an inbox, then runs three pages over the mail settings and filters.
 * Cancelling the inbox choice ends the command before the dialog opens. After OK each page saves
 * its own part, and a single flush follows.
 */
#include "config/inbound_email_dlg.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "compose/new_folder_dlg.h"
#include "config/folder_list.h"
#include "config/mail_check_page.h"
#include "config/mail_routing_page.h"
#include "config/mail_system_page.h"
#include "config/select_inbox_dlg.h"
#include "foundation/settings.h"
#include "online/mail_mgr.h"
#include "toolkit/property_dialog.h"

namespace {

constexpr int kTemplateId = 20699;
constexpr UINT kSystemTitle = 4890;
constexpr UINT kCheckTitle = 4891;
constexpr UINT kRoutingTitle = 4878;

}  // namespace

bool ChooseInbox(TWindow* parent, MailRouter& router) {
  LONG folder;
  // With no folder at all, one has to be made even if the router reports an inbox; otherwise an
  // existing inbox is enough.
  if (HasAnyFolder()) {
    if (router.HasInbox()) return true;
    folder = SelectInboxDlg(parent, router).GetChosenFolder();
  } else {
    folder = RunNewFolderDlg(parent, router.GetManager(), true);
  }
  if (folder < 0) return false;
  std::vector<MailFilter> filters = router.Filters();
  // The catch-all filter is the last one, so the list must not be empty. The change is made in a
  // copy, which then replaces the router's filters as a whole.
  filters.back().folder = folder;
  router.ReplaceFilters(std::move(filters));
  return true;
}

void RunInboundEmailDlg(TWindow* parent) {
  MailMgr& mail = MailMgr::Get();
  if (!ChooseInbox(parent, mail)) return;
  TPropertyDialog dialog(parent, kTemplateId);
  auto* system = new MailSystemPage;
  auto* check = new MailCheckPage(*system);
  // The two pages refer to each other: the check page needs the system page when constructed, so
  // the link back can only be set afterwards.
  system->SetCheckPage(check);
  auto* routing = new MailRoutingPage(mail);
  dialog.AddPage(kSystemTitle, system);
  dialog.AddPage(kCheckTitle, check);
  dialog.AddPage(kRoutingTitle, routing);
  if (dialog.Execute() != IDOK) return;
  for (ConfigPage* page : std::initializer_list<ConfigPage*>{system, check, routing}) page->SaveSettings();
  FlushSettings();
}
