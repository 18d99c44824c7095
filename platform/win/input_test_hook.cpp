/*
 * Builds Qt mouse, wheel and key events from Windows-style arguments and sends them synchronously
 * with QApplication::sendEvent, so the handlers have run by the time a call returns. Mouse and
 * wheel calls resolve the window to its top-level widget and carry the client point over to that
 * widget's coordinates by way of the screen. Key calls turn a virtual key into a KeySpec and
 * choose the receiving widget afresh for each event. The readers at the end render the widget and
 * return its pixels or title. A window without a widget makes the senders do nothing and the
 * readers return an empty result.
 */
#include "platform/win/input_test_hook.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>
#include <QWidget>

#include "platform/win/gdi_internal.h"
#include "platform/win/window_host.h"

namespace {

// MK_ flags have no bit for Alt, so a simulated mouse event carries Shift and Ctrl at most.
Qt::KeyboardModifiers ModifiersOf(WPARAM keys) {
  Qt::KeyboardModifiers m;
  if (keys & MK_SHIFT) m |= Qt::ShiftModifier;
  if (keys & MK_CONTROL) m |= Qt::ControlModifier;
  return m;
}

Qt::MouseButtons ButtonsOf(WPARAM keys) {
  Qt::MouseButtons b;
  if (keys & MK_LBUTTON) b |= Qt::LeftButton;
  if (keys & MK_RBUTTON) b |= Qt::RightButton;
  if (keys & MK_MBUTTON) b |= Qt::MiddleButton;
  return b;
}

// What a QKeyEvent needs to know of a key. A virtual key that SpecOf does not know keeps key 0 and
// an empty text.
struct KeySpec {
  int key = 0;
  QString text;
  bool keypad = false;
};

// Letters, digits, keypad digits and function keys are computed from their ranges; the rest come
// from the table. With KEY_CONTROL a letter's text is its control code: 'C' gives 'C' - 'A' + 1 =
// 3. Without it 'C' gives "C" with Shift and "c" without.
KeySpec SpecOf(int vk, UINT modifiers) {
  bool shift = modifiers & KEY_SHIFT, control = modifiers & KEY_CONTROL;
  KeySpec stroke;
  if (vk >= 'A' && vk <= 'Z') {
    stroke.key = Qt::Key_A + (vk - 'A');
    stroke.text = control ? QString(QChar(vk - 'A' + 1)) : QString(QChar(shift ? vk : vk - 'A' + 'a'));
  } else if (vk >= '0' && vk <= '9') {
    stroke.key = Qt::Key_0 + (vk - '0');
    stroke.text = QString(QChar(vk));
  } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
    stroke = {Qt::Key_0 + (vk - VK_NUMPAD0), QString(QChar('0' + vk - VK_NUMPAD0)), true};
  } else if (vk >= VK_F1 && vk <= VK_F24) {
    stroke.key = Qt::Key_F1 + (vk - VK_F1);
  } else {
    struct Entry { int vk; int key; const char* text; bool keypad; };
    static const Entry kEntries[] = {
        {VK_RETURN, Qt::Key_Return, "\r", false}, {VK_TAB, Qt::Key_Tab, "\t", false},
        {VK_BACK, Qt::Key_Backspace, "\b", false}, {VK_ESCAPE, Qt::Key_Escape, "\x1b", false},
        {VK_SPACE, Qt::Key_Space, " ", false},     {VK_DELETE, Qt::Key_Delete, "\x7f", false},
        {VK_INSERT, Qt::Key_Insert, "", false},    {VK_HOME, Qt::Key_Home, "", false},
        {VK_END, Qt::Key_End, "", false},          {VK_PRIOR, Qt::Key_PageUp, "", false},
        {VK_NEXT, Qt::Key_PageDown, "", false},    {VK_LEFT, Qt::Key_Left, "", false},
        {VK_RIGHT, Qt::Key_Right, "", false},      {VK_UP, Qt::Key_Up, "", false},
        {VK_DOWN, Qt::Key_Down, "", false},        {VK_SHIFT, Qt::Key_Shift, "", false},
        {VK_CONTROL, Qt::Key_Control, "", false},  {VK_MENU, Qt::Key_Alt, "", false},
        {VK_SCROLL, Qt::Key_ScrollLock, "", false}, {VK_CAPITAL, Qt::Key_CapsLock, "", false},
        {VK_ADD, Qt::Key_Plus, "+", true},         {VK_SUBTRACT, Qt::Key_Minus, "-", true},
        {VK_MULTIPLY, Qt::Key_Asterisk, "*", true}, {VK_DIVIDE, Qt::Key_Slash, "/", true},
        {VK_OEM_PLUS, Qt::Key_Equal, "=", false},  {VK_OEM_MINUS, Qt::Key_Minus, "-", false},
        {VK_OEM_COMMA, Qt::Key_Comma, ",", false}, {VK_OEM_PERIOD, Qt::Key_Period, ".", false},
    };
    for (const Entry& e : kEntries)
      if (e.vk == vk) stroke = {e.key, QString::fromLatin1(e.text), e.keypad};
    // Qt names the shifted character and not the key, so Shift replaces the table's Key_Equal with
    // Key_Plus. KeyCodeOf in keyboard.cpp maps both back to VK_OEM_PLUS.
    if (vk == VK_OEM_PLUS && shift) stroke = {Qt::Key_Plus, QStringLiteral("+"), false};
  }
  return stroke;
}

