// Work over many groups' article databases: marking whole groups read, fetching marked bodies,
// purging and compacting under one progress dialog.
#include <algorithm>
#include <vector>

#include "foundation/app_services.h"
#include "foundation/hour_glass.h"
#include "foundation/message_box.h"
#include "foundation/resource_string.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/article_list.h"
#include "store/format_byte_size.h"
#include "store/group_file.h"
#include "store/store_neighbours.h"
#include "toolkit/progress_dlg.h"

namespace {

// Resource ids; a template id is passed with its caption id shifted into the upper 16 bits, so
// both have to fit in 16 bits.
enum : unsigned {
  kPurgeTemplate = 20623,
  kCompactTemplate = 20624,
  kPurgeCaption = 4565,
  kCompactCaption = 4570,
  kPurgingGroup = 4564,
  kCompactingItem = 4572,
  kOutBoxName = 4571,
  kNoPurgeWhileOnline = 4744,
  kNothingToCompact = 4745,
  kCompactQuestion = 4746,
  kCompactQuestionBelowOne = 4747,
  kNotEnoughSpace = 4748,
  kNoCompactWhileOnline = 4749,
};

constexpr int kTextLine = 101;
// Head room demanded on top of the space a candidate needs, so a database needing 1,000,000 starts
// only with 1,032,768 free.
constexpr std::uint64_t kFreeDiskMargin = 32768;
// Percentage of its present size at which a database is no longer worth rewriting.
constexpr std::uint32_t kCandidateThreshold = 100;
// Record numbers start at 0, so -1 can stand for the out box, which has no group record.
constexpr LONG kOutBoxRecord = -1;

// One database a compaction may rewrite.
struct GroupInfo {
  LONG record;
  // The used figures drive the progress bar; needed decides the order of work and the disk space
  // check.
  std::uint64_t size, used, needed;
};

// The progress dialog counts in LONG, so larger sums stop at the maximum: 3,000,000,000 becomes
// 2,147,483,647 instead of turning negative.
LONG ClampToLong(std::uint64_t n) { return static_cast<LONG>(std::min<std::uint64_t>(n, 0x7FFFFFFF)); }

}  // namespace

// A null set stands for all groups.
void GroupFile::MarkGroupsRead(const SetN* records, bool flag) {
  HourGlass wait;
  // The unread set must be built before the loop, which tests it to skip groups.
  BuildUnreadSet();
  for (LONG n = 0; n < GetCount(); ++n) {
    if (records && !records->Test(static_cast<std::uint32_t>(n))) continue;
    // Marking read opens only groups in the unread set; marking unread has to visit each chosen
    // group.
    if (flag && !unreadSet.Test(static_cast<std::uint32_t>(n))) continue;
    ArticleListView list(*GetManager(), GetArticleListDocId(n), true);
    list->MarkAllRead(flag);
  }
}

void GroupFile::RetrieveMarkedBodies() {
  // Record numbers are collected first, so the article lists are opened only after the walk over
  // the records has ended.
  std::vector<LONG> marked;
  ForEachRecord(
      [&](GroupRec& record, LONG n) {
        if (record.Has(kGroupMarked)) marked.push_back(n);
        return true;
      },
      false);
  for (LONG n : marked) {
    ArticleListView list(*GetManager(), GetArticleListDocId(n), true);
    list->RetrieveMarked();
  }
}

// A single member is edited with its own values in the dialog; several share one dialog whose
// answer is merged into each group.
void GroupFile::EditGroupProps(const SetN& records) {
  std::vector<LONG> members;
  SetNIter it(records);
  // The walk ends at a negative number or at the first one past the last record, so numbers beyond
  // the database are ignored.
  for (long n = it++; n >= 0 && n < GetCount(); n = it++) members.push_back(n);
  if (members.empty()) return;
  if (members.size() == 1) {
    ArticleListView list(*GetManager(), GetArticleListDocId(members[0]), true);
    DefGroupProps props = list->GetGroupProps(true);
    if (RunGroupPropsDlg(props)) list->SetGroupProps(props);
    return;
  }
  DefGroupProps changes;
  changes.InitMixed();
  if (!RunGroupPropsDlg(changes)) return;
  HourGlass wait;
  for (LONG n : members) {
    // Folders are passed over only here; a folder selected alone is edited above.
    if (IsFolder(n)) continue;
    ArticleListView list(*GetManager(), GetArticleListDocId(n), true);
    // Each group starts from its own properties, so merging the answer does not carry one group's
    // values into the next.
    DefGroupProps props = list->GetGroupProps(false);
    props.MergeChanges(changes);
    list->SetGroupProps(props);
  }
}

