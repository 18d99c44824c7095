// Messages entering a folder: copied or moved from another group or folder, or added one by one
// from their header fields and text. Both append to the end of the folder's database and leave
// it in no chosen order, so that its document re-sorts it when it is shown.
#include <algorithm>
#include <string>

#include "foundation/app_services.h"
#include "foundation/hash_string.h"
#include "foundation/hour_glass.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/string_pool.h"
#include "foundation/trimmed_string.h"
#include "store/abs_date.h"
#include "store/article_file.h"
#include "store/article_id_table.h"
#include "store/article_state.h"
#include "store/date_header_parser.h"
#include "store/fast_hash_table.h"
#include "store/header_text_line.h"
#include "store/msg_fields.h"
#include "store/skip_re_prefixes.h"
#include "store/sort_orders.h"
#include "store/store_neighbours.h"
#include "toolkit/progress_dlg.h"

namespace {

// Brings messages into a folder's database in two ways. CopyToFolder sorts out articles without
// bodies and duplicates, copies the remaining texts into the destination's data file, and then
// rewrites the destination's index once for all of them. For a single message BeginMessage fills a
// record and writes the header text line, the caller writes the message, and EndMessage adds the
// record to the index. In both ways the text is stored before the index names it, and a failed
// index write puts the state in memory back.
constexpr unsigned kNoBodies = 4867;
constexpr unsigned kSomeWithoutBodies = 4868;
constexpr unsigned kCopying = 4872;
constexpr unsigned kMoving = 4873;
constexpr unsigned kAllCopiedBefore = 4874;
constexpr unsigned kSomeCopiedBefore = 4875;
constexpr DWORD kCopyDialog = 20698;
constexpr int kProgressLine = 101;

bool Ask(unsigned textId) { return ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, 0, 0, textId) == IDYES; }

// A field of the header text line: TAB, CR and LF would cut it into false fields.
std::string LineField(const MsgFields& fields, int id) {
  std::string value;
  fields.Get(id, value);
  std::replace_if(value.begin(), value.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  return value;
}

}  // namespace

void ArticleFile::MarkOrderNotChosen() {
  header.SortOrder = kSortNotChosen;
  // Bit 13 is set only when the tag has none of the kSortValidMask bits, so a tag that has one is
  // kept.
  if (!(header.SortOrderTag & ArticleFileHeader::kSortValidMask)) header.SortOrderTag |= 1 << 13;
}

bool ArticleFile::CopyToFolder(const SetN& positions, ArticleFile& destination, bool move) {
  destination.OpenFiles();
  const std::uint32_t k = positions.Count();
  if (k == 0) return false;
  const std::uint32_t stored = destination.GetCount();
  // Slot 0 is for the header record. With 10 articles stored and 3 chosen there are 14 slots, and
  // new records start at slot 11.
  BigArray<ArticleRec> records(stored + 1 + k);
  if (!destination.ReadAllRecords(records)) return false;
  StringPool pool;
  ArticleIdTable copiedBefore(pool);
  for (std::uint32_t i = 1; i <= stored; ++i)
    if (GetRecordVersion(records[i]) >= 1)
      copiedBefore.Add(records[i].IdHash, static_cast<std::uint32_t>(records[i].Date), i);

  std::vector<std::uint32_t> sources;
  std::uint32_t bodiless = 0;
  std::uint32_t copied = 0;
  SetNIter it(positions);
  for (long p = it++; p >= 0; p = it++) {
    ArticleRec record;
    if (!ReadRecord(p, record) || GetBodyState(record) != kBodyStored) {
      ++bodiless;
    } else if (copiedBefore.MarkSeen(record.IdHash, static_cast<std::uint32_t>(record.Date), 0,
                                     [&, messageId = GetMessageId(record)](std::uint32_t i) {
                                       return IsStoredMessageId(messageId, destination.GetMessageId(records[i]));
                                     })) {
      ++copied;
    } else {
      // Accepted records are packed without gaps, so sources[n] always belongs to slot stored + 1
      // + n, which the copy loop relies on.
      records[stored + 1 + static_cast<std::uint32_t>(sources.size())] = record;
      sources.push_back(static_cast<std::uint32_t>(p));
    }
  }
  if (bodiless == k) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kNoBodies);
    return false;
  }
  if (bodiless > 0 && !Ask(kSomeWithoutBodies)) return false;
  if (sources.empty()) {
    ResourceMessageBox(MB_OK | MB_ICONINFORMATION, 0, 0, kAllCopiedBefore);
    return false;
  }
  if (copied > 0 && !Ask(kSomeCopiedBefore)) return false;

  // Taken after the last question and before the first change to the destination's sets.
  const MemoryState before = destination.SaveMemoryState();
  std::unique_ptr<ProgressDlg> dialog = MakeProgressDlg(GetMainWindow(), kCopyDialog);
  dialog->Create();
  dialog->SetTotal(static_cast<LONG>(sources.size()));
  SetN done;
  std::uint32_t n = 0;
  try {
    for (; n < sources.size() && !dialog->cancelled; ++n) {
      const std::uint32_t p = sources[n];
      const ArticleItem item = GetItem(p, p + 1);
      dialog->SetItemText(kProgressLine, FormatResourceString(move ? kMoving : kCopying, static_cast<long>(n + 1),
                                                              static_cast<long>(sources.size()), item.subject));
      ArticleRec& record = records[stored + 1 + n];
      IStreamFile reader(*data, record.TextBlock);
      DWORD footprint;
      // Until here the record names a block in the source's data file; now it names the copy's.
      record.TextBlock = CopyRecord(reader, *destination.data, footprint);
      const std::uint32_t position = stored + n;
      if (unread.Test(p)) destination.AddUnread(position);
      if (kept.Test(p)) destination.kept.Add(position);
      // Only copied articles are noted, so a cancelled move deletes no others.
      done.Set(p);
      dialog->SetDone(static_cast<LONG>(n + 1));
    }
    destination.FlushData();
    // After a cancel n is the number copied: with 10 stored and 2 of 5 copied the count is 13, and
    // the slots from 13 on are ignored.
    destination.header.RecordCount = stored + n + 1;
    destination.MarkOrderNotChosen();
    destination.dirty = true;
    destination.RewriteIndex(records);
  } catch (...) {
    // The texts already copied are named by no index; a compaction drops them.
    destination.RestoreMemoryState(before);
    dialog->Destroy(IDCANCEL);
    throw;
  }
  if (move) {
    HourGlass wait;
    // The originals go only after the destination's index is written, so a failure before that
    // loses nothing. Passing true includes kept articles.
    DeleteArticles(done, true);
  }
  dialog->Destroy(IDOK);
  return true;
}

