/*
 * Keeps an ordered list of mail filters in step with a text file of two lines per filter, and
 * picks a message's folder by the first filter that matches. Construction reads the file, then
 * makes sure a catch-all ends the list. Filters hold folder numbers while the file holds folder
 * names, so saving translates them and a reindex notice renumbers the list. A copied router clears
 * keepsFile, which stops only the rewriting in Notify; ReplaceFilters and SaveFilters still write.
 */
#include "online/mail_router.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "foundation/big_array.h"
#include "foundation/file_error_text.h"
#include "foundation/file_transaction.h"
#include "foundation/ini_paths.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"
#include "platform/win/windows.h"
#include "store/docmgr/document.h"
#include "store/group_rec.h"

namespace {

constexpr char kTempName[] = "MAILFILT.TMP";
constexpr unsigned kWriteFailed = 4892;
constexpr std::uint32_t kLocWriteFilters = MakeLocation(kLocProductApp, 111, 506);
constexpr unsigned kFlagMatchCase = 1;
constexpr unsigned kFlagWholeField = 2;

bool ReadTextLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  // The file is read in binary mode, so the CR of a CR LF would otherwise stay in the match text.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

MailRouter::MailRouter(DocMgr& manager) : GroupFileView(manager) {
  ReadFilters();
  EnsureCatchAll();
}

MailRouter::MailRouter(const MailRouter& other)
    : GroupFileView(other.GetManager()), filters(other.filters), keepsFile(false) {}

void MailRouter::ReadFilters() {
  const std::string path = HomePath(kFileName);
  // Must come before the open, with the same temporary name that SaveFilters gives its
  // transaction.
  FileTransBase::Recover(path, kTempName, nullptr);
  std::ifstream in(path, std::ios::binary);
  std::string first;
  std::string second;
  while (in && ReadTextLine(in, first)) {
    if (!ReadTextLine(in, second)) second.clear();
    int nameEnd = 0;
    unsigned flags = 0;
    int folderAt = 0;
    // "Subject 3 Work Lists" gives nameEnd 7, flags 3 and folderAt 10, so a folder name may
    // contain spaces. A line that ends after the flags puts folderAt at its end, and the folder
    // name is empty.
    std::sscanf(first.c_str(), "%*s%n%u %n", &nameEnd, &flags, &folderAt);
    // On a blank line the search yields npos while nameEnd stays 0; the minimum keeps substr from
    // throwing and the name is empty.
    const std::size_t nameAt = std::min(first.find_first_not_of(" \t"), static_cast<std::size_t>(nameEnd));
    const int fieldId = FindFieldId(first.substr(nameAt, static_cast<std::size_t>(nameEnd) - nameAt).c_str());
    filters.emplace_back(*this, fieldId, second, (flags & kFlagMatchCase) != 0, (flags & kFlagWholeField) != 0,
                         first.substr(static_cast<std::size_t>(folderAt)));
  }
}

void MailRouter::EnsureCatchAll() {
  if (filters.empty() || !filters.back().IsCatchAll()) filters.emplace_back(kFieldUnknown);
}

void MailRouter::ReplaceFilters(std::vector<MailFilter> newFilters) {
  // After this swap newFilters holds the old list, so a second swap restores it when the save
  // throws.
  filters.swap(newFilters);
  try {
    SaveFilters();
  } catch (...) {
    filters.swap(newFilters);
    throw;
  }
}

void MailRouter::SaveFilters() const {
  const std::string path = HomePath(kFileName);
  FileTransaction<MailRouter> transaction(kTempName);
  {
    std::ofstream out(transaction.GetTempPath(), std::ios::binary | std::ios::trunc);
    for (const MailFilter& filter : filters) {
      out << GetFieldName(filter.fieldId) << ' '
          << ((filter.matchCase ? kFlagMatchCase : 0) | (filter.wholeField ? kFlagWholeField : 0));
      const std::string folder = FolderName(filter.folder);
      if (!folder.empty()) out << ' ' << folder;
      out << "\r\n" << filter.matchText << "\r\n";
    }
    out.flush();
    out.close();
    // Checked after the close, because buffered text may reach the disk only then. Throwing here
    // skips Commit.
    if (out.fail())
      throw XError(kLocWriteFilters, kWriteFailed,
                   FormatResourceString(kWriteFailed, path.c_str(), LastFileErrorText().c_str()));
  }
  transaction.Commit(path, nullptr);
}

void MailRouter::FillFilterList(HWND listBox) const {
  for (const MailFilter& filter : filters) {
    DWORD value = 0;
    const std::string line = filter.FormatListItem(*this, value);
    const LRESULT index = SendMessage(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    // A sorted list box may insert anywhere, so the value goes to the index returned; a negative
    // one means nothing was added.
    if (index >= 0) SendMessage(listBox, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(value));
  }
}

void MailRouter::ReadFilterList(HWND listBox) {
  filters.clear();
  const LRESULT count = SendMessage(listBox, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendMessage(listBox, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    // One more than the text length, for the terminating null; an error result of -1 counts as 0.
    std::string line(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendMessage(listBox, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data()));
    line.resize(std::char_traits<char>::length(line.c_str()));
    const auto value = static_cast<DWORD>(SendMessage(listBox, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    filters.emplace_back(*this, line, value);
  }
}

std::string MailRouter::FolderName(LONG folder) const {
  GroupRec record;
  std::string name;
  GroupFile* groups = GetGroupFile();
  if (folder < 0 || !groups->IsValidRecord(folder) || !groups->IsFolder(folder) ||
      !groups->ReadRecordAndName(folder, record, name))
    return {};
  return name;
}

LONG MailRouter::FolderIndex(const std::string& name) const {
  if (name.empty()) return -1;
  return GetGroupFile()->FindGroup(name.c_str(), true);
}

LONG MailRouter::Route(const MsgFields& fields) const {
  // The search stops at the first match even if that filter has no folder, so -1 means no match or
  // a match that files nowhere.
  for (const MailFilter& filter : filters)
    if (filter.Matches(fields)) return filter.folder;
  return -1;
}

bool MailRouter::RouteToFolder(const MsgFields& fields, DocId& destination) const {
  const LONG folder = Route(fields);
  if (folder < 0 || !GetGroupFile()->IsFolder(folder)) return false;
  destination = GetArticleListDocId(folder);
  return true;
}

bool MailRouter::UsesFolder(LONG folder) const {
  for (const MailFilter& filter : filters)
    if (filter.folder == folder) return true;
  return false;
}

void MailRouter::Notify(WORD code, WORD, LPARAM value) {
  if (code != kNotifyReindexed) return;
  const auto& map = *reinterpret_cast<const BigArray<long>*>(value);
  bool removed = false;
  // The index stays put after an erase because the next filter has moved into its place. The last
  // filter is kept even when its folder maps to -1, and HasInbox then turns false.
  for (std::size_t i = 0; i < filters.size();) {
    MailFilter& filter = filters[i];
    filter.folder = map.At(filter.folder);
    if (filter.folder == -1 && i + 1 < filters.size()) {
      filters.erase(filters.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    } else {
      ++i;
    }
  }
  // The file names the folders, and a renamed folder keeps its number: written again whenever a
  // filter still files into one, so that the next run finds it by its new name. A working copy
  // leaves the file to the router it was copied from.
  if (!keepsFile) return;
  if (removed || std::any_of(filters.begin(), filters.end(), [](const MailFilter& f) { return f.folder >= 0; }))
    SaveFilters();
}
