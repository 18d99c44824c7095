/*
 * Keeps newsgroups and folders in two files: records in the index, each giving the offset and
 * length of its name in the names file. A group is addressed by its record number, its position in
 * the index. Access to one record goes through ReadRecord, which refuses numbers out of range,
 * while walks over many share ForEachRecord and ForEachInSet. The last pattern search and the set
 * of unread groups are cached as record numbers, so RefreshAfterRewrite must drop both once the
 * files have been replaced.
 */
#include "store/group_file.h"

#include <algorithm>
#include <vector>

#include "foundation/damaged_file.h"
#include "foundation/hour_glass.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/string_finder.h"
#include "foundation/xerror.h"
#include "store/abs_date.h"

namespace {

constexpr LONG kChunkRecords = 3750;          // 60000 bytes of records
constexpr std::uint32_t kNameBlockBytes = 60000;
constexpr std::uint32_t kSmallSet = 100;

// A rewrite interrupted by a crash may have left the newest complete pair partly under its
// temporary or backup names.
std::string RecoveredHomePath(const char* name) {
  // The names member is built before the index and takes its path from here, so recovery is over
  // before either file opens.
  GroupFile::RecoverFiles();
  return HomePath(name);
}

}  // namespace

GroupFile::GroupFile()
    : names(RecoveredHomePath("GROUPS.DAT")), index(HomePath("GROUPS.IDX"), names) {
  // GetCount answers from a cached count, so it is taken before the check and again after the
  // files are reopened.
  index.RefreshCount();
  if (!FilesLookWhole()) {
    // A group list read from them would have names that are not there, and the next merge
    // of the server's list would write over the only copy of the subscriptions.
    names.Close();
    // The two files are set aside as a pair, because the offsets in one mean nothing without the
    // other.
    index.Close();
    SetAsideDamagedFile(HomePath("GROUPS.DAT"));
    SetAsideDamagedFile(HomePath("GROUPS.IDX"));
    names.Open(HomePath("GROUPS.DAT"));
    index.Open(HomePath("GROUPS.IDX"));
    index.RefreshCount();
  }
  GroupRec first;
  // Record 0 speaks for the whole file: if it lacks the format flag, all records are converted and
  // written back.
  if (GetCount() > 0 && ReadRecord(0, first) && !first.Has(kGroupCurrentFormat)) {
    const std::int32_t listDate = GetGroupListDate(false);
    ForEachRecord(
        [listDate](GroupRec& record, LONG) {
          ConvertOldGroupRec(record, listDate);
          return true;
        },
        true);
  }
}

GroupFile::~GroupFile() = default;

bool GroupFile::FilesLookWhole() {
  const LONG n = GetCount();
  if (n == 0) return true;
  std::vector<GroupRec> records(static_cast<std::size_t>(n));
  if (!index.ReadN(0, records.data(), n)) return false;
  // Records of the oldest layout are converted before their names are looked at.
  if (!records[0].Has(kGroupCurrentFormat)) return true;
  const DWORD namesLength = names.GetFileLength();
  return std::all_of(records.begin(), records.end(), [&](const GroupRec& record) {
    // The sum is taken in 64 bits so that it cannot wrap: offset 4294967290 plus length 10 would
    // give 4 in 32 bits and pass.
    return record.NameLength() > 0 && record.NameLength() <= GroupNameFile::kMaxNameLength &&
           std::uint64_t{record.NameOffset()} + record.NameLength() <= namesLength;
  });
}

bool GroupFile::ReadRecord(LONG n, GroupRec& record) {
  return IsValidRecord(n) && index.Read(n, record);
}

void GroupFile::WriteRecord(LONG n, const GroupRec& record) { index.Write(n, record); }

bool GroupFile::TestFlag(LONG n, std::uint32_t flag) {
  GroupRec record;
  return ReadRecord(n, record) && record.Has(flag);
}

CabinetItem GroupFile::GetItem(LONG n) {
  CabinetItem item;
  GroupRec record;
  if (!ReadRecord(n, record)) return item;
  item.name = names.ReadName(record);
  item.isNew = record.Has(kGroupNew);
  item.subscribed = record.Has(kGroupSubscribed);
  item.marked = record.Has(kGroupMarked);
  item.folder = record.Has(kGroupFolder);
  item.unread = record.unread;
  return item;
}

bool GroupFile::ReadRecordAndName(LONG n, GroupRec& record, std::string& name) {
  if (!ReadRecord(n, record)) return false;
  name = names.ReadName(record);
  return true;
}

bool GroupFile::IsNewGroup(LONG n) { return TestFlag(n, kGroupNew); }

bool GroupFile::IsSubscribedOrFolder(LONG n) {
  return TestFlag(n, kGroupSubscribed | kGroupFolder);
}

