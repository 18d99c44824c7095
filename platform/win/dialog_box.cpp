// Dialog windows: made from a template with their controls, the dialog class's default handling,
// modal runs and the functions that reach controls by id.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/dialog_internal.h"
#include "platform/win/dialog_template.h"

namespace {

// Keeps one DialogState for each dialog window in a map keyed by handle, and builds, runs and ends
// dialogs around it. CreateDialogIndirectParam stores the state, then makes the controls and sends
// WM_INITDIALOG; DefDlgProc offers a message to the dialog procedure first and acts itself only
// when that declines. A modal run adds the dialog to a stack, and EndDialog stops the message loop
// only for the dialog on top. WM_NCDESTROY removes the state, so code that has sent messages looks
// it up again instead of trusting an older pointer.
std::unordered_map<HWND, std::unique_ptr<DialogState>>& States() {
  static std::unordered_map<HWND, std::unique_ptr<DialogState>> states;
  return states;
}

// The modal dialogs whose loops run, innermost last.
std::vector<HWND>& ModalStack() {
  static std::vector<HWND> stack;
  return stack;
}

LRESULT DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefDlgProc(hwnd, msg, wParam, lParam);
}

void EnsureDialogClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASS wndClass;
  wndClass.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wndClass.lpfnWndProc = &DialogWindowProc;
  // The extra window bytes hold DWL_DLGPROC and DWL_MSGRESULT, which DefDlgProc reads and writes
  // on windows of this class.
  wndClass.cbWndExtra = DLGWINDOWEXTRA;
  // A class background may be a system colour index plus one in place of a brush handle; the one
  // added keeps index 0 distinct from no brush.
  wndClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_BTNFACE + 1));
  wndClass.lpszClassName = kDialogClassName;
  RegisterClass(&wndClass);
  registered = true;
}

// For these messages the dialog procedure's return value is itself the answer, such as a brush or
// an item index. For the others a nonzero return only means "handled", and the answer lies in
// DWL_MSGRESULT.
bool ReturnsValueDirectly(UINT msg) {
  return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_COMPAREITEM || msg == WM_VKEYTOITEM ||
         msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON || msg == WM_INITDIALOG;
}

// A remembered control may have been destroyed, hidden or disabled since it had the focus, so it
// is tested again before use.
bool IsFocusableChild(HWND dialog, HWND control) {
  return control && IsChild(dialog, control) && IsWindowVisible(control) && IsWindowEnabled(control);
}

// Without a usable remembered control the search starts from nullptr, which yields the first tab
// stop. When there is none either, the focus stays where it is.
void RestoreFocus(HWND dialog, DialogState& state) {
  HWND target = IsFocusableChild(dialog, state.lastFocus) ? state.lastFocus : GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (target) SetDialogFocus(dialog, target);
}

HBRUSH DefaultControlColors(UINT msg, HDC dc) {
  bool field = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(field ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE));
  return GetSysColorBrush(field ? COLOR_WINDOW : COLOR_BTNFACE);
}

