// The host that the window layer attaches to every window, and the widget of each shown
// top-level window: a surface that the window and its child windows paint on, shown as it is.
#include "platform/win/window_host.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWheelEvent>
#include <QWidget>

#include <set>
#include <string>
#include <utility>

#include "platform/win/cursor_internal.h"
#include "platform/win/message_queue_internal.h"
#include "platform/win/platform_init.h"
#include "platform/win/toolkit_text.h"
#include "platform/win/win_input.h"
#include "platform/win/win_menu.h"
#include "platform/win/win_position.h"
#include "platform/win/win_window.h"

namespace {

// Some desktops offer to minimize and maximize every window, whatever its hints ask for. A
// window whose style has no minimize box is kept up while it is the one the user can work with
// (no owner, or a disabled one: a modal dialog), and one without a maximize box is not
// maximized. A window minimized with its enabled owner goes with it.
bool RefusesDesktopState(HWND hwnd, Qt::WindowStates states) {
  WindowRecord* record = FindWindowRecord(hwnd);
  if (!record) return false;
  if ((states & Qt::WindowMaximized) && !(record->style & WS_MAXIMIZEBOX)) return true;
  return (states & Qt::WindowMinimized) && !(record->style & WS_MINIMIZEBOX) &&
         (!record->owner || !IsWindowEnabled(record->owner));
}

}  // namespace

class TopLevelWidget : public QWidget {
 public:
  TopLevelWidget(HWND hwnd, QWidget* owner, Qt::WindowFlags flags) : QWidget(owner, flags), hwnd_(hwnd) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
  }

  QImage surface;
  bool settingGeometry = false;

  void Resurface() {
    if (surface.size() == size()) return;
    QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    grown.fill(FromColour(GetSysColor(COLOR_WINDOW)));
    if (!surface.isNull()) QPainter(&grown).drawImage(0, 0, surface);
    surface = grown;
  }

 protected:
  static QColor FromColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.drawImage(r, surface, r);
  }
  void resizeEvent(QResizeEvent*) override {
    Resurface();
    if (QMenuBar* bar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) bar->setGeometry(0, 0, width(), bar->height());
    if (!settingGeometry) TopLevelGeometryChanged(hwnd_);
  }
  void moveEvent(QMoveEvent*) override {
    if (!settingGeometry) TopLevelGeometryChanged(hwnd_);
  }
  void mousePressEvent(QMouseEvent* e) override { DeliverMouse(hwnd_, *e); }
  void mouseReleaseEvent(QMouseEvent* e) override { DeliverMouse(hwnd_, *e); }
  void mouseDoubleClickEvent(QMouseEvent* e) override { DeliverMouse(hwnd_, *e); }
  void mouseMoveEvent(QMouseEvent* e) override { DeliverMouse(hwnd_, *e); }
  void wheelEvent(QWheelEvent* e) override { DeliverWheel(hwnd_, *e); }
  void keyPressEvent(QKeyEvent* e) override { DeliverKey(hwnd_, *e); }
  void keyReleaseEvent(QKeyEvent* e) override { DeliverKey(hwnd_, *e); }
  // Tab is a key like any other: the program decides where the focus goes.
  bool focusNextPrevChild(bool) override { return false; }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ApplicationPaletteChange) SystemColoursChanged();
    if (e->type() == QEvent::WindowActivate) TopLevelActivated(hwnd_, true);
    if (e->type() == QEvent::WindowDeactivate) TopLevelActivated(hwnd_, false);
    if (e->type() == QEvent::ShortcutOverride) {
      // Keys belong to the program's accelerators, not to the toolkit's shortcuts.
      e->accept();
      return true;
    }
    return QWidget::event(e);
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::WindowStateChange && !settingGeometry) {
      if (RefusesDesktopState(hwnd_, windowState())) {
        // Restored once the desktop has finished the change it started.
        QMetaObject::invokeMethod(this, [this] { showNormal(); }, Qt::QueuedConnection);
      } else {
        TopLevelGeometryChanged(hwnd_);
      }
    }
    QWidget::changeEvent(e);
  }
  void closeEvent(QCloseEvent* e) override {
    // The desktop's close button is the system menu's Close: the program decides.
    e->ignore();
    PostMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
  }

 private:
  HWND hwnd_;
};

