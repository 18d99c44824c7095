/*
 * Turns a flat set of article records into threads. The records are first sorted by date into q;
 * parents are then looked up by hash, loops cut, subjects optionally joined, and the resulting
 * trees walked to write depth and order back. ThreadBuilder's steps share its parent array and the
 * thread start bit in each record's Links, and each step relies on the ones before it.
 * BuildThreads wraps this for a whole database: it carries the watched and ignored states in the
 * records while they move and reads them back afterwards.
 */
#include "store/thread_builder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "store/fast_hash_table.h"
#include "store/sort_orders.h"

namespace {

struct ThreadLink {
  std::uint32_t firstChild;
  std::uint32_t nextSibling;
};

// Place 0 holds no article, so 0 can mark a missing parent, child or table entry.
constexpr std::uint32_t kNone = 0;

std::uint16_t ThreadStateBits(const ArticleRec& record) {
  return static_cast<std::uint16_t>((record.Links & kLinkThreadStateMask) >> kLinkThreadStateShift);
}

void SetThreadStateBits(ArticleRec& record, std::uint16_t state) {
  record.Links = static_cast<std::uint16_t>((record.Links & ~kLinkThreadStateMask) |
                                            ((state << kLinkThreadStateShift) & kLinkThreadStateMask));
}

void SetLinkBit(ArticleRec& record, std::uint16_t bit, bool on) {
  record.Links = static_cast<std::uint16_t>(on ? record.Links | bit : record.Links & ~bit);
}

bool IsRoot(const ArticleRec& record) { return record.Links & kLinkThreadStart; }

// Places by a hash in two arrays, without a node to allocate for each. Buckets and the order of
// a bucket's places are FastHashTable's: the first place added, then the later ones newest first.
class PlaceTable {
 public:
  explicit PlaceTable(std::uint32_t count) : first(kArticleTableBuckets, kNone), slots(count) {}

  // Each place may be added only once, because its single slot holds its link in the chain. Places
  // 4, 7 and 9 added to one bucket are found in the order 4, 9, 7.
  void Add(std::uint32_t hash, std::uint32_t place) {
    slots[place].hash = hash;
    std::uint32_t& bucket = first[BucketOf(hash)];
    if (bucket == kNone) {
      bucket = place;
      slots[place].next = kNone;
    } else {
      slots[place].next = slots[bucket].next;
      slots[bucket].next = place;
    }
  }

  // The first place of the hash, in bucket order, that accept takes; kNone when none does.
  template <class F>
  std::uint32_t FindIf(std::uint32_t hash, F&& accept) const {
    // Different hashes can share a bucket, so the full hash is compared before accept is asked.
    for (std::uint32_t place = first[BucketOf(hash)]; place != kNone; place = slots[place].next)
      if (slots[place].hash == hash && accept(place)) return place;
    return kNone;
  }
  std::uint32_t Find(std::uint32_t hash) const {
    return FindIf(hash, [](std::uint32_t) { return true; });
  }

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t next;
  };
  static std::uint32_t BucketOf(std::uint32_t hash) { return FoldHalves(hash) % kArticleTableBuckets; }

  std::vector<std::uint32_t> first;
  std::vector<Slot> slots;
};

// Between steps a record has its thread start bit set exactly when its parent is kNone; a step
// that changes one must change the other. The public methods run once each in the order declared,
// and only JoinSubjects may be left out.
class ThreadBuilder {
 public:
  ThreadBuilder(BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count)
      : records(records), q(q), count(count), parent(count, kNone), linkSeq(count, 0), links(count, {kNone, kNone}) {
    linkOrder.reserve(count);
  }

  void FindParents(AncestorWalk& ancestors, bool newSubjectStartsNewThread);
  void BreakLoops();
  void JoinSubjects();
  void BuildChildLists();
  void Number();
  void MarkThreadEnds();

 private:
  void Link(std::uint32_t child, std::uint32_t to) {
    parent[child] = to;
    linkSeq[child] = static_cast<std::uint32_t>(linkOrder.size());
    linkOrder.push_back(child);
  }
  std::uint32_t NumberThread(std::uint32_t root, std::uint32_t next, std::uint16_t& gathered,
                             std::vector<std::uint32_t>& order);