bool GroupFile::IsFolder(LONG n) { return TestFlag(n, kGroupFolder); }

LONG GroupFile::FindGroup(const char* name, bool folder) {
  LONG position = 0;
  return index.FindByName(name, folder, position) ? position : -1;
}

DocId GroupFile::GetArticleListDocId(LONG n) {
  GroupRec record;
  if (!ReadRecord(n, record)) return DocId::MakeNullArticleList();
  return DocId::MakeArticleList(record.Has(kGroupFolder) ? 1 : 0,
                                static_cast<std::int32_t>(record.DatabaseId()), n);
}

std::uint32_t GroupFile::GetHighestArticle(LONG n) {
  GroupRec record;
  return ReadRecord(n, record) ? record.highest : 0;
}

void GroupFile::SetHighestArticle(LONG n, std::uint32_t value) {
  GroupRec record;
  if (!ReadRecord(n, record)) return;
  record.highest = value;
  WriteRecord(n, record);
}

void GroupFile::SetCounts(LONG n, std::uint32_t unread, bool marked) {
  GroupRec record;
  if (!ReadRecord(n, record)) return;
  const std::uint16_t stored = static_cast<std::uint16_t>(std::min<std::uint32_t>(unread, kMaxUnread));
  // The capped value is compared, so a change from 70000 to 80000 unread, both stored as 65535,
  // causes neither a write nor a notification.
  if (record.unread == stored && record.Has(kGroupMarked) == marked) return;
  record.unread = stored;
  record.SetFlag(kGroupMarked, marked);
  WriteRecord(n, record);
  unreadSet.SetTo(static_cast<std::uint32_t>(n), stored != 0);
  NotifyViews(kNotifyItemChanged, 0, n);
}

int GroupFile::GetSortOrder(LONG n) {
  GroupRec record;
  return ReadRecord(n, record) && record.Has(kGroupSortValid) ? record.sortOrder : 0;
}

void GroupFile::SetSortOrder(const SetN& records, int order) {
  HourGlass wait;
  ForEachInSet(
      [&](GroupRec& record, LONG n) {
        // A set of more than 100 members makes ForEachInSet visit every record, so membership has
        // to be tested here.
        if (records.Test(static_cast<std::uint32_t>(n))) {
          record.SetFlag(kGroupSortValid, true);
          record.sortOrder = static_cast<std::uint16_t>(order);
        }
        return true;
      },
      &records, true);
  // Views are told in a second walk, after all writes: in a chunked walk the new order reaches the
  // file only at the end of a chunk, and a view reading it earlier would get the old one.
  ForEachInSet(
      [&](GroupRec&, LONG n) {
        if (records.Test(static_cast<std::uint32_t>(n))) NotifyViews(kNotifyItemProps, 0, n);
        return true;
      },
      &records, false);
}

SetN GroupFile::GetSubscribedSet() {
  SetN result(static_cast<std::uint32_t>(GetCount()));
  ForEachRecord(
      [&](GroupRec& record, LONG n) {
        if (record.Has(kGroupSubscribed)) result.Set(static_cast<std::uint32_t>(n));
        return true;
      },
      false);
  return result;
}

SetN GroupFile::GetGroupsOfSet(const SetN& records) {
  SetN result(records);
  ForEachInSet(
      [&](GroupRec& record, LONG n) {
        // A full walk also brings folders outside the set; clearing those changes nothing, as the
        // result starts as a copy of the set.
        if (record.Has(kGroupFolder)) result.Clear(static_cast<std::uint32_t>(n));
        return true;
      },
      &records, false);
  return result;
}

