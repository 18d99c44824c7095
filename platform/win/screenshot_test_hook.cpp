/*
 * Grabs the widget of the top-level window that holds the given window, cut to that window's
 * client rectangle, and saves the picture; an empty grab counts as failure.
 */
#include "platform/win/screenshot_test_hook.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "platform/win/window_host.h"

bool SaveClientPixelsAsPng(HWND hwnd, const char* path) {
  QWidget* widget = WidgetOf(TopLevelOf(hwnd));
  RECT client;
  if (!widget || !path || !GetClientRect(hwnd, &client)) return false;
  const QImage shown = widget->grab(ClientRectInSurface(hwnd)).toImage();
  return !shown.isNull() && shown.save(QString::fromLocal8Bit(path), "PNG");
}
