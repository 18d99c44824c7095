/*
 * Each window of a registered class gets a control object whose face is a toolkit widget, and the
 * two are kept in step. StandardControlProc makes the control at WM_NCCREATE through its class's
 * factory, hands it the later messages and gives it up at WM_NCDESTROY. User keys caught by the
 * widget's event filter leave as window messages and come back through Deliver, with gForwarding
 * marking that second pass; the user's mouse events go on to the widget once disabled windows and
 * focus are dealt with. SyncWidget copies the window's place, visibility and enabled state to the
 * widget.
 */
#include "platform/win/standard_control.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QChildEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <map>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/win/gdi_internal.h"
#include "platform/win/message_queue_internal.h"
#include "platform/win/text_case.h"
#include "platform/win/toolkit_text.h"
#include "platform/win/window_host.h"

namespace {

// Built on first use, because classes are registered from static initializers of other source
// files, whose order is not fixed. The keys are upper-case class names.
std::map<std::string, StandardControlFactory>& Factories() {
  static std::map<std::string, StandardControlFactory> factories;
  return factories;
}

// Owns the controls from WM_NCCREATE to WM_NCDESTROY; other code only borrows the pointers.
std::unordered_map<HWND, std::unique_ptr<StandardControl>>& Controls() {
  static std::unordered_map<HWND, std::unique_ptr<StandardControl>> controls;
  return controls;
}

// True while a control hands the widget an event of its own making, and the widget it gave it.
bool gForwarding = false;
QWidget* gForwardTarget = nullptr;

// Restores the former value instead of clearing it, so a delivery nested in another leaves the
// flag set for the outer one.
struct Forwarding {
  Forwarding() : saved(gForwarding) { gForwarding = true; }
  ~Forwarding() { gForwarding = saved; }
  bool saved;
};

LRESULT StandardControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    WindowRecord* record = FindWindowRecord(hwnd);
    auto it = Factories().find(AnsiUpperCopy(record->className));
    if (it == Factories().end()) return FALSE;
    Controls()[hwnd] = it->second(hwnd, *reinterpret_cast<CREATESTRUCT*>(lParam));
    return TRUE;
  }
  StandardControl* control = StandardControlOf(hwnd);
  // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no control and get the
  // default handling.
  if (!control) return DefWindowProc(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
    // A control may be destroyed from inside one of its own handlers: it goes after this turn.
    auto it = Controls().find(hwnd);
    // Shared ownership lets the posted lambda be copied, which a captured unique_ptr would forbid.
    // The control leaves the map at once, so lookups by handle fail from here on, while a handler
    // of it further up the stack can still finish on a live object.
    std::shared_ptr<StandardControl> dying(std::move(it->second));
    Controls().erase(it);
    // The widget is deleted only with the control, in a later turn, so it has to vanish from the
    // screen now.
    if (QWidget* widget = dying->Widget()) widget->hide();
    PostCallback([dying] {});
    return result;
  }
  return control->Message(msg, wParam, lParam);
}

// Runs for each new control but connects once. Without an application or a dispatcher it leaves
// the flag unset, and the next control tries again.
void EnsureSweep() {
  static bool connected = false;
  if (connected || !QCoreApplication::instance()) return;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { SyncControlWidgets(); });
    connected = true;
  }
}

// Letters, digits and function keys are contiguous in both sets, so an offset does: 'C' is 'A' + 2
// and gives Key_A + 2, which is Key_C. Keys outside the table give Key_unknown, which ForwardKey
// drops.
Qt::Key QtKeyOf(WPARAM vk) {
  if (vk >= 'A' && vk <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (vk - 'A'));
  if (vk >= '0' && vk <= '9') return static_cast<Qt::Key>(Qt::Key_0 + (vk - '0'));
  if (vk >= static_cast<WPARAM>(VK_F1) && vk <= static_cast<WPARAM>(VK_F24))
    return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_F1));
  switch (static_cast<int>(vk)) {
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_SPACE: return Qt::Key_Space;
    default: return Qt::Key_unknown;
  }
}

// Hands the widget an event of the control's making. Keys go straight to the widget; mouse
// events take the toolkit's way (a list's viewport hands them to its view through a filter),
// and the control's filter keeps one that nobody took from going on to the window layer.
void Deliver(QWidget* target, QEvent& event) {
  // Calling event() directly passes by the target's event filters and the toolkit's handing of
  // unaccepted keys to parent widgets. The cast to QObject is needed because QWidget's event() is
  // protected. Mouse events sent through QApplication do meet the filter, which tells them from
  // the user's by gForwarding.
  Forwarding forwarding;
  QWidget* savedTarget = std::exchange(gForwardTarget, target);
  if (dynamic_cast<QMouseEvent*>(&event))
    QApplication::sendEvent(target, &event);
  else
    static_cast<QObject*>(target)->event(&event);
  gForwardTarget = savedTarget;
}

