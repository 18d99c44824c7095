/*
 * Splits a Unix mailbox stream into messages and stores each in a folder. Import goes from
 * separator to separator; ImportMessage collects the raw header, parses a copy of it to choose the
 * folder, then streams the body line by line to the list's writer. One MSGScanner is shared by
 * these steps: a separator line that ends a header or body is not released, so the next search
 * still finds it. The article list view stays on its folder between messages and is switched when
 * the destination changes.
 */
#include "compose/mailbox_importer.h"

#include <istream>
#include <sstream>
#include <string_view>

#include "compose/folder_name_check.h"
#include "compose/saved_message.h"
#include "foundation/big_array.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "online/mail_router.h"
#include "platform/win/win_message_queue.h"
#include "store/abs_date.h"
#include "store/msg_fields.h"
#include "store/msg_scanner.h"
#include "toolkit/progress_dlg.h"

namespace {

constexpr UINT kImporting = 4913;
constexpr UINT kCreatingFolder = 4915;
constexpr int kProgressLine = 101;
constexpr std::string::size_type kYieldEvery = 1000;

// The bar counts in units small enough that any file length fits its range.
int ProgressShift(std::int64_t length) {
  // For a length of 5,000,000,000 one shift leaves 2,500,000,000, still above 2,147,483,647, so
  // the answer is 2 and the bar's total 1,250,000,000. Positions must be shifted by the same
  // amount.
  int shift = 0;
  while ((length >> shift) > 0x7FFFFFFF) ++shift;
  return shift;
}

// Seeking by 0 from the current place moves nothing and answers the position. Going through the
// buffer instead of tellg still works once the stream has its end or fail flag set.
std::int64_t InputPosition(std::istream& in) {
  return static_cast<std::int64_t>(in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in));
}

// Where the header's text starts once an X-Folder field on its first line is left out with its
// continuation lines: that field is only the mailbox's note of where the message belongs.
std::string::size_type StoredHeaderStart(const std::string& header) {
  const std::string::size_type colon = header.find(':');
  const std::string::size_type lineEnd = header.find("\r\n");
  // A colon after the first line end belongs to a later field, so such a first line is no field at
  // all. Where a colon is found there is a line end too, because ImportMessage closes every line
  // with CRLF.
  if (colon == std::string::npos || colon > lineEnd ||
      FindFieldId(header.substr(0, colon).c_str()) != kFieldXFolder)
    return 0;
  std::string::size_type start = lineEnd + 2;
  // Continuation lines start with a space or tab. With "X-Folder: Work" the line end is at 14 and
  // start is 16; if a tab stands there, start moves on past that line as well. The blank line
  // starts with CR and so stops the loop.
  while (start < header.size() && (header[start] == ' ' || header[start] == '\t'))
    start = header.find("\r\n", start) + 2;
  return start;
}

}  // namespace

ImportOptions ImportOptions::FromSettings() {
  ImportOptions options;
  options.useXFolder = GetIntParam(Setting::ArticleImportUseXFolder) != 0;
  options.createFolders = GetIntParam(Setting::ArticleImportCreateFolders) != 0;
  // Any stored value other than kOneFolder reads as kByFilters, so an unknown number cannot reach
  // fileMode.
  options.fileMode = GetIntParam(Setting::ArticleImportFileMode) == kOneFolder ? kOneFolder : kByFilters;
  options.folderName = GetStringParam(Setting::ArticleImportFileFolder);
  return options;
}

// The folder's record number is not stored, since it can change when folders are renumbered; the
// name is what finds the folder again.
void ImportOptions::Store() const {
  SetIntParam(Setting::ArticleImportFileMode, static_cast<std::int16_t>(fileMode));
  SetStringParam(Setting::ArticleImportFileFolder, folderName.c_str());
  SetIntParam(Setting::ArticleImportUseXFolder, useXFolder ? 1 : 0);
  SetIntParam(Setting::ArticleImportCreateFolders, createFolders ? 1 : 0);
}

// The router is kept by reference and must outlive the importer. The options are copied, so a
// renumbering changes this copy and not the caller's.
MailboxImporter::MailboxImporter(DocMgr& manager, const MailRouter& router, const ImportOptions& options)
    : GroupFileView(manager), router(router), options(options), work(manager) {}

void MailboxImporter::Notify(WORD code, WORD, LPARAM value) {
  // The array is indexed by the old record number and holds the new one.
  if (code == kNotifyReindexed) options.folder = reinterpret_cast<const BigArray<long>*>(value)->At(options.folder);
}

void MailboxImporter::Import(std::istream& in, std::int64_t length, ProgressDlg& progress) {
  const int shift = ProgressShift(length);
  progress.SetTotal(static_cast<LONG>(length >> shift));
  MSGScanner scanner(&in);
  DateTime separatorDate;
  // Cancel is looked at between messages, so a message that was begun is stored whole.
  while (!progress.cancelled && scanner.FindMailboxSeparator(&separatorDate)) {
    counts.separatorFound = true;
    const std::int64_t position = InputPosition(in);
    ImportMessage(scanner, separatorDate, progress);
    progress.SetDone(static_cast<LONG>(position >> shift));
  }
  counts.cancelled = progress.cancelled != 0;
}

