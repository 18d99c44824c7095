// Import Messages: the messages of a Unix mailbox, each stored into the folder its X-Folder
// field names, into one chosen folder, or into the folder the mail filters choose.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "store/article_list.h"
#include "store/group_file_view.h"

class DateTime;
class MailRouter;
class MSGScanner;
class MsgFields;
class ProgressDlg;

struct ImportOptions {
  enum FileMode : int { kByFilters = 0, kOneFolder = 1 };

  bool useXFolder = true;
  bool createFolders = true;
  int fileMode = kByFilters;
  LONG folder = -1;        // the chosen folder's group-database record
  std::string folderName;  // and its name, which the settings keep

  // The settings' choices; the folder is left to the caller, which finds it by name.
  static ImportOptions FromSettings();
  void Store() const;
};

struct ImportCounts {
  long messages = 0;        // stored
  long foldersCreated = 0;
  long unusableNames = 0;   // X-Folder values that could not name a folder
  long unfiled = 0;         // messages no folder took
  bool separatorFound = false;
  bool cancelled = false;
};

// As a view on the group database it follows the chosen folder when new folders renumber it.
class MailboxImporter : public GroupFileView {
 public:
  MailboxImporter(DocMgr& manager, const MailRouter& router, const ImportOptions& options);

  // Reads up to the end of the input or until Cancel, the bar moving over length bytes. Text
  // before the first separator line is not imported. A store error is thrown with the counts of
  // what was stored before it.
  void Import(std::istream& in, std::int64_t length, ProgressDlg& progress);
  const ImportCounts& Counts() const { return counts; }

  void Notify(WORD code, WORD detail, LPARAM value) override;

 private:
  void ImportMessage(MSGScanner& scanner, const DateTime& separatorDate, ProgressDlg& progress);
  // False when no folder takes the message.
  bool FindDestination(const MsgFields& fields, ProgressDlg& progress, DocId& destination);
  // The folder of the X-Folder field, created when asked; -1 for none.
  LONG XFolder(const MsgFields& fields, ProgressDlg& progress);
  // Copies the body up to the next separator line, which stays for the next message, or only
  // passes over it without a writer; answers the number of lines.
  std::uint32_t CopyBody(MSGScanner& scanner, OStreamFile* writer);

  const MailRouter& router;
  ImportOptions options;
  ArticleListView work;
  bool hasList = false;
  long number = 0;  // of the message in the file, from 1
  ImportCounts counts;
};