// Places a new dialog: x and y count from the owner's client area (the parent's for a child
// dialog), the size is the template's client size in dialog units.
void PlaceDialog(HWND dialog, const DialogTemplate& t, const DialogUnits& units, HWND parent) {
  RECT window, client;
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  // The template gives the client size, so the difference between the outer and the client width
  // is added for the frame; client.right is the client width because a client rectangle starts at
  // 0.
  int width = units.ToPixelsX(t.cx) + (window.right - window.left) - client.right;
  int height = units.ToPixelsY(t.cy) + (window.bottom - window.top) - client.bottom;
  POINT at{units.ToPixelsX(t.x), units.ToPixelsY(t.y)};
  if (!(t.style & WS_CHILD)) {
    // Centring ignores the template's x and y: on a screen 1024 pixels wide, a dialog of 400 gets
    // x = (1024 - 400) / 2 = 312. With DS_ABSALIGN, x and y stay screen coordinates.
    if (t.style & DS_CENTER) {
      at = POINT{(GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
    } else if (parent && !(t.style & DS_ABSALIGN)) {
      ClientToScreen(parent, &at);
    }
  }
  SetWindowPos(dialog, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Stops at the first control that cannot be made; the caller then destroys the dialog, and the
// controls made so far go with it. The returned handle only signals success.
HWND CreateControls(HWND dialog, const DialogTemplate& t, const DialogState& state, HINSTANCE instance) {
  for (const DialogItemTemplate& item : t.items) {
    // The item's corners are converted, and the pixel width and height are taken as differences of
    // the converted corners.
    RECT r = state.units.ToPixels(RECT{item.x, item.y, item.x + item.cx, item.y + item.cy});
    HWND control = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
                                  item.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, dialog,
                                  reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), instance, nullptr);
    if (!control) return nullptr;
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  }
  return dialog;
}

}  // namespace

// The pointer stays good while other dialogs come and go, because the map holds the state through
// a unique_ptr. It dangles once this dialog has got WM_NCDESTROY.
DialogState* DialogStateOf(HWND hwnd) {
  auto it = States().find(hwnd);
  return it == States().end() ? nullptr : it->second.get();
}

// Returns nullptr when the window or one of its controls cannot be made, or when WM_INITDIALOG
// destroys the dialog. An exception from WM_INITDIALOG reaches the caller after the clean-up.
HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param) {
  EnsureDialogClass();
  auto state = std::make_unique<DialogState>();
  if (!t.fontFace.empty()) {
    state->font = CreateDialogFont(t.fontFace.c_str(), t.pointSize);
    // A font made here is deleted with the dialog; the stock font of the other branch is shared
    // and must not be.
    state->ownsFont = true;
  } else {
    state->font = ToFont(GetStockObject(SYSTEM_FONT));
  }
  state->units = DialogUnitsOfFont(state->font);
  DWORD exStyle = t.exStyle | ((t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  const char* className = t.className.empty() ? kDialogClassName : t.className.c_str();
  HMENU menu = t.menuId ? LoadMenu(instance, MAKEINTRESOURCE(static_cast<WORD>(t.menuId))) : nullptr;
  // Created with no size and without WS_VISIBLE, so that nothing shows before the controls are
  // made, filled and fitted. A child window cannot have a menu, since that argument is its control
  // id.
  HWND dialog = CreateWindowEx(exStyle, className, t.caption.c_str(), t.style & ~WS_VISIBLE, 0, 0, 0, 0, parent,
                               (t.style & WS_CHILD) ? nullptr : menu, instance, nullptr);
  if (!dialog) {
    // The state is not in the map yet, so no WM_NCDESTROY handling frees the font on this path.
    if (state->ownsFont) DeleteObject(state->font);
    return nullptr;
  }
  // The reference is taken before the move empties the unique_ptr; the object itself keeps its
  // address.
  DialogState& s = *state;
  States()[dialog] = std::move(state);
  PlaceDialog(dialog, t, s.units, parent);
  // Set only after the window is made and placed, so DefDlgProc has no dialog procedure to call
  // for the messages those steps send.
  SetWindowLong(dialog, DWL_DLGPROC, reinterpret_cast<LPARAM>(proc));
  if (t.style & DS_SETFONT) SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
  if (!CreateControls(dialog, t, s, instance)) {
    // WM_NCDESTROY frees the font and erases the state, so s must not be used after this.
    DestroyWindow(dialog);
    return nullptr;
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  LRESULT setFocus = 0;
  try {
    setFocus = SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  } catch (...) {
    // A set-up that throws leaves no half-made dialog behind.
    DestroyWindow(dialog);
    throw;
  }
  if (!IsWindow(dialog)) return nullptr;
  // The fitting comes after WM_INITDIALOG so that it measures the texts and caption the set-up has
  // put in.
  FitDialogTexts(dialog);
  FitDialogCaption(dialog);
  DialogState* after = DialogStateOf(dialog);
  if (setFocus && after) {
    // The first tab stop gets the focus as soon as the dialog can hold it.
    after->lastFocus = GetNextDlgTabItem(dialog, nullptr, FALSE);
    // A hidden dialog only remembers the control; RestoreFocus brings the focus to it on a later
    // activation.
    if (IsWindowVisible(dialog)) RestoreFocus(dialog, *after);
  }
  // A set-up that already called EndDialog keeps the dialog from being shown.
  if ((t.style & WS_VISIBLE) && !(after && after->ended)) ShowWindow(dialog, SW_SHOW);
  return dialog;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  const DialogTemplate* t = FindDialogTemplate(templateName);
  return t ? CreateDialogIndirectParam(instance, *t, parent, proc, param) : nullptr;
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, parent, proc, 0);
}

// Answers EndDialog's result, or -1 when the window is no dialog or was destroyed during the run.
int RunModalDialog(HWND dialog) {
  DialogState* state = DialogStateOf(dialog);
  if (!state) return -1;
  state->modal = true;
  // The owner may be a child window; the climb finds its top-level window, so that the whole
  // window is disabled.
  HWND owner = GetWindow(dialog, GW_OWNER);
  while (owner && (GetWindowLong(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
  // An owner that was already disabled, for instance by an outer modal dialog, is not enabled
  // again at the end.
  bool disabledOwner = owner && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  // When EndDialog was called during WM_INITDIALOG, no loop runs and the stored result is returned
  // at once.
  if (!state->ended) {
    ShowWindow(dialog, SW_SHOW);
    if (!IsWindowVisible(dialog) || GetActiveWindow() != dialog) SetActiveWindow(dialog);
    // Showing and activating send messages whose handlers may end or destroy the dialog, so both
    // are checked again before the loop starts.
    if (IsWindow(dialog) && (state = DialogStateOf(dialog)) && !state->ended) {
      RestoreFocus(dialog, *state);
      ModalStack().push_back(dialog);
      const int loopResult = RunMessageLoop();
      ModalStack().pop_back();
      // Only the end of the session ends a dialog's loop without EndDialog.
      if (DialogState* own = DialogStateOf(dialog); own && !own->ended) {
        // Marking it ended makes a later EndDialog leave this result alone.
        own->ended = true;
        own->result = loopResult;
      }
      // An outer dialog that was ended meanwhile ends its own loop now that it is innermost.
      if (!ModalStack().empty())
        if (DialogState* outer = DialogStateOf(ModalStack().back()); outer && outer->ended) EndMessageLoop(outer->result);
    }
  }
  // The owner comes back before the dialog goes, so that it takes the activation.
  if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  state = DialogStateOf(dialog);
  int result = state ? state->result : -1;
  if (IsWindow(dialog)) ShowWindow(dialog, SW_HIDE);
  return result;
}

// The result is copied before the window, and its state with it, is destroyed. The -1 for a failed
// creation looks the same as a dialog ended with -1.
int DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param) {
  HWND dialog = CreateDialogIndirectParam(instance, t, parent, proc, param);
  if (!dialog) return -1;
  int result = RunModalDialog(dialog);
  DestroyWindow(dialog);
  return result;
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM param) {
  const DialogTemplate* t = FindDialogTemplate(templateName);
  return t ? DialogBoxIndirectParam(instance, *t, parent, proc, param) : -1;
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, parent, proc, 0);
}

// The first call decides the result; later ones return TRUE and change nothing. The window is
// neither hidden nor destroyed here.
BOOL EndDialog(HWND dialog, int result) {
  DialogState* state = DialogStateOf(dialog);
  if (!state) return FALSE;
  if (state->ended) return TRUE;
  state->ended = true;
  state->result = result;
  // A modeless dialog, or one still in its set-up, has no loop to stop, so only the mark and the
  // result are kept.
  if (!state->modal) return TRUE;
  // If A has opened B, ending A first only marks it. B's loop goes on, and when it returns
  // RunModalDialog finds A on top, marked, and ends A's loop.
  if (!ModalStack().empty() && ModalStack().back() == dialog) EndMessageLoop(result);
  return TRUE;
}

LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLong(dialog, DWL_DLGPROC))) {
    // Cleared so that an earlier message's answer is not returned for this one. A message sent to
    // the same dialog from within the procedure clears it too, so the procedure should set it
    // last.
    SetWindowLong(dialog, DWL_MSGRESULT, 0);
    LRESULT handled = proc(dialog, msg, wParam, lParam);
    // WM_INITDIALOG's answer is whether the dialog manager sets the focus, not whether it was handled.
    if (!IsWindow(dialog) || msg == WM_INITDIALOG) return handled;
    // A handled WM_COMMAND thus answers DWL_MSGRESULT, 0 unless set, while a brush returned for
    // WM_CTLCOLOREDIT passes straight through. A zero return goes on to the default handling.
    if (handled) return ReturnsValueDirectly(msg) ? handled : GetWindowLong(dialog, DWL_MSGRESULT);
  }
  DialogState* state = DialogStateOf(dialog);
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case DM_GETDEFID: {
      int id = DefaultButtonId(dialog);
      return id ? MAKELONG(static_cast<WORD>(id), DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      if (state) state->defId = static_cast<int>(wParam);
      return TRUE;
    case DM_REPOSITION:
      return 0;
    case WM_NEXTDLGCTL:
      NextDialogControl(dialog, wParam, lParam);
      return 0;
    case WM_ACTIVATE:
      if (!state) break;
      // On losing the activation the focused control is noted, and on regaining it RestoreFocus
      // goes back there.
      if (LOWORD(static_cast<DWORD>(wParam)) == WA_INACTIVE) {
        if (IsChild(dialog, GetFocus())) state->lastFocus = GetFocus();
      } else {
        RestoreFocus(dialog, *state);
      }
      return 0;
    // Focus given to the dialog window itself is handed on to one of its controls.
    case WM_SETFOCUS:
      if (state) RestoreFocus(dialog, *state);
      return 0;
    case WM_SHOWWINDOW:
      if (wParam && state && GetActiveWindow() == dialog && !IsChild(dialog, GetFocus())) RestoreFocus(dialog, *state);
      break;
    // Closing acts as a press of Cancel and destroys nothing itself. A disabled Cancel button
    // blocks it; without such a button the command is still posted, with a null handle.
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel))
        PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<LRESULT>(DefaultControlColors(msg, reinterpret_cast<HDC>(wParam)));
    case WM_GETFONT:
      return state ? reinterpret_cast<LRESULT>(state->font) : 0;
    // The state goes with the window's last message, so handlers of earlier destruction messages
    // can still reach it.
    case WM_NCDESTROY:
      if (state) {
        if (state->ownsFont) DeleteObject(state->font);
        States().erase(dialog);
      }
      break;
    default:
      break;
  }
  return DefWindowProc(dialog, msg, wParam, lParam);
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
  DialogState* state = DialogStateOf(dialog);
  if (!state || !rect) return FALSE;
  *rect = state->units.ToPixels(*rect);
  return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SendMessage(control, message, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND control = GetDlgItem(dialog, id);
  return control ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) {
    // A missing control leaves an empty string, not the buffer's old content.
    if (buffer && size > 0) buffer[0] = 0;
    return 0;
  }
  return static_cast<UINT>(GetWindowText(control, buffer, size));
}

