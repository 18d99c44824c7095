/*
 * Brings up the main window in a fixed order: Attr is filled before Create uses it, and the
 * splash-closed command comes last because SendMessage needs a created window.
 */
#include "tests/browser/main_window_start.h"

#include "browser/news_reader_main_win.h"
#include "browser/newsread/news_reader_app.h"
#include "browser/splash_screen.h"

NewsReaderMainWin* StartMainWindow(NewsReaderApp& app, int width, int height) {
  app.InitMainWindow();
  NewsReaderMainWin* main = GetMainWin();
  main->Attr.X = main->Attr.Y = 0;
  main->Attr.W = width;
  main->Attr.H = height;
  main->Create();
  main->SendMessage(WM_COMMAND, CM_SPLASHCLOSED, 0);
  return main;
}
