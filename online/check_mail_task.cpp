/*
 * Runs one mail check as a series of steps that the caller drives, each Begin method naming the
 * reply that the stream will receive next. OnStat and the LIST reply fill the table, and EndList
 * decides whether the messages' ids are needed and whether they come from UIDL or from a scan of
 * the headers. MatchKnownIds compares them with the ids remembered from the last check and sets
 * each message's state. NextRetrieve then walks the table by cursor, and EndRetrieve says whether
 * a stored message is to be deleted. The destructor puts the new id file in place and shows the
 * result.
 */
#include "online/check_mail_task.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "foundation/app_services.h"
#include "foundation/file_error_text.h"
#include "foundation/ini_paths.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "online/task_mgr.h"
#include "online/task_mgr_x.h"
#include "platform/framework/window.h"

namespace {

constexpr char kUidsTemp[] = "mailuids.tmp";
constexpr unsigned kRetrieving = 4900;
constexpr unsigned kManyNew = 4902;
constexpr unsigned kOneNew = 4903;
constexpr unsigned kNoNew = 4904;
constexpr unsigned kSkippedNote = 4906;
constexpr unsigned kScanning = 4916;
constexpr unsigned kWriteFailed = 4791;
constexpr unsigned kReplyTooLong = 4586;
constexpr std::uint64_t kUnbounded = ~std::uint64_t{0};

// A message may come a little larger than its LIST size says, never far beyond it.
std::uint64_t MessageBound(std::uint32_t size) { return std::uint64_t{size} * 2 + 65536; }

// The first two states are fetched, kNewLong by its top lines only. kSkippedAgain and kLeftAgain
// are passed over but stay remembered, and kDeleteNow is deleted without being fetched again.
enum State : std::uint16_t { kNew, kNewLong, kSkippedAgain, kLeftAgain, kDeleteNow };

// Ids are written one a line: nothing that could end or garble the line is kept.
std::string CleanId(const std::string& text) {
  std::string id;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) id += c;
  return id;
}

bool StartsWithIgnoringCase(const std::string& line, const char* prefix) {
  return strncasecmp(line.c_str(), prefix, std::strlen(prefix)) == 0;
}

}  // namespace

// Besides building the text, this posts the count to the main window when there is one, even for a
// count of 0.
std::string CheckMailResultText(unsigned count) {
  if (TWindow* main = GetMainWindow()) PostMessage(main->GetHandle(), WM_NEWMAIL, count, 0);
  if (count == 0) return ResourceString(kNoNew);
  return FormatResourceString(count == 1 ? kOneNew : kManyNew, count);
}

CheckMailTask::CheckMailTask(DocMgr& manager, TaskMgrX& connection, bool automatic)
    : Task(kCheckMail, true), connection(connection), stream(*this, manager, connection), automatic(automatic) {}

CheckMailTask::~CheckMailTask() {
  // The id file is finished before the final status is set, because an error there is reported
  // with the connection's current status text. An automatic check that fetched nothing shows no
  // result, and an aborted one leaves the status alone.
  stream.MailReset();
  FinishUidsFile();
  std::string text;
  if (completed && (fetched > 0 || !automatic)) text = CheckMailResultText(fetched);
  if (aborted) return;
  if (text.empty())
    connection.SetStatus({}, -1, true, true);
  else
    connection.SetStatus(text, -1, true, false);
}

// An open transaction replaces the old id file. Without one, the old file is removed only if the
// ids were processed, which means that nothing is left to remember; a check that stopped earlier
// keeps it. The stream is closed before the commit so that buffered writes reach the disk and
// their failure is seen. Exceptions are posted as task errors because the destructor calls this.
void CheckMailTask::FinishUidsFile() {
  const std::string path = HomePath(kUidsFile);
  try {
    if (uidsTransaction) {
      uidsOut.close();
      if (uidsOut.fail())
        throw XError(MakeLocation(kLocProductApp, 124, 1), kWriteFailed,
                     FormatResourceString(kWriteFailed, path.c_str(), LastFileErrorText().c_str()));
      uidsTransaction->Commit(path, nullptr);
    } else if (idsProcessed) {
      ::unlink(path.c_str());
    }
  } catch (...) {
    connection.Owner().PostTaskError(connection.Slot(), false, connection.StatusText(), CurrentExceptionText());
  }
  uidsTransaction.reset();
}