  BigArray<ArticleRec>& records;
  std::uint32_t* q;
  std::uint32_t count;
  std::vector<std::uint32_t> parent;
  // Children in the order they were linked; a child linked again (after its loop was cut)
  // counts by its last link.
  std::vector<std::uint32_t> linkOrder;
  // The index in linkOrder of a child's latest link; an older entry for the same child no longer
  // matches it and is skipped.
  std::vector<std::uint32_t> linkSeq;
  std::vector<ThreadLink> links;
};

void ThreadBuilder::FindParents(AncestorWalk& ancestors, bool newSubjectStartsNewThread) {
  PlaceTable ids(count);
  // All ids go in before the first lookup, since a parent may be dated later than its reply.
  for (std::uint32_t place = 1; place < count; ++place) ids.Add(records[place].IdHash, place);
  for (std::uint32_t i = 1; i < count; ++i) {
    const std::uint32_t place = q[i];
    ArticleRec& record = records[place];
    std::uint32_t found = kNone;
    std::uint32_t foundBy = 0;
    bool parentHashTaken = false;
    bool direct = true;
    // The step calls Next once more after a match, before the condition ends the loop, so foundBy
    // keeps the hash that matched.
    for (std::uint32_t hash = ancestors.First(place, record); hash && !found; hash = ancestors.Next()) {
      bool named = false;
      const std::uint32_t candidate = ids.FindIf(hash, [&](std::uint32_t other) {
        // An article that names itself among its references is not its own parent.
        if (other == place) return false;
        named = true;
        return ancestors.IsAncestor(other);
      });
      if (candidate != kNone) {
        found = candidate;
        foundBy = hash;
      } else if (direct && named) {
        // Set only when the nearest ancestor's hash matched other articles and IsAncestor refused
        // them all. A parent that is simply absent leaves ParentHash alone.
        parentHashTaken = true;
      }
      direct = false;
    }
    if (parentHashTaken) record.ParentHash = foundBy;
    const bool root = !found || (newSubjectStartsNewThread && records[found].SubjectHash != record.SubjectHash);
    // Written for roots and replies alike, so a start bit left from an earlier threading is
    // cleared.
    SetLinkBit(record, kLinkThreadStart, root);
    if (!root) Link(place, found);
  }
}

void ThreadBuilder::BreakLoops() {
  std::vector<std::uint32_t> rank(count, 0);
  // Inverts q: rank gives each place its position in date order.
  for (std::uint32_t i = 1; i < count; ++i) rank[q[i]] = i;
  enum : std::uint8_t { kUnseen, kOnPath, kDone };
  std::vector<std::uint8_t> state(count, kUnseen);
  std::vector<std::uint32_t> path;
  for (std::uint32_t i = 1; i < count; ++i) {
    path.clear();
    std::uint32_t p = q[i];
    // Follows parents until the chain ends, meets an article finished earlier, or returns to this
    // path. Finished articles are not walked again, so the total work stays linear.
    while (p != kNone && state[p] == kUnseen) {
      state[p] = kOnPath;
      path.push_back(p);
      p = parent[p];
    }
    if (p != kNone && state[p] == kOnPath) {
      // The path ends in a loop starting at p: cut it at its earliest article.
      auto loop = std::find(path.begin(), path.end(), p);
      // Only the loop itself is searched, not the replies leading into it. With parents 5 to 8, 8
      // to 3 and 3 to 8, the path is 5, 8, 3 and the choice is between 8 and 3.
      const std::uint32_t cut = *std::min_element(loop, path.end(), [&](std::uint32_t a, std::uint32_t b) {
        return rank[a] < rank[b];
      });
      parent[cut] = kNone;
      SetLinkBit(records[cut], kLinkThreadStart, true);
    }
    for (std::uint32_t member : path) state[member] = kDone;
  }
}

// Runs after the loops are cut, so that articles made roots there can join too. A later root goes
// directly under the first root of its subject, which itself stays a root, so no new loop can
// arise.
void ThreadBuilder::JoinSubjects() {
  PlaceTable subjects(count);
  for (std::uint32_t i = 1; i < count; ++i) {
    const std::uint32_t place = q[i];
    ArticleRec& record = records[place];
    if (!IsRoot(record)) continue;
    if (const std::uint32_t first = subjects.Find(record.SubjectHash); first != kNone) {
      SetLinkBit(record, kLinkThreadStart, false);
      Link(place, first);
    } else {
      subjects.Add(record.SubjectHash, place);
    }
  }
}