WindowState::WindowState() : update(std::make_unique<QRegion>()) {}
WindowState::~WindowState() = default;

namespace {

// The windows that have a widget now; their widgets go before the toolkit does.
std::set<WindowState*>& WithWidgets() {
  static std::set<WindowState*> states;
  return states;
}

void DropWidgetsAtShutdown() {
  for (WindowState* state : WithWidgets()) state->widget.reset();
  WithWidgets().clear();
}

// The cursor shows over every window of the program (SetCursor, the wait cursor).
void ShowCursorOnWidgets(HCURSOR cursor) {
  QCursor shown = cursor ? ToQCursor(cursor) : QCursor(Qt::BlankCursor);
  for (WindowState* state : WithWidgets())
    if (state->widget) state->widget->setCursor(shown);
}

// A top-level window's title on the desktop; with a maximized child (an MDI child) its caption
// joins in brackets, as the child has no caption of its own to show.
void ShowTitle(HWND topLevel) {
  WindowRecord* record = FindWindowRecord(topLevel);
  QWidget* widget = WidgetOf(topLevel);
  if (!record || !widget) return;
  std::string title = record->text;
  if (HWND child = MaximizedCaptionedChild(topLevel))
    if (WindowRecord* c = FindWindowRecord(child); c && !c->text.empty()) title += " - [" + c->text + "]";
  widget->setWindowTitle(BytesToQString(title));
}

class HostedWindow : public WindowHost {
 public:
  explicit HostedWindow(WindowRecord& record) : record_(record) {}
  WindowState state;

  WindowState* State() override { return &state; }
  void TextChanged() override {
    if (state.widget) ShowTitle(record_.handle);
    if ((record_.style & WS_CHILD) && (record_.style & WS_CAPTION) == WS_CAPTION) {
      InvalidateFrame(record_.handle);
      if (shownMaximized_) ShowTitle(TopLevelOf(record_.handle));
    }
  }
  void VisibilityChanged() override;
  void StyleChanged() override {
    NoteGeometryChanged(record_.handle);
    InvalidateNonClientAndClient();
  }
  void ParentChanged() override {
    NoteGeometryChanged(record_.handle);
    InvalidateWithDescendants(record_.handle);
  }
  void RaisedToTop() override {
    if (state.widget) {
      RaiseWidget(state.widget.get());
      if (IsWindowVisible(record_.handle) && IsWindowEnabled(record_.handle)) SetActiveWindow(record_.handle);
    } else {
      InvalidateWithDescendants(record_.handle);
    }
  }
  void* Widget() override { return state.widget.get(); }
  void Destroying() override {
    ForgetInputWindow(record_.handle);
    ForgetCaretWindow(record_.handle);
    // A window's menus go with it.
    if (state.menu) DestroyMenu(std::exchange(state.menu, nullptr));
    if (state.systemMenu) DestroyMenu(std::exchange(state.systemMenu, nullptr));
    if (state.widget) {
      state.widget->hide();
      state.widget.reset();
      WithWidgets().erase(&state);
    } else if ((record_.style & WS_CHILD) && IsWindowVisible(record_.handle)) {
      UncoverInParent();
    }
  }

  // What the window covered in its parent must be painted again.
  void UncoverInParent() {
    HWND parent = record_.parent;
    if (!parent || !IsWindow(parent) || !(record_.style & WS_CHILD)) return;
    QRect r = WindowRectInSurface(record_.handle).translated(-ClientRectInSurface(parent).topLeft());
    InvalidateUncovered(parent, QRegion(r));
  }

  void InvalidateNonClientAndClient() {
    if (!IsWindowVisible(record_.handle)) return;
    InvalidateFrame(record_.handle);
    RECT c;
    GetClientRect(record_.handle, &c);
    InvalidateClient(record_.handle, QRegion(0, 0, c.right, c.bottom), true);
  }

  void MakeWidget();