// GetKeyState sets the top bit of its short result while a key is down, hence the tests for a
// negative value.
Qt::KeyboardModifiers CurrentModifiers() {
  Qt::KeyboardModifiers m;
  if (GetKeyState(VK_SHIFT) < 0) m |= Qt::ShiftModifier;
  if (GetKeyState(VK_CONTROL) < 0) m |= Qt::ControlModifier;
  if (GetKeyState(VK_MENU) < 0) m |= Qt::AltModifier;
  return m;
}

}  // namespace

class StandardControl::InputFilter : public QObject {
 public:
  explicit InputFilter(StandardControl& control) : control_(control) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && control_.HandleWidgetEvent(widget, event);
  }

 private:
  StandardControl& control_;
};

// The QPointer turns null if the toolkit deletes the widget first, for instance along with its
// top-level parent, so it is not deleted twice. An empty context marks that DestroyWidget has
// already run.
struct StandardControl::Link {
  QPointer<QWidget> widget;
  std::unique_ptr<InputFilter> filter;
  std::unique_ptr<QObject> context = std::make_unique<QObject>();
};

StandardControl::StandardControl(HWND hwnd) : hwnd_(hwnd), link_(std::make_unique<Link>()) {
  link_->filter = std::make_unique<InputFilter>(*this);
  EnsureSweep();
}

// The derived part of the object is gone by now. The signal context and the filters therefore go
// before the widget, so that nothing its destruction emits or sends calls back into the control.
StandardControl::~StandardControl() {
  if (!link_->context) return;
  link_->context.reset();
  if (QWidget* w = link_->widget.data()) {
    w->removeEventFilter(link_->filter.get());
    for (QWidget* child : w->findChildren<QWidget*>()) child->removeEventFilter(link_->filter.get());
    delete w;
  }
}

// Meant for derived destructors, while their members still exist. The pointer is cleared before
// the delete, so Widget() already answers null to whatever the dying widget triggers.
void StandardControl::DestroyWidget() {
  link_->context.reset();
  if (QWidget* w = link_->widget.data()) {
    link_->widget = nullptr;
    delete w;
  }
}

QObject* StandardControl::SignalContext() const { return link_->context.get(); }

DWORD StandardControl::Style() const { return static_cast<DWORD>(GetWindowLong(hwnd_, GWL_STYLE)); }

int StandardControl::Id() const { return GetDlgCtrlID(hwnd_); }

QWidget* StandardControl::Widget() const { return link_->widget.data(); }

QWidget* StandardControl::KeyTarget() const { return Widget(); }

void StandardControl::SetWidget(QWidget* widget) {
  link_->widget = widget;
  widget->setAttribute(Qt::WA_DeleteOnClose, false);
  widget->setContextMenuPolicy(Qt::PreventContextMenu);
  // A mouse event the widget lets go (a release without its press) must not go on to the window
  // surface beneath, which would hand it to this control again, without end.
  widget->setAttribute(Qt::WA_NoMousePropagation);
  // Until SyncWidget gives it a parent the widget would show as a window of its own.
  widget->hide();
  WatchWidget(widget);
  if (font_) FontChanged(*FindFont(font_)->font);
}

// ClickFocus takes the widgets out of the toolkit's own Tab order, leaving Tab to the dialog
// manager; a widget without focus stays so. Watching a widget twice does no harm, since the
// toolkit only moves a filter that is already installed.
void StandardControl::WatchWidget(QWidget* widget) {
  widget->installEventFilter(link_->filter.get());
  widget->setFocusPolicy(widget->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
  for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) WatchWidget(child);
}