// Children lie in ascending date order; among equal dates the one linked last comes first.
void ThreadBuilder::BuildChildLists() {
  // Counts each parent's children one entry further on, so that the running sum makes start[p] ..
  // start[p + 1] the range of p's children. If 5 and 7 are under 2 and 6 is under 3, the ranges
  // begin at start[2] = 0 and start[3] = 2, and end at start[4] = 3.
  std::vector<std::uint32_t> start(count + 1, 0);
  for (std::uint32_t seq = 0; seq < linkOrder.size(); ++seq) {
    const std::uint32_t child = linkOrder[seq];
    // Skips a cut article that stayed a root and the outdated entry of one that was linked again.
    if (linkSeq[child] == seq && parent[child] != kNone) ++start[parent[child] + 1];
  }
  for (std::uint32_t p = 1; p <= count; ++p) start[p] += start[p - 1];
  std::vector<std::uint32_t> children(start[count]);
  // A separate write position per parent, because start is still needed for the ranges below.
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  for (std::uint32_t seq = 0; seq < linkOrder.size(); ++seq) {
    const std::uint32_t child = linkOrder[seq];
    if (linkSeq[child] == seq && parent[child] != kNone) children[fill[parent[child]]++] = child;
  }
  for (std::uint32_t p = 1; p < count; ++p) {
    auto first = children.begin() + start[p];
    auto last = children.begin() + start[p + 1];
    if (first == last) continue;
    // Reversing before a stable sort is what puts the last linked first among equal dates.
    std::reverse(first, last);
    std::stable_sort(first, last, [&](std::uint32_t a, std::uint32_t b) { return records[a].Date < records[b].Date; });
    links[p].firstChild = *first;
    for (auto c = first; c + 1 != last; ++c) links[*c].nextSibling = *(c + 1);
  }
}

// Depth first, without recursion: a chain of replies may be as long as the database.
std::uint32_t ThreadBuilder::NumberThread(std::uint32_t root, std::uint32_t next, std::uint16_t& gathered,
                                          std::vector<std::uint32_t>& order) {
  std::uint32_t place = root;
  std::uint32_t depth = 0;
  for (;;) {
    ArticleRec& record = records[place];
    const std::uint16_t state = ThreadStateBits(record);
    // Once watched is seen nothing replaces it; before that, a later nonzero state replaces an
    // earlier one.
    if (state != 0 && gathered != kThreadWatched) gathered = state;
    const std::uint32_t shown = std::min<std::uint32_t>(depth, kMaxThreadDepth);
    record.Links = static_cast<std::uint16_t>((record.Links & ~kLinkDepthMask) | (shown << kLinkDepthShift));
    order[next++] = place;
    if (links[place].firstChild != kNone) {
      place = links[place].firstChild;
      ++depth;
      continue;
    }
    // Climbs until an ancestor has a sibling left to visit. If 1 has children 2 and 3, and 2 has
    // child 4, the order is 1, 2, 4, 3 with depths 0, 1, 2, 1.
    while (place != root && links[place].nextSibling == kNone) {
      place = parent[place];
      --depth;
    }
    if (place == root) return next;
    place = links[place].nextSibling;
  }
}

// Threads follow the date order of their roots. The walks together reach every article only
// because the loops were cut: a closed loop has no root, and its articles would be missing from
// order.
void ThreadBuilder::Number() {
  std::vector<std::uint32_t> order(count, kNone);
  std::uint32_t next = 1;
  for (std::uint32_t i = 1; i < count; ++i) {
    const std::uint32_t root = q[i];
    if (!IsRoot(records[root])) continue;
    std::uint16_t gathered = kThreadNone;
    next = NumberThread(root, next, gathered, order);
    SetThreadStateBits(records[root], gathered);
  }
  // The result is built apart from q because the loop above still reads the roots from it.
  std::copy(order.begin() + 1, order.end(), q + 1);
}