DefGroupProps GroupFile::GetGroupPropsByName(const char* name, bool folder) {
  const LONG n = FindGroup(name, folder);
  if (n < 0) return DefGroupProps::GetDefaults();
  ArticleListView list(*GetManager(), GetArticleListDocId(n), true);
  return list->GetGroupProps(true);
}

// Mode 0 takes all groups and ignores the set; with any other mode the set must not be null,
// because it is tested for each record.
void GroupFile::PurgeGroups(int mode, const SetN* records, bool compactAfter) {
  if (TaskMgrHasActiveTasks()) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kNoPurgeWhileOnline);
    return;
  }
  std::unique_ptr<ProgressDlg> dialog = MakeProgressDlg(GetMainWindow(), kPurgeTemplate | kPurgeCaption << 16);
  dialog->Create();
  std::vector<LONG> candidates;
  std::uint64_t total = 0;
  {
    HourGlass wait;
    ForEachInSet(
        [&](GroupRec& record, LONG n) {
          if (record.Has(kGroupFolder) || (mode != 0 && !records->Test(static_cast<std::uint32_t>(n)))) return true;
          // The count serves twice: groups without articles are never opened, and the rest add up
          // to the dialog's total.
          const std::uint32_t count = ArticleList::CountOf(*GetManager(), record.DatabaseId());
          if (count == 0) return true;
          candidates.push_back(n);
          total += count;
          return true;
        },
        mode == 0 ? nullptr : records, false);
  }
  dialog->SetTotal(ClampToLong(total));
  for (LONG n : candidates) {
    // Cancelling is checked between groups, so groups already purged stay purged.
    if (dialog->cancelled) break;
    dialog->SetItemText(kTextLine, FormatResourceString(kPurgingGroup, GetItem(n).name.c_str()));
    ArticleListView list(*GetManager(), GetArticleListDocId(n), true);
    list->Purge(*dialog);
  }
  // The dialog is gone before a compaction starts, since that may put up a progress dialog of its
  // own.
  dialog->Destroy(0);
  dialog.reset();
  if (compactAfter && GetIntParam(Setting::PurgingCompressOnPurge)) CompactGroups(mode == 0 ? nullptr : records, false);
}

