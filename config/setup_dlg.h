// First-run setup: the dialog that asks for the settings every user must give (news and mail
// server, address, name, time zone, spelling language) and RunFirstSetup, which shows it when no
// news server is set and offers to fetch the full group list afterwards. Its button 101 fills the
// fields from another news reader's files and may copy that reader's group list at once
// (setup_import.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "config/reader_files.h"
#include "platform/win/windows.h"
#include "toolkit/f_dialog.h"

class FEdit;
class LanguageComboBox;
class NewGroupsBuf;
class ProgressDlg;
class TZEdit;

// What the reading of a group list came to: lines that gave a group, and lines whose group
// name the group database cannot take.
struct GroupLineCounts {
  unsigned long added = 0;
  unsigned long skipped = 0;
};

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

  // Button 101: asks for the reader, fills the fields from its files and reports how it went.
  void CmUseOtherProgram();
  ImportResult ImportNetscape(std::string& missingFile);
  ImportResult ImportTrumpet(std::string& missingFile);
  ImportResult ImportViaDirectory(std::string& missingFile);
  ImportResult ImportFromIni(const std::string& iniPath, std::string& missingFile);
  // The group lists, merged into the group database at once; each reports by message box.
  void ImportNewsrc(const std::string& path);
  void ImportTrumpetGroups(const std::string& directory);
  // Newsrc or news.ini lines into the buffer, the progress running over total bytes.
  static GroupLineCounts ParseGroupLines(ProgressDlg* progress, std::istream& in, LONG total, bool newsIniForm,
                                         const char* marks, const char* subscribedMarks, NewGroupsBuf& buffer);

 protected:
  DECLARE_RESPONSE_TABLE(SetupDlg);

  FEdit* targets[kTargetCount];
  TZEdit* zone;
  LanguageComboBox* language;
  std::uint16_t reader = 0;
  bool copyGroups = true;

 private:
  void FillTargets(const ImportedSettings& settings);
  // Reads a group list under the progress dialog, merges it and reports the counts.
  void CopyGroupList(const std::function<GroupLineCounts(ProgressDlg&, NewGroupsBuf&)>& read);
};

// The results of RunFirstSetup.
constexpr int kFirstSetupCancelled = 0;
constexpr int kFirstSetupDone = 1;
constexpr int kFirstSetupFetchGroups = 2;

// Nothing when a news server is set (kFirstSetupDone); otherwise the setup dialog: cancelled, or
// done, or done with the user's wish to fetch the full group list now.
int RunFirstSetup();
