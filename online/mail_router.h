// The ordered mail filters of "MAILFILT.DAT": the first filter that matches a message names the
// folder it is filed into; the last is always the catch-all, whose folder is the inbox. As a
// view on the group database the router follows folders through renumbering and deletion.
#pragma once

#include <string>
#include <vector>

#include "online/mail_filter.h"
#include "store/group_file_view.h"

class MailRouter : public GroupFileView {
 public:
  static constexpr char kFileName[] = "MAILFILT.DAT";

  // Reads the filters of the file.
  explicit MailRouter(DocMgr& manager);
  // A working copy of another router's filters, which never writes the file by itself.
  MailRouter(const MailRouter& other);
  MailRouter& operator=(const MailRouter&) = delete;

  // Takes a copy of the other's filters and saves them.
  void AssignFilters(const MailRouter& other) { ReplaceFilters(other.filters); }
  // Saves the new filters and files with them from then on; a failed write throws and keeps
  // filing with the old ones, as the file still has them.
  void ReplaceFilters(std::vector<MailFilter> newFilters);
  // Replaces the file; throws message 4892 when it cannot be written.
  void SaveFilters() const;
  void FillFilterList(HWND listBox) const;
  void ReadFilterList(HWND listBox);

  std::string FolderName(LONG folder) const;
  LONG FolderIndex(const std::string& name) const;
  LONG Route(const MsgFields& fields) const;
  // The article list of the folder the filters choose; false when no folder takes the message.
  bool RouteToFolder(const MsgFields& fields, DocId& destination) const;
  bool UsesFolder(LONG folder) const;
  bool HasInbox() const { return !filters.empty() && filters.back().folder != -1; }

  void Notify(WORD code, WORD detail, LPARAM value) override;

  const std::vector<MailFilter>& Filters() const { return filters; }
  std::vector<MailFilter>& Filters() { return filters; }

 private:
  void ReadFilters();
  void EnsureCatchAll();

  std::vector<MailFilter> filters;
  bool keepsFile = true;
};