bool CheckMailTask::LeaveOnServer() const { return GetIntParam(Setting::EMailLeaveOnServer) != 0; }

void CheckMailTask::ShowStatus(bool noLog) { connection.SetStatus(statusText, progress.Percent(), false, noLog); }

bool CheckMailTask::OnStat(const std::string& reply) {
  unsigned long count = 0;
  // The three characters of the status word are skipped, so "+OK 2 320" gives 2. An unreadable
  // reply ends the check just as an empty mailbox does.
  if (reply.size() < 3 || std::sscanf(reply.c_str() + 3, " %lu", &count) != 1 || count == 0) {
    completed = true;
    return false;
  }
  // The full count is kept as the line bound for LIST and UIDL, while the table is limited to
  // kMaxMessages.
  statCount = count;
  capacity = std::min<unsigned long>(count, kMaxMessages);
  table.reserve(capacity);
  return true;
}

// Each Begin method calls this before its reply arrives; otherwise the counts and bounds of the
// previous reply would still apply.
void CheckMailTask::BoundReply(std::uint64_t lines, std::uint64_t bytes) {
  replyLines = replyBytes = 0;
  lineBound = lines;
  byteBound = bytes;
}

// The time limit restarts with every byte, so only a bound ends a reply that never does.
void CheckMailTask::CountReply(std::size_t length, bool lineEnds) {
  replyBytes += length;
  if (lineEnds) ++replyLines;
  if (replyLines > lineBound || replyBytes > byteBound)
    throw XError(MakeLocation(kLocProductApp, 124, 2), kReplyTooLong);
}

void CheckMailTask::Stream::OnLine(std::string& line) {
  task.CountReply(line.size() + 2, true);
  switch (task.mode) {
    case kList: task.OnListLine(line); break;
    case kUidl: task.OnUidlLine(line); break;
    case kTop: task.OnTopLine(line); break;
    case kRetr: task.OnRetrText(line, true); break;
  }
}

void CheckMailTask::Stream::OnLinePiece(std::string& piece, bool last) {
  // The two bytes of the line end are counted with the last piece only. Message text is filed
  // piece by piece, while the other replies are left to the base class.
  task.CountReply(piece.size() + (last ? 2 : 0), last);
  if (task.mode == kRetr)
    task.OnRetrText(piece, last);
  else
    TaskStream::OnLinePiece(piece, last);
}

TaskStream& CheckMailTask::BeginList() {
  mode = kList;
  BoundReply(statCount, kUnbounded);
  stream.Reset();
  return stream;
}

void CheckMailTask::OnListLine(const std::string& line) {
  unsigned long number = 0;
  unsigned long size = 0;
  if (std::sscanf(line.c_str(), "%lu %lu", &number, &size) != 2) return;
  // The range is checked before the number is narrowed to 16 bits for the table.
  if (number < 1 || number > kMaxMessages || table.size() >= capacity) return;
  // A size beyond 32 bits is held at the largest one rather than wrapped to a small one.
  const auto size32 = static_cast<std::uint32_t>(std::min<unsigned long>(size, 0xFFFFFFFF));
  // The limit itself is still allowed: with 50 KB set, 51200 bytes is fetched whole and 51201 is
  // too long.
  const bool tooLong = GetIntParam(Setting::EMailSkipLong) != 0 &&
                       size32 > static_cast<std::uint32_t>(GetIntParam(Setting::EMailSkipLongKBytes)) * 1024u;
  table.push_back({tooLong ? kNewLong : kNew, size32, static_cast<std::uint16_t>(number), {}});
  if (tooLong) anyLong = true;
}

