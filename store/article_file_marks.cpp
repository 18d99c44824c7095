// Read marks, retrieval marks, thread states and keeping: the reader's work on the list,
// kept in the database's position sets.
#include "store/article_file.h"
#include "store/article_state.h"

namespace {

// Positions out of range change nothing.
SetN InRange(const SetN& positions, std::uint32_t n) {
  SetN inRange(positions);
  inRange.Shrink(n);
  return inRange;
}

// Removing the common members first matters: {1,2,3} without {2,5} is {1,2,3} ^ {2} = {1,3}, where
// a plain ^ with the other set would bring in 5.
SetN Without(const SetN& set, const SetN& other) { return set ^ (set & other); }

// The callers here pass temporary sets, which live until the call ends, so f may change the
// database's own sets during the walk.
template <class F>
void ForEachMember(const SetN& set, F f) {
  SetNIter it(set);
  for (long m = it++; m >= 0; m = it++) f(static_cast<std::uint32_t>(m));
}

}  // namespace

// Answers whether the unread count changed, not whether the mark did. Marking an ignored article
// read still updates the set and dirty but answers false, so MarkRead sends no notice for it.
bool ArticleFile::MarkArticleRead(long p, bool read) {
  if (p < 0 || static_cast<std::uint32_t>(p) >= GetCount()) return false;
  const auto position = static_cast<std::uint32_t>(p);
  // A mark that is already as asked ends here, which keeps unreadCount from being adjusted twice
  // for one article.
  if (!(read ? unread.Remove(position) : unread.Add(position))) return false;
  dirty = true;
  // Ignored articles never count or show as unread.
  if (threads.GetState(position) == kThreadIgnored) return false;
  if (read)
    --unreadCount;
  else
    ++unreadCount;
  return true;
}

void ArticleFile::MarkRead(const SetN* positions, bool read) {
  auto mark = [&](std::uint32_t p) {
    if (MarkArticleRead(static_cast<long>(p), read)) owner.NotifyViews(kNotifyItemChanged, 2, static_cast<LPARAM>(p));
  };
  if (positions) {
    ForEachMember(InRange(*positions, GetCount()), mark);
  } else {
    for (std::uint32_t p = 0, n = GetCount(); p < n; ++p) mark(p);
  }
}

SetN ArticleFile::GetUnreadNotRetrieving() const {
  SetN busy = threads.Watched().GetSet() | markedBodies.GetSet() | markedFiles.GetSet();
  return Without(unread.GetSet(), busy);
}

// Answers only the positions added by this call, so asking again for articles still waiting yields
// nothing new. DeleteArticles spares waiting articles.
SetN ArticleFile::MarkWaitingForBodies(const SetN& positions) {
  SetN added;
  ForEachMember(InRange(positions, GetCount()), [&](std::uint32_t p) {
    ArticleRec record;
    if (waiting.Test(p) || !ReadRecord(static_cast<long>(p), record) || !NeedsBody(record)) return;
    waiting.Set(p);
    added.Set(p);
  });
  return added;
}

// Unmarking clears both kinds of mark. Marking passes over articles already marked for file
// retrieval and those that need no body.
SetN ArticleFile::MarkForRetrieval(const SetN& positions, bool mark) {
  if (!index) return SetN();
  dirty = true;
  const SetN members = InRange(positions, GetCount());
  if (!mark) {
    SetN changed = markedFiles.AddOrRemoveSet(members, false);
    changed |= markedBodies.AddOrRemoveSet(members, false);
    return changed;
  }
  SetN wanted;
  ForEachMember(Without(members, markedFiles.GetSet()), [&](std::uint32_t p) {
    ArticleRec record;
    if (ReadRecord(static_cast<long>(p), record) && NeedsBody(record)) wanted.Set(p);
  });
  return markedBodies.AddOrRemoveSet(wanted, true);
}

// The file mark replaces a body mark, and unlike MarkForRetrieval this does not ask whether a body
// is needed.
SetN ArticleFile::MarkForFileRetrieval(const SetN& positions) {
  dirty = true;
  const SetN members = InRange(positions, GetCount());
  SetN changed = markedBodies.AddOrRemoveSet(members, false);
  changed |= markedFiles.AddOrRemoveSet(members, true);
  return changed;
}

SetN ArticleFile::SetThreadState(const SetN& positions, int state) {
  if (!index) return SetN();
  dirty = true;
  SetN whole;
  ForEachMember(InRange(positions, GetCount()), [&](std::uint32_t p) {
    // One member brings in its whole thread: for a thread at positions 10 to 13, member 11 sets
    // all four and member 13 is then skipped without another lookup.
    if (whole.Test(p)) return;
    long first;
    const std::uint32_t count = GetThreadExtent(static_cast<long>(p), first);
    for (std::uint32_t i = 0; i < count; ++i) whole.Set(static_cast<std::uint32_t>(first) + i);
  });
  // Watching marks a thread's bodiless articles for retrieval; any other state drops its marks.
  SetN changed = MarkForRetrieval(whole, state == kThreadWatched);
  changed |= threads.SetStateOfSet(whole, state);
  // Ignored articles do not count as unread, so a change of state can alter the count without
  // touching the unread set.
  UpdateUnreadCount();
  return changed;
}

// Kept articles are exempt from purging and from being pushed out by new headers; DeleteArticles
// takes them only when alsoKept is set.
SetN ArticleFile::SetKept(const SetN& positions, bool keep) {
  dirty = true;
  return kept.AddOrRemoveSet(InRange(positions, GetCount()), keep);
}
