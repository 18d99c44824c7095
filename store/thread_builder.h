// Thread order: every article goes under its parent, found by message-id hash through its
// References (and, when chosen, under the first article of its subject), children by date, and
// the threads are numbered depth first. The merge of new headers and re-sorting share it.
#pragma once

#include <cstdint>

#include "foundation/big_array.h"
#include "store/article_rec.h"
#include "store/counted_set.h"

// The deepest depth stored; deeper replies are shown at this depth.
constexpr std::uint16_t kMaxThreadDepth = 15;

struct ThreadOptions {
  bool newSubjectStartsNewThread;  // a reply with another subject than its parent's starts a thread
  bool subjectThreading;           // threads without a common parent join when their subjects match

  // [Browser] NewSubjectStartsNewThread and SubjectThreading.
  static ThreadOptions FromSettings();
};

// The ancestors of one record at a time, nearest first, as message-id hashes.
class AncestorWalk {
 public:
  virtual ~AncestorWalk() = default;
  // Starts at the record of a place (asked once for every record, in date order); answers the
  // nearest ancestor's hash, 0 when it has none.
  virtual std::uint32_t First(std::uint32_t place, ArticleRec& record) = 0;
  // The next older ancestor's hash, 0 when there is none.
  virtual std::uint32_t Next() = 0;
  // Whether the record at a place whose message-id hash matches the ancestor reached is that
  // ancestor. A walk that knows only hashes takes the match.
  virtual bool IsAncestor(std::uint32_t) { return true; }
};

// The direct parent alone.
class ParentHashWalk : public AncestorWalk {
 public:
  std::uint32_t First(std::uint32_t, ArticleRec& record) override { return record.ParentHash; }
  std::uint32_t Next() override { return 0; }
};

// Threads the records of places 1 .. count - 1. A record whose direct parent hash names only
// other articles (as IsAncestor tells) keeps the hash of the ancestor it was put under instead,
// or 0, so that a later threading by hashes alone does not take one of them for its parent. q (count entries) comes back holding the places
// in thread order; every record's Links then hold its thread start and end bits, its depth, and
// in bits 10-11 its thread's state: watched when any article of the thread came in watched
// (bits 10-11), else ignored when any came in ignored. A chain of parents that loops back on
// itself is cut at its earliest article, which then starts a thread.
void ThreadArticles(BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count, AncestorWalk& ancestors,
                    const ThreadOptions& options);

// Thread order of a whole database: records 1 .. count - 1 are put into thread order in place,
// map gets the old-to-new positions and the watched and ignored sets are rebuilt so that every
// thread has one state.
void BuildThreads(BigArray<ArticleRec>& records, std::uint32_t* q, std::uint32_t count, BigArray<long>& map,
                  TriSet& threads, AncestorWalk& ancestors, const ThreadOptions& options);
