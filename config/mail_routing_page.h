// The "Filing" page of Inbound Email: the mail filters in order, one line each, edited on a copy
// of the mail manager's list that replaces it only after OK. The catch-all filter is always the
// last line: it can be edited, but neither moved nor deleted, and no filter goes below it.
#pragma once

#include "config/config_page.h"
#include "online/mail_router.h"

class FListBox;

class MailRoutingPage : public ConfigPage {
 public:
  static constexpr int kTemplateId = 4878;

  // The filters are those of the router, which takes them back on save.
  explicit MailRoutingPage(MailRouter& router);

  void SetupWindow() override;
  bool ApplyData() override;
  void SaveSettings() override;

 protected:
  void UpdateButtons();
  void CmAdd();
  void CmEdit();
  void CmDelete();
  void CmUp();
  void CmDown();
  DECLARE_RESPONSE_TABLE(MailRoutingPage);

 private:
  void EditFilter(const MailFilter& filter, bool isNew);
  void MoveFilter(int line, int delta);

  MailRouter& owner;
  MailRouter copy;
  FListBox* list;
};
