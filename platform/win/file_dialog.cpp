// The file open and save dialogs: a folder's files of the chosen type, its folders, the places to
// start from, and the checks that the flags ask for before the hook hears of an accepted name.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/common_dialog_internal.h"
#include "platform/win/common_dialog_templates.h"
#include "platform/win/dialog_texts.h"
#include "platform/win/file_dialog_model.h"
#include "platform/win/win_common_dialogs.h"

namespace {

// The window property that ties a dialog to its FileDialogRun; FileDialogProc sets it at
// WM_INITDIALOG and takes it away at WM_DESTROY.
constexpr const char* kRunProperty = "KolviFileDialogRun";

// The state of one dialog while it is shown. It lives on the stack of RunFileDialog, which is
// sound because the modal call returns only after the dialog has ended; the window holds just a
// pointer to it.
struct FileDialogRun {
  OPENFILENAME* ofn = nullptr;
  bool save = false;
  std::vector<FileType> types;  // index 0 is the custom type (empty when there is none)
  // An index into types. Since slot 0 is reserved for the custom type, the same number serves as
  // the one-based nFilterIndex in both directions.
  std::size_t type = 1;
  // While this is not empty it overrides the chosen type in Patterns; choosing a type in the combo
  // clears it.
  std::string typedPattern;  // a pattern the user typed as the name
  std::string folder;
  std::vector<std::string> folderPaths;  // what the folder list's items stand for
  // The number registered for FILEOKSTRING: Refused sends it, and FileDialogProc compares against
  // it to recognise the hook's answer.
  UINT fileOk = 0;
};

FileDialogRun* RunOf(HWND dialog) { return static_cast<FileDialogRun*>(GetProp(dialog, kRunProperty)); }

std::string ItemText(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  // One character more than the text, because GetWindowText also writes a closing zero; the resize
  // then cuts to the count it returns, which leaves that zero out.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(" \t"));
  // For an all-blank text the first erase has emptied the string; here npos + 1 wraps to 0, so
  // erasing from 0 is still valid.
  text.erase(text.find_last_not_of(" \t") + 1);
  return text;
}

bool HasWildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

// A typed pattern comes first, then the chosen type's patterns, then "*" when that type has none.
// The typed case returns a reference to a static vector that a later call overwrites, so use the
// result before calling again.
const std::vector<std::string>& Patterns(const FileDialogRun& run) {
  static const std::vector<std::string> all{"*"};
  static std::vector<std::string> typed;
  if (!run.typedPattern.empty()) {
    typed = {run.typedPattern};
    return typed;
  }
  if (run.type < run.types.size() && !run.types[run.type].patterns.empty()) return run.types[run.type].patterns;
  return all;
}

std::string PatternText(const FileDialogRun& run) {
  std::string text;
  for (const std::string& p : Patterns(run)) text += (text.empty() ? "" : ";") + p;
  return text;
}

// Rebuilds both lists from run.folder and the current patterns. The folder list shows the
// ancestors, each two spaces deeper, then the subfolders one level below: for "/a/b" with a
// subfolder c, the indents of "/", "a", "b" and "c" are 0, 2, 4 and 6.
void FillFiles(HWND dialog, FileDialogRun& run) {
  HWND files = GetDlgItem(dialog, kFileList);
  FolderListing listing = ListFolder(run.folder, Patterns(run));
  SendMessage(files, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : listing.files) SendMessage(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  HWND folders = GetDlgItem(dialog, kFolderList);
  SendMessage(folders, LB_RESETCONTENT, 0, 0);
  // Each string added to the folder list below is paired with one path pushed here, so a list
  // position is also an index into folderPaths. Change the two together, and keep the list in
  // order of insertion.
  run.folderPaths.clear();
  std::vector<std::string> chain = FolderChain(run.folder);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    std::string shown = std::string(i * 2, ' ') + (i == 0 ? "/" : NameOf(chain[i]));
    SendMessage(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    run.folderPaths.push_back(chain[i]);
  }
  // The chain holds at least the root, so the subtraction cannot wrap; the selected item is the
  // current folder itself.
  SendMessage(folders, LB_SETCURSEL, chain.size() - 1, 0);
  for (const std::string& name : listing.folders) {
    std::string shown = std::string(chain.size() * 2, ' ') + name;
    SendMessage(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    run.folderPaths.push_back(run.folder == "/" ? "/" + name : run.folder + "/" + name);
  }
}

// The path may refer to an element of run.folderPaths, which FillFiles clears, so it must be read
// before that call. Normalising it first also removes any trailing '/', which the joins in
// FillFiles and ResolveTypedPath count on.
void ChangeFolder(HWND dialog, FileDialogRun& run, const std::string& path) {
  run.folder = NormalFolder(path);
  SetDlgItemText(dialog, kFolderText, run.folder.c_str());
  FillFiles(dialog, run);
}

// Tries the folder part of lpstrFile, but only if that holds a '/', then lpstrInitialDir, then the
// working directory; "/" is left for when getcwd fails.
std::string InitialFolder(const OPENFILENAME& ofn) {
  std::string file = ofn.lpstrFile ? ofn.lpstrFile : "";
  if (file.find('/') != std::string::npos && IsFolder(FolderOf(ResolveTypedPath("/", file)))) return FolderOf(file);
  if (ofn.lpstrInitialDir && IsFolder(ofn.lpstrInitialDir)) return ofn.lpstrInitialDir;
  char cwd[4096];
  return getcwd(cwd, sizeof cwd) ? cwd : "/";
}

void Initialize(HWND dialog, FileDialogRun& run) {
  OPENFILENAME& ofn = *run.ofn;
  if (ofn.lpstrTitle && *ofn.lpstrTitle) SetWindowText(dialog, ofn.lpstrTitle);
  // Slot 0 is filled even without a custom filter, so that the first pair of lpstrFilter lands at
  // index 1.
  run.types.push_back(FileType{});
  if (ofn.lpstrCustomFilter && *ofn.lpstrCustomFilter) {
    FileType custom;
    custom.description = ofn.lpstrCustomFilter;
    // The pattern follows the description's closing zero: with "Mine" it starts at offset 4 + 1 =
    // 5.
    const char* pattern = ofn.lpstrCustomFilter + custom.description.size() + 1;
    if (*pattern) custom.patterns.push_back(pattern);
    run.types[0] = custom;
  }
  for (FileType& t : ParseFileFilter(ofn.lpstrFilter)) run.types.push_back(std::move(t));
  bool hasCustom = !run.types[0].description.empty();
  run.type = ofn.nFilterIndex;
  // An index of 0 without a custom type, or one past the end, falls back to the first pair, or to
  // 0 if there are no pairs. With two pairs the size is 3, so an nFilterIndex of 3 becomes 1.
  if ((run.type == 0 && !hasCustom) || run.type >= run.types.size()) run.type = run.types.size() > 1 ? 1 : 0;
  HWND types = GetDlgItem(dialog, kFileTypeCombo);
  for (std::size_t i = hasCustom ? 0 : 1; i < run.types.size(); ++i) {
    int at = static_cast<int>(SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(run.types[i].description.c_str())));
    // The item carries its index into types because the positions differ: without a custom type
    // the loop starts at 1, while combo positions start at 0.
    SendMessage(types, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
    if (i == run.type) SendMessage(types, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  HWND places = GetDlgItem(dialog, kPlacesCombo);
  const char* home = std::getenv("HOME");
  for (const char* place : {home ? home : "/", "/"}) SendMessage(places, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(place));
  ShowWindow(GetDlgItem(dialog, kHelpButton), (ofn.Flags & OFN_SHOWHELP) ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kReadOnlyCheck), (ofn.Flags & OFN_HIDEREADONLY) ? SW_HIDE : SW_SHOW);
  CheckDlgButton(dialog, kReadOnlyCheck, (ofn.Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
  // This has to follow the choice of type, since filling the file list reads the patterns of
  // run.type.
  ChangeFolder(dialog, run, InitialFolder(ofn));
  std::string name = ofn.lpstrFile && *ofn.lpstrFile ? NameOf(ofn.lpstrFile) : PatternText(run);
  // One place is kept for the closing zero: a buffer of 260 allows 259 characters.
  SendDlgItemMessage(dialog, kFileNameEdit, EM_LIMITTEXT, ofn.nMaxFile ? ofn.nMaxFile - 1 : 0, 0);
  SetDlgItemText(dialog, kFileNameEdit, name.c_str());
}

// Copies everything or nothing: "abc" needs a size of at least 4, and with a null or smaller
// buffer nothing is written and the result is false.
bool Copy(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer || size <= text.size()) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

// The answer the hook and the program give to an accepted name: non-zero refuses it.
bool Refused(HWND dialog, FileDialogRun& run) {
  // The message goes to the dialog itself, so FileDialogProc passes it to the hook and the answer
  // comes back as the result of SendMessage.
  return SendMessage(dialog, run.fileOk, 0, reinterpret_cast<LPARAM>(run.ofn)) != 0;
}

// Works out what the typed text means, in order: a pattern relists, a folder is entered, and
// anything else is a file name to check. Each early return leaves the dialog open; only the last
// line closes it.
void Accept(HWND dialog, FileDialogRun& run) {
  OPENFILENAME& ofn = *run.ofn;
  std::string typed = Trimmed(ItemText(dialog, kFileNameEdit));
  if (typed.empty()) return;
  if (HasWildcards(typed) && typed.find('/') == std::string::npos) {
    run.typedPattern = typed;
    FillFiles(dialog, run);
    return;
  }
  std::string path = ResolveTypedPath(run.folder, typed);
  if (IsFolder(path)) {
    ChangeFolder(dialog, run, path);
    SetDlgItemText(dialog, kFileNameEdit, PatternText(run).c_str());
    return;
  }
  // Added before the existence checks so that they test the final name: "report" with the default
  // "txt" is looked up as "report.txt".
  if (!HasExtension(NameOf(path)) && ofn.lpstrDefExt && *ofn.lpstrDefExt) path += std::string(".") + ofn.lpstrDefExt;
  bool exists = IsFile(path);
  // OFN_FILEMUSTEXIST includes the folder check, so a missing folder gets its own message before
  // the file is asked about.
  if ((ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !IsFolder(FolderOf(path))) {
    CommonDialogMessage(dialog, IDS_PATH_NOT_FOUND, path, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if ((ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
    CommonDialogMessage(dialog, IDS_FILE_NOT_FOUND, path, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The question comes last in the condition, so it is put only when the tests before it hold; any
  // answer but yes returns to the dialog. The create prompt below works the same way.
  if (run.save && (ofn.Flags & OFN_OVERWRITEPROMPT) && exists &&
      CommonDialogMessage(dialog, IDS_FILE_EXISTS, path, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  if (!run.save && (ofn.Flags & OFN_CREATEPROMPT) && !exists &&
      CommonDialogMessage(dialog, IDS_FILE_CREATE, path, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if ((ofn.Flags & OFN_NOREADONLYRETURN) && exists && access(path.c_str(), W_OK) != 0) {
    CommonDialogMessage(dialog, IDS_FILE_READ_ONLY, path, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // A path that the program's buffer cannot hold is refused, never cut.
  if (!Copy(path, ofn.lpstrFile, ofn.nMaxFile)) {
    CommonDialogMessage(dialog, IDS_PATH_TOO_LONG, path, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  std::string name = NameOf(path);
  // Offsets count from the start of the path: "/home/a.txt" has 11 characters and a name of 5,
  // giving a file offset of 6 and an extension offset of 6 + 1 + 1 = 8. With no dot, or only a
  // leading one, the extension offset is the path's length, where the closing zero stands.
  ofn.nFileOffset = static_cast<WORD>(path.size() - name.size());
  std::size_t dot = name.rfind('.');
  ofn.nFileExtension = static_cast<WORD>(dot == std::string::npos || dot == 0 ? path.size() : ofn.nFileOffset + dot + 1);
  // Unlike the path, the title is cut to fit: a size of 8 keeps at most 7 characters.
  if (ofn.lpstrFileTitle) Copy(name.substr(0, ofn.nMaxFileTitle ? ofn.nMaxFileTitle - 1 : 0), ofn.lpstrFileTitle, ofn.nMaxFileTitle);
  ofn.nFilterIndex = static_cast<DWORD>(run.type);
  if (!run.typedPattern.empty() && ofn.lpstrCustomFilter) {
    std::string description = run.types[0].description;
    // The zeros are appended as characters, so they count in size(): "Mine" and "*.x" take 4 + 1 +
    // 3 + 2 = 10 bytes. If the buffer is smaller, it keeps its old contents.
    std::string custom = description + '\0' + run.typedPattern + '\0' + '\0';
    if (custom.size() <= ofn.nMaxCustFilter) std::memcpy(ofn.lpstrCustomFilter, custom.data(), custom.size());
  }
  ofn.Flags = (ofn.Flags & ~OFN_READONLY) | (IsDlgButtonChecked(dialog, kReadOnlyCheck) ? OFN_READONLY : 0);
  if (run.ofn->lpstrDefExt && *run.ofn->lpstrDefExt) {
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    if (lstrcmpi(ext.c_str(), run.ofn->lpstrDefExt) != 0)
      ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    else
      ofn.Flags &= ~OFN_EXTENSIONDIFFERENT;
  }
  // The hook reads its data from ofn, so the fields above must be filled before this call. On a
  // refusal the dialog stays open and those fields keep their new values.
  if (Refused(dialog, run)) return;
  EndDialog(dialog, IDOK);
}

void Command(HWND dialog, FileDialogRun& run, int id, UINT code) {
  switch (id) {
    case IDOK:
      Accept(dialog, run);
      break;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
    case kFileList: {
      HWND files = GetDlgItem(dialog, kFileList);
      int at = static_cast<int>(SendMessage(files, LB_GETCURSEL, 0, 0));
      if (at < 0 || (code != LBN_SELCHANGE && code != LBN_DBLCLK)) break;
      char name[1024] = {};
      // The length leaves out the closing zero, so 1023 characters still fit; for a longer name
      // the buffer stays empty.
      if (SendMessage(files, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) < static_cast<LRESULT>(sizeof name))
        SendMessage(files, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name));
      SetDlgItemText(dialog, kFileNameEdit, name);
      // Accept reads the name from the edit field, so the field must be set before this.
      if (code == LBN_DBLCLK) Accept(dialog, run);
      break;
    }
    case kFolderList: {
      int at = static_cast<int>(SendDlgItemMessage(dialog, kFolderList, LB_GETCURSEL, 0, 0));
      if (code == LBN_DBLCLK && at >= 0 && at < static_cast<int>(run.folderPaths.size()))
        ChangeFolder(dialog, run, run.folderPaths[static_cast<std::size_t>(at)]);
      break;
    }
    case kFileTypeCombo: {
      if (code != CBN_SELCHANGE) break;
      int at = static_cast<int>(SendDlgItemMessage(dialog, kFileTypeCombo, CB_GETCURSEL, 0, 0));
      LRESULT type = SendDlgItemMessage(dialog, kFileTypeCombo, CB_GETITEMDATA, static_cast<WPARAM>(at), 0);
      if (at < 0 || type < 0) break;
      run.type = static_cast<std::size_t>(type);
      run.typedPattern.clear();
      FillFiles(dialog, run);
      std::string typed = Trimmed(ItemText(dialog, kFileNameEdit));
      // Only an empty field or a pattern is replaced; a file name the user has entered survives a
      // change of type.
      if (typed.empty() || HasWildcards(typed)) SetDlgItemText(dialog, kFileNameEdit, PatternText(run).c_str());
      break;
    }
    case kPlacesCombo: {
      if (code != CBN_SELCHANGE) break;
      char place[4096];
      GetDlgItemText(dialog, kPlacesCombo, place, sizeof place);
      if (IsFolder(place)) ChangeFolder(dialog, run, place);
      break;
    }
    default:
      break;
  }
}

LRESULT FileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* run = reinterpret_cast<FileDialogRun*>(lParam);
    SetProp(dialog, kRunProperty, run);
    Initialize(dialog, *run);
    ShownCommonDialog shown;
    shown.kind = run->save ? "save" : "open";
    char title[256];
    GetWindowText(dialog, title, sizeof title);
    shown.title = title;
    shown.folder = run->folder;
    shown.fileName = ItemText(dialog, kFileNameEdit);
    shown.filterIndex = static_cast<DWORD>(run->type);
    shown.flags = run->ofn->Flags;
    shown.dialog = dialog;
    LRESULT focus = TRUE;
    // The hook runs after Initialize, so it finds the controls filled, and its lParam is the
    // OPENFILENAME instead of the run. Its result decides the focus, while shown keeps the values
    // from before the hook.
    if ((run->ofn->Flags & OFN_ENABLEHOOK) && run->ofn->lpfnHook)
      focus = run->ofn->lpfnHook(dialog, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(run->ofn));
    StartCommonDialogRun(shown);
    return focus;
  }
  FileDialogRun* run = RunOf(dialog);
  if (!run) return FALSE;
  if ((run->ofn->Flags & OFN_ENABLEHOOK) && run->ofn->lpfnHook) {
    LRESULT handled = run->ofn->lpfnHook(dialog, msg, wParam, lParam);
    // TRUE from a dialog procedure only says that the message was handled; the sender's result is
    // taken from DWL_MSGRESULT. Storing the hook's non-zero return there is what lets Refused see
    // it.
    if (handled && msg == run->fileOk && !GetWindowLong(dialog, DWL_MSGRESULT)) SetWindowLong(dialog, DWL_MSGRESULT, handled);
    if (handled) return TRUE;
  }
  if (msg == WM_COMMAND) {
    Command(dialog, *run, LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam)));
    return TRUE;
  }
  if (msg == WM_DESTROY) RemoveProp(dialog, kRunProperty);
  return FALSE;
}

BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
  // Cleared first, so that after FALSE a zero error means the user cancelled and a non-zero one
  // means a failure.
  SetCommonDialogError(0);
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
    SetCommonDialogError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  const DialogTemplate* t = (ofn->Flags & OFN_ENABLETEMPLATE) ? FindDialogTemplate(ofn->lpTemplateName)
                                                              : FindDialogTemplate(kFileOpenTemplate);
  if (!t) {
    SetCommonDialogError(CDERR_NOTEMPLATE);
    return FALSE;
  }
  // A copy, so that the open or save caption does not change the template that was found; a
  // program's own template keeps its caption.
  DialogTemplate shown = *t;
  if (!(ofn->Flags & OFN_ENABLETEMPLATE)) shown.caption = DialogText(save ? IDS_SAVE_TITLE : IDS_OPEN_TITLE);
  FileDialogRun run;
  run.ofn = ofn;
  run.save = save;
  run.fileOk = RegisterWindowMessage(FILEOKSTRING);
  int result = DialogBoxIndirectParam(ofn->hInstance, shown, ofn->hwndOwner, &FileDialogProc, reinterpret_cast<LPARAM>(&run));
  if (result == -1) SetCommonDialogError(CDERR_INITIALIZATION);
  return result == IDOK ? TRUE : FALSE;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, false); }

BOOL GetSaveFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, true); }
