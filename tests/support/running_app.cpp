#include "tests/support/running_app.h"

#include "browser/splash_screen.h"
#include "online/task_mgr.h"
#include "store/store_neighbours.h"
#include "tests/support/message_loop_support.h"

RunningApp::RunningApp() {
  app.InitMainWindow();
  main = GetMainWin();
  main->Attr.X = main->Attr.Y = 0;
  main->Attr.W = 800;
  main->Attr.H = 600;
  main->Create();
  main->SendMessage(WM_COMMAND, CM_SPLASHCLOSED, 0);
  RunMessagesFor(20);
}

RunningApp::~RunningApp() {
  GetTaskMgr().DisconnectAll(false, true);
  main->Destroy();
  ResetStoreNeighbours();
}
