// The message list's view of an article database: display rows, thread extents, the next
// unread article and the row maps of collapsed and expanded threads.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/string_finder.h"
#include "store/article_file.h"
#include "store/article_state.h"
#include "store/author_name.h"
#include "store/list_mapper.h"

namespace {

// Records read at once by the walks over the whole index: 60,000 bytes.
constexpr std::uint32_t kRecordChunk = 1875;
// The most of a header text line that a search looks at.
constexpr unsigned kSearchedText = 60000;

bool StartsThread(const ArticleRec& record) { return record.Links & kLinkThreadStart; }
bool EndsThread(const ArticleRec& record) { return record.Links & kLinkThreadEnd; }
// A thread of one article carries both the start and the end bit.
bool IsWholeThread(const ArticleRec& record) { return StartsThread(record) && EndsThread(record); }
// The flag counts only while the body is stored; over a body in any other state it is ignored.
bool IsDecodedFile(const ArticleRec& record) {
  return (record.Flags & kArticleAttachmentDecoded) && GetBodyState(record) == kBodyStored;
}

}  // namespace

// Calls f in position order. With 4000 records the chunks begin at 0, 1875 and 3750, and the last
// holds 250. When a later chunk fails to read, f has already seen the earlier ones, so a caller
// may end up with a partial result.
void ArticleFile::ForEachRecord(const std::function<void(long, const ArticleRec&)>& f) {
  const std::uint32_t n = GetCount();
  if (n == 0 || !index) return;
  BigArray<ArticleRec> chunk(std::min(n, kRecordChunk));
  for (std::uint32_t first = 0; first < n; first += kRecordChunk) {
    const std::uint32_t k = std::min(kRecordChunk, n - first);
    // A record that cannot be read ends the walk rather than showing made-up rows.
    if (!index->ReadN(static_cast<LONG>(first + 1), chunk.Items(), static_cast<LONG>(k))) return;
    for (std::uint32_t i = 0; i < k; ++i) f(static_cast<long>(first + i), chunk[i]);
  }
}

// Describes article p, or the row of a collapsed thread reaching from p up to but not including e.
// Text, date, lines, depth, kept and thread state come from p alone; unread, marked and waiting
// look at the whole range. An unreadable p gives the row of no article.
ArticleItem ArticleFile::GetItem(long p, long e) {
  ArticleRec record;
  if (!ReadRecord(p, record)) return ArticleItem();
  e = std::min<long>(e, static_cast<long>(GetCount()));
  // An end at or before p means the single article: p = 10, e = 10 becomes the range 10 to 11.
  if (e <= p) e = p + 1;
  const auto from = static_cast<std::uint32_t>(p);
  const auto to = static_cast<std::uint32_t>(e);
  const int bodyState = GetBodyState(record);
  const int threadState = threads.GetState(from);
  const bool markedHere = markedBodies.Test(from) || markedFiles.Test(from);
  std::uint16_t display = static_cast<std::uint16_t>(bodyState);
  // Waiting wins over marked, and marked over the body state. Waiting counts anywhere in the
  // range, but the marked display needs p itself marked; a mark further down a collapsed thread
  // shows in anyMarked alone.
  if (waiting.TestRange(from, to))
    display = ArticleItem::kBeingRetrieved;
  else if (markedHere)
    display = ArticleItem::kMarkedForRetrieval;
  // An ignored thread shows as read although its articles may still be in the unread set.
  const bool anyUnread = threadState != kThreadIgnored && unread.GetSet().TestRange(from, to);
  const bool anyMarked = markedBodies.GetSet().TestRange(from, to) || markedFiles.GetSet().TestRange(from, to);
  const std::uint16_t role = IsWholeThread(record) ? ArticleItem::kWholeThread
                             : StartsThread(record) ? ArticleItem::kThreadFirst
                                                    : ArticleItem::kFollowUp;
  const bool decoded = IsDecodedFile(record);
  // The mail flag is looked at only in records of version 2 and up.
  const bool mail = GetRecordVersion(record) >= 2 && (record.Flags & kArticleIsMail);
  return ArticleItem(GetHeaderText(record), static_cast<std::uint32_t>(record.Date), record.Lines, anyUnread,
                     anyMarked, static_cast<std::uint16_t>(threadState), kept.Test(from), display, role,
                     static_cast<std::uint16_t>((record.Links & kLinkDepthMask) >> kLinkDepthShift), decoded, mail);
}

// The reader is called exactly once in either case; null and length 0 tell it that there is no
// body.
void ArticleFile::ReadBody(long p, ArticleBodyReader& reader) {
  std::unique_ptr<IStreamFile> body = OpenBody(p);
  if (!body) {
    reader.ReadBody(nullptr, 0);
    return;
  }
  const DWORD length = body->GetLength();
  // Both values are unsigned, so a position at or past the end must give 0 instead of wrapping to
  // a huge length.
  reader.ReadBody(body.get(), length > body->GetPosition() ? length - body->GetPosition() : 0);
}

