/*
 * Runs the Open and Save As dialogs on a caller's FileDlgData. DoExecute lends the data's custom
 * filter buffer to ofn, runs the base dialog and copies the file type back. The data is held by
 * address, so it must outlive the dialog.
 */
#include "toolkit/file_dialogs.h"

#include "foundation/app_services.h"
#include "foundation/resource_string.h"

namespace {

constexpr UINT kHelpButton = 1038;

}  // namespace

DEFINE_RESPONSE_TABLE(FFileOpenDialog, TFileOpenDialog, Response::Command<&FFileOpenDialog::CmHelp>(kHelpButton))
DEFINE_RESPONSE_TABLE(FFileSaveDialog, TFileSaveDialog, Response::Command<&FFileSaveDialog::CmHelp>(kHelpButton))

FFileOpenDialog::FFileOpenDialog(TWindow* parent, int templateId, FileDlgData& data)
    : TFileOpenDialog(parent, data, templateId), data(&data), helpId(static_cast<std::uint16_t>(templateId)) {}

FFileOpenDialog::FFileOpenDialog(TWindow* parent, FileDlgData& data, int templateId)
    : FFileOpenDialog(parent, templateId, data) {}

int FFileOpenDialog::DoExecute() {
  data->SetCustomFilter(ofn);
  const int result = TFileOpenDialog::DoExecute();
  // Copied back on cancel too, as the result is not looked at; 0 stands for the custom filter.
  data->FilterIndex = static_cast<int>(ofn.nFilterIndex);
  return result;
}

void FFileOpenDialog::CmHelp() { ShowHelpTopic(helpId); }

FFileSaveDialog::FFileSaveDialog(TWindow* parent, int templateId, FileDlgData& data)
    : TFileSaveDialog(parent, data, templateId), data(&data), helpId(static_cast<std::uint16_t>(templateId)) {}

FFileSaveDialog::FFileSaveDialog(TWindow* parent, FileDlgData& data, UINT titleId)
    : TFileSaveDialog(parent, data), data(&data), helpId(static_cast<std::uint16_t>(titleId)),
      title(ResourceString(titleId)) {
  // ofn keeps only the pointer, so the text lives in the title member, as long as the dialog.
  ofn.lpstrTitle = title.c_str();
}

int FFileSaveDialog::DoExecute() {
  data->SetCustomFilter(ofn);
  const int result = TFileSaveDialog::DoExecute();
  data->FilterIndex = static_cast<int>(ofn.nFilterIndex);
  return result;
}

void FFileSaveDialog::CmHelp() { ShowHelpTopic(helpId); }
