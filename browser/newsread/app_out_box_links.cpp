/*
 * Forwards the outbox's requests to the task manager, held by reference and so required to outlive
 * this object, and to the compose functions.
 */
#include "browser/newsread/app_out_box_links.h"

#include "compose/msg_win.h"
#include "online/task_mgr.h"

bool AppOutBoxLinks::CheckMailServerSet() { return tasks.CheckMailServerSet(); }
bool AppOutBoxLinks::CheckNewsServerSet() { return tasks.CheckNewsServerSet(); }
bool AppOutBoxLinks::QueueSendMailTask(LONG index) { return tasks.QueueSendMailTask(index); }
bool AppOutBoxLinks::QueuePostArticleTask(LONG index) { return tasks.QueuePostArticleTask(index); }
// The leading :: picks the free function; without it the member would call itself.
bool AppOutBoxLinks::IsMsgWinOpen(DWORD outboxId) { return ::IsMsgWinOpen(outboxId); }
void AppOutBoxLinks::OpenMsgWin(DWORD outboxId, LONG index, bool mail, Ptr<MsgFields> fields, Ptr<TextBuf> text) {
  ::OpenMsgWin(outboxId, index, mail, fields, text);
}
