// The DCs of windows and of the screen, and BeginPaint and EndPaint.
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>

#include "platform/win/gdi_internal.h"
#include "platform/win/window_host.h"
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

// A window's part of its top-level surface, the client area or the whole window; it follows the
// window as it moves, and draws nothing once the window is hidden or gone.
class WindowTarget : public DcTarget {
 public:
  WindowTarget(HWND hwnd, bool clientOnly) : hwnd_(hwnd), clientOnly_(clientOnly) {}
  QImage* Image() override { return IsWindow(hwnd_) ? SurfaceOf(TopLevelOf(hwnd_)) : nullptr; }
  QPaintDevice* Device() override { return Image(); }
  void Geometry(QPoint& origin, QRegion& visible) override {
    if (!IsWindow(hwnd_)) {
      origin = QPoint();
      visible = QRegion();
      return;
    }
    origin = Origin();
    visible = VisibleRegion(hwnd_, clientOnly_);
  }
  QPoint Origin() override {
    if (!IsWindow(hwnd_)) return QPoint();
    return (clientOnly_ ? ClientRectInSurface(hwnd_) : WindowRectInSurface(hwnd_)).topLeft();
  }
  void Changed(const QRect& deviceRect) override {
    if (!IsWindow(hwnd_)) return;
    const QRect inside = deviceRect & (clientOnly_ ? ClientRectInSurface(hwnd_) : WindowRectInSurface(hwnd_));
    if (!inside.isEmpty()) SurfaceChanged(TopLevelOf(hwnd_), inside);
  }

 private:
  HWND hwnd_;
  bool clientOnly_;
};

}  // namespace

HDC GetDC(HWND hwnd) {
  if (!hwnd) return CreateTargetDC(Screen(), nullptr, nullptr);
  if (!IsWindow(hwnd)) return nullptr;
  return CreateTargetDC(std::make_shared<WindowTarget>(hwnd, true), hwnd, nullptr);
}

HDC GetWindowDC(HWND hwnd) {
  if (!hwnd) return GetDC(nullptr);
  if (!IsWindow(hwnd)) return nullptr;
  return CreateTargetDC(std::make_shared<WindowTarget>(hwnd, false), hwnd, nullptr);
}

int ReleaseDC(HWND, HDC handle) {
  DeviceContext* dc = FindDC(handle);
  if (!dc || dc->memory) return 0;
  DestroyTargetDC(handle);
  return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
  WindowState* state = StateOf(hwnd);
  if (!state || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  RECT client;
  GetClientRect(hwnd, &client);
  QRegion region = *state->update & QRect(0, 0, client.right, client.bottom);
  *state->update = QRegion();
  HideCaretFor(hwnd);
  HDC dc = CreateTargetDC(std::make_shared<WindowTarget>(hwnd, true), hwnd, &region);
  paint->hdc = dc;
  if (state->erasePending) {
    state->erasePending = false;
    paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
  }
  QRect box = region.boundingRect();
  paint->rcPaint = region.isEmpty() ? RECT{} : RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
  return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) ReleaseDC(hwnd, paint->hdc);
  ShowCaretFor(hwnd);
  return TRUE;
}
