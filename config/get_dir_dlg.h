// Where another news reader is installed: one directory, asked in that reader's words.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/f_dialog.h"

class FEdit;

class GetDirDlg : public FDialog {
 public:
  static constexpr int kTemplateId = 20613;

  GetDirDlg(TWindow* parent, std::uint16_t reader);

  void SetupWindow() override;
  bool CanClose() override;

  // After OK: the directory entered, trimmed and never empty.
  const std::string& GetDirectory() const { return directory; }

 private:
  std::uint16_t reader;
  FEdit* edit;
  std::string directory;
};
