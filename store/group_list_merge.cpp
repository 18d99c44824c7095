// Merging a group list into the group database in one rewrite of both files.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "foundation/big_array.h"
#include "foundation/hour_glass.h"
#include "foundation/ini_paths.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "platform/win/windows.h"
#include "store/abs_date.h"
#include "store/article_list.h"
#include "store/database_write_error.h"
#include "store/group_file.h"
#include "store/new_groups_buf.h"
#include "store/store_neighbours.h"
#include "toolkit/progress_dlg.h"

namespace {

constexpr std::uint32_t kMaxNameOffset = 0x00FFFFFF;
constexpr std::uint32_t kNamesTooLargeLocation = MakeLocation(16, 10, 2173);

// Packs an entry into the stored form: offset and flags share one word, id and name length
// another. The caller keeps the offset within 24 bits, as a larger one would run into the flags.
GroupRec ToGroupRec(const GroupName& entry, std::uint32_t offset, std::uint32_t length, bool hadRecords) {
  GroupRec record;
  record.nameAndFlags = offset | kGroupCurrentFormat | kGroupSortValid;
  record.SetFlag(kGroupSubscribed, entry.flags & GroupName::kSubscribed);
  record.SetFlag(kGroupMarked, entry.flags & GroupName::kMarked);
  // Groups count as new only if the database had records before; otherwise the first list would
  // mark them all.
  record.SetFlag(kGroupNew, hadRecords && entry.oldRecord == GroupName::kNoOldRecord);
  record.SetFlag(kGroupFolder, entry.flags & GroupName::kFolder);
  record.highest = entry.highest;
  // Id 5 with a name of 12 characters gives 0x0C000005.
  record.idAndLength = (entry.id & 0x00FFFFFF) | length << 24;
  record.unread = entry.unread;
  record.sortOrder = static_cast<std::uint16_t>(entry.SortOrder());
  return record;
}

void StoreListDate(std::int32_t listDate) {
  AbsDate date;
  date.SetGmtSeconds(listDate);
  SetStringParam(Setting::GroupsLastUpdate, date.FormatFull().c_str());
}

}  // namespace

NewGroupsBuf* GroupFile::CreateNewGroupsBuf() { return new NewGroupsBuf(); }

