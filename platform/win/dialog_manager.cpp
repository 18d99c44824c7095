// The dialog manager's keyboard interface: tab stops, groups, the default push button, Esc and
// mnemonics, for modal and modeless dialogs alike.
#include <vector>

#include "platform/win/dialog_internal.h"
#include "platform/win/message_queue_internal.h"
#include "platform/win/text_case.h"
#include "platform/win/window_record.h"

namespace {

// Turns keystrokes into focus moves and button presses before the focused control sees them.
// RouteDialogMessage, hooked in at start-up, finds the dialog for a message and passes it to
// IsDialogMessage, which asks the control through WM_GETDLGCODE which keys it wants and then acts
// or dispatches the message. Focus moves made here end in SetDialogFocus, which also records the
// control that the dialog returns to on activation. The searches walk a copy of the child list,
// since the messages they send could change the real one.
std::vector<HWND> ChildrenOf(HWND dialog) {
  WindowRecord* record = FindWindowRecord(dialog);
  return record ? record->children : std::vector<HWND>();
}

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

bool Usable(HWND hwnd) { return IsWindowVisible(hwnd) && IsWindowEnabled(hwnd); }

// The dialog's child that holds the window (the window itself when it is a child).
HWND DialogChildOf(HWND dialog, HWND hwnd) {
  // An edit inside a combo box, for example, leads to the combo box. A window that is not a child
  // ends the climb with nullptr, so a popup is not counted as part of the dialog.
  while (hwnd && GetParent(hwnd) != dialog) {
    if (!(StyleOf(hwnd) & WS_CHILD)) return nullptr;
    hwnd = GetParent(hwnd);
  }
  return hwnd;
}

// With a message the control can answer for that very key; with nullptr it tells its kind in
// general.
LRESULT CodeOf(HWND control, const MSG* msg) {
  return SendMessage(control, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

bool IsPushButton(HWND control) { return CodeOf(control, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON); }

// The first child whose text has the mnemonic, searching on from the child after the focus.
HWND FindMnemonic(HWND dialog, HWND focus, char key) {
  std::vector<HWND> children = ChildrenOf(dialog);
  if (children.empty()) return nullptr;
  std::size_t start = 0;
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i] == focus) start = i + 1;
  unsigned char wanted = AnsiToUpperChar(static_cast<unsigned char>(key));
  for (std::size_t k = 0; k < children.size(); ++k) {
    // The search wraps round: with five children and the focus on index 3, the order is 4, 0, 1,
    // 2, 3. Pressing the same key again therefore moves on among controls that share a mnemonic.
    HWND child = children[(start + k) % children.size()];
    LRESULT code = CodeOf(child, nullptr);
    // Only statics and buttons have mnemonics, so an '&' typed into an edit is not taken for one.
    // Disabled controls still match, and HandleMnemonic deals with them.
    if (!(code & (DLGC_STATIC | DLGC_BUTTON)) || !IsWindowVisible(child)) continue;
    if ((code & DLGC_STATIC) && (StyleOf(child) & SS_NOPREFIX)) continue;
    WindowRecord* record = FindWindowRecord(child);
    const std::string& text = record->text;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != '&') continue;
      // A doubled "&&" stands for a plain ampersand and is stepped over: "R&&D &Go" has the
      // mnemonic G.
      if (text[i + 1] == '&') {
        ++i;
        continue;
      }
      if (AnsiToUpperChar(static_cast<unsigned char>(text[i + 1])) == wanted) return child;
      // Only the first single '&' of a text counts.
      break;
    }
  }
  return nullptr;
}

// The control after a label that the label's mnemonic stands for.
HWND ControlAfter(HWND dialog, HWND label) {
  std::vector<HWND> children = ChildrenOf(dialog);
  bool after = false;
  for (HWND child : children) {
    // Tested before the label is noticed, so the label never finds itself. Further statics and
    // unusable controls are passed over, and the search does not wrap.
    if (after && Usable(child) && !(CodeOf(child, nullptr) & DLGC_STATIC)) return child;
    if (child == label) after = true;
  }
  return nullptr;
}

// Returns true as soon as a control has the mnemonic, even if nothing can be done with it, so that
// the key goes no further.
bool HandleMnemonic(HWND dialog, HWND focus, char key) {
  HWND target = FindMnemonic(dialog, DialogChildOf(dialog, focus), key);
  if (!target) return false;
  LRESULT code = CodeOf(target, nullptr);
  bool groupBox = (code & DLGC_STATIC) || ((code & DLGC_BUTTON) && (StyleOf(target) & BS_TYPEMASK) == BS_GROUPBOX);
  if (groupBox) {
    HWND next = ControlAfter(dialog, target);
    if (next) SetDialogFocus(dialog, next);
    return true;
  }
  if (!IsWindowEnabled(target)) return true;
  // A push button is clicked without being given the focus first; check boxes and radio buttons
  // take the focus and are then clicked.
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    SendMessage(target, BM_CLICK, 0, 0);
  } else {
    SetDialogFocus(dialog, target);
    if (code & DLGC_BUTTON) SendMessage(target, BM_CLICK, 0, 0);
  }
  return true;
}

