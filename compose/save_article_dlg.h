// The Save Messages As file dialog: the file name and, below, whether to append, the separator
// between messages and the header fields to keep. Accepting a name stores the choices.
#pragma once

#include "compose/saved_message.h"
#include "toolkit/file_dialogs.h"

class SaveArticleDlg : public FFileSaveDialog {
 public:
  SaveArticleDlg(TWindow* parent, FileDlgData& data);

  void SetupWindow() override;
  // Asks before replacing an existing file when Append is unchecked; a No keeps the dialog open.
  bool EvFileNameOK() override;

 protected:
  DECLARE_RESPONSE_TABLE(SaveArticleDlg);

 private:
  // The edits serve only their own radio button.
  void EnableEdits();
  SaveFormat ReadControls() const;
};

// True when a save to path without appending would replace an existing file.
bool SaveWouldReplace(const char* path, bool append);
