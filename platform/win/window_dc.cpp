// The DCs of windows and of the screen.
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>

#include "platform/win/gdi_internal.h"
#include "platform/win/win_paint.h"

namespace {

// The screen DC measures and draws off the display: on a desktop of composited windows the
// program cannot paint over other windows, and nothing of it needs to.
class ScreenTarget : public DcTarget {
 public:
  QImage* Image() override {
    QSize size(640, 480);
    if (qGuiApp && QGuiApplication::primaryScreen()) size = QGuiApplication::primaryScreen()->size();
    if (image_.size() != size) {
      image_ = QImage(size, QImage::Format_RGB32);
      image_.fill(Qt::white);
    }
    return &image_;
  }
  QPaintDevice* Device() override { return Image(); }
  void Geometry(QPoint& origin, QRegion& visible) override {
    origin = QPoint(0, 0);
    visible = QRegion(Image()->rect());
  }

 private:
  QImage image_;
};

std::shared_ptr<DcTarget> Screen() {
  static auto* screen = new std::shared_ptr<DcTarget>(std::make_shared<ScreenTarget>());
  return *screen;
}

}  // namespace

HDC GetDC(HWND hwnd) {
  if (!hwnd) return CreateTargetDC(Screen(), nullptr, nullptr);
  return nullptr;
}

HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND, HDC handle) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || dc->memory) return 0;
  DestroyTargetDC(handle);
  return 1;
}

HDC BeginPaint(HWND, PAINTSTRUCT* paint) {
  if (paint) *paint = PAINTSTRUCT{};
  return nullptr;
}

BOOL EndPaint(HWND, const PAINTSTRUCT*) { return TRUE; }