// The same bits print by sign: 0xFFFFFFFF becomes "-1" when signed and "4294967295" when not.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemText(dialog, id, text.c_str());
}

// Accepts blanks, a sign if isSigned, digits and blanks again; other text gives 0 with *translated
// FALSE. Only that flag tells a failure from a real 0.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  if (translated) *translated = FALSE;
  HWND control = GetDlgItem(dialog, id);
  if (!control) return 0;
  // One more than the text length, for the terminating zero that GetWindowText writes; the resize
  // below cuts it off again.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
  GetWindowText(control, text.data(), static_cast<int>(text.size()));
  text.resize(std::char_traits<char>::length(text.c_str()));
  std::size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  bool negative = false;
  if (isSigned && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::size_t digits = i;
  long long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i++] - '0');
    // Leaving at the first value above 32 bits also keeps a long row of digits from overflowing
    // value.
    if (value > 0xFFFFFFFFLL) return 0;
  }
  // Refuses a lone "-", which has no digits, and "12a", which has more than blanks after them.
  if (i == digits || text.find_first_not_of(" \t", i) != std::string::npos) return 0;
  if (negative) value = -value;
  // Signed, "-2147483648" passes and "2147483648" fails; unsigned, the check in the loop has
  // already set the limit.
  if (isSigned ? (value < -0x80000000LL || value > 0x7FFFFFFFLL) : false) return 0;
  if (translated) *translated = TRUE;
  // A negative number is returned as its two's complement bits: -12 becomes 0xFFFFFFF4.
  return static_cast<UINT>(static_cast<long long>(value));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return FALSE;
  SendMessage(control, BM_SETCHECK, check, 0);
  return TRUE;
}

// A missing control reads as unchecked.
UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  return control ? static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

// Clears each button in the range but the chosen one; ids without a control are skipped, and a
// check outside the range clears them all.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND control = GetDlgItem(dialog, id)) SendMessage(control, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}
