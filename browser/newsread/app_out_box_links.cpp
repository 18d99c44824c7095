#include "browser/newsread/app_out_box_links.h"

#include "online/task_mgr.h"

bool AppOutBoxLinks::CheckMailServerSet() { return tasks.CheckMailServerSet(); }
bool AppOutBoxLinks::CheckNewsServerSet() { return tasks.CheckNewsServerSet(); }
bool AppOutBoxLinks::QueueSendMailTask(LONG index) { return tasks.QueueSendMailTask(index); }
bool AppOutBoxLinks::QueuePostArticleTask(LONG index) { return tasks.QueuePostArticleTask(index); }