std::unique_ptr<IStreamFile> ArticleFile::OpenBody(long p) {
  ArticleRec record;
  if (!ReadRecord(p, record) || GetBodyState(record) != kBodyStored || !data) return nullptr;
  return std::make_unique<IStreamFile>(*data, record.TextBlock, record.TextLength);
}

bool ArticleFile::IsBodyComplete(long p) {
  ArticleRec record;
  return ReadRecord(p, record) && IsRecordBodyComplete(record);
}

bool ArticleFile::HasDecodedFile(long p) {
  ArticleRec record;
  return ReadRecord(p, record) && IsDecodedFile(record);
}

// An unreadable position counts as the last, so a walk that asks article by article stops there.
bool ArticleFile::IsLastInThread(long p) {
  ArticleRec record;
  return !ReadRecord(p, record) || EndsThread(record);
}

// Walks back to the start bit and on to the end bit, counting p once. In a thread at 10 to 13, p =
// 12 gives first = 10 and count 4. With missing bits the walk stops at the first unreadable record
// or the edge of the index. An unreadable p answers 1 with first = 0.
std::uint32_t ArticleFile::GetThreadExtent(long p, long& first) {
  ArticleRec record;
  first = 0;
  if (!ReadRecord(p, record)) return 1;
  std::uint32_t count = 1;
  long start = p;
  if (!StartsThread(record)) {
    ArticleRec before;
    while (start > 0 && ReadRecord(start - 1, before)) {
      --start;
      ++count;
      if (StartsThread(before)) break;
    }
  }
  first = start;
  if (!EndsThread(record)) {
    ArticleRec after;
    for (long next = p + 1; ReadRecord(next, after); ++next) {
      ++count;
      if (EndsThread(after)) break;
    }
  }
  return count;
}

// The search includes p itself unless skipThread is set, and does not wrap to the top. On false, q
// is -1.
bool ArticleFile::FindNextUnread(long p, bool skipThread, long& q) {
  q = -1;
  const long n = static_cast<long>(GetCount());
  if (p < 0) p = 0;
  // Moves p past the end of its thread: in a thread at 10 to 13, p = 11 becomes 14.
  if (skipThread) {
    ArticleRec record;
    while (ReadRecord(p, record)) {
      ++p;
      if (EndsThread(record)) break;
    }
  }
  if (p >= n) return false;
  // Stepping through the unread set avoids reading the records of read articles.
  SetNIter it(unread.GetSet());
  it.Restart(static_cast<std::uint32_t>(p));
  for (long m = it++; m >= 0 && m < n; m = it++) {
    if (threads.GetState(static_cast<std::uint32_t>(m)) == kThreadIgnored) continue;
    q = m;
    return true;
  }
  return false;
}

// Looks in the subject and the author as the list shows it, beginning with the article at from; a
// negative from means 0.
bool ArticleFile::FindText(const char* text, long from, long& q) {
  q = -1;
  const std::uint32_t n = GetCount();
  if (!index || from >= static_cast<long>(n)) return false;
  const StringFinder finder(text, 0);
  std::vector<char> line(kSearchedText + 1);
  auto matches = [&](const ArticleRec& record) {
    unsigned got = 0;
    // The last two bytes of the text are left out. A text of two bytes or fewer is searched as
    // empty, since the subtraction would otherwise wrap.
    if (record.TextLength > 2) {
      IStreamFile reader(*data, record.TextBlock);
      got = reader.Read(line.data(), std::min<unsigned>(record.TextLength - 2u, kSearchedText));
    }
    line[got] = 0;
    char* cursor = line.data();
    const char* subject = TakeTabField(cursor);
    // The author is a view that need not end in a zero, so it is copied before Find takes it as a
    // C string.
    const std::string author(GetAuthorText(TakeTabField(cursor)));
    return finder.Find(subject, nullptr) || finder.Find(author.c_str(), nullptr);
  };
  // A chunk of records at a time, their head texts read in the order they lie in the file; the
  // first match in position order wins. A record that cannot be read ends the search there.
  BigArray<ArticleRec> chunk(std::min(n, kRecordChunk));
  std::vector<std::uint32_t> places;
  for (auto first = static_cast<std::uint32_t>(std::max(from, 0L)); first < n; first += kRecordChunk) {
    std::uint32_t k = std::min(kRecordChunk, n - first);
    bool last = false;
    // One bad record fails the whole chunk, so its records are read again singly and those before
    // the bad one are still searched.
    if (!index->ReadN(static_cast<LONG>(first + 1), chunk.Items(), static_cast<LONG>(k))) {
      std::uint32_t readable = 0;
      while (readable < k && ReadRecord(static_cast<long>(first + readable), chunk[readable])) ++readable;
      k = readable;
      last = true;
    }
    places.resize(k);
    for (std::uint32_t i = 0; i < k; ++i) places[i] = i;
    std::uint32_t found = k;
    VisitByHeadBlock(chunk, places, [&](std::uint32_t i) {
      // Visits do not come in position order. After a match at 40, record 57 is passed over
      // unread, but 12 is still tried and would replace it.
      if (i < found && matches(chunk[i])) found = i;
    });
    if (found < k) {
      q = static_cast<long>(first + found);
      return true;
    }
    if (last) break;
  }
  return false;
}

