/*
 * Extends the file-open dialog with the choice of where imported messages go. The options start
 * from the settings, SetupWindow puts them into the controls, and EvFileNameOK reads them back for
 * GetOptions. In between, EnableControls runs on each click that changes which controls apply.
 */
#include "compose/import_dlg.h"

#include "config/folder_list.h"
#include "online/mail_router.h"
#include "toolkit/dialog_helpers.h"

namespace {

constexpr int kTemplate = 20706;
constexpr int kUseXFolder = 101;
constexpr int kCreateFolders = 102;
constexpr int kByFilters = 103;
constexpr int kOneFolder = 104;
constexpr int kFolderCombo = 105;

// The folder the settings name, else the inbox; -1 for neither.
LONG PreselectedFolder(const ImportOptions& options, const MailRouter& router) {
  const LONG named = FindFolderByName(options.folderName);
  if (named >= 0) return named;
  // HasInbox has to be asked first, because back() needs a filter list that is not empty; the last
  // entry supplies the folder.
  return router.HasInbox() ? router.Filters().back().folder : -1;
}

}  // namespace

// Creating folders has no entry here because no other control depends on that box.
DEFINE_RESPONSE_TABLE(ImportDlg, FFileOpenDialog,
                      Response::Command<&ImportDlg::EnableControls>(kUseXFolder),
                      Response::Command<&ImportDlg::EnableControls>(kByFilters),
                      Response::Command<&ImportDlg::EnableControls>(kOneFolder))

ImportDlg::ImportDlg(TWindow* parent, FileDlgData& data, const MailRouter& router)
    : FFileOpenDialog(parent, kTemplate, data),
      options(ImportOptions::FromSettings()),
      folderList(new FolderList(this, kFolderCombo, PreselectedFolder(options, router))),
      filtersUsable(router.HasInbox()) {
  // Set before the window exists, so that SetupWindow checks the one-folder button and not a
  // disabled one.
  if (!filtersUsable) options.fileMode = ImportOptions::kOneFolder;
}

void ImportDlg::SetupWindow() {
  FFileOpenDialog::SetupWindow();
  CheckDlgItem(HWindow, options.fileMode == ImportOptions::kOneFolder ? kOneFolder : kByFilters, true);
  EnableDlgItem(HWindow, kByFilters, filtersUsable);
  CheckDlgItem(HWindow, kUseXFolder, options.useXFolder);
  CheckDlgItem(HWindow, kCreateFolders, options.createFolders);
  // This comes last because it reads the buttons checked above.
  EnableControls();
}

void ImportDlg::EnableControls() {
  EnableDlgItem(HWindow, kFolderCombo, IsDlgItemChecked(HWindow, kOneFolder));
  EnableDlgItem(HWindow, kCreateFolders, IsDlgItemChecked(HWindow, kUseXFolder));
}

bool ImportDlg::EvFileNameOK() {
  options.fileMode = IsDlgItemChecked(HWindow, kOneFolder) ? ImportOptions::kOneFolder : ImportOptions::kByFilters;
  options.folder = folderList->GetSelFolder();
  // The name is kept along with the record because PreselectedFolder looks the folder up by name
  // when the dialog is next built from stored settings.
  options.folderName = GetComboSelText(*folderList);
  options.useXFolder = IsDlgItemChecked(HWindow, kUseXFolder);
  options.createFolders = IsDlgItemChecked(HWindow, kCreateFolders);
  return true;
}
