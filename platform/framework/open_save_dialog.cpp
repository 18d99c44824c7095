/*
 * Runs the common open and save dialogs over a caller's TData, which holds the buffers and
 * settings. The constructor copies the TData pointers into ofn, RunDialog shows the dialog, and
 * the chosen name lands directly in the TData buffer. Flags, filter index and error are then
 * copied back. The TData must outlive the dialog, which keeps a reference to it.
 */
#include "platform/framework/open_save_dialog.h"

#include <cstring>

#include "platform/framework/module.h"

TOpenSaveDialog::TData::TData(DWORD flags, const char* filter, char* customFilter, char* initialDir, const char* defExt,
                              int maxPath, int filterIndex)
    : Flags(flags), CustomFilter(customFilter), FilterIndex(filterIndex), InitialDir(initialDir), MaxPath(maxPath ? maxPath : 80) {
  fileName_ = std::make_unique<char[]>(static_cast<std::size_t>(MaxPath));
  FileName = fileName_.get();
  // The dialog reads this buffer as its initial name, so an empty string starts it without one.
  FileName[0] = 0;
  SetFilter(filter);
  if (defExt) {
    defExt_ = std::make_unique<char[]>(std::strlen(defExt) + 1);
    std::strcpy(defExt_.get(), defExt);
    DefExt = defExt_.get();
  }
}

TOpenSaveDialog::TData::~TData() = default;

void TOpenSaveDialog::TData::SetFilter(const char* filter) {
  if (!filter) {
    filter_.reset();
    Filter = nullptr;
    return;
  }
  // '|' separates the pairs; the list ends with two zeros.
  std::size_t length = std::strlen(filter);
  // Two extra bytes hold the final zeros: "A|*.a" has 5 characters and takes 7 bytes.
  filter_ = std::make_unique<char[]>(length + 2);
  for (std::size_t i = 0; i < length; ++i) filter_[i] = filter[i] == '|' ? '\0' : filter[i];
  filter_[length] = 0;
  filter_[length + 1] = 0;
  Filter = filter_.get();
}

TOpenSaveDialog::TOpenSaveDialog(TWindow* parent, TData& data, TResId templateId, const char* title, TModule* module)
    : TCommonDialog(parent, title, module), Data(data) {
  // These pointers are taken once, so a later SetFilter on the same data does not reach this
  // dialog and frees the filter it points to.
  ofn.lpstrFilter = data.Filter;
  ofn.lpstrCustomFilter = data.CustomFilter;
  ofn.nFilterIndex = static_cast<DWORD>(data.FilterIndex);
  ofn.lpstrFile = data.FileName;
  ofn.nMaxFile = static_cast<DWORD>(data.MaxPath);
  ofn.lpstrInitialDir = data.InitialDir;
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = data.DefExt;
  // The hook is installed every time, the template only for a nonzero id.
  ofn.Flags = data.Flags | OFN_ENABLEHOOK | (templateId.Id() ? OFN_ENABLETEMPLATE : 0);
  ofn.lpfnHook = &TCommonDialog::HookProc;
  ofn.lpTemplateName = templateId;
}

int TOpenSaveDialog::RunDialog(bool save) {
  TModule* module = GetModule();
  ofn.hwndOwner = Parent ? Parent->HWindow : nullptr;
  ofn.hInstance = module ? module->GetInstance() : nullptr;
  BeginBinding();
  BOOL ok = save ? ::GetSaveFileName(&ofn) : ::GetOpenFileName(&ofn);
  // The constructor adds these two flags itself, so they are kept out of the caller's data.
  Data.Flags = ofn.Flags & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE);
  Data.FilterIndex = static_cast<int>(ofn.nFilterIndex);
  // A plain cancel gives 0 here, so IDCANCEL with a nonzero Error means the dialog failed.
  Data.Error = ok ? 0 : ::CommDlgExtendedError();
  return ok ? IDOK : IDCANCEL;
}

bool TOpenSaveDialog::EvFileNameOK() { return true; }

LRESULT TOpenSaveDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // The message number is assigned at run time, so it cannot be a case label. A nonzero answer
  // keeps the dialog open.
  if (msg == ::RegisterWindowMessage(FILEOKSTRING)) return EvFileNameOK() ? 0 : 1;
  return TCommonDialog::WindowProc(msg, wParam, lParam);
}

TFileOpenDialog::TFileOpenDialog(TWindow* parent, TData& data, TResId templateId, const char* title, TModule* module)
    : TOpenSaveDialog(parent, data, templateId, title, module) {}

int TFileOpenDialog::DoExecute() { return RunDialog(false); }

TFileSaveDialog::TFileSaveDialog(TWindow* parent, TData& data, TResId templateId, const char* title, TModule* module)
    : TOpenSaveDialog(parent, data, templateId, title, module) {}

int TFileSaveDialog::DoExecute() { return RunDialog(true); }