// A row's count tells how many articles it stands for; 0 marks an article shown singly from a
// longer thread. For a thread at 0 to 2 and a lone article at 3, thread rows are (0,3) and (3,1),
// article rows (0,0), (1,0), (2,0) and (3,1).
void ArticleFile::BuildThreadMap(bool threadRows, ListMapper& map) {
  map.Allocate(GetCount());
  long first = 0;
  std::uint16_t count = 0;
  ForEachRecord([&](long p, const ArticleRec& record) {
    if (!threadRows) {
      map.Append(static_cast<std::uint16_t>(p), IsWholeThread(record) ? 1 : 0);
      return;
    }
    // Damaged links still give every position one row: a start ends an unfinished thread, and
    // a record after a thread's end begins a row without a start bit.
    if (StartsThread(record) || count == 0) {
      if (count > 0) map.Append(static_cast<std::uint16_t>(first), count);
      first = p;
      count = 0;
    }
    ++count;
    if (EndsThread(record)) {
      map.Append(static_cast<std::uint16_t>(first), count);
      count = 0;
    }
  });
  if (threadRows && count > 0) map.Append(static_cast<std::uint16_t>(first), count);
}

// Carries collapsed and expanded threads over a change of positions: the old rows are turned into
// sets of new positions, the new map is built from these, then old rows are matched to new ones.
// positionMap gives the new position of an old one, negative when removed. With forgetExpansion
// both sets stay empty, so collapseUnshown alone decides for threads of several articles.
void ArticleFile::RemapThreadMap(bool collapseUnshown, bool forgetExpansion, ListMapper& newMap,
                                 BigArray<long>& rowMap, const BigArray<long>& positionMap,
                                 const ListMapper& oldMap) {
  SetN shown;
  SetN collapsed;
  if (!forgetExpansion) {
    for (std::uint32_t row = 0; row < oldMap.GetRowCount(); ++row) {
      std::uint16_t first, count;
      oldMap.GetRow(row, first, count);
      for (std::uint32_t i = 0; i < std::max<std::uint16_t>(count, 1); ++i) {
        const long now = positionMap.At(first + i);
        if (now < 0) continue;
        shown.Set(static_cast<std::uint32_t>(now));
        // A lone article has count 1 and lands here too, so its thread stays one row when
        // follow-ups join it.
        if (count > 0) collapsed.Set(static_cast<std::uint32_t>(now));
      }
    }
  }
  newMap.Allocate(GetCount());
  long first = 0;
  std::uint32_t length = 0;
  auto endThread = [&] {
    const auto from = static_cast<std::uint32_t>(first);
    const auto to = from + length;
    // One article from a collapsed row is enough to collapse the whole thread, also where threads
    // have merged.
    const bool oneRow = length == 1 || collapsed.TestRange(from, to) ||
                        (collapseUnshown && !shown.TestRange(from, to));
    if (oneRow) {
      newMap.Append(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(length));
    } else {
      for (std::uint32_t p = from; p < to; ++p) newMap.Append(static_cast<std::uint16_t>(p), 0);
    }
    length = 0;
  };
  ForEachRecord([&](long p, const ArticleRec& record) {
    if (StartsThread(record) || length == 0) {
      if (length > 0) endThread();
      first = p;
    }
    ++length;
    if (EndsThread(record)) endThread();
  });
  // Closes a last thread whose end bit is missing.
  if (length > 0) endThread();
  // An old row leads to the new row of its first surviving article: if it covered 10 to 12 and 10
  // is gone, the new position of 11 decides. When none survives, rowMap keeps the value the caller
  // put there.
  for (std::uint32_t row = 0; row < oldMap.GetRowCount() && row < rowMap.Count(); ++row) {
    std::uint16_t oldFirst, count;
    oldMap.GetRow(row, oldFirst, count);
    for (std::uint32_t i = 0; i < std::max<std::uint16_t>(count, 1); ++i) {
      const long now = positionMap.At(oldFirst + i);
      long found;
      if (now >= 0 && newMap.FindRow(static_cast<std::uint16_t>(now), 1, found)) {
        rowMap[row] = found;
        break;
      }
    }
  }
}
