// The NNTP dialogue of the news connections beyond the session: the group list ("LIST" or
// "NEWGROUPS"), new headers ("GROUP" and "XOVER" or the "XHDR" passes), bodies and files
// ("GROUP" and "ARTICLE"), and posting ("POST"). Each task kind's first step is a starter, the
// rest are the handlers of its states.
#pragma once

#include "online/task_mgr_x.h"

class NntpDialogue {
 public:
  static void StartNewGroups(TaskMgrX& connection);
  static void StartNewArticles(TaskMgrX& connection);
  static void StartRetrieve(TaskMgrX& connection);
  static void StartPost(TaskMgrX& connection);
  static void RequestNextArticle(TaskMgrX& connection);
  // Registers the starters and the state handlers; done once by a static initializer.
  static bool Register();
};