void MailboxImporter::ImportMessage(MSGScanner& scanner, const DateTime& separatorDate, ProgressDlg& progress) {
  ++number;
  // The header as it stands, up to and with its blank line; a separator line ends it too and
  // stays for the next message.
  std::string header;
  while (scanner.ReadLine() && !scanner.IsMailboxSeparator(true)) {
    // Taken while the line is still held, because the line is released before the test that ends
    // the loop.
    const bool blank = scanner.GetLine().empty();
    header += scanner.GetLine();
    header += "\r\n";
    scanner.ReleaseLine();
    if (blank) break;
  }
  MsgFields fields;
  {
    // A second scanner reads the copied header, so parsing takes no lines from the mailbox
    // scanner, which already stands at the body.
    std::istringstream text(header);
    MSGScanner reader(&text);
    reader.ReadFields(fields);
  }
  // A message without a date gets the one from its separator line. Only the parsed fields change;
  // the header text written below stays as it was read.
  if (fields.IsBlank(kFieldDate))
    fields.Set(kFieldDate, FormatRfcDate(AbsDate(separatorDate, TimeZoneAt(separatorDate), kSecondPrecision)));

  DocId destination;
  if (!FindDestination(fields, progress, destination)) {
    ++counts.unfiled;
    // The body is still read, without a writer, so that the scanner ends at the next separator.
    CopyBody(scanner, nullptr);
    return;
  }
  std::string subject;
  fields.Get(kFieldSubject, subject);
  progress.SetItemText(kProgressLine, FormatResourceString(kImporting, number, subject.c_str()));
  // hasList covers the first message, when the view has no list to compare with. Consecutive
  // messages for one folder share the open list.
  if (!hasList || !(work.GetDocId() == destination)) {
    work.SetDocId(destination, true);
    hasList = true;
  }
  ArticleRec record;
  // A mailbox holds mail; only a saved article, which names its groups, is news.
  std::unique_ptr<OStreamFile> writer = work->BeginMessage(fields, record, fields.IsBlank(kFieldNewsgroups));
  const std::string::size_type start = StoredHeaderStart(header);
  writer->Write(header.data() + start, static_cast<unsigned>(header.size() - start));
  // The count is known only after the copy, which is why EndMessage receives it. It covers body
  // lines, not the header.
  const std::uint32_t lines = CopyBody(scanner, writer.get());
  work->EndMessage(std::move(writer), record, lines, false);
  ++counts.messages;
}

bool MailboxImporter::FindDestination(const MsgFields& fields, ProgressDlg& progress, DocId& destination) {
  // This comes first because a folder created here can renumber options.folder through Notify; the
  // checks below then see the new number. The order of choice is X-Folder, the chosen folder, the
  // filters.
  LONG folder = options.useXFolder ? XFolder(fields, progress) : -1;
  if (folder < 0 && options.fileMode == ImportOptions::kOneFolder && GetGroupFile()->IsValidRecord(options.folder) &&
      GetGroupFile()->IsFolder(options.folder))
    folder = options.folder;
  if (folder < 0) return router.RouteToFolder(fields, destination);
  destination = GetArticleListDocId(folder);
  return true;
}

LONG MailboxImporter::XFolder(const MsgFields& fields, ProgressDlg& progress) {
  std::string value;
  if (!fields.Get(kFieldXFolder, value)) return -1;
  const std::string name = UsableFolderName(value);
  if (name.empty()) {
    // The message is not lost: -1 lets FindDestination go on to the chosen folder or the filters.
    ++counts.unusableNames;
    return -1;
  }
  const LONG folder = GetGroupFile()->FindGroup(name.c_str(), true);
  if (folder >= 0 || !options.createFolders) return folder;
  progress.SetItemText(kProgressLine, FormatResourceString(kCreatingFolder, name.c_str()));
  const LONG created = GetGroupFile()->AddFolder(name.c_str());
  ++counts.foldersCreated;
  return created;
}

std::uint32_t MailboxImporter::CopyBody(MSGScanner& scanner, OStreamFile* writer) {
  // The empty line before the next separator belongs to the mailbox, not to the message.
  const auto write = [writer](const char* text, std::size_t n) {
    if (writer) writer->Write(text, static_cast<unsigned>(n));
  };
  std::uint32_t lines = 0;
  // An empty line is held back until another line follows it. The lines "a", "", "", "b", ""
  // before a separator give four written lines: "a", two empty ones and "b". The last empty line
  // is dropped, at the end of the input too.
  bool blankPending = false;
  std::string::size_type sinceYield = 0;
  while (scanner.ReadLine() && !scanner.IsMailboxSeparator(true)) {
    // The view points into the scanner's line, so ReleaseLine must come after its last use, which
    // is the size added to sinceYield.
    std::string_view line = scanner.GetLine();
    if (blankPending) {
      write("\r\n", 2);
      ++lines;
    }
    blankPending = line.empty();
    if (!blankPending) {
      // The saving side quoted every line a reader could take for a separator.
      if (line.front() == '>' && NeedsFromQuote(scanner.GetLine())) line.remove_prefix(1);
      write(line.data(), line.size());
      write("\r\n", 2);
      ++lines;
    }
    sinceYield += line.size();
    scanner.ReleaseLine();
    // Handling the waiting window messages lets a click on Cancel arrive during a long body. The
    // count is in bytes of line text, without line ends.
    if (sinceYield >= kYieldEvery) {
      PumpWaitingMessages();
      sinceYield = 0;
    }
  }
  return lines;
}