// With ask set, the user decides and is told the outcome; without it, the percentage setting
// decides and the method ends silently.
void GroupFile::CompactGroups(const SetN* records, bool ask) {
  if (TaskMgrHasActiveTasks()) {
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kNoCompactWhileOnline);
    return;
  }
  std::vector<GroupInfo> candidates;
  std::uint64_t sizeSum = 0, usedSum = 0, neededSum = 0;
  auto add = [&](LONG record, std::uint64_t size, std::uint64_t used, std::uint64_t needed) {
    // Size and needed are summed over all databases looked at, but used only over the candidates,
    // because only those move the progress bar.
    sizeSum += size;
    neededSum += needed;
    // The zero test also guards the division. Size 1000 with needed 995 gives 99 and qualifies;
    // needed 1000 gives 100 and does not.
    if (size == 0 || needed * 100 / size >= kCandidateThreshold) return;
    candidates.push_back({record, size, used, needed});
    usedSum += used;
  };
  {
    HourGlass wait;
    std::uint32_t size = 0, used = 0, needed = 0;
    OutBoxGetStats(size, used, needed);
    // The out box is considered whatever groups the set names.
    add(kOutBoxRecord, size, used, needed);
    std::vector<LONG> present;
    ForEachInSet(
        [&](GroupRec& record, LONG n) {
          if ((!records || records->Test(static_cast<std::uint32_t>(n))) && ArticleList::Exists(record.DatabaseId()))
            present.push_back(n);
          return true;
        },
        records, false);
    for (LONG n : present) {
      ArticleListView list(*GetManager(), GetArticleListDocId(n), true);
      DWORD fileSize = 0, inUse = 0, afterwards = 0;
      // The files are opened before their statistics are asked for.
      list->File().OpenFiles();
      list->File().GetDataStats(fileSize, inUse, afterwards);
      add(n, fileSize, inUse, afterwards);
    }
  }
  if (candidates.empty()) {
    if (ask) ResourceMessageBox(MB_OK | MB_ICONINFORMATION, 0, 0, kNothingToCompact);
    return;
  }
  // A skipped database may need more than its size: sizes 1000 and 1000 with needs 900 and 1200
  // give 2000 against 2100. The fixed 512 then keeps the unsigned subtraction from wrapping.
  const std::uint64_t reclaimable = sizeSum > neededSum ? sizeSum - neededSum : 512;
  // Whole percent, rounded down: 4,000 of 1,000,000 gives 0, which selects the question worded for
  // less than one percent.
  const std::uint64_t percent = sizeSum ? reclaimable * 100 / sizeSum : 0;
  if (ask) {
    const std::string text = FormatByteSize(reclaimable);
    const unsigned long shown = static_cast<unsigned long>(std::max<std::uint64_t>(percent, 1));
    if (ResourceMessageBox(MB_YESNO | MB_ICONQUESTION, 0, 0, percent == 0 ? kCompactQuestionBelowOne : kCompactQuestion,
                           text.c_str(), shown) != IDYES)
      return;
  } else {
    const int wanted = GetIntParam(Setting::PurgingCompressPercent);
    // A negative setting turns automatic compaction off; otherwise the gain must reach the set
    // percentage.
    if (wanted < 0 || percent < static_cast<std::uint64_t>(wanted)) return;
  }

  std::unique_ptr<ProgressDlg> dialog =
      MakeProgressDlg(GetMainWindow(), kCompactTemplate | kCompactCaption << 16);
  dialog->Create();
  dialog->SetTotal(ClampToLong(usedSum));
  // Smallest need first: once one candidate does not fit, no later one needs less, so the loop can
  // stop there.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const GroupInfo& a, const GroupInfo& b) { return a.needed < b.needed; });
  std::uint64_t finished = 0, shortOf = 0, available = 0;
  for (const GroupInfo& candidate : candidates) {
    if (dialog->cancelled) break;
    // Measured again for each candidate, because the compactions before it change the free space.
    available = GetFreeDiskSpace();
    if (available < candidate.needed + kFreeDiskMargin) {
      shortOf = candidate.needed + kFreeDiskMargin;
      break;
    }
    const std::string name =
        candidate.record == kOutBoxRecord ? ResourceString(kOutBoxName) : GetItem(candidate.record).name;
    dialog->SetItemText(kTextLine, FormatResourceString(kCompactingItem, name.c_str()));
    if (candidate.record == kOutBoxRecord) {
      OutBoxCompact(*dialog);
    } else {
      ArticleListView list(*GetManager(), GetArticleListDocId(candidate.record), true);
      list->Compact(*dialog);
    }
    // Progress advances by the candidate's used bytes, the same measure as the total, so the bar
    // ends full when all are done.
    finished += candidate.used;
    dialog->SetDone(ClampToLong(finished));
  }
  dialog->Destroy(0);
  dialog.reset();
  // The margin makes shortOf nonzero whenever space ran out, so zero means that no shortage
  // occurred.
  if (ask && shortOf) {
    const std::string needed = FormatByteSize(shortOf), free = FormatByteSize(available);
    ResourceMessageBox(MB_OK | MB_ICONEXCLAMATION, 0, 0, kNotEnoughSpace, needed.c_str(), free.c_str());
  }
}
