/*
 * Walks a set of positions by a cursor and, on a reindex notice, translates both set and cursor to
 * the new numbering.
 */
#include "store/list_set.h"

#include <algorithm>

#include "foundation/big_array.h"
#include "store/docmgr/document.h"

ListSet::ListSet(DocMgr& manager, const DocId& id) : View(manager, id) {}

ListSet::ListSet(DocMgr& manager, const DocId& id, const SetN& set) : SetN(set), View(manager, id) {}

long ListSet::Next() {
  SetNIter members(*this);
  members.Restart(static_cast<std::uint32_t>(std::max<long>(cursor, 0)));
  const long member = members++;
  if (member < 0) return -1;
  // For the set {2, 5} the calls answer 2, 5, -1 while the cursor goes 3, 6, 6.
  cursor = member + 1;
  return member;
}

void ListSet::Notify(WORD code, WORD, LPARAM value) {
  if (code != kNotifyReindexed) return;
  const auto& map = *reinterpret_cast<const BigArray<long>*>(value);
  static_cast<SetN&>(*this) = RemapSet(map, *this);
  if (cursor >= 0) {
    const long moved = map.At(cursor);
    if (moved >= 0) cursor = moved;
  }
}
