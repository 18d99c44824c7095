/*
 * Appends stamped lines to a capped list box, fed by the log notices of the task manager document.
 */
#include "browser/log_list.h"

#include <string>

#include "browser/log_line.h"
#include "store/docmgr/doc_id.h"
#include "store/docmgr/document.h"

LogList::LogList(TWindow* parent, int id) : TListBox(parent, id, 0, 0, 0, 0) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_DISABLENOSCROLL | LBS_NOINTEGRALHEIGHT;
}

void LogList::AddLine(const char* text) {
  int count = GetCount();
  int selected = GetSelIndex();
  // Taken before the deletions below shift the indexes. An empty list, with count 0 and selection
  // -1, also counts as being at the end.
  bool atEnd = count == selected + 1;
  // A list of 100 lines drops to 99, so the append restores 100.
  while (count >= kLogListMaxLines) {
    DeleteString(0);
    --count;
  }
  std::string line = MakeLogLine(text);
  int added = AddString(line.c_str());
  if (atEnd && added >= 0) {
    SetCaretIndex(added);
    SetSelIndex(added);
  }
}

LogWinClient::LogWinClient(TWindow* parent, DocMgr& documents) : LogList(parent), View(documents, DocId::MakeTaskMgr()) {}

void LogWinClient::Notify(WORD code, WORD, LPARAM value) {
  if (code == kNotifyLogLine) AddLine(reinterpret_cast<const char*>(value));
}
