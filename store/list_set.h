// A set of item positions of one document that follows the document's renumberings, with a
// cursor for walking it: the work list of long tasks over messages or groups.
#pragma once

#include "foundation/set_n.h"
#include "store/docmgr/view.h"

class ListSet : public SetN, public View {
 public:
  ListSet(DocMgr& manager, const DocId& id);
  // Shares the set's body until one of them changes.
  ListSet(DocMgr& manager, const DocId& id, const SetN& set);

  void Rewind() { cursor = -1; }
  // The next member at or after the cursor, or -1 (the cursor then stays).
  long Next();
  void Notify(WORD code, WORD detail, LPARAM value) override;

  long GetCursor() const { return cursor; }

 private:
  long cursor = -1;
};