// With no id file there is nothing to compare, so ids are asked for only if this check will have
// some to remember. A file starting with "M" holds ids taken from message headers, which match
// only ids of the same kind, so the headers are scanned; any other file leads to UIDL.
CheckMailTask::ListOutcome CheckMailTask::EndList() {
  std::ifstream known(HomePath(kUidsFile), std::ios::binary);
  if (!known) {
    if (anyLong || LeaveOnServer()) return kSendUidl;
    idsProcessed = true;
    CountToFetch();
    return kFetchNow;
  }
  if (known.peek() == 'M') {
    BeginScan();
    return kScanHeaders;
  }
  return kSendUidl;
}

TaskStream& CheckMailTask::BeginUidl() {
  mode = kUidl;
  BoundReply(statCount, kUnbounded);
  stream.Reset();
  return stream;
}

void CheckMailTask::OnUidlLine(const std::string& line) {
  unsigned long number = 0;
  int offset = 0;
  if (std::sscanf(line.c_str(), "%lu %n", &number, &offset) < 1 || offset == 0 || table.empty()) return;
  // The search starts after the last hit and wraps round, so a reply in table order is matched at
  // the first try. With three entries, a cursor of 3 starts again at 0.
  for (std::size_t k = 0; k < table.size(); ++k) {
    const std::size_t i = (uidlCursor + k) % table.size();
    if (table[i].number != number) continue;
    table[i].id = CleanId(line.substr(static_cast<std::size_t>(offset)));
    uidlCursor = i + 1;
    return;
  }
}

void CheckMailTask::EndUidl() { MatchKnownIds(); }

void CheckMailTask::BeginScan() {
  uidlMode = false;
  statusText = ResourceString(kScanning);
  progress.SetTotal(static_cast<std::uint32_t>(table.size()));
  scanIndex = 0;
  ShowStatus(false);
}

bool CheckMailTask::NextTopNumber(unsigned& number) const {
  if (scanIndex >= table.size()) return false;
  number = table[scanIndex].number;
  return true;
}

TaskStream& CheckMailTask::BeginTop() {
  mode = kTop;
  // The scan index must be in range here, as NextTopNumber has confirmed by returning true.
  BoundReply(kUnbounded, MessageBound(table[scanIndex].size));
  idFound = false;
  stream.Reset();
  return stream;
}

void CheckMailTask::OnTopLine(const std::string& line) {
  if (idFound || scanIndex >= table.size() || !StartsWithIgnoringCase(line, "Message-Id:")) return;
  const std::size_t start = line.find_first_not_of(" \t", 11);
  table[scanIndex].id = start == std::string::npos ? std::string() : CleanId(line.substr(start));
  // Set even when the field is blank, so that a similar line further down cannot supply the id.
  idFound = true;
}

void CheckMailTask::EndTop() {
  if (progress.Add(1)) ShowStatus(true);
  ++scanIndex;
  // The last header completes the ids, so the matching runs here without a further call.
  if (scanIndex >= table.size()) MatchKnownIds();
}

void CheckMailTask::MatchKnownIds() {
  std::ifstream known(HomePath(kUidsFile), std::ios::binary);
  std::string line;
  std::size_t from = 0;
  while (known && std::getline(known, line) && !table.empty()) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // The leading "M" or "U" may be absent: "USabc" and "Sabc" both give the kind "S" and the id
    // "abc". Lines of another form are skipped.
    std::size_t kindAt = line[0] == 'M' || line[0] == 'U' ? 1 : 0;
    if (kindAt >= line.size()) continue;
    const char kind = line[kindAt];
    if (kind != 'S' && kind != 'L') continue;
    const std::string id = line.substr(kindAt + 1);
    if (id.empty()) continue;
    for (std::size_t k = 0; k < table.size(); ++k) {
      const std::size_t i = (from + k) % table.size();
      Message& m = table[i];
      if (m.id.empty() || m.id != id) continue;
      // A message once fetched in part is skipped only while it is still too long; if the limit
      // has been raised since, it is fetched whole. One fetched in full is left or deleted as the
      // setting now says.
      if (kind == 'S')
        m.state = m.state == kNewLong ? kSkippedAgain : kNew;
      else
        m.state = LeaveOnServer() ? kLeftAgain : kDeleteNow;
      // Continuing after the match lets two lines with the same id mark two messages rather than
      // the same one twice.
      from = i + 1;
      break;
    }
  }
  // The new id file is written from nothing, so ids still in use are carried over here, and those
  // of messages gone from the server drop out.
  for (const Message& m : table)
    if (m.state == kSkippedAgain || m.state == kLeftAgain) RememberId(m);
  idsProcessed = true;
  CountToFetch();
}