void ThreadBuilder::MarkThreadEnds() {
  std::uint16_t state = kThreadNone;
  for (std::uint32_t i = 1; i < count; ++i) {
    ArticleRec& record = records[q[i]];
    const bool root = IsRoot(record);
    // Whether the previous article ends its thread is known only now: it does exactly when this
    // one starts another.
    if (i > 1) SetLinkBit(records[q[i - 1]], kLinkThreadEnd, root);
    if (root) state = ThreadStateBits(record);
    // Number left the gathered state on the root alone; this spreads it to the replies, which
    // follow their root directly in q.
    SetThreadStateBits(record, state);
  }
  SetLinkBit(records[q[count - 1]], kLinkThreadEnd, true);
}

// The order of CompareDateAscending with the index last: each record's date and number go into
// one key, sorted a digit at a time from the lowest, each pass keeping the order of equal
// digits, so that equal keys stay in index order. A digit that all keys share costs one count.
void SortByDate(const BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count) {
  // Needs at least one record, as keys[0] is read below; ThreadArticles returns early when there
  // is none.
  struct Keyed {
    std::uint64_t key;
    std::uint32_t place;
  };
  std::vector<Keyed> keys(count - 1), sorted(count - 1);
  for (std::uint32_t i = 1; i < count; ++i) {
    const ArticleRec& record = records[i];
    // Flipping the sign bit maps -1 to 0x7fffffff and 0 to 0x80000000, so negative dates sort
    // first as unsigned values.
    const auto date = static_cast<std::uint32_t>(record.Date) ^ 0x80000000u;  // signed order
    keys[i - 1] = {(std::uint64_t{date} << 32) | record.Number, i};
  }
  // Wide digits for many keys (fewer passes), narrow ones where counting them would cost more.
  const int digitBits = count > 4096 ? 16 : 8;
  const std::uint64_t digitMask = (std::uint64_t{1} << digitBits) - 1;
  std::vector<std::uint32_t> start(digitMask + 1);
  for (int shift = 0; shift < 64; shift += digitBits) {
    std::fill(start.begin(), start.end(), 0);
    for (const Keyed& k : keys) ++start[(k.key >> shift) & digitMask];
    // If the first key's digit accounts for all the keys, the pass would change nothing.
    if (start[(keys[0].key >> shift) & digitMask] == keys.size()) continue;
    std::uint32_t at = 0;
    // Turns counts into start positions: 2, 0, 3 becomes 0, 2, 2.
    for (std::uint32_t& s : start) at += std::exchange(s, at);
    for (const Keyed& k : keys) sorted[start[(k.key >> shift) & digitMask]++] = k;
    keys.swap(sorted);
  }
  for (std::uint32_t i = 1; i < count; ++i) q[i] = keys[i - 1].place;
}

}  // namespace

ThreadOptions ThreadOptions::FromSettings() {
  return {GetIntParam(Setting::BrowserNewSubjectStartsNewThread) != 0,
          GetIntParam(Setting::BrowserSubjectThreading) != 0};
}

void ThreadArticles(BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count, AncestorWalk& ancestors,
                    const ThreadOptions& options) {
  if (count <= 1) return;
  SortByDate(records, q, count);
  ThreadBuilder builder(records, q, count);
  builder.FindParents(ancestors, options.newSubjectStartsNewThread);
  builder.BreakLoops();
  if (options.subjectThreading) builder.JoinSubjects();
  builder.BuildChildLists();
  builder.Number();
  builder.MarkThreadEnds();
}

void BuildThreads(BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count, BigArray<long>& map,
                  TriSet& threads, AncestorWalk& ancestors, const ThreadOptions& options) {
  if (count <= 1) return;
  // The sets are indexed by position, so the states are copied into the records, where they take
  // part in threading and travel with the move. Set positions count from 0, one below the places.
  for (std::uint32_t place = 1; place < count; ++place)
    SetThreadStateBits(records[place], static_cast<std::uint16_t>(threads.GetState(place - 1)));
  ThreadArticles(records, q, count, ancestors, options);
  PutRecordsInOrder(records, q, count, map);
  // Threading may have changed the states, so the sets are refilled from the moved records rather
  // than remapped.
  threads.Clear();
  for (std::uint32_t place = 1; place < count; ++place)
    threads.SetState(place - 1, ThreadStateBits(records[place]));
}
