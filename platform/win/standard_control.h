// The common part of the standard controls: a window of the layer whose face is a widget of the
// toolkit, laid over the window's place on its top-level surface. The window's messages drive
// the widget; the user's keys reach the widget only through the window's messages (so that the
// dialog manager and the program see them first), and what the user does in the widget comes
// back as the control's notifications. Internal to platform/*.cpp; the toolkit's classes are
// only named here.
#pragma once

#include <memory>
#include <string>

#include "platform/win/windows.h"

class QFont;
class QObject;
class QString;
class QWidget;

class StandardControl {
 public:
  explicit StandardControl(HWND hwnd);
  virtual ~StandardControl();
  StandardControl(const StandardControl&) = delete;
  StandardControl& operator=(const StandardControl&) = delete;

  HWND Handle() const { return hwnd_; }
  DWORD Style() const;
  int Id() const;
  // Every message of the window; the base handles what all controls share and otherwise asks
  // DefWindowProc.
  virtual LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);
  QWidget* Widget() const;
  // Brings the widget in line with the window: its top-level widget, place, visible part and
  // whether it is enabled itself.
  void SyncWidget();

 protected:
  // Takes the widget (it goes with the control) and watches its input and that of the widgets
  // inside it.
  void SetWidget(QWidget* widget);
  // The receiver of the widget's signals: connections made with it end with the control.
  QObject* SignalContext() const;
  // The widget that takes the keys and the focus (the edit inside a combo box).
  virtual QWidget* KeyTarget() const;
  // WM_COMMAND with the notification code to the parent.
  void Notify(UINT code) const;
  // While a scope lives, the widget's signals come from the program's messages: controls send no
  // notifications of user actions for them.
  bool Programmatic() const { return programmatic_ > 0; }
  struct ProgrammaticScope {
    explicit ProgrammaticScope(StandardControl& c) : control(c) { ++control.programmatic_; }
    ~ProgrammaticScope() { --control.programmatic_; }
    StandardControl& control;
  };
  // Passes a key message (WM_KEYDOWN, WM_KEYUP) or a mouse message to the widget as the toolkit's
  // event; keys carry no text (characters come as WM_CHAR).
  void ForwardKey(UINT msg, WPARAM virtualKey, QWidget* target = nullptr);
  void ForwardMouse(UINT msg, WPARAM keys, LPARAM point);
  // Whether a click or the dialog manager may give the control the focus.
  virtual bool TakesFocus() const { return true; }
  // The WM_GETDLGCODE answer.
  virtual LRESULT DialogCode(const MSG* msg) const;
  // The window's text changed (WM_SETTEXT); the record already holds it.
  virtual void TextChanged() {}
  virtual void FocusChanged(bool gained);
  virtual void FontChanged(const QFont& font);
  // The WM_CTLCOLOR message the control sends its parent before it paints, or 0 for none.
  virtual UINT ColorMessage() const { return 0; }
  // Asks the parent for the control's colours (on that DC) and gives them to the widget; answers
  // the parent's brush, or null when it gave none.
  HBRUSH ApplyParentColors(HDC dc);
  // Whether the face lets the surface show through, so that the control paints its place with
  // its parent's brush first, as the transparent controls of Windows erase their background.
  virtual bool PaintsBackground() const { return false; }
  // The window's text as the toolkit's.
  QString WindowText() const;
  // Stores the bytes as the window's text without a message (the widget changed it).
  void StoreText(const std::string& bytes) const;
  // Deletes the widget now (before the members it shows go).
  void DestroyWidget();

 private:
  class InputFilter;
  friend class InputFilter;
  bool HandleWidgetEvent(QWidget* widget, void* event);
  void WatchWidget(QWidget* widget);
  // True when a disabled window above the control holds the user's mouse input of that kind.
  bool HeldByDisabledWindow(int eventType) const;

  HWND hwnd_;
  HFONT font_ = nullptr;
  int programmatic_ = 0;
  struct Link;
  std::unique_ptr<Link> link_;
};

// The factory of a control class: makes the control for a new window.
using StandardControlFactory = std::unique_ptr<StandardControl> (*)(HWND hwnd, const CREATESTRUCT& create);
// Registers a window class whose windows are standard controls; answers true (for a static
// initializer).
bool RegisterStandardControlClass(const char* className, StandardControlFactory factory);
StandardControl* StandardControlOf(HWND hwnd);
// Syncs every control's widget (this also runs whenever the event loop is about to wait).
void SyncControlWidgets();
// The bytes of the character that a WM_CHAR with this byte begins: a character beyond
// Windows-1252 comes as its UTF-8 bytes, queued together for the window, and they are taken.
std::string TypedCharacter(HWND hwnd, BYTE first);
// Whether the window and all its ancestors are enabled.
bool IsEnabledWithAncestors(HWND hwnd);
// The bytes the program gets back for text that a widget holds: UTF-8 when the text it was given
// was UTF-8 with characters beyond ASCII, else as the desktop's typed text is given.
std::string WidgetTextToBytes(const QString& text, bool utf8);