// True swallows the event, false lets the widget have it. The event comes as void* because the
// header names no event class.
bool StandardControl::HandleWidgetEvent(QWidget* widget, void* rawEvent) {
  auto* event = static_cast<QEvent*>(rawEvent);
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // A delivered key skips this filter at its target but meets it if the target sends it on to
      // a widget inside. Turning it into a window message again would start the round anew.
      if (gForwarding) return false;
      // The user's keys take the way of every key: the program's hooks, the dialog manager and
      // then the focused window's messages, which give them back to the widget.
      if (HWND top = TopLevelOf(hwnd_)) DeliverKey(top, *static_cast<QKeyEvent*>(event));
      return true;
    // Accepting the override makes the toolkit send the key as an ordinary KeyPress instead of
    // running a shortcut, so it reaches the case above.
    case QEvent::ShortcutOverride:
      event->accept();
      return true;
    case QEvent::InputMethod: {
      auto* im = static_cast<QInputMethodEvent*>(event);
      HWND target = GetFocus() ? GetFocus() : hwnd_;
      // One message goes out per byte, so a character of several bytes is put together again by
      // TypedCharacter. The cast to BYTE keeps bytes from 0x80 up from being sign-extended in
      // wParam.
      for (char b : QStringToProgramBytes(im->commitString())) PostMessage(target, WM_CHAR, static_cast<BYTE>(b), 1);
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      // The target and the widgets inside the face get the event. It is stopped only when it
      // arrives at the outer widget after being sent to an inner one, which means that the inner
      // one let it go.
      if (gForwarding) return widget == Widget() && widget != gForwardTarget;
      if (HeldByDisabledWindow(event->type())) return true;
      if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::MouseMove && TakesFocus() &&
          GetFocus() != hwnd_) {
        SetFocus(hwnd_);
        // SetFocus runs program code that may destroy this window. The object itself outlives
        // that, because StandardControlProc puts off its deletion, but the click has nowhere to
        // go.
        if (!IsWindow(hwnd_)) return true;
      }
      return false;
    case QEvent::ChildAdded:
      // Widgets that are created inside the face later need the filter too, or their keys would
      // miss the window's messages.
      if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) WatchWidget(child);
      return false;
    case QEvent::ContextMenu:
      return true;
    case QEvent::Wheel:
      return HeldByDisabledWindow(event->type());
    default:
      (void)widget;
      return false;
  }
}

bool StandardControl::HeldByDisabledWindow(int eventType) const {
  if (IsEnabledWithAncestors(hwnd_)) return false;
  // A click on a window that its modal box disables goes to the box's activation.
  if (eventType == QEvent::MouseButtonPress || eventType == QEvent::MouseButtonDblClick)
    if (HWND top = TopLevelOf(hwnd_); top && !IsWindowEnabled(top))
      if (HWND popup = GetLastActivePopup(top); popup && popup != top) SetActiveWindow(popup);
  return true;
}

// Each property is compared before it is set. This runs whenever the event loop is about to wait,
// and needless changes could cause repaints that wake it again.
void StandardControl::SyncWidget() {
  QWidget* w = Widget();
  if (!w || !IsWindow(hwnd_)) return;
  HWND top = TopLevelOf(hwnd_);
  QWidget* topWidget = top ? WidgetOf(top) : nullptr;
  if (!topWidget || !IsWindowVisible(hwnd_)) {
    if (w->isVisible()) w->hide();
    return;
  }
  if (w->parentWidget() != topWidget) {
    // setParent also hides the widget; the show() further down brings it back.
    w->setParent(topWidget);
    // Frames that enclose other controls stay beneath them.
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents)) w->lower();
  }
  QRect r = WindowRectInSurface(hwnd_);
  if (w->geometry() != r) w->setGeometry(r);
  // Moves the region from surface to widget coordinates: with the window at (20,30), a visible
  // part starting at (20,30) becomes one starting at (0,0), as a mask needs it.
  QRegion visible = VisibleRegion(hwnd_, false).translated(-r.topLeft());
  if (visible.isEmpty()) {
    if (w->isVisible()) w->hide();
    return;
  }
  if (visible == QRegion(0, 0, r.width(), r.height())) {
    if (!w->mask().isEmpty()) w->clearMask();
  } else if (w->mask() != visible) {
    w->setMask(visible);
  }
  // Only the control's own state greys it; a window or modal box that disables its parents holds
  // its input (HeldByDisabledWindow) but leaves its looks, as on the desktop.
  bool enabled = IsWindowEnabled(hwnd_);
  if (w->isEnabled() != enabled) w->setEnabled(enabled);
  if (!w->isVisible()) w->show();
  // Comes after show() because the window may have got the focus while its widget was still
  // hidden.
  if (GetFocus() == hwnd_ && KeyTarget() && !KeyTarget()->hasFocus()) KeyTarget()->setFocus(Qt::OtherFocusReason);
}

// The id goes in the low word and the code in the high one: id 100 with code 2 gives 0x00020064.
// SendMessage returns only after the parent has handled it, and the parent may have destroyed this
// window by then.
void StandardControl::Notify(UINT code) const {
  HWND parent = GetParent(hwnd_);
  if (parent)
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(Id()), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(hwnd_));
}

