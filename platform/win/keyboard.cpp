// The keyboard: the toolkit's keys as virtual keys with Windows' key data, the key-state table,
// characters from keys, and the task's keyboard hooks.
#include <QKeyEvent>
#include <QString>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/cursor_internal.h"
#include "platform/win/message_queue_internal.h"
#include "platform/win/non_client_frame.h"
#include "platform/win/toolkit_text.h"
#include "platform/win/window_host.h"
#include "platform/win/win_input.h"

namespace {

// One byte for each virtual key, laid out as GetKeyboardState hands it out: 0x80 while the key is
// down, 0x01 while a lock key is toggled on.
BYTE gKeys[256] = {};
bool gAltAlone = false;  // Alt is down with no other key or button pressed since

// The text Qt attached to the key now being dispatched. DeliverKey sets it around RouteMessage,
// and TranslateMessage uses it only for a message with the same window and key.
struct PendingText {
  HWND hwnd = nullptr;
  WPARAM vk = 0;
  QString text;
  bool active = false;
};
PendingText gPending;

struct Hook {
  HHOOK handle;
  int id;
  HOOKPROC proc;
};
// The list is built on first use, so a call from another file's static initializer finds it ready.
// The newest hook stands at the front.
std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}

// A vk of 0 means that no virtual key was found. The extended flag becomes bit 24 of the key data.
struct KeyCode {
  int vk = 0;
  bool extended = false;
};

// Keys whose shifted character the toolkit reports instead of the key: the key they are on.
int UsKeyOfShiftedCharacter(int key) {
  switch (key) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    // Only the asterisk above the 8 gets here; KeyCodeOf has already taken the keypad's as
    // VK_MULTIPLY.
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    default: return 0;
  }
}

// The keypad modifier is looked at first because the same Qt key means different things with and
// without it: Key_Home is not extended on the keypad but extended on its own, and Key_5 is
// VK_NUMPAD0 + 5 instead of '5'. Keypad keys not listed there go on to the general tables.
KeyCode KeyCodeOf(int key, Qt::KeyboardModifiers modifiers) {
  bool keypad = modifiers & Qt::KeypadModifier;
  if (keypad) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return {VK_NUMPAD0 + (key - Qt::Key_0), false};
    switch (key) {
      case Qt::Key_Plus: return {VK_ADD, false};
      case Qt::Key_Minus: return {VK_SUBTRACT, false};
      case Qt::Key_Asterisk: return {VK_MULTIPLY, false};
      case Qt::Key_Slash: return {VK_DIVIDE, true};
      case Qt::Key_Period:
      case Qt::Key_Comma: return {VK_DECIMAL, false};
      case Qt::Key_Enter: return {VK_RETURN, true};
      // Keypad keys without Num Lock are the cursor keys, not extended.
      case Qt::Key_Home: return {VK_HOME, false};
      case Qt::Key_End: return {VK_END, false};
      case Qt::Key_PageUp: return {VK_PRIOR, false};
      case Qt::Key_PageDown: return {VK_NEXT, false};
      case Qt::Key_Left: return {VK_LEFT, false};
      case Qt::Key_Right: return {VK_RIGHT, false};
      case Qt::Key_Up: return {VK_UP, false};
      case Qt::Key_Down: return {VK_DOWN, false};
      case Qt::Key_Insert: return {VK_INSERT, false};
      case Qt::Key_Delete: return {VK_DELETE, false};
      case Qt::Key_Clear: return {VK_CLEAR, false};
      default: break;
    }
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return {'A' + (key - Qt::Key_A), false};
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return {'0' + (key - Qt::Key_0), false};
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return {VK_F1 + (key - Qt::Key_F1), false};
  switch (key) {
    case Qt::Key_Backspace: return {VK_BACK, false};
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab. It is the same physical key, and Shift shows in the
    // key-state table.
    case Qt::Key_Backtab: return {VK_TAB, false};
    case Qt::Key_Return: return {VK_RETURN, false};
    case Qt::Key_Enter: return {VK_RETURN, true};
    case Qt::Key_Shift: return {VK_SHIFT, false};
    case Qt::Key_Control: return {VK_CONTROL, false};
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return {VK_MENU, false};
    case Qt::Key_Pause: return {VK_PAUSE, false};
    case Qt::Key_CapsLock: return {VK_CAPITAL, false};
    case Qt::Key_Escape: return {VK_ESCAPE, false};
    case Qt::Key_Space: return {VK_SPACE, false};
    case Qt::Key_PageUp: return {VK_PRIOR, true};
    case Qt::Key_PageDown: return {VK_NEXT, true};
    case Qt::Key_End: return {VK_END, true};
    case Qt::Key_Home: return {VK_HOME, true};
    case Qt::Key_Left: return {VK_LEFT, true};
    case Qt::Key_Up: return {VK_UP, true};
    case Qt::Key_Right: return {VK_RIGHT, true};
    case Qt::Key_Down: return {VK_DOWN, true};
    case Qt::Key_Print: return {VK_SNAPSHOT, false};
    case Qt::Key_Insert: return {VK_INSERT, true};
    case Qt::Key_Delete: return {VK_DELETE, true};
    case Qt::Key_Help: return {VK_HELP, false};
    case Qt::Key_NumLock: return {VK_NUMLOCK, false};
    case Qt::Key_ScrollLock: return {VK_SCROLL, false};
    case Qt::Key_Clear: return {VK_CLEAR, false};
    case Qt::Key_Semicolon: return {VK_OEM_1, false};
    case Qt::Key_Equal: return {VK_OEM_PLUS, false};
    case Qt::Key_Comma: return {VK_OEM_COMMA, false};
    case Qt::Key_Minus: return {VK_OEM_MINUS, false};
    case Qt::Key_Period: return {VK_OEM_PERIOD, false};
    case Qt::Key_Slash: return {VK_OEM_2, false};
    case Qt::Key_QuoteLeft: return {VK_OEM_3, false};
    case Qt::Key_BracketLeft: return {VK_OEM_4, false};
    case Qt::Key_Backslash: return {VK_OEM_5, false};
    case Qt::Key_BracketRight: return {VK_OEM_6, false};
    case Qt::Key_Apostrophe: return {VK_OEM_7, false};
    default: break;
  }
  // Last resort, after the unshifted keys: Key_Exclam becomes '1'. Anything still unknown ends
  // with vk 0, which DeliverKey treats as text only.
  return {UsKeyOfShiftedCharacter(key), false};
}