LONG GroupFile::MergeGroupList(NewGroupsBuf& buffer, std::int32_t listDate, int mode, ProgressDlg* progress) {
  NewGroupsBufX& names = buffer.Get();
  const LONG oldCount = GetCount();
  RefreshAfterRewrite();

  // An empty list leaves the files in place: the new marks of the last merge are cleared, the date
  // is stored and each record keeps its number.
  if (names.GetCount() == 0) {
    ForEachRecord(
        [](GroupRec& record, LONG) {
          record.SetFlag(kGroupNew, false);
          return true;
        },
        true);
    StoreListDate(listDate);
    BigArray<long> map(static_cast<std::uint32_t>(oldCount), MapInserted{static_cast<std::uint32_t>(oldCount), 0});
    NotifyViews(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&map));
    return 0;
  }

  std::uint32_t nextId = 1;
  if (oldCount > 0) {
    if (progress) progress->BeginStage(50);
    // The names are read in one piece rather than one read per record.
    std::string nameBytes(static_cast<std::size_t>(GetNameFile().GetCount()), '\0');
    if (!nameBytes.empty() && !GetNameFile().ReadN(0, nameBytes.data(), static_cast<LONG>(nameBytes.size())))
      ThrowReadError();
    LONG seeded = 0;
    ForEachRecord(
        [&](GroupRec& record, LONG n) {
          if (progress && n % 256 == 0) progress->SetProgress(n, oldCount);
          // Ends one above the highest id in use: ids 3 and 7 give 8, from where ids for added
          // groups are sought.
          nextId = std::max(nextId, record.DatabaseId() + 1);
          const std::size_t at = std::min<std::size_t>(record.NameOffset(), nameBytes.size());
          const std::string name = nameBytes.substr(at, std::min<std::size_t>(record.NameLength(), nameBytes.size() - at));
          // The old record number goes along, which later tells known groups from added ones and
          // fills the map.
          names.SeedFromRecord(record, name.c_str(), static_cast<std::uint32_t>(n));
          ++seeded;
          return true;
        },
        false);
    // A record the walk could not read would otherwise be dropped from the new files.
    if (seeded != oldCount) ThrowReadError();
  }

  // Starts with all old records as removed; those kept get their new number below.
  BigArray<long> map(static_cast<std::uint32_t>(oldCount), MapAllRemoved{});
  std::vector<GroupName*> entries;
  entries.reserve(names.GetCount());
  {
    HourGlass wait;
    // Pointers are sorted instead of the entries, which stay in the buffer; they are made writable
    // because added groups still get their ids.
    names.ForEach([&](const GroupName& entry) { entries.push_back(const_cast<GroupName*>(&entry)); });
    // This has to be the order of GroupIndexFile::Compare, groups before folders and then lstrcmp,
    // or FindByName would miss records in the new index.
    std::sort(entries.begin(), entries.end(), [](const GroupName* a, const GroupName* b) {
      const bool folderA = a->flags & GroupName::kFolder, folderB = b->flags & GroupName::kFolder;
      if (folderA != folderB) return folderB;
      return lstrcmp(a->name, b->name) < 0;
    });
  }

  if (progress) progress->BeginStage(100);
  std::string nameBytes;
  std::vector<GroupRec> records;
  records.reserve(entries.size());
  std::vector<DocId> dropped;
  const LONG total = static_cast<LONG>(entries.size());
  for (LONG i = 0; i < total; ++i) {
    if (progress && i % 256 == 0) progress->SetProgress(i, total);
    GroupName& entry = *entries[static_cast<std::size_t>(i)];
    if (entry.oldRecord == GroupName::kNoOldRecord) {
      // Added groups get ids only here, after all old ids are known; the increment keeps the next
      // one from getting the same id.
      nextId = FirstUnusedDatabaseId(nextId);
      entry.id = nextId++;
    } else {
      // Mode 0 keeps all old groups. Otherwise one stays if it has kKeep or a task is using it,
      // and, except in mode 2, also if it still has articles.
      const DocId list = DocId::MakeArticleList(0, static_cast<std::int32_t>(entry.id), -1);
      // A task still working on a group would write its files again after they are gone.
      const bool kept = mode == 0 || (entry.flags & GroupName::kKeep) ||
                        (mode != 2 && ArticleList::CountOf(*GetManager(), entry.id) > 0) ||
                        TaskMgrIsArticleListInUse(list);
      if (!kept) {
        // Cleared once the rewrite that drops it has committed.
        dropped.push_back(list);
        continue;
      }
      // The number of records collected so far is this entry's new number. If old record 0 is
      // dropped, old record 1 maps to 0 unless an added group sorts before it.
      map.Set(entry.oldRecord, static_cast<long>(records.size()));
    }
    const std::uint32_t length = static_cast<std::uint32_t>(std::strlen(entry.name));
    // Name offsets have 24 bits.
    if (nameBytes.size() + length > kMaxNameOffset)
      ThrowDatabaseWriteError(kNamesTooLargeLocation, HomePath("GRPDAT.TMP"), EFBIG);
    // The offset is the size before the name is appended, so the record points to the name's first
    // byte.
    records.push_back(ToGroupRec(entry, static_cast<std::uint32_t>(nameBytes.size()), length, oldCount > 0));
    nameBytes.append(entry.name, length);
    nameBytes += "\r\n";
  }
  if (progress) progress->SetProgress(total, total);

  {
    HourGlass wait;
    // If this throws, the date stays as it was, the views are not told and no dropped group's
    // articles are cleared.
    ReplaceFiles(nameBytes, records);
  }
  // Only a list that reached the files may decide where the next NEWGROUPS starts.
  StoreListDate(listDate);
  // Views renumber before the dropped article lists are cleared.
  NotifyViews(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&map));
  for (const DocId& id : dropped) ArticleList::ClearById(*GetManager(), id);
  return static_cast<LONG>(names.GetNewCount());
}
