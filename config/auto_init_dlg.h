// Which other news reader the setup dialog copies its information from, and whether it copies
// that reader's list of newsgroups too.
#pragma once

#include <cstdint>

#include "toolkit/f_dialog.h"
#include "toolkit/radio_group.h"

class AutoInitDlg : public FDialog {
 public:
  static constexpr int kTemplateId = 20612;

  // The choices shown at first; they change only on OK.
  AutoInitDlg(TWindow* parent, std::uint16_t reader, bool copyGroups);

  void SetupWindow() override;
  bool CanClose() override;

  std::uint16_t GetReader() const { return reader; }
  bool GetCopyGroups() const { return copyGroups; }

 private:
  RadioGroup readers;
  std::uint16_t reader;
  bool copyGroups;
};
