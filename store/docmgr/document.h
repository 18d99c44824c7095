// The base of every shared body of data: it belongs to the DocMgr, lives while views hold it and
// tells them of changes through one notification call.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win/windows.h"
#include "store/docmgr/doc_id.h"

class DocMgr;
class View;

// Notification codes a document sends its views.
enum DocNotifyCode : WORD {
  kNotifyItemChanged = 0,   // value: the item index (detail 1 mark/body, 2 read state)
  kNotifyReindexed = 1,     // value: address of a BigArray<long> old-to-new position map
  kNotifyAllChanged = 2,    // the whole content changed
  kNotifyItemProps = 3,     // value: the item whose properties changed
  kNotifyLogLine = 20668,   // value: address of the text
};

class Document {
 public:
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  virtual ~Document();

  // Marks the document as closing and tells the views; it still dies only with its last view.
  virtual void Close();

  void AttachView(View* view);
  // True when no view is left.
  bool DetachView(View* view);
  void NotifyViews(WORD code, WORD detail, LPARAM value);
  // Moves the document and its views to a new identity without reopening anything.
  void ChangeDocId(const DocId& oldId, const DocId& newId);

  DocMgr* GetManager() const { return manager; }
  bool IsClosing() const { return closing != 0; }
  std::size_t GetViewCount() const { return views.size(); }

 private:
  friend class DocMgr;

  // Calls the member on each view attached when the round starts; a view that detaches during
  // the round shortens it instead of leaving a stale slot behind. A document whose last view
  // goes during the round is deleted at its end; nothing may follow the call.
  template <typename Call>
  void ForEachView(Call call);

  std::vector<View*> views;
  DocMgr* manager = nullptr;
  std::uint16_t closing = 0;
  // Rounds of ForEachView under way; the last view let go during one: the document is
  // deleted when the outermost round ends, not under its feet.
  int rounds = 0;
  bool released = false;
};
