// The program's application object with its main frame up at the origin (800 by 600 unless a
// test asks for another size) and, unless the test closes it itself, the start-up splash closed;
// the connections, the frame (when the program has not closed it) and the store's neighbours go
// at the end.
#pragma once

#include "browser/news_reader_main_win.h"
#include "browser/newsread/news_reader_app.h"
#include "store/docmgr/doc_mgr.h"

class BrowseWin;
class ConnectionDialogs;

class RunningApp {
 public:
  explicit RunningApp(int width = 800, int height = 600, bool closeSplash = true);
  ~RunningApp();
  RunningApp(const RunningApp&) = delete;
  RunningApp& operator=(const RunningApp&) = delete;

  // Closes the splash as its timer does, which lets start-up go on to the first browser window.
  void CloseSplash();
  // What the user picks: a command of the menus or keys through the main frame's route, or a key
  // stroke to the window with the focus; the messages they cause run before these return.
  void Command(UINT id);
  static void Key(int virtualKey, UINT modifiers = 0);
  BrowseWin* ActiveBrowser();
  // The task manager's dialogs until the connections have ended at the end.
  void UseDialogs(ConnectionDialogs* dialogs);

  DocMgr documents;
  NewsReaderApp app{documents};
  NewsReaderMainWin* main = nullptr;

 private:
  bool ownDialogs = false;
};
