// First-run setup: the dialog that asks for the settings every user must give (news and mail
// server, address, name, time zone, spelling language) and RunFirstSetup, which shows it when no
// news server is set and offers to fetch the full group list afterwards.
#pragma once

#include <cstdint>

#include "toolkit/f_dialog.h"

class FEdit;
class LanguageComboBox;
class TZEdit;

class SetupDlg : public FDialog {
 public:
  static constexpr int kTemplateId = 20611;
  // The targets an import fills, in this order.
  enum Target { kNewsServer, kMailServer, kAddress, kName, kTargetCount };

  // The parent is always the main window.
  SetupDlg();

  void SetupWindow() override;
  // OK: stores every field, flushes the settings and sets the default spelling language.
  bool CanClose() override;

 protected:
  FEdit* targets[kTargetCount];
  TZEdit* zone;
  LanguageComboBox* language;
};

// The results of RunFirstSetup.
constexpr int kFirstSetupCancelled = 0;
constexpr int kFirstSetupDone = 1;
constexpr int kFirstSetupFetchGroups = 2;

// Nothing when a news server is set (kFirstSetupDone); otherwise the setup dialog: cancelled, or
// done, or done with the user's wish to fetch the full group list now.
int RunFirstSetup();