// Keys go where the desktop sends them: to an open popup menu, else to the widget that has the
// focus in the window (its menu bar during the menu loop).
QWidget* KeyboardWidget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  HWND target = GetFocus() ? GetFocus() : GetActiveWindow();
  QWidget* widget = WidgetOf(TopLevelOf(target));
  QWidget* focus = widget ? widget->focusWidget() : nullptr;
  // A focus widget that lies in another window is passed over in favour of the top-level widget
  // itself.
  return focus && focus->window() == widget ? focus : widget;
}

}  // namespace

// The point is in hwnd's client area, but the event goes to the top-level widget, so for a child
// window the two origins differ. Going through screen coordinates settles both that offset and the
// frame's.
void SimulateMouse(HWND hwnd, UINT message, int x, int y, WPARAM keys) {
  HWND top = TopLevelOf(hwnd);
  QWidget* widget = WidgetOf(top);
  if (!widget) return;
  POINT screen{x, y};
  ClientToScreen(hwnd, &screen);
  QPointF global(screen.x, screen.y);
  QPointF local = global - QPointF(widget->mapToGlobal(QPoint(0, 0)));
  QEvent::Type type = QEvent::MouseMove;
  Qt::MouseButton button = Qt::NoButton;
  if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) {
    // The button messages run in threes (down, up, double click) for left, right and middle.
    // WM_RBUTTONUP is 4 above WM_LBUTTONDOWN: 4 / 3 = 1 is the right button and 4 % 3 = 1 is a
    // release.
    UINT index = (message - WM_LBUTTONDOWN) / 3, kind = (message - WM_LBUTTONDOWN) % 3;
    button = index == 0 ? Qt::LeftButton : index == 1 ? Qt::RightButton : Qt::MiddleButton;
    type = kind == 0 ? QEvent::MouseButtonPress : kind == 1 ? QEvent::MouseButtonRelease : QEvent::MouseButtonDblClick;
  }
  QMouseEvent event(type, local, global, button, ButtonsOf(keys), ModifiersOf(keys));
  QApplication::sendEvent(widget, &event);
}