void CheckMailTask::CountToFetch() {
  toFetch = 0;
  for (const Message& m : table)
    if (m.state == kNew || m.state == kNewLong) ++toFetch;
}

// A message without a usable id is not remembered: the next check fetches it again rather
// than take another message for it.
void CheckMailTask::RememberId(const Message& message) {
  if (message.id.empty()) return;
  // Opened with the first id, because FinishUidsFile takes an open transaction to mean that there
  // are ids to keep.
  if (!uidsTransaction) {
    uidsTransaction = std::make_unique<FileTransaction<CheckMailTask>>(kUidsTemp);
    uidsOut.open(uidsTransaction->GetTempPath(), std::ios::binary | std::ios::trunc);
  }
  const bool partial = message.state == kNewLong || message.state == kSkippedAgain;
  uidsOut << (uidlMode ? 'U' : 'M') << (partial ? 'S' : 'L') << message.id << "\r\n";
}

CheckMailTask::Action CheckMailTask::NextRetrieve(unsigned& number) {
  while (cursor < table.size() && (table[cursor].state == kSkippedAgain || table[cursor].state == kLeftAgain))
    ++cursor;
  if (cursor >= table.size()) {
    completed = true;
    return kNothingLeft;
  }
  const Message& m = table[cursor];
  number = m.number;
  if (m.state == kDeleteNow) {
    // A deletion has no text to receive, so the cursor moves on at once. For a retrieval it stays
    // until EndRetrieve, because BeginRetrieve and EndRetrieve read the same entry.
    ++cursor;
    return kDelete;
  }
  // Counted in advance so that the status can show the first of three as 1; EndRetrieve takes it
  // back if the message is not stored.
  ++fetched;
  statusText = FormatResourceString(kRetrieving, static_cast<unsigned>(fetched), static_cast<unsigned>(toFetch));
  progress.SetTotal(m.size);
  ShowStatus(false);
  return m.state == kNewLong ? kTopLines : kRetrieve;
}

TaskStream& CheckMailTask::BeginRetrieve() {
  mode = kRetr;
  BoundReply(kUnbounded, MessageBound(table[cursor].size));
  return stream.Restart();
}

void CheckMailTask::OnRetrText(std::string& text, bool lineEnds) {
  // Measured before the text is handed on, so progress counts what was received.
  const std::uint32_t length = static_cast<std::uint32_t>(text.size()) + (lineEnds ? 2 : 0);
  stream.FileText(text, lineEnds);
  if (progress.Add(length)) ShowStatus(true);
}

bool CheckMailTask::EndRetrieve(unsigned& number) {
  const Message& m = table[cursor];
  ++cursor;
  const bool partial = m.state == kNewLong;
  // The note must be written before Deliver so that it becomes part of the stored message.
  if (partial) stream.WriteLine(ResourceString(kSkippedNote));
  progress.Complete();
  ShowStatus(true);
  const bool stored = stream.Deliver();
  // A message that was not stored is neither remembered nor deleted, so a later check can fetch it
  // again.
  if (!stored) {
    --fetched;
    return false;
  }
  // A message fetched in part stays on the server whatever the setting, since its full text exists
  // only there.
  if (LeaveOnServer() || partial) {
    RememberId(m);
    return false;
  }
  number = m.number;
  return true;
}
