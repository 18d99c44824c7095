/*
 * Turns plain values such as a message item, a sort order or pixel limits into what the pane shows
 * or does, without touching a window. Column starts are the only data kept outside, read from and
 * written to the ini file, with 0 standing for a missing value. The two View Item decisions belong
 * together: the caller acts on the fetch decision first, then passes the item as it is afterwards
 * to the action decision.
 */
#include "browser/article_list_pane_rules.h"

#include <algorithm>

#include "foundation/ini_access.h"
#include "foundation/resource_string.h"
#include "store/article_state.h"
#include "store/counted_set.h"
#include "store/sort_orders.h"

namespace {

constexpr const char* kColumnsSection = "Browser";
constexpr const char* kColumnsKey = "ArticleListColumns";
// Default distances of columns 1-3 from the column before; column 0 starts at 0.
constexpr std::int16_t kDefaultDistance[3] = {100, 400, 200};

enum : UINT {
  kStatusTitle = 4465,
  kDateTitle = 4466,
  kDateAscendingTitle = 4467,
  kDateDescendingTitle = 4468,
  kThreadTitle = 4471,
  kSizeAscendingTitle = 4472,
  kSizeDescendingTitle = 4473,
};

enum : UINT { kSortThreadCmd = 4424, kSortSubjectCmd = 4425, kSortAuthorCmd = 4426, kSortDateCmd = 4427, kSortSizeCmd = 4428 };

// Indexed directly by sort order in GetSortTitles, so the rows must keep the sequence of the order
// values.
constexpr SortTitles kSortTitles[] = {
    {kThreadTitle, kDateTitle, kStatusColumn},         {kStatusTitle, kDateTitle, kSubjectColumn},
    {kStatusTitle, kDateTitle, kAuthorColumn},         {kStatusTitle, kDateAscendingTitle, kDateColumn},
    {kStatusTitle, kDateDescendingTitle, kDateColumn}, {kSizeAscendingTitle, kDateTitle, kStatusColumn},
    {kSizeDescendingTitle, kDateTitle, kStatusColumn},
};

}  // namespace

// Each default builds on the start before it, so {0, 0, 0} becomes {100, 500, 700} and {0, 300, 0}
// becomes {100, 300, 500}.
void FillArticleListColumns(std::int16_t starts[3]) {
  std::int16_t previous = 0;
  for (int i = 0; i < 3; ++i) {
    if (starts[i] == 0) starts[i] = static_cast<std::int16_t>(previous + kDefaultDistance[i]);
    previous = starts[i];
  }
}

void ReadArticleListColumns(std::int16_t starts[3]) {
  // Clearing first makes any value that is not read count as missing, so it gets its default.
  std::fill(starts, starts + 3, std::int16_t{0});
  IniGetIntList(kColumnsSection, kColumnsKey, starts, 3);
  FillArticleListColumns(starts);
}

void WriteArticleListColumns(const std::int16_t starts[3]) {
  IniWriteIntList(kColumnsSection, kColumnsKey, starts, 3);
}

SortTitles GetSortTitles(int order) {
  // A folder that never chose an order shows as threads.
  if (order < 0 || order >= static_cast<int>(std::size(kSortTitles))) order = kSortThreads;
  return kSortTitles[order];
}

UINT SortCommandForColumn(int column, int order) {
  switch (column) {
    case kSubjectColumn:
      return kSortSubjectCmd;
    case kAuthorColumn:
      return kSortAuthorCmd;
    case kDateColumn:
      return kSortDateCmd;
    default:
      return order == kSortThreads || order == kSortNotChosen ? kSortSizeCmd : kSortThreadCmd;
  }
}

// In each slot -1 means no icon; other values pick one of that slot's images. A binary file marked
// for retrieval still shows its body icon, while other marked messages show none.
void GetStatusIcons(const ArticleItem& item, std::uint16_t articles, int icons[kStatusIconSlots]) {
  icons[kMarkSlot] = item.marked ? 0 : -1;
  icons[kThreadStateSlot] = item.threadState == kThreadWatched ? 0 : item.threadState == kThreadIgnored ? 1 : -1;
  icons[kKeptSlot] = item.kept ? 0 : -1;
  switch (item.displayState) {
    case kBodyStored:
      icons[kBodySlot] = item.binaryFile ? 1 : item.mailMessage ? 4 : 0;
      break;
    case kBodyGone:
      icons[kBodySlot] = 2;
      break;
    case ArticleItem::kMarkedForRetrieval:
      icons[kBodySlot] = item.binaryFile ? 1 : -1;
      break;
    case ArticleItem::kBeingRetrieved:
      icons[kBodySlot] = 3;
      break;
    default:
      icons[kBodySlot] = -1;
      break;
  }
  icons[kThreadHeadSlot] = !item.StartsThreadWithFollowUps() ? -1 : articles > 1 ? 0 : 1;
}

// A collapsed thread of 5 articles gives "[+4]", leaving out the one the row itself shows; a
// single message gives its line count.
std::string GetStatusText(const ArticleItem& item, std::uint16_t articles) {
  if (articles > 1) return FormatString("[+%u]", static_cast<unsigned>(articles - 1));
  return std::to_string(item.lines);
}

// With left 100, right 300, unit 10 and depth 3 (maximum 5), the author goes at 130. With right
// 135 the limit is 125, so it is marked and placed there; with right 105 the limit of 95 is raised
// to left.
FollowUpPlacement PlaceFollowUp(int left, int right, int depth, int maxNestLevel, int indentUnit) {
  const int level = std::max(0, std::min(depth, maxNestLevel));
  const int indented = level * indentUnit + left;
  const int limit = right - indentUnit;
  if (limit > indented) return {indented, false};
  return {std::max(left, limit), true};
}

std::string MarkedFollowUpText(std::string_view author) {
  return FormatString(">> %.500s", std::string(author).c_str());
}

bool CanRetrieveNow(int autoView, bool online) { return autoView == 0 || online; }

// Offline, autoView 1 marks the message instead and other nonzero values stop; autoView 0
// retrieves regardless of the connection.
ViewItemFetch DecideViewItemFetch(const ArticleItem& item, int autoView, bool online) {
  const bool notRetrieved = item.displayState == kBodyNone || item.displayState == ArticleItem::kMarkedForRetrieval;
  if (item.binaryFile || !notRetrieved) return ViewItemFetch::kGoOn;
  if (CanRetrieveNow(autoView, online)) return ViewItemFetch::kRetrieveFirst;
  return autoView == 1 ? ViewItemFetch::kMarkInstead : ViewItemFetch::kStop;
}

// Launching is tested before the display state, so it applies to a binary file even when its body
// is gone.
ViewItemAction DecideViewItemAction(const ArticleItem& item, bool canRetrieveNow, bool viewLaunchesBinary) {
  if (item.binaryFile && viewLaunchesBinary) return ViewItemAction::kLaunchBinaries;
  switch (item.displayState) {
    case kBodyGone:
      return ViewItemAction::kMarkRead;
    case kBodyStored:
    case ArticleItem::kBeingRetrieved:
      return ViewItemAction::kShow;
    case kBodyNone:
    case ArticleItem::kMarkedForRetrieval:
      return canRetrieveNow ? ViewItemAction::kShow : ViewItemAction::kNothing;
    default:
      return ViewItemAction::kNothing;
  }
}
