/*
 * Judges a stored article by its group's purge properties. The constructor turns the day counts
 * into date limits once; Judge then picks the read or unread side and applies that side's action
 * for articles with or without a stored body. Two special cases surround the properties: ignored
 * threads are thinned first, and wanted articles that never had a body are spared last.
 */
#include "store/purge_rules.h"

#include "store/article_state.h"
#include "store/counted_set.h"
#include "store/def_group_props.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Actions of the without-bodies properties.
enum { kNoBodyWhenUnavailable = 0, kNoBodyWhenOlder = 1, kNoBodyAlways = 2 };
// Actions of the with-bodies properties.
enum { kBodyWhenOlder = 0, kBodyAlways = 1, kBodyOnlyTheBody = 2 };

bool NeverHadBody(const ArticleRec& record) {
  // Below version 2 the flag is not consulted and the article counts as never having had a body.
  return GetRecordVersion(record) < 2 || !(record.Flags & kArticleHadBody);
}

}  // namespace

PurgeRules::PurgeRules(const DefGroupProps& props, std::int32_t now) {
  // 64 bits are needed because 65,535 days are about 5.7 billion seconds. With now at 1,000,000,
  // 10 days give 136,000.
  auto limit = [now](std::uint16_t days) { return std::int64_t{now} - std::int64_t{days} * kSecondsPerDay; };
  unread = {props.UnreadNoBodyAction, limit(props.UnreadNoBodyDays), props.UnreadBodyAction,
            limit(props.UnreadBodyDays)};
  read = {props.ReadNoBodyAction, limit(props.ReadNoBodyDays), props.ReadBodyAction, limit(props.ReadBodyDays)};
}

const PurgeRules::Side& PurgeRules::SideOf(const Article& article) const {
  return article.unread && article.threadState != kThreadIgnored ? unread : read;
}

int PurgeRules::NoBodyAction(const Article& article) const { return SideOf(article).noBodyAction; }

PurgeRules::Verdict PurgeRules::Judge(const ArticleRec& record, const Article& article) const {
  const int state = GetBodyState(record);
  // An ignored thread keeps only its last article, unless a body is stored.
  if (article.threadState == kThreadIgnored && !(record.Links & kLinkThreadEnd) && state != kBodyStored)
    return kDelete;
  const Side& side = SideOf(article);
  if (state == kBodyStored) {
    switch (side.bodyAction) {
      case kBodyWhenOlder:
        // An article dated exactly at the limit is kept.
        return record.Date < side.bodyLimit ? kDelete : kKeep;
      case kBodyAlways:
        return kDelete;
      case kBodyOnlyTheBody:
        return kDeleteBody;
      default:
        return kKeep;
    }
  }
  bool remove = false;
  switch (side.noBodyAction) {
    case kNoBodyWhenUnavailable:
      remove = article.gone || state == kBodyGone;
      break;
    case kNoBodyWhenOlder:
      remove = record.Date < side.noBodyLimit;
      break;
    case kNoBodyAlways:
      remove = true;
      break;
    // An unknown action keeps the article.
    default:
      break;
  }
  // An article whose body the reader still wants stays until a body has come once.
  if (remove && state == kBodyNone && NeverHadBody(record) &&
      (article.threadState == kThreadWatched || article.marked))
    remove = false;
  return remove ? kDelete : kKeep;
}