// Changes the down bit and keeps the toggle bit: a Caps Lock byte of 0x81 becomes 0x01 on release,
// so the lock stays on.
void SetDown(int vk, bool down) { gKeys[vk] = static_cast<BYTE>((gKeys[vk] & 0x01) | (down ? 0x80 : 0)); }

// The modifiers as the toolkit saw them with this event, so that a key release lost to another
// window never leaves Shift or Ctrl stuck.
void NoteModifiers(Qt::KeyboardModifiers modifiers) {
  SetDown(VK_SHIFT, modifiers & Qt::ShiftModifier);
  SetDown(VK_CONTROL, modifiers & Qt::ControlModifier);
  SetDown(VK_MENU, modifiers & Qt::AltModifier);
}

// The characters of a key on a US keyboard, for keys whose text the toolkit does not give.
int UsCharacter(UINT vk, bool shift, bool ctrl, bool caps) {
  // Ctrl is tested before case, so Ctrl+C is 3 with or without Shift. Otherwise Shift and Caps
  // Lock cancel each other: with both on, 'A' gives 'a'.
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return static_cast<int>(vk - 'A' + 1);
    return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  }
  // Here Ctrl makes ASCII control codes: the '[' key is 0x5B, and 0x5B - 0x40 = 27.
  if (ctrl) {
    switch (vk) {
      case VK_OEM_4: return 27;
      case VK_OEM_5: return 28;
      case VK_OEM_6: return 29;
      case VK_BACK: return 127;
      case VK_RETURN: return 10;
      default: break;
    }
  }
  // Indexed by the digit, so the string starts with the character above 0: Shift+2 reads
  // kDigits[2], which is '@'.
  static const char kDigits[] = ")!@#$%^&*(";
  if (vk >= '0' && vk <= '9') return shift ? kDigits[vk - '0'] : static_cast<int>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return static_cast<int>('0' + (vk - VK_NUMPAD0));
  struct Pair { UINT vk; char plain, shifted; };
  static const Pair kPairs[] = {{VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
                                {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
                                {VK_OEM_3, '`', '~'}, {VK_OEM_4, '[', '{'}, {VK_OEM_5, '\\', '|'},
                                {VK_OEM_6, ']', '}'}, {VK_OEM_7, '\'', '"'}};
  for (const Pair& p : kPairs)
    if (p.vk == vk) return shift ? p.shifted : p.plain;
  switch (vk) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    // A negative value says that there is no character; ToAscii turns it into a count of 0.
    default: return -1;
  }
}

// Keys that never make a character, whatever text the toolkit attaches (it gives Delete a DEL).
bool MakesNoCharacter(int vk) {
  return vk == VK_DELETE || vk == VK_INSERT || (vk >= VK_PRIOR && vk <= VK_HELP) || (vk >= VK_F1 && vk <= VK_F24) ||
         vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL;
}

