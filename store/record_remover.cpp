/*
 * Compacts the records in place while noting new positions and freed texts.
 */
#include "store/record_remover.h"

RecordRemover::RecordRemover(BigArray<ArticleRec>& records, std::uint32_t n)
    : records(records), n(n), map(n, MapAllRemoved{}) {}

void RecordRemover::Keep(std::uint32_t position) {
  // While positions ascend, remaining never passes position, so this overwrites nothing still to
  // be judged.
  records[++remaining] = records[position + 1];
  map[position] = static_cast<long>(remaining - 1);
}

void RecordRemover::Remove(std::uint32_t position) {
  const ArticleRec& record = records[position + 1];
  ++removed;
  changes.freed.push_back(record.TextBlock);
  // If that neighbour is removed too, it hands the mark on.
  if ((record.Links & kLinkThreadStart) && position + 1 < n) records[position + 2].Links |= kLinkThreadStart;
  if ((record.Links & kLinkThreadEnd) && remaining > 0) records[remaining].Links |= kLinkThreadEnd;
}
