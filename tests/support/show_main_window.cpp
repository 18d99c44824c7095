/*
 * Fills in the window's position and size before Create, since the window is made from Attr, and
 * shows it last.
 */
#include "tests/support/show_main_window.h"

#include "platform/framework/application.h"
#include "platform/framework/window.h"

void ShowMainWindow(TApplication& app, TWindow* window, int width, int height) {
  window->Attr.X = window->Attr.Y = 0;
  window->Attr.W = width;
  window->Attr.H = height;
  app.SetMainWindow(window);
  window->Create();
  window->Show(SW_SHOW);
}
