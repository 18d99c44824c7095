// The window layer's side of every window: non-client metrics, update regions, scroll bars, and
// for each shown top-level window a widget with the surface that it and its child windows are
// painted on. Internal to platform/*.cpp; the toolkit's classes are only named here.
#pragma once

#include <memory>

#include "platform/win/window_record.h"
#include "platform/win/windows.h"

class QImage;
class QPoint;
class QRect;
class QRegion;
class QWidget;
class TopLevelWidget;

struct ScrollBarState {
  int min = 0;
  int max = 100;
  int pos = 0;
};

// What a window's procedure does not see: the layer's own state of the window.
struct WindowState {
  WindowState();
  ~WindowState();
  UINT classStyle = 0;
  HCURSOR classCursor = nullptr;
  HICON classIcon = nullptr;  // shown by the desktop for a top-level window
  HBRUSH classBackground = nullptr;
  std::unique_ptr<QRegion> update;  // client coordinates
  bool erasePending = false;
  bool framePending = false;  // the border, caption or scroll bars wait to be drawn
  ScrollBarState bars[2];  // SB_HORZ, SB_VERT
  bool sizeSent = false;
  SIZE lastClientSize;
  POINT lastClientOrigin;
  HMENU menu = nullptr;        // a top-level window's menu bar
  HMENU systemMenu = nullptr;
  std::unique_ptr<TopLevelWidget> widget;  // shown top-level windows only
};

WindowState* StateOf(HWND hwnd);
// The window itself when it is top level, else its top-level ancestor.
HWND TopLevelOf(HWND hwnd);
bool IsTopLevel(HWND hwnd);

// The widget and surface of a top-level window, or null while it has none. Surface coordinates
// are the widget's; the client area of the top-level window starts below its menu bar.
QWidget* WidgetOf(HWND topLevel);
QImage* SurfaceOf(HWND topLevel);
// Every top-level window gets WM_SYSCOLORCHANGE and paints again.
void SystemColoursChanged();
// Brings the widget to the front of the desktop (the offscreen platform has no front).
void RaiseWidget(QWidget* widget);
// Shows the surface's changed rectangle on the screen.
void SurfaceChanged(HWND topLevel, const QRect& surfaceRect);
// Screen position of the surface's (0, 0).
QPoint SurfaceScreenOrigin(HWND topLevel);

// Geometry, in the top-level surface's coordinates: the window's whole rectangle, its client
// rectangle, and the parts of either that are visible (clipped by ancestors, children and
// siblings as the styles say).
QRect WindowRectInSurface(HWND hwnd);
QRect ClientRectInSurface(HWND hwnd);
QRegion VisibleRegion(HWND hwnd, bool clientOnly);
// The client rectangle within the window rectangle (window coordinates).
RECT ClientAreaOf(HWND hwnd);
// The deepest visible, enabled window at a surface point of a top-level window, and the
// top-level window whose widget shows a screen point (topmost first).
HWND WindowAtSurfacePoint(HWND topLevel, const QPoint& surfacePoint);
HWND TopLevelAtScreenPoint(const QPoint& screen);

// Adds to the update region (client coordinates) and schedules WM_PAINT; children that the
// window paints over (no WS_CLIPCHILDREN) are invalidated too.
void InvalidateClient(HWND hwnd, const QRegion& region, bool erase);
// What a window that moved away, went or was hidden uncovered (a region of its parent's client
// area) paints again: the parent there and every window inside it that lies there, also
// beneath a parent that clips its children.
void InvalidateUncovered(HWND parent, const QRegion& region);
// Draws the frame again and invalidates the whole client area, erased, of the window and of every
// visible window inside it: what a window shows where it appears or moves to was never painted
// there, also beneath a parent that clips its children.
void InvalidateWithDescendants(HWND hwnd);
// Draws the border, caption and scroll bars now.
void PaintNonClient(HWND hwnd);
// Draws them when the window next paints (before its WM_PAINT), once however often it is asked.
void InvalidateFrame(HWND hwnd);
// Sends WM_SIZE and WM_MOVE when the client size or position changed since they were last sent.
void NoteGeometryChanged(HWND hwnd);
// Called when a top-level widget was resized or moved by the desktop.
void TopLevelGeometryChanged(HWND topLevel);

// Mouse and keyboard input of a top-level widget, and its activation (window_input.cpp).
class QMouseEvent;
class QKeyEvent;
class QWheelEvent;
void DeliverMouse(HWND topLevel, QMouseEvent& event);
void DeliverWheel(HWND topLevel, QWheelEvent& event);
void DeliverKey(HWND topLevel, QKeyEvent& event);
void TopLevelActivated(HWND topLevel, bool active);
// Takes in the input that the toolkit has waiting, as queued messages instead of handling it,
// without running anything else of the program; true when some arrived. PeekMessage uses it.
bool PullPendingInput();
// While input is pulled in, queues the input message and answers true.
bool QueueInstead(const MSG& msg);
// WM_PAINT waits while input is pulled in; this lets it come.
void ResumeDeferredPaint();
// The characters that keys gave come before the next input, as posted messages come before
// input on Windows.
void RunTranslatedCharacters();
// The key-state table follows the buttons and modifiers of every mouse event.
void NoteMouseKeys(bool left, bool right, bool middle, bool shift, bool control, bool alt);
// What DefWindowProc does for the messages of windows, painting and input.
LRESULT DefaultWindowBehaviour(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A press on the non-client area starts tracking a scroll bar when it is on one; while a bar is
// tracked it takes every mouse event (screen coordinates).
bool ScrollBarMouse(HWND hwnd, UINT message, const POINT& windowPoint);
bool ScrollBarTrack(UINT message, const POINT& screen);
// A top-level window was hidden: its focus and activation go elsewhere.
void TopLevelHidden(HWND hwnd);
// The window forgets the layer's references to it: focus, capture, caret.
void ForgetInputWindow(HWND hwnd);
void ForgetCaretWindow(HWND hwnd);
// Hides the caret while a window paints or scrolls, and shows it again.
void HideCaretFor(HWND hwnd);
void ShowCaretFor(HWND hwnd);
// The child window shown maximized with a caption (an MDI child) inside a window, or null.
HWND MaximizedCaptionedChild(HWND hwnd);
// Rebuilds a top-level window's menu bar from its menu.
void RebuildMenuBar(HWND topLevel);
int MenuBarHeight(HWND topLevel);
// The menu bar of a top-level window (menu_bar_keys.cpp), and its menu loop by keyboard: with
// a mnemonic the popup it marks opens (false when none does), without one the first item is
// selected.
class QMenuBar;
QMenuBar* MakeMenuBar(HWND topLevel, QWidget* parent);
bool EnterMenuBarByKeyboard(HWND topLevel, char mnemonic);
// Alt went down and up with no other key or button between.
bool AltPressedAlone();
// Tracks a popup menu for its owner; a choice comes as commandMessage (WM_COMMAND, or
// WM_SYSCOMMAND for a system menu) with the item's id.
BOOL TrackMenuPosting(HMENU menu, int x, int y, HWND owner, UINT commandMessage);