 private:
  WindowRecord& record_;
  bool shownMaximized_ = false;
};

Qt::WindowFlags FlagsFor(const WindowRecord& record) {
  DWORD style = record.style;
  Qt::WindowFlags flags;
  bool captioned = (style & WS_CAPTION) == WS_CAPTION;
  if (!captioned && (style & WS_POPUP)) {
    // Tips and splash screens: no frame, and a topmost popup never takes the focus.
    flags = (record.exStyle & WS_EX_TOPMOST) ? Qt::ToolTip : (Qt::Tool | Qt::FramelessWindowHint);
  } else {
    flags = record.owner ? Qt::Dialog : Qt::Window;
    flags |= Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (record.exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

void HostedWindow::MakeWidget() {
  if (WithWidgets().empty()) {
    static bool registered = false;
    if (!registered) {
      registered = true;
      AtPlatformShutdown(&DropWidgetsAtShutdown);
      SetCursorObserver(&ShowCursorOnWidgets);
    }
  }
  QWidget* owner = record_.owner ? WidgetOf(TopLevelOf(record_.owner)) : nullptr;
  state.widget = std::make_unique<TopLevelWidget>(record_.handle, owner, FlagsFor(record_));
  TopLevelWidget& widget = *state.widget;
  ShowTitle(record_.handle);
  if (IconObject* icon = FindIcon(state.classIcon); icon && icon->image)
    widget.setWindowIcon(QIcon(QPixmap::fromImage(*icon->image)));
  // The layer activates windows itself; a topmost tip never takes the activation.
  widget.setAttribute(Qt::WA_ShowWithoutActivating, (record_.exStyle & WS_EX_TOPMOST) != 0);
  RECT& r = record_.rect;
  widget.settingGeometry = true;
  if (r.right > r.left && r.bottom > r.top) {
    widget.setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
  } else {
    // A window made without a size gets the desktop's usual one.
    int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    widget.setGeometry(w / 8, h / 8, w * 3 / 4, h * 3 / 4);
    r = RECT{w / 8, h / 8, w / 8 + w * 3 / 4, h / 8 + h * 3 / 4};
  }
  if (!(record_.style & WS_THICKFRAME) && (record_.style & WS_CAPTION) == WS_CAPTION) widget.setFixedSize(widget.size());
  // The window may set how small the desktop lets it become.
  MINMAXINFO limits;
  limits.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  limits.ptMaxTrackSize = POINT{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  SendMessage(record_.handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  if (widget.minimumSize().isNull() && (record_.style & WS_THICKFRAME))
    widget.setMinimumSize(limits.ptMinTrackSize.x, limits.ptMinTrackSize.y);
  widget.settingGeometry = false;
  widget.Resurface();
  WithWidgets().insert(&state);
  if (state.menu) RebuildMenuBar(record_.handle);
  if (HCURSOR cursor = GetCursor()) widget.setCursor(ToQCursor(cursor));
}

void HostedWindow::VisibilityChanged() {
  HWND hwnd = record_.handle;
  bool visible = record_.style & WS_VISIBLE;
  if (!(record_.style & WS_CHILD)) {
    if (visible && !state.widget) MakeWidget();
    if (state.widget) {
      TopLevelWidget& widget = *state.widget;
      widget.settingGeometry = true;
      if (!visible) {
        widget.hide();
        TopLevelHidden(hwnd);
      }
      else if (record_.style & WS_MINIMIZE) widget.showMinimized();
      else if (record_.style & WS_MAXIMIZE) widget.showMaximized();
      else if (widget.isMinimized() || widget.isMaximized()) widget.showNormal();
      else widget.show();
      widget.settingGeometry = false;
      widget.Resurface();
      TopLevelGeometryChanged(hwnd);
    }
  } else {
    NoteGeometryChanged(hwnd);
    if (!visible) UncoverInParent();
    // A maximized child's caption shows in the menu bar of its top-level window.
    bool maximized = visible && (record_.style & WS_MAXIMIZE) && (record_.style & WS_CAPTION) == WS_CAPTION;
    if (maximized != shownMaximized_) {
      shownMaximized_ = maximized;
      if (HWND top = TopLevelOf(hwnd); top && GetMenu(top)) RebuildMenuBar(top);
      ShowTitle(TopLevelOf(hwnd));
    }
  }
  if (!visible || !IsWindowVisible(hwnd)) return;
  NoteGeometryChanged(hwnd);
  InvalidateWithDescendants(hwnd);
  // Showing a top-level window activates it; a topmost tip never takes the activation.
  if (!(record_.style & WS_CHILD) && !(record_.exStyle & WS_EX_TOPMOST) && IsWindowEnabled(hwnd) &&
      !(record_.style & WS_MINIMIZE))
    SetActiveWindow(hwnd);
}

void AttachHost(WindowRecord& record, const CREATESTRUCT& create);
WindowHostFactory gPreviousFactory = SetWindowHostFactory(&AttachHost);

void AttachHost(WindowRecord& record, const CREATESTRUCT& create) {
  if (gPreviousFactory) gPreviousFactory(record, create);
  if (record.host) return;
  auto host = std::make_unique<HostedWindow>(record);
  WNDCLASS wndClass;
  if (GetClassInfo(record.instance, record.className.c_str(), &wndClass)) {
    host->state.classStyle = wndClass.style;
    host->state.classCursor = wndClass.hCursor;
    host->state.classIcon = wndClass.hIcon;
    host->state.classBackground = wndClass.hbrBackground;
  }
  if (!(record.style & WS_CHILD)) host->state.menu = create.hMenu;
  record.host = std::move(host);
}

}  // namespace

WindowState* StateOf(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record && record->host ? record->host->State() : nullptr;
}

bool IsTopLevel(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  return record && !(record->style & WS_CHILD) && hwnd != GetDesktopWindow();
}

HWND TopLevelOf(HWND hwnd) {
  WindowRecord* record = FindWindowRecord(hwnd);
  while (record && (record->style & WS_CHILD)) record = FindWindowRecord(record->parent);
  return record && record->handle != GetDesktopWindow() ? record->handle : nullptr;
}

QWidget* WidgetOf(HWND topLevel) {
  WindowState* state = StateOf(topLevel);
  return state ? state->widget.get() : nullptr;
}

QImage* SurfaceOf(HWND topLevel) {
  WindowState* state = StateOf(topLevel);
  return state && state->widget ? &state->widget->surface : nullptr;
}

void SystemColoursChanged() {
  WindowRecord* desktop = FindWindowRecord(GetDesktopWindow());
  if (!desktop) return;
  std::vector<HWND> tops = desktop->children;
  for (HWND top : tops) {
    if (!IsWindow(top)) continue;
    SendMessage(top, WM_SYSCOLORCHANGE, 0, 0);
    if (IsWindow(top)) RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void RaiseWidget(QWidget* widget) {
  if (widget && !IsHeadless()) widget->raise();
}

void SurfaceChanged(HWND topLevel, const QRect& surfaceRect) {
  if (QWidget* widget = WidgetOf(topLevel)) widget->update(surfaceRect);
}

QPoint SurfaceScreenOrigin(HWND topLevel) {
  if (QWidget* widget = WidgetOf(topLevel)) return widget->mapToGlobal(QPoint(0, 0));
  WindowRecord* record = FindWindowRecord(topLevel);
  return record ? QPoint(record->rect.left, record->rect.top) : QPoint();
}

int MenuBarHeight(HWND topLevel) {
  QWidget* widget = WidgetOf(topLevel);
  QMenuBar* bar = widget ? widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  return bar && !bar->isHidden() ? bar->height() : 0;
}

void TopLevelGeometryChanged(HWND topLevel) {
  WindowRecord* record = FindWindowRecord(topLevel);
  QWidget* widget = WidgetOf(topLevel);
  if (!record || !widget) return;
  QRect g = widget->geometry();
  record->rect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  if (widget->isMinimized()) record->style = (record->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
  else if (widget->isMaximized()) record->style = (record->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
  else if (widget->isVisible()) record->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
  NoteGeometryChanged(topLevel);
}
