// The inbox chooser: before inbound e-mail can be set up, the user picks the folder that takes
// the messages no filter takes, or makes a new one.
#pragma once

#include "platform/win/windows.h"
#include "toolkit/f_dialog.h"

class FolderList;
class MailRouter;

class SelectInboxDlg : public FDialog {
 public:
  static constexpr int kTemplateId = 20703;

  // Runs modally at once; the chosen folder is then read.
  SelectInboxDlg(TWindow* parent, const MailRouter& router);

  // The chosen folder's record; -1 after Cancel.
  LONG GetChosenFolder() const { return chosenFolder; }
  bool CanClose() override;

 protected:
  void CmNewFolder();
  DECLARE_RESPONSE_TABLE(SelectInboxDlg);

 private:
  const MailRouter& router;
  FolderList* folders;
  LONG chosenFolder = -1;
};

// Runs the New Folder dialog over the dialog; a folder made there joins the list, selected.
void AddNewFolderToList(TWindow* dialog, const MailRouter& router, FolderList& folders);
