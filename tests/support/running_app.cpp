/*
 * Brings the main frame up, feeds it commands and keys, and takes it down again. Commands are sent
 * straight to the frame, and a short run of the message pump then handles what they posted. The
 * active browser is looked up anew on each call, null when the active child is of another type.
 */
#include "tests/support/running_app.h"

#include "browser/browse_win.h"
#include "browser/news_reader_mdi_client.h"
#include "browser/splash_screen.h"
#include "foundation/app_services.h"
#include "online/task_mgr.h"
#include "platform/win/input_test_hook.h"
#include "store/store_neighbours.h"
#include "tests/support/message_pump.h"

RunningApp::RunningApp(int width, int height, bool closeSplash) {
  app.InitMainWindow();
  main = GetMainWin();
  main->Attr.X = main->Attr.Y = 0;
  main->Attr.W = width;
  main->Attr.H = height;
  main->Create();
  if (closeSplash) CloseSplash();
}

RunningApp::~RunningApp() {
  // The session gets up to two seconds to end, with its dialogs still set; only then are they
  // taken away.
  GetTaskMgr().DisconnectAll(false, true);
  PumpMessagesUntil([] { return !GetTaskMgr().Session(); }, 2000);
  if (ownDialogs) GetTaskMgr().SetDialogs(nullptr);
  // Exit may have closed the main frame already.
  if (TWindow* frame = GetMainWindow(); frame && frame->GetHandle()) frame->Destroy();
  ResetStoreNeighbours();
  DropPendingQuit();
}

void RunningApp::CloseSplash() {
  main->SendMessage(WM_COMMAND, CM_SPLASHCLOSED, 0);
  PumpMessagesFor(20);
}

void RunningApp::Command(UINT id) {
  main->SendMessage(WM_COMMAND, id, 0);
  PumpMessagesFor(5);
}

void RunningApp::Key(int virtualKey, UINT modifiers) {
  SimulateKeyStroke(virtualKey, modifiers);
  PumpMessagesFor(5);
}

void RunningApp::UseDialogs(ConnectionDialogs* dialogs) {
  GetTaskMgr().SetDialogs(dialogs);
  ownDialogs = true;
}

BrowseWin* RunningApp::ActiveBrowser() {
  return dynamic_cast<BrowseWin*>(main->GetNewsReaderClient().GetActiveMDIChild());
}