// Calls the newest WH_KEYBOARD hook only; older ones run if that hook passes the key on with
// CallNextHookEx. A nonzero answer swallows the key. The loop returns straight from the call, so a
// hook may remove itself while it runs without the iteration going on over a changed list.
bool RunKeyboardHooks(WPARAM vk, LPARAM data) {
  for (const Hook& hook : Hooks())
    if (hook.id == WH_KEYBOARD) return hook.proc(HC_ACTION, vk, data) != 0;
  return false;
}

}  // namespace

// The down bit moves to the sign bit of the short, so a held key reads as negative. The mask keeps
// any argument within the table.
short GetKeyState(int virtualKey) {
  BYTE state = gKeys[virtualKey & 0xFF];
  return static_cast<short>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

// There is no separate hardware state: both functions read what the last delivered events left in
// the table.
short GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

// The caller's buffer must hold 256 bytes.
BOOL GetKeyboardState(BYTE* keys) {
  if (!keys) return FALSE;
  std::memcpy(keys, gKeys, sizeof gKeys);
  return TRUE;
}

BOOL SetKeyboardState(const BYTE* keys) {
  if (!keys) return FALSE;
  std::memcpy(gKeys, keys, sizeof gKeys);
  return TRUE;
}

// Still true while the release of Alt is being handled, since DeliverKey changes the flag only on
// presses.
bool AltPressedAlone() { return gAltAlone; }

// Brings buttons and modifiers up to date from a mouse event. A held button ends the "Alt alone"
// state, so Alt with a click does not count as a bare press of Alt.
void NoteMouseKeys(bool left, bool right, bool middle, bool shift, bool control, bool alt) {
  if (left || right || middle) gAltAlone = false;
  SetDown(VK_LBUTTON, left);
  SetDown(VK_RBUTTON, right);
  SetDown(VK_MBUTTON, middle);
  SetDown(VK_SHIFT, shift);
  SetDown(VK_CONTROL, control);
  SetDown(VK_MENU, alt);
}

// Works from the state passed in and not from gKeys. Shift and Ctrl count by their down bit, Caps
// Lock by its toggle bit. Returns the number of characters written, 0 or 1.
int ToAscii(UINT virtualKey, UINT, const BYTE* keyState, DWORD* chars, UINT) {
  if (!keyState || !chars || virtualKey > 0xFF || MakesNoCharacter(static_cast<int>(virtualKey))) return 0;
  bool shift = keyState[VK_SHIFT] & 0x80, ctrl = keyState[VK_CONTROL] & 0x80, caps = keyState[VK_CAPITAL] & 0x01;
  int c = UsCharacter(virtualKey, shift, ctrl, caps);
  if (c < 0) return 0;
  *chars = static_cast<DWORD>(c);
  return 1;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  if (MakesNoCharacter(static_cast<int>(msg->wParam))) return FALSE;
  std::string bytes;
  // Qt's text follows the user's keyboard layout, so it is preferred while this very key is being
  // dispatched. A message that waited in the queue or was made by the program has no such text and
  // gets the US character for the current key state.
  if (gPending.active && gPending.hwnd == msg->hwnd && gPending.vk == msg->wParam && !gPending.text.isEmpty()) {
    bytes = QStringToProgramBytes(gPending.text);
  } else {
    DWORD c = 0;
    if (ToAscii(static_cast<UINT>(msg->wParam), 0, gKeys, &c, 0) == 1) bytes.assign(1, static_cast<char>(c));
  }
  if (bytes.empty()) return FALSE;
  UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // A character of several bytes is posted as several messages in order. The cast to BYTE stops
  // sign extension: byte 0xE9 arrives as 0xE9 and not as a huge wParam.
  for (char b : bytes) PostMessage(msg->hwnd, charMessage, static_cast<BYTE>(b), msg->lParam);
  return TRUE;
}

// Dispatches the characters that earlier keys posted. DeliverKey calls it first, so that a key's
// character is handled before the next key goes down. While queued dispatch is held they stay in
// the queue.
void RunTranslatedCharacters() {
  if (IsQueuedDispatchHeld()) return;
  MSG msg;
  while (PeekMessage(&msg, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE) || PeekMessage(&msg, nullptr, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE))
    RunGuarded([&] { RouteMessage(msg); });
}

// Turns a Qt key event into a Windows key message: it finds the target window, updates the key
// table, builds the key data, offers the key to the frame and the hooks, and then queues or
// dispatches it. The table is updated before anyone is offered the key, so a swallowed key still
// counts as down or up.
void DeliverKey(HWND topLevel, QKeyEvent& event) {
  RunTranslatedCharacters();
  bool press = event.type() == QEvent::KeyPress;
  KeyCode code = KeyCodeOf(event.key(), event.modifiers());
  NoteModifiers(event.modifiers());
  if (!IsWindowEnabled(topLevel)) {
    // The desktop gave the key to a window that its modal box disables (it had not yet moved
    // its own focus to the box): the key belongs to the box, which becomes active.
    HWND popup = GetLastActivePopup(topLevel);
    // With no enabled, visible popup to take the key, it is dropped.
    if (!popup || popup == topLevel || !IsWindowEnabled(popup) || !IsWindowVisible(popup)) return;
    topLevel = popup;
    if (GetActiveWindow() != popup) SetActiveWindow(popup);
  }
  HWND focus = GetFocus();
  // A focus window under another top-level window does not count.
  HWND target = focus && TopLevelOf(focus) == topLevel ? focus : nullptr;
  // Alt together with Ctrl is how AltGr appears, and AltGr types characters, so it does not make a
  // system key.
  bool alt = (event.modifiers() & Qt::AltModifier) && !(event.modifiers() & Qt::ControlModifier);
  bool system = alt || code.vk == VK_F10 || (code.vk == VK_MENU && !(event.modifiers() & Qt::ControlModifier));
  if (!target) {
    // Without a focus window the active window gets the keys as system keys.
    target = topLevel;
    system = true;
  }
  // Without a virtual key there is no key message to send, only the text, and that on the press
  // alone; the data of 1 is a repeat count of one.
  if (code.vk == 0) {
    // A character with no key of its own (a dead key's result, a symbol of another layout).
    if (press && !event.text().isEmpty())
      for (char b : QStringToProgramBytes(event.text())) PostMessage(target, WM_CHAR, static_cast<BYTE>(b), 1);
    return;
  }
  // Must be read before SetDown below overwrites it: it tells a first press from a repeat.
  bool wasDown = gKeys[code.vk] & 0x80;
  // A lock flips once for each physical press; flipping on auto-repeat would make it flicker while
  // the key is held.
  if (press && !event.isAutoRepeat() && (code.vk == VK_CAPITAL || code.vk == VK_NUMLOCK || code.vk == VK_SCROLL))
    gKeys[code.vk] ^= 0x01;
  // Comes after NoteModifiers, so that for Shift, Ctrl or Alt itself the event's own press or
  // release has the last word.
  SetDown(code.vk, press);
  // A first press of Alt sets the flag, a repeat keeps it only if nothing came between, and any
  // other key clears it.
  if (press) gAltAlone = code.vk == VK_MENU && (!wasDown || gAltAlone);
  // Bits 0 to 15 hold the repeat count and bits 16 to 23 the scan code. A native code of 38 gives
  // 30, so the data starts as 0x001E0001. Codes up to 8 give 0.
  DWORD data = 1 | ((event.nativeScanCode() > 8 ? (event.nativeScanCode() - 8) & 0xFF : 0) << 16);
  if (code.extended) data |= 1u << 24;
  if (alt) data |= 1u << 29;
  // Bit 30 says that the key was down before and bit 31 that it is going up. A release sets both:
  // the key with data 0x001E0001 on its first press has 0xC01E0001 on release.
  if (!press || wasDown) data |= 1u << 30;
  if (!press) data |= 1u << 31;
  if (FrameTrackKey(code.vk, press)) return;
  if (RunKeyboardHooks(static_cast<WPARAM>(code.vk), static_cast<LPARAM>(data))) return;
  MSG msg;
  msg.hwnd = target;
  msg.message = press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  msg.wParam = static_cast<WPARAM>(code.vk);
  msg.lParam = static_cast<LPARAM>(data);
  msg.time = GetTickCount();
  GetCursorPos(&msg.pt);
  // A key that comes in for a peek waits in the queue; its character then comes from the key.
  if (QueueInstead(msg)) return;
  gPending = PendingText{target, msg.wParam, press ? event.text() : QString(), press};
  RunGuarded([&] { RouteMessage(msg); });
  // Cleared once the dispatch ends, or a later message for the same window and key would take this
  // text.
  gPending = PendingText{};
}

// Handles start at 0x104 and go up by 4. They are not reused after a hook is removed, so an old
// handle does not come to name a newer hook.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, HTASK) {
  if (!proc) return nullptr;
  static std::uintptr_t next = 0x100;
  HHOOK handle = reinterpret_cast<HHOOK>(next += 4);
  // The newest hook is called first.
  Hooks().insert(Hooks().begin(), Hook{handle, idHook, proc});
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& hooks = Hooks();
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
  if (it == hooks.end()) return FALSE;
  hooks.erase(it);
  return TRUE;
}

// Goes from the calling hook towards the older ones and calls the next of the same kind. At the
// end of the chain, or if the handle is no longer installed, it returns 0, which RunKeyboardHooks
// takes as leave for the key to go on.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  auto& hooks = Hooks();
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
  if (it == hooks.end()) return 0;
  int id = it->id;
  for (++it; it != hooks.end(); ++it)
    if (it->id == id) return it->proc(code, wParam, lParam);
  return 0;
}
