/*
 * Gives captioned windows that are not children a bare Qt widget as their desktop counterpart.
 * Once the factory is registered, it can attach a host to a window's record; the host then copies
 * title, visibility and enabled state from the record to the widget, while a close request travels
 * back as WM_CLOSE.
 */
#include "platform/win/plain_frame_host.h"

#include <QCloseEvent>
#include <QWidget>

#include "platform/win/text_codec.h"
#include "platform/win/window_record.h"
#include "platform/win/windows.h"

namespace {

class PlainFrame : public QWidget {
 public:
  explicit PlainFrame(HWND hwnd) : hwnd_(hwnd) {}

 protected:
  // Closing is the window's own decision: it gets WM_CLOSE and may refuse.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    // The handle is copied because handling WM_CLOSE may destroy the window, and this widget with
    // it.
    HWND hwnd = hwnd_;
    RunGuarded([hwnd] { SendMessage(hwnd, WM_CLOSE, 0, 0); });
  }

 private:
  HWND hwnd_;
};

class PlainFrameHost : public WindowHost {
 public:
  explicit PlainFrameHost(WindowRecord& record) : record_(record), widget_(new PlainFrame(record.handle)) {
    const RECT& r = record.rect;
    // An empty or inverted extent falls back by itself: a rectangle 300 wide and 0 high gives 300
    // x 480.
    int width = r.right > r.left ? r.right - r.left : 640;
    int height = r.bottom > r.top ? r.bottom - r.top : 480;
    widget_->resize(width, height);
    TextChanged();
  }
  ~PlainFrameHost() override { delete widget_; }
  void TextChanged() override { widget_->setWindowTitle(QString::fromStdString(ProgramTextToUtf8(record_.text))); }
  void VisibilityChanged() override { widget_->setVisible((record_.style & WS_VISIBLE) != 0); }
  void EnabledChanged() override { widget_->setEnabled((record_.style & WS_DISABLED) == 0); }
  void RaisedToTop() override { widget_->raise(); }
  void Destroying() override { widget_->hide(); }
  void* Widget() override { return widget_; }

 private:
  WindowRecord& record_;
  PlainFrame* widget_;
};

void AttachPlainFrame(WindowRecord& record, const CREATESTRUCT& create) {
  // WS_CAPTION consists of two bits, so both must be present; a window with WS_BORDER alone gets
  // no host.
  if (!(create.style & WS_CHILD) && (create.style & WS_CAPTION) == WS_CAPTION)
    record.host = std::make_unique<PlainFrameHost>(record);
}

}  // namespace

void UsePlainFrameWindows() { SetWindowHostFactory(AttachPlainFrame); }
