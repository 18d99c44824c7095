// The common Open and Save As dialogs over a remembering FileDlgData: a Help button (1038)
// opens the program's help topic, and the file type chosen comes back into the data.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/open_save_dialog.h"
#include "toolkit/file_dlg_data.h"

class FFileOpenDialog : public TFileOpenDialog {
 public:
  // The template (the common dialog's own with the title as caption and a Help button) is
  // also the help topic.
  FFileOpenDialog(TWindow* parent, int templateId, FileDlgData& data);
  FFileOpenDialog(TWindow* parent, FileDlgData& data, int templateId);

 protected:
  int DoExecute() override;
  DECLARE_RESPONSE_TABLE(FFileOpenDialog);

 private:
  void CmHelp();
  FileDlgData* data;
  std::uint16_t helpId;
};

class FFileSaveDialog : public TFileSaveDialog {
 public:
  FFileSaveDialog(TWindow* parent, int templateId, FileDlgData& data);
  // The common dialog's own template with the title loaded from the message; the message id
  // is the help topic.
  FFileSaveDialog(TWindow* parent, FileDlgData& data, UINT titleId);

 protected:
  int DoExecute() override;
  DECLARE_RESPONSE_TABLE(FFileSaveDialog);

 private:
  void CmHelp();
  FileDlgData* data;
  std::uint16_t helpId;
  std::string title;
};