SetN GroupFile::FindByPattern(const char* text) {
  // The comparison is exact, so the same text in another case is searched again.
  if (patternCached && pattern == text) return patternResult;
  patternResult = SetN(static_cast<std::uint32_t>(GetCount()));
  StringFinder finder(text, 0);
  const LONG count = GetCount();
  std::vector<GroupRec> records(static_cast<std::size_t>(std::min(count, kChunkRecords)));
  // The extra byte takes the terminator of a name that ends on the last byte of a full block.
  std::vector<char> block(kNameBlockBytes + 1);
  LONG next = 0;
  while (next < count) {
    const LONG k = std::min(kChunkRecords, count - next);
    if (!index.ReadN(next, records.data(), k)) break;
    // As many of these records as have their lines within one block of names.
    const std::uint32_t start = records[0].NameOffset();
    std::uint32_t span = 0;
    LONG fit = 0;
    // Each name counts with its CR LF: lengths 10 and 20 give a span of 34. Records that no longer
    // fit open the next block.
    while (fit < k && span + records[fit].NameLength() + 2 <= kNameBlockBytes)
      span += records[fit++].NameLength() + 2;
    const LONG fileBytes = names.GetCount();
    const std::uint32_t available =
        start < static_cast<std::uint32_t>(fileBytes)
            ? std::min<std::uint32_t>(span, static_cast<std::uint32_t>(fileBytes) - start)
            : 0;
    if (available > 0 &&
        !names.ReadN(static_cast<LONG>(start), block.data(), static_cast<LONG>(available)))
      break;
    for (LONG i = 0; i < fit; ++i) {
      // Each name is taken where its own record says; one that lies outside the block is
      // damage and matches nothing.
      const GroupRec& record = records[static_cast<std::size_t>(i)];
      if (record.NameOffset() < start) continue;
      // With a block starting at 1000, a name at offset 1012 of length 5 begins at 12 and is ended
      // for the search by a zero at 17, whose old byte is put back afterwards.
      const std::uint32_t at = record.NameOffset() - start;
      if (at + record.NameLength() > available) continue;
      char saved = block[at + record.NameLength()];
      block[at + record.NameLength()] = 0;
      if (finder.Find(block.data() + at, nullptr))
        patternResult.Set(static_cast<std::uint32_t>(next + i));
      block[at + record.NameLength()] = saved;
    }
    next += fit;
  }
  pattern = text;
  patternCached = true;
  return patternResult;
}

void GroupFile::BuildUnreadSet() {
  // Built on first need; afterwards SetCounts keeps it up to date group by group.
  if (unreadBuilt) return;
  unreadSet = SetN(static_cast<std::uint32_t>(GetCount()));
  ForEachRecord(
      [&](GroupRec& record, LONG n) {
        if (record.unread != 0) unreadSet.Set(static_cast<std::uint32_t>(n));
        return true;
      },
      false);
  unreadBuilt = true;
}

bool GroupFile::FindNextUnread(LONG n, LONG& found) {
  BuildUnreadSet();
  SetNIter members(unreadSet);
  // A negative n starts the search at record 0.
  members.Restart(static_cast<std::uint32_t>(std::max<LONG>(n, 0)));
  const long member = members++;
  if (member < 0 || member >= GetCount()) return false;
  found = static_cast<LONG>(member);
  return true;
}

void GroupFile::ForEachRecord(const RecordFunction& function, bool writeBack) {
  const LONG count = GetCount();
  std::vector<GroupRec> chunk(static_cast<std::size_t>(std::min(count, kChunkRecords)));
  for (LONG start = 0; start < count; start += kChunkRecords) {
    const LONG k = std::min(kChunkRecords, count - start);
    if (!index.ReadN(start, chunk.data(), k)) return;
    for (LONG i = 0; i < k; ++i)
      if (!function(chunk[static_cast<std::size_t>(i)], start + i)) return;
    // A function that answers false returns before this write, so its changes to the current chunk
    // are lost while earlier chunks stay written. 8000 records go in chunks of 3750, 3750 and 500.
    if (writeBack) index.WriteN(start, chunk.data(), k);
  }
}

void GroupFile::ForEachInSet(const RecordFunction& function, const SetN* records, bool writeBack) {
  // Walking 20000 records takes six chunked reads, while 101 members would take 101 single ones.
  if (!records || records->Count() > kSmallSet) {
    ForEachRecord(function, writeBack);
    return;
  }
  SetNIter members(*records);
  for (long n = members++; n >= 0 && n < GetCount(); n = members++) {
    GroupRec record;
    if (!index.Read(static_cast<LONG>(n), record)) return;
    if (!function(record, static_cast<LONG>(n))) return;
    if (writeBack) WriteRecord(static_cast<LONG>(n), record);
  }
}

std::int32_t GroupFile::GetGroupListDate(bool force) {
  if (force) return 0;
  const char* text = GetStringParam(Setting::GroupsLastUpdate);
  AbsDate date;  // GMT
  // A date that is missing, unreadable or of a special kind counts as no list date, like a forced
  // refresh.
  if (!text || !*text || !date.Parse(text, false) || date.SpecialKind() != kOrdinaryDate) return 0;
  try {
    return date.GetGmtSeconds();
  } catch (const XError&) {
    return 0;  // beyond the stored 32-bit dates: no usable list date
  }
}

void GroupFile::RefreshAfterRewrite() {
  index.RefreshCount();
  patternCached = false;
  pattern.clear();
  // The unread set is only dropped here; the next FindNextUnread builds it again from the new
  // records.
  unreadBuilt = false;
  unreadSet = SetN();
}

// Both arguments go unused; OpenDocument sets the manager after the constructor has opened the
// files.
Document* GroupFileIndexEntry::CreateDocument(DocMgr&, const DocId&) { return new GroupFile(); }
