// The message list pane's decisions that need no window: where the columns start, the titles
// and sort mark of each sort order, what a column click sorts by, a row's status icons and
// text, where a follow-up's author goes, and what View Item does for a message.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win/windows.h"
#include "store/article_item.h"

enum ArticleListColumn : int { kStatusColumn = 0, kSubjectColumn = 1, kAuthorColumn = 2, kDateColumn = 3 };
constexpr int kArticleListColumnCount = 4;
// The icon strip: retrieval mark, thread state, kept, body, thread head.
constexpr int kStatusIconSlots = 5;
enum StatusIconSlot : int { kMarkSlot = 0, kThreadStateSlot = 1, kKeptSlot = 2, kBodySlot = 3, kThreadHeadSlot = 4 };

// The starts of columns 1-3 in the header's units; a missing or 0 value follows the previous
// column at the default distance.
void FillArticleListColumns(std::int16_t starts[3]);
void ReadArticleListColumns(std::int16_t starts[3]);
void WriteArticleListColumns(const std::int16_t starts[3]);

struct SortTitles {
  UINT statusTitle;  // column 0
  UINT dateTitle;    // column 3
  int sortColumn;    // the column with the sort mark
};
SortTitles GetSortTitles(int order);
// The sort command of a click on a column title: the status column switches between thread
// and size order.
UINT SortCommandForColumn(int column, int order);

// articles: how many articles the row stands for (more than 1: a collapsed thread).
void GetStatusIcons(const ArticleItem& item, std::uint16_t articles, int icons[kStatusIconSlots]);
std::string GetStatusText(const ArticleItem& item, std::uint16_t articles);

// Where a follow-up's author goes in the subject column [left, right).
struct FollowUpPlacement {
  int x;
  bool marked;  // too deep for the column: ">> " and the author near the right edge
};
FollowUpPlacement PlaceFollowUp(int left, int right, int depth, int maxNestLevel, int indentUnit);
// The subject column's text of a follow-up that does not fit.
std::string MarkedFollowUpText(std::string_view author);

// View Item, first step: the body of a message not yet retrieved.
enum class ViewItemFetch { kGoOn, kRetrieveFirst, kStop, kMarkInstead };
ViewItemFetch DecideViewItemFetch(const ArticleItem& item, int autoView, bool online);
bool CanRetrieveNow(int autoView, bool online);
// Second step, on the item as it is after the first.
enum class ViewItemAction { kNothing, kLaunchBinaries, kMarkRead, kShow };
ViewItemAction DecideViewItemAction(const ArticleItem& item, bool canRetrieveNow, bool viewLaunchesBinary);
