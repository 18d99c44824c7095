// Subscribing, deleting groups and folders, adding and renaming folders.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/big_array.h"
#include "foundation/confirm.h"
#include "foundation/hour_glass.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "store/article_list.h"
#include "store/group_file.h"
#include "store/new_groups_buf.h"
#include "store/store_neighbours.h"

namespace {

enum : unsigned {
  kKeepUnsubscribedQuestion = 4743,
  kDeleteOneGroupQuestion = 4450,
  kDeleteSeveralQuestion = 4451,
  kDeleteOneFolderQuestion = 4455,
  kDeleteWhileTaskRuns = 4454,
  kClearWhileTaskRuns = 4456,
  kFolderReceivesMailQuestion = 4884,
};

// A record paired with its name, so that lines can be moved or dropped without regard to name
// offsets until WriteAll sets them.
struct GroupLine {
  GroupRec record;
  std::string name;
};

// Every record with its name, in record order.
std::vector<GroupLine> ReadAll(GroupFile& file) {
  // Both files are read whole, with one read each; an empty file is not read at all, and a failed
  // read throws before anything is changed.
  const LONG count = file.GetCount();
  std::vector<GroupRec> records(static_cast<std::size_t>(count));
  std::string bytes(static_cast<std::size_t>(file.GetNameFile().GetCount()), '\0');
  if ((count > 0 && !file.GetIndexFile().ReadN(0, records.data(), count)) ||
      (!bytes.empty() && !file.GetNameFile().ReadN(0, bytes.data(), static_cast<LONG>(bytes.size()))))
    GroupFile::ThrowReadError();
  std::vector<GroupLine> lines;
  lines.reserve(records.size());
  for (const GroupRec& record : records) {
    // Offset and length are cut to the bytes present, since substr throws for a start past the
    // end. With 100 bytes, offset 95 and length 10 give 5 bytes, and offset 120 gives an empty
    // name.
    const std::size_t at = std::min<std::size_t>(record.NameOffset(), bytes.size());
    lines.push_back({record, bytes.substr(at, std::min<std::size_t>(record.NameLength(), bytes.size() - at))});
  }
  return lines;
}

// Both files from the lines, offsets and lengths taken afresh.
void WriteAll(GroupFile& file, std::vector<GroupLine>& lines) {
  std::string bytes;
  std::vector<GroupRec> records;
  records.reserve(lines.size());
  for (GroupLine& line : lines) {
    // The low 24 bits take the new offset while the upper 8 keep the flags. For the names "ab" and
    // "cde" the offsets are 0 and 4, as the line end counts too.
    line.record.nameAndFlags = (line.record.nameAndFlags & 0xFF000000) | static_cast<std::uint32_t>(bytes.size());
    // Here the low 24 bits keep the database id and the upper 8 take the name length, without the
    // line end.
    line.record.idAndLength =
        (line.record.idAndLength & 0x00FFFFFF) | static_cast<std::uint32_t>(line.name.size()) << 24;
    records.push_back(line.record);
    bytes += line.name;
    bytes += "\r\n";
  }
  file.ReplaceFiles(bytes, records);
}

// A task still working on a group would write its files again after they are gone, into a
// database that no record names or that a new group has taken: the first such member is named
// in the message and nothing is done.
bool RefusedWhileTaskHolds(GroupFile& file, const SetN& records, unsigned message) {
  SetNIter held(records);
  for (long n = held++; n >= 0 && n < file.GetCount(); n = held++) {
    if (!TaskMgrIsArticleListInUse(file.GetArticleListDocId(n))) continue;
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, message, file.GetItem(n).name.c_str());
    return true;
  }
  return false;
}

}  // namespace