// Without such a button the command is still sent, with a null handle, so Esc reaches dialogs that
// have no Cancel button.
void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Messages for a dialog that no window object of the framework took: the nearest dialog at or
// above the window handles them.
bool RouteDialogMessage(MSG& msg) {
  // Climbs only through child windows, so a popup's messages do not go to the dialog that owns it.
  for (HWND h = msg.hwnd; h; h = (StyleOf(h) & WS_CHILD) ? GetParent(h) : nullptr)
    if (DialogStateOf(h)) return IsDialogMessage(h, &msg);
  return false;
}

// The initialiser runs at start-up for its side effect; the comma expression only gives the
// constant a value.
const bool kRouted = (SetDialogMessageHook(&RouteDialogMessage), true);

}  // namespace

// An id set by DM_SETDEFID wins, without a check that such a button exists.
int DefaultButtonId(HWND dialog) {
  DialogState* state = DialogStateOf(dialog);
  if (state && state->defId) return state->defId;
  for (HWND child : ChildrenOf(dialog))
    if (CodeOf(child, nullptr) & DLGC_DEFPUSHBUTTON) return GetDlgCtrlID(child);
  return 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> children = ChildrenOf(dialog);
  int n = static_cast<int>(children.size());
  if (n == 0) return nullptr;
  HWND from = DialogChildOf(dialog, control);
  // Without a starting control these values make the first step land on child 0 going forward and
  // on the last child going back.
  int start = previous ? 0 : n - 1;
  for (int i = 0; i < n; ++i)
    if (children[i] == from) start = i;
  for (int k = 1; k <= n; ++k) {
    // The remainder is taken twice because C++ lets it be negative: from index 0 back with n = 5,
    // -1 becomes 4. The last step, k = n, returns to the start, so a sole tab stop finds itself.
    HWND child = children[((previous ? start - k : start + k) % n + n) % n];
    if ((StyleOf(child) & WS_TABSTOP) && Usable(child)) return child;
  }
  return from;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> children = ChildrenOf(dialog);
  HWND from = DialogChildOf(dialog, control);
  int n = static_cast<int>(children.size()), at = -1;
  for (int i = 0; i < n; ++i)
    if (children[i] == from) at = i;
  if (at < 0) return from;
  // The group runs from its WS_GROUP control up to the next one.
  int first = at;
  while (first > 0 && !(StyleOf(children[first]) & WS_GROUP)) --first;
  // Starts past the control itself, whose own WS_GROUP opens the group and must not close it.
  int last = at + 1;
  while (last < n && !(StyleOf(children[last]) & WS_GROUP)) ++last;
  int size = last - first;
  for (int k = 1; k < size; ++k) {
    // Wraps within the group: with indices 2 to 4 and the control at 4, forward gives 2 + (2 + 1)
    // % 3 = 2.
    int i = first + (((at - first) + (previous ? -k : k)) % size + size) % size;
    if (Usable(children[i])) return children[i];
  }
  return from;
}

void SetDialogFocus(HWND dialog, HWND control) {
  if (!control) return;
  if (CodeOf(control, nullptr) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
  SetFocus(control);
  // Looked up only after SetFocus, whose messages may have destroyed the dialog.
  if (DialogState* state = DialogStateOf(dialog)) state->lastFocus = control;
}

void NextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
  HWND target;
  // A nonzero low word means wParam is the control to focus; otherwise wParam is the direction,
  // nonzero for backward.
  if (LOWORD(static_cast<DWORD>(lParam)))
    target = reinterpret_cast<HWND>(wParam);
  else
    target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
  if (target && IsChild(dialog, target)) SetDialogFocus(dialog, target);
}

// TRUE means the message has been used up or already dispatched, so the caller must not dispatch
// it again.
BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  bool key = msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!key) {
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
  }
  LRESULT code = CodeOf(msg->hwnd, msg);
  if (code & DLGC_WANTMESSAGE) {
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
  }
  bool control = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  if (msg->message == WM_KEYDOWN) {
    switch (static_cast<int>(msg->wParam)) {
      case VK_TAB:
        // A Tab with Ctrl or Alt, or one the control wants, leaves the switch and is dispatched as
        // usual.
        if (control || alt || (code & DLGC_WANTTAB)) break;
        NextDialogControl(dialog, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN: {
        if (code & DLGC_WANTARROWS) break;
        bool back = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
        HWND next = GetNextDlgGroupItem(dialog, msg->hwnd, back ? TRUE : FALSE);
        if (next && next != DialogChildOf(dialog, msg->hwnd)) {
          SetDialogFocus(dialog, next);
          // Arrowing onto a radio button also clicks it, so the choice follows the focus.
          if (CodeOf(next, nullptr) & DLGC_RADIOBUTTON) SendMessage(next, BM_CLICK, 0, 0);
        }
        return TRUE;
      }
      case VK_RETURN: {
        HWND focus = DialogChildOf(dialog, msg->hwnd);
        // Enter presses the focused push button, else the default button, else sends IDOK.
        int id = focus && IsPushButton(focus) ? GetDlgCtrlID(focus) : DefaultButtonId(dialog);
        PressButton(dialog, id ? id : IDOK);
        return TRUE;
      }
      case VK_ESCAPE:
        PressButton(dialog, IDCANCEL);
        return TRUE;
      default:
        break;
    }
  } else if (msg->message == WM_SYSCHAR || !(code & DLGC_WANTCHARS)) {
    char c = static_cast<char>(msg->wParam);
    // An Alt character is tried whatever the control wants, a plain one only if it does not want
    // characters. Space is left for the control.
    if (c != ' ' && HandleMnemonic(dialog, msg->hwnd, c)) return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}