void SimulateWheel(HWND hwnd, int x, int y, int delta, bool horizontal) {
  QWidget* widget = WidgetOf(TopLevelOf(hwnd));
  if (!widget) return;
  POINT screen{x, y};
  ClientToScreen(hwnd, &screen);
  const QPointF global(screen.x, screen.y);
  const QPointF local = global - QPointF(widget->mapToGlobal(QPoint(0, 0)));
  // Only the angle is given; the pixel delta stays empty, so a receiver has to work from the
  // angle.
  const QPoint angle = horizontal ? QPoint(delta, 0) : QPoint(0, delta);
  QWheelEvent event(local, global, QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

// The held-button flags describe the state after each event: the press includes MK_LBUTTON and the
// release must not.
void SimulateClick(HWND hwnd, int x, int y, WPARAM keys) {
  SimulateMouse(hwnd, WM_LBUTTONDOWN, x, y, keys | MK_LBUTTON);
  SimulateMouse(hwnd, WM_LBUTTONUP, x, y, keys & ~MK_LBUTTON);
}

namespace {

// Takes a null widget and does nothing, so the callers can pass on a lookup's result unchecked.
void SendKeyTo(QWidget* widget, int virtualKey, bool down, UINT modifiers, bool autoRepeat) {
  if (!widget) return;
  KeySpec stroke = SpecOf(virtualKey, modifiers);
  Qt::KeyboardModifiers m;
  if (modifiers & KEY_SHIFT) m |= Qt::ShiftModifier;
  if (modifiers & KEY_CONTROL) m |= Qt::ControlModifier;
  if (modifiers & KEY_ALT) m |= Qt::AltModifier;
  if (stroke.keypad) m |= Qt::KeypadModifier;
  QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, stroke.key, m, stroke.text, autoRepeat);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

void SimulateKey(int virtualKey, bool down, UINT modifiers, bool autoRepeat) {
  SendKeyTo(KeyboardWidget(), virtualKey, down, modifiers, autoRepeat);
}

// The widget is looked up again for the release, because handling the press can run program code
// that changes the windows.
void SimulateKeyStrokeIn(HWND topLevel, int virtualKey, UINT modifiers) {
  SendKeyTo(WidgetOf(topLevel), virtualKey, true, modifiers, false);
  SendKeyTo(WidgetOf(topLevel), virtualKey, false, modifiers, false);
}

// Each half finds its own receiver: if the press opens a popup or moves the focus, the release
// goes to the new place.
void SimulateKeyStroke(int virtualKey, UINT modifiers) {
  SimulateKey(virtualKey, true, modifiers);
  SimulateKey(virtualKey, false, modifiers);
}

// Key 0 marks text without a key. DeliverKey finds no virtual key for it and posts the text's
// bytes as WM_CHAR. No release follows, since it would carry nothing.
void SimulateText(const char* utf8) {
  QWidget* widget = KeyboardWidget();
  if (!widget) return;
  QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(utf8));
  QApplication::sendEvent(widget, &event);
}

// On failure the result is empty and width and height are left as they were, so callers set them
// beforehand.
std::vector<COLORREF> GrabClientPixels(HWND hwnd, int* width, int* height) {
  std::vector<COLORREF> pixels;
  QWidget* widget = WidgetOf(TopLevelOf(hwnd));
  RECT client;
  if (!widget || !GetClientRect(hwnd, &client)) return pixels;
  QRect area = ClientRectInSurface(hwnd);
  QImage shown = widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  // The size comes from the grabbed image and not from the client rectangle, so it always matches
  // the number of pixels returned.
  if (width) *width = shown.width();
  if (height) *height = shown.height();
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) pixels.push_back(FromPixel(shown.pixel(x, y)));
  return pixels;
}

// A failed grab leaves w and h at 0, so the range check turns every point away before the vector
// is indexed. In an image 10 wide, point (3, 2) is element 2 * 10 + 3 = 23. Each call renders the
// whole client area; use GrabClientPixels to look at many points.
COLORREF ShownPixel(HWND hwnd, int x, int y) {
  int w = 0, h = 0;
  std::vector<COLORREF> pixels = GrabClientPixels(hwnd, &w, &h);
  if (x < 0 || y < 0 || x >= w || y >= h) return CLR_INVALID;
  return pixels[static_cast<std::size_t>(y * w + x)];
}

// An empty result means either an empty title or no widget.
std::string ShownTitle(HWND topLevel) {
  QWidget* widget = WidgetOf(topLevel);
  return widget ? widget->windowTitle().toStdString() : std::string();
}