void GroupFile::SetSubscribed(const SetN& records, bool flag) {
  if (GetCount() == 0) return;
  // Stays empty when subscribing, so the question about keeping articles comes up only when
  // unsubscribing.
  SetN withArticles(static_cast<std::uint32_t>(GetCount()));
  if (!flag) {
    ForEachInSet(
        [&](GroupRec& record, LONG n) {
          if (records.Test(static_cast<std::uint32_t>(n)) && record.Has(kGroupSubscribed) &&
              ArticleList::Exists(record.DatabaseId()))
            withArticles.Set(static_cast<std::uint32_t>(n));
          return true;
        },
        &records, false);
  }
  bool clear = false;
  if (!withArticles.IsEmpty()) {
    // One answer covers all groups: Yes keeps the articles, No clears them, Cancel leaves every
    // record as it was.
    const int answer = ResourceMessageBox(MB_YESNOCANCEL | MB_ICONQUESTION, 0, 0, kKeepUnsubscribedQuestion);
    if (answer == IDCANCEL) return;
    clear = answer == IDNO;
    // Checked before the first record is written, so a refusal leaves no half-done change.
    if (clear && RefusedWhileTaskHolds(*this, withArticles, kClearWhileTaskRuns)) return;
  }
  SetNIter members(records);
  for (long n = members++; n >= 0 && n < GetCount(); n = members++) {
    GroupRec record;
    if (!ReadRecord(n, record)) continue;
    // Subscribing skips folders and groups already subscribed; unsubscribing acts on whatever
    // carries the flag. Records that would not change are neither written nor announced.
    const bool acts = flag ? !record.Has(kGroupSubscribed) && !record.Has(kGroupFolder) : record.Has(kGroupSubscribed);
    if (!acts) continue;
    if (clear && withArticles.Test(static_cast<std::uint32_t>(n))) {
      ArticleList::ClearById(*GetManager(), GetArticleListDocId(n));
      // Read again after the clear, so that the changes below build on what is stored now and not
      // on the earlier copy.
      ReadRecord(n, record);
      record.SetFlag(kGroupMarked, false);
      // The counters in the record and its bit in the unread set are reset together, or the two
      // would disagree about the group.
      record.unread = 0;
      record.highest = 0;
      unreadSet.Clear(static_cast<std::uint32_t>(n));
    }
    record.SetFlag(kGroupSubscribed, flag);
    WriteRecord(n, record);
    NotifyViews(kNotifyItemChanged, 0, n);
  }
}

// Returns true only when records were removed; a running task, a refused question or an empty
// choice gives false.
bool GroupFile::DeleteRecords(const SetN& records) {
  if (RefusedWhileTaskHolds(*this, records, kDeleteWhileTaskRuns)) return false;
  // The records really to be deleted: the given set less the mail folders the user chooses to
  // keep.
  SetN chosen(static_cast<std::uint32_t>(GetCount()));
  std::uint32_t asked = 0;
  SetNIter members(records);
  for (long n = members++; n >= 0 && n < GetCount(); n = members++) {
    chosen.Set(static_cast<std::uint32_t>(n));
    GroupRec record;
    std::string name;
    if (!ReadRecordAndName(n, record, name) || !record.Has(kGroupFolder) || !MailMgrIsFolderInUse(name.c_str()))
      continue;
    // Counts the folders that had a question of their own, whatever the answer was.
    ++asked;
    if (!AskYesNo(FormatResourceString(kFolderReceivesMailQuestion, name.c_str()).c_str()))
      chosen.Clear(static_cast<std::uint32_t>(n));
  }
  if (chosen.IsEmpty()) return false;
  // The general confirmation is left out if each record already had its own question. With three
  // records and one mail folder, 1 < 3 and it is asked; with two mail folders out of two it is
  // not.
  if (asked < records.Count()) {
    std::string question;
    if (chosen.Count() == 1) {
      SetNIter first(chosen);
      const LONG n = first++;
      const CabinetItem item = GetItem(n);
      question = FormatResourceString(item.folder ? kDeleteOneFolderQuestion : kDeleteOneGroupQuestion, item.name.c_str());
    } else {
      question = FormatResourceString(kDeleteSeveralQuestion, static_cast<long>(chosen.Count()));
    }
    if (!ConfirmSetting(Setting::ConfirmDeleteGroup, question.c_str())) return false;
  }

  // The ids are noted while the records still exist, because afterwards nothing in the database
  // leads to those messages.
  std::vector<DocId> cleared;
  BigArray<long> map(static_cast<std::uint32_t>(GetCount()), MapAllRemoved{});
  {
    HourGlass wait;
    std::vector<GroupLine> lines = ReadAll(*this);
    std::vector<GroupLine> kept;
    kept.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (chosen.Test(static_cast<std::uint32_t>(i))) {
        cleared.push_back(DocId::MakeArticleList(lines[i].record.Has(kGroupFolder),
                                                 static_cast<std::int32_t>(lines[i].record.DatabaseId()), -1));
        continue;
      }
      // Entries not set here stay marked as removed. Deleting record 1 of four maps 0 to 0, 2 to 1
      // and 3 to 2.
      map.Set(static_cast<std::uint32_t>(i), static_cast<long>(kept.size()));
      kept.push_back(std::move(lines[i]));
    }
    WriteAll(*this, kept);
  }
  // The views get the address of a local map, valid only until this method returns.
  NotifyViews(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&map));
  // The messages go only once no committed record names them any more.
  for (const DocId& id : cleared) ArticleList::ClearById(*GetManager(), id);
  return true;
}