void StandardControl::ForwardKey(UINT msg, WPARAM virtualKey, QWidget* target) {
  if (!target) target = KeyTarget();
  Qt::Key key = QtKeyOf(virtualKey);
  if (!target || key == Qt::Key_unknown) return;
  QKeyEvent event(msg == WM_KEYUP ? QEvent::KeyRelease : QEvent::KeyPress, key, CurrentModifiers(), QString());
  Deliver(target, event);
}

void StandardControl::ForwardMouse(UINT msg, WPARAM keys, LPARAM point) {
  // The widget must stand where the window is before a point can find its part.
  SyncWidget();
  QWidget* w = Widget();
  if (!w) return;
  RECT client = ClientAreaOf(hwnd_);
  // The message's point counts from the client area, but the widget covers the whole window, so
  // the border is added: x = 10 with a client area starting at 2 gives 12.
  QPoint local(GET_X_LPARAM(point) + client.left, GET_Y_LPARAM(point) + client.top);
  QWidget* target = w->childAt(local);
  if (!target) target = w;
  QPoint targetPos = target == w ? local : target->mapFrom(w, local);
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton button = Qt::NoButton;
  if (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONDBLCLK) {
    // The button messages run in threes (down, up, double click) for left, right and middle.
    // WM_RBUTTONUP lies 4 above WM_LBUTTONDOWN: 4 / 3 = 1 is the right button, 4 % 3 = 1 the
    // release. WM_MOUSEMOVE lies below the range and keeps the defaults.
    UINT index = (msg - WM_LBUTTONDOWN) / 3, kind = (msg - WM_LBUTTONDOWN) % 3;
    button = index == 0 ? Qt::LeftButton : index == 1 ? Qt::RightButton : Qt::MiddleButton;
    type = kind == 0 ? QEvent::MouseButtonPress : kind == 1 ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick;
  }
  Qt::MouseButtons buttons;
  if (keys & MK_LBUTTON) buttons |= Qt::LeftButton;
  if (keys & MK_RBUTTON) buttons |= Qt::RightButton;
  if (keys & MK_MBUTTON) buttons |= Qt::MiddleButton;
  Qt::KeyboardModifiers modifiers;
  if (keys & MK_SHIFT) modifiers |= Qt::ShiftModifier;
  if (keys & MK_CONTROL) modifiers |= Qt::ControlModifier;
  QMouseEvent event(type, QPointF(targetPos), QPointF(target->mapToGlobal(targetPos)), button, buttons, modifiers);
  Deliver(target, event);
}

LRESULT StandardControl::DialogCode(const MSG*) const { return 0; }

void StandardControl::FocusChanged(bool gained) {
  QWidget* target = KeyTarget();
  if (!gained || !target) return;
  // A control given the focus shows it, as dialog controls do, also when the program moved it.
  target->window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
  if (!target->hasFocus()) target->setFocus(Qt::OtherFocusReason);
  target->update();
}

void StandardControl::FontChanged(const QFont& font) {
  if (QWidget* w = Widget()) w->setFont(font);
}

HBRUSH StandardControl::ApplyParentColors(HDC dc) {
  QWidget* w = Widget();
  UINT message = ColorMessage();
  HWND parent = GetParent(hwnd_);
  if (!w || !message || !parent) return nullptr;
  // The parent answers with a brush and may set the text colour on the DC while handling the
  // message, so that colour can be read only afterwards.
  auto brush = reinterpret_cast<HBRUSH>(SendMessage(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd_)));
  COLORREF text = GetTextColor(dc);
  BrushObject* b = brush ? FindBrush(brush) : nullptr;
  // A parent that does not answer leaves the desktop's colours.
  if (!b) return nullptr;
  QPalette palette = w->palette();
  QColor background = ToQColor(b->logBrush.lbColor);
  QColor foreground = ToQColor(text);
  // This runs at each WM_PAINT, so an unchanged answer leaves the palette alone.
  if (palette.color(QPalette::Base) == background && palette.color(QPalette::Text) == foreground) return brush;
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button}) palette.setColor(role, background);
  // The answered text colour is that of a usable control: a disabled one keeps the grey text.
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, role, foreground);
  w->setPalette(palette);
  return brush;
}

QString StandardControl::WindowText() const {
  WindowRecord* record = FindWindowRecord(hwnd_);
  return record ? BytesToQString(record->text) : QString();
}

void StandardControl::StoreText(const std::string& bytes) const { StoreWindowText(hwnd_, bytes.c_str()); }

