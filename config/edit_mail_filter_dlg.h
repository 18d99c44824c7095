// The mail filter editor: an ordinary filter's field, text to look for, case and exact-match
// choices and folder, or only the folder of the catch-all filter.
#pragma once

#include "online/mail_filter.h"
#include "toolkit/f_dialog.h"

class FComboBox;
class FEdit;
class FolderList;
class MailRouter;

class EditMailFilterDlg : public FDialog {
 public:
  static constexpr int kRuleTemplate = 20700;
  static constexpr int kCatchAllTemplate = 20701;

  EditMailFilterDlg(TWindow* parent, const MailRouter& router, const MailFilter& filter, bool isNew, bool catchAll);

  void SetupWindow() override;
  bool CanClose() override;
  // After OK: the filter as edited, its folder looked up by name.
  const MailFilter& GetFilter() const { return filter; }

 protected:
  void CmNewFolder();
  DECLARE_RESPONSE_TABLE(EditMailFilterDlg);

 private:
  const MailRouter& router;
  MailFilter filter;
  bool isNew;
  bool catchAll;
  FComboBox* fieldCombo = nullptr;
  FEdit* matchEdit = nullptr;
  FolderList* folders;
};
