// Manually Save Binary Attachment: the selected articles as the sections of one file, in an
// order the user puts right with Up and Down, decoded and saved or launched.
#pragma once

#include "foundation/set_n.h"
#include "platform/win/windows.h"
#include "store/article_list.h"
#include "toolkit/f_dialog.h"

class FListBox;

class SaveAttachmentDlg : public FDialog, public ArticleListView {
 public:
  SaveAttachmentDlg(TWindow* parent, ArticleList& list, const SetN& selection);

  void SetupWindow() override;
  // Rows follow their articles through a renumbering; a row whose article went is removed.
  void Notify(WORD code, WORD detail, LPARAM value) override;

 protected:
  void CmUp() { MoveRow(-1); }
  void CmDown() { MoveRow(1); }
  void CmLaunch() { Queue(true); }
  void CmSave() { Queue(false); }
  void EvSelChange() { CheckButtons(); }
  DECLARE_RESPONSE_TABLE(SaveAttachmentDlg);

 private:
  void MoveRow(int step);
  void CheckButtons();
  void Queue(bool launch);

  SetN selection;
  FListBox* rows;
};

void RunSaveAttachmentDlg(ArticleList& list, const SetN& selection);