LRESULT StandardControl::Message(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      // The handle is kept even when no font is found for it: WM_GETFONT returns what was set, and
      // the face keeps its former font.
      if (FontObject* font = FindFont(font_)) FontChanged(*font->font);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT: {
      // The default handling stores the text first, because overrides of TextChanged read it back
      // through WindowText.
      LRESULT result = DefWindowProc(hwnd_, msg, wParam, lParam);
      TextChanged();
      return result;
    }
    case WM_SHOWWINDOW:
    case WM_ENABLE:
    case WM_SIZE:
    case WM_MOVE: {
      LRESULT result = DefWindowProc(hwnd_, msg, wParam, lParam);
      SyncWidget();
      return result;
    }
    case WM_SETFOCUS:
      FocusChanged(true);
      return 0;
    case WM_KILLFOCUS:
      FocusChanged(false);
      return 0;
    case WM_GETDLGCODE:
      return DialogCode(reinterpret_cast<const MSG*>(lParam));
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint and EndPaint must run even without a brush, since they mark the window as
      // painted; otherwise WM_PAINT would keep coming. The face is drawn by the widget itself,
      // after the update() below.
      HDC dc = BeginPaint(hwnd_, &paint);
      HBRUSH brush = ApplyParentColors(dc);
      // Beneath a parent that clips its children nothing else paints what shows through the face.
      if (brush && PaintsBackground()) {
        RECT client;
        GetClientRect(hwnd_, &client);
        FillRect(dc, &client, brush);
      }
      EndPaint(hwnd_, &paint);
      SyncWidget();
      if (QWidget* w = Widget()) w->update();
      return 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased; what needs filling is filled in WM_PAINT with the
      // parent's brush.
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (TakesFocus() && GetFocus() != hwnd_) {
        SetFocus(hwnd_);
        if (!IsWindow(hwnd_)) return 0;
      }
      ForwardMouse(msg, wParam, lParam);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      ForwardMouse(msg, wParam, lParam);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
      ForwardKey(msg, wParam);
      return 0;
    default:
      return DefWindowProc(hwnd_, msg, wParam, lParam);
  }
}

// The name is stored in the same upper-case form that WM_NCCREATE looks up, so "Static" and
// "STATIC" meet. Registering a name again replaces its factory. CS_DBLCLKS is what makes double
// clicks arrive as messages of their own.
bool RegisterStandardControlClass(const char* className, StandardControlFactory factory) {
  Factories()[AnsiUpperCopy(className)] = factory;
  WNDCLASS wndClass;
  wndClass.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wndClass.lpfnWndProc = &StandardControlProc;
  wndClass.lpszClassName = className;
  RegisterClass(&wndClass);
  return true;
}

StandardControl* StandardControlOf(HWND hwnd) {
  auto it = Controls().find(hwnd);
  return it == Controls().end() ? nullptr : it->second.get();
}

// Syncing can run program code, through focus changes for instance, that creates or destroys
// controls. The handles are therefore copied first and each is looked up again before use.
void SyncControlWidgets() {
  std::vector<HWND> handles;
  handles.reserve(Controls().size());
  for (auto& [hwnd, control] : Controls()) handles.push_back(hwnd);
  for (HWND hwnd : handles)
    if (StandardControl* control = StandardControlOf(hwnd)) control->SyncWidget();
}

std::string TypedCharacter(HWND hwnd, BYTE first) {
  std::string bytes(1, static_cast<char>(first));
  // The lead byte tells how many UTF-8 bytes follow. 0xD0 asks for one, and a queued 0x96 (0x96 &
  // 0xC0 is 0x80) completes it. A lone 0xE9, a single Windows-1252 character, asks for two, finds
  // none queued and is returned by itself.
  int more = first >= 0xF0 && first <= 0xF4 ? 3 : first >= 0xE0 && first <= 0xEF ? 2 : first >= 0xC2 && first <= 0xDF ? 1 : 0;
  for (int i = 0; i < more; ++i) {
    auto continuation = [hwnd](const MSG& m) { return m.hwnd == hwnd && m.message == WM_CHAR && (m.wParam & 0xC0) == 0x80; };
    if (!AnyQueuedMessage(continuation)) break;
    MSG next;
    PeekMessage(&next, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE);
    bytes += static_cast<char>(next.wParam);
  }
  return bytes;
}

bool IsEnabledWithAncestors(HWND hwnd) {
  // The walk ends at the first window without WS_CHILD, whose GetParent would be its owner. A
  // modal box thus counts as enabled although the window that owns it is disabled. A null handle
  // gives true.
  for (HWND h = hwnd; h; h = (GetWindowLong(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
    if (!IsWindowEnabled(h)) return false;
  return true;
}

std::string WidgetTextToBytes(const QString& text, bool utf8) {
  return utf8 ? text.toUtf8().toStdString() : QStringToProgramBytes(text);
}