// A negative n adds a folder; otherwise folder n is renamed and moved to its new place. Returns
// the new record number, or -1 if n is not a folder.
LONG GroupFile::StoreFolder(LONG n, const char* text) {
  HourGlass wait;
  const std::string name(text, TruncateGroupName(text, std::strlen(text)));
  LONG p = 0;
  // Only p is used: the folder's place in name order, counted while the old record is still in the
  // list.
  index.FindByName(name.c_str(), true, p);
  std::vector<GroupLine> lines = ReadAll(*this);
  const LONG count = static_cast<LONG>(lines.size());
  // Old record of each new position; -1 for an added folder.
  std::vector<LONG> order(static_cast<std::size_t>(count));
  for (LONG i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
  GroupLine folder;
  LONG place = p;
  if (n < 0) {
    std::uint32_t highestId = 0;
    for (const GroupLine& line : lines) highestId = std::max(highestId, line.record.DatabaseId());
    // Offset and length stay zero here; WriteAll fills them in.
    folder.record.nameAndFlags = kGroupCurrentFormat | kGroupFolder | kGroupSortValid;
    // The search for a free id starts above the highest id of any record.
    folder.record.idAndLength = FirstUnusedDatabaseId(highestId + 1);
    order.insert(order.begin() + place, -1);
  } else {
    if (!IsFolder(n)) return -1;
    folder = lines[static_cast<std::size_t>(n)];
    lines.erase(lines.begin() + n);
    order.erase(order.begin() + n);
    // Removing a record before p moves the place down by one: n = 3 with p = 6 gives 5, while n =
    // 6 with p = 3 stays at 3.
    place = n < p ? p - 1 : p;
    order.insert(order.begin() + place, n);
  }
  folder.name = name;
  lines.insert(lines.begin() + place, folder);
  BigArray<long> map(static_cast<std::uint32_t>(count), MapAllRemoved{});
  // Turns the list round, from new-to-old into old-to-new: order {0, 2, 1} maps record 2 to 1 and
  // record 1 to 2. An added folder has no old number and is skipped.
  for (std::size_t j = 0; j < order.size(); ++j)
    if (order[j] >= 0) map.Set(static_cast<std::uint32_t>(order[j]), static_cast<long>(j));
  WriteAll(*this, lines);
  NotifyViews(kNotifyReindexed, 0, reinterpret_cast<LPARAM>(&map));
  return place;
}
