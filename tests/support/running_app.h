// The program's application object with its main frame up, 800 by 600 at the origin, and the
// start-up splash closed; the frame, the connections and the store's neighbours go at the end.
#pragma once

#include "browser/news_reader_main_win.h"
#include "browser/newsread/news_reader_app.h"
#include "store/docmgr/doc_mgr.h"

class RunningApp {
 public:
  RunningApp();
  ~RunningApp();
  RunningApp(const RunningApp&) = delete;
  RunningApp& operator=(const RunningApp&) = delete;

  DocMgr documents;
  NewsReaderApp app{documents};
  NewsReaderMainWin* main = nullptr;
};
