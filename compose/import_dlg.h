// The Import Messages file dialog: the mailbox file and, below it, where its messages go: by the
// mail filters or into one folder, and whether X-Folder fields choose (and create) folders.
#pragma once

#include "compose/mailbox_importer.h"
#include "toolkit/file_dialogs.h"

class FolderList;

class ImportDlg : public FFileOpenDialog {
 public:
  ImportDlg(TWindow* parent, FileDlgData& data, const MailRouter& router);

  void SetupWindow() override;
  // Takes the choices as the dialog closes with a file.
  bool EvFileNameOK() override;
  const ImportOptions& GetOptions() const { return options; }

 protected:
  DECLARE_RESPONSE_TABLE(ImportDlg);

 private:
  // The folder list serves only its radio button, folder creation only the X-Folder box.
  void EnableControls();

  ImportOptions options;
  FolderList* folderList;  // a child window object, deleted with the dialog
  // Only while some folder takes the mail that no filter claims.
  bool filtersUsable;
};