std::unique_ptr<OStreamFile> ArticleFile::BeginMessage(const MsgFields& fields, ArticleRec& record, bool cameAsMail) {
  OpenFiles();
  auto writer = std::make_unique<OStreamFile>(*data);
  record = ArticleRec();
  record.TextBlock = writer->GetHead();
  std::string subject = LineField(fields, kFieldSubject);
  std::string from = LineField(fields, kFieldFrom);
  std::string date;
  fields.Get(kFieldDate, date);
  const std::string messageId = TrimmedString(LineField(fields, kFieldMessageId).c_str());
  std::string references = LineField(fields, kFieldReferences);

  record.IdHash = HashString(messageId.c_str());
  record.SubjectHash = HashString(SkipRePrefixes(TrimmedString(subject.c_str()).c_str()));
  char compact[kCompactReferencesSize] = "";
  std::uint32_t hashes[kMaxReferences];
  // Must run before the header text line is formatted, which takes the compact references from
  // here.
  const int count = ParseReferences(references.data(), compact, hashes);
  TakeParentFromList(record, hashes, static_cast<std::size_t>(count));
  const bool mail = cameAsMail || !fields.IsBlank(kFieldTo) || !fields.IsBlank(kFieldCc) || !fields.IsBlank(kFieldBcc);
  // TakeParentFromList may have set kArticleManyReferences, so that bit is carried over while the
  // other flags start afresh.
  record.Flags = static_cast<std::uint16_t>((record.Flags & kArticleManyReferences) |
                                            (kArticleCurrentVersion << kArticleVersionShift) |
                                            (mail ? kArticleIsMail : 0));
  SetBodyState(record, kBodyStored);
  record.Date = ParseDateHeaderSeconds(date);

  char line[kHeaderTextLineSize];
  // This length is also where readers later find the start of the message.
  record.TextLength = FormatHeaderTextLine(line, subject.c_str(), from.c_str(), messageId.c_str(), compact);
  writer->Write(line, record.TextLength);
  return writer;
}

void ArticleFile::EndMessage(std::unique_ptr<OStreamFile> writer, ArticleRec& record, std::uint32_t lines) {
  writer->Close();
  // Lines has 16 bits, so 70,000 lines are stored as 65,535.
  record.Lines = static_cast<std::uint16_t>(std::min<std::uint32_t>(lines, 0xFFFF));
  const MemoryState before = SaveMemoryState();
  const std::uint32_t n = header.RecordCount;
  header.RecordCount = n + 1;
  // The count includes the header record: with a count of 11 the new record is number 11 and its
  // position is 10.
  unread.Add(n - 1);
  dirty = true;
  try {
    // The new record takes the place where the state began: record, state and header change
    // together. Messages come in one after another, so no sync waits for each.
    ChangeIndexTogether(false, [&] {
      index->Write(static_cast<LONG>(n), record);
      SaveState(*index);
      // Has to come before the header is written, or the file would keep the old sort order.
      MarkOrderNotChosen();
      index->Write(0, header.ToRecord());
    });
    dirty = false;
  } catch (...) {
    RestoreMemoryState(before);
    throw;
  }
  // The position was added to the set directly, without AddUnread, so the count is worked out
  // anew.
  UpdateUnreadCount();
}
