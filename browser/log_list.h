// The log window's list: the last lines of status text that the online work reported, each
// with the time it arrived.
#pragma once

#include "platform/framework/list_box.h"
#include "store/docmgr/view.h"

class DocMgr;

class LogList : public TListBox {
 public:
  LogList(TWindow* parent, int id = 0);

  // Appends the text as a time-stamped line, dropping the oldest beyond the cap; the list
  // follows the new line only when its last line was the selected one.
  void AddLine(const char* text);
};

// The log list as a view of the task manager document, which sends it the log texts.
class LogWinClient : public LogList, public View {
 public:
  LogWinClient(TWindow* parent, DocMgr& documents);

  void Notify(WORD code, WORD detail, LPARAM value) override;
};
