// The message box as a dialog of the layer: its icon, its text, the buttons of its type with the
// chosen default, laid out in dialog units of its font, run modally over its owner.
#include "platform/win/message_box_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/dialog_texts.h"
#include "platform/win/dialog_units.h"

namespace {

constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;

struct Button {
  int id;
  unsigned text;
};

// The order here is both the left-to-right order on screen and the index that the default-button
// bits of the style pick from. An unknown type falls back to OK, so the list is never empty and
// front() can be taken.
std::vector<Button> ButtonsOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, IDS_MB_OK}, {IDCANCEL, IDS_MB_CANCEL}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, IDS_MB_ABORT}, {IDRETRY, IDS_MB_RETRY}, {IDIGNORE, IDS_MB_IGNORE}};
    case MB_YESNOCANCEL: return {{IDYES, IDS_MB_YES}, {IDNO, IDS_MB_NO}, {IDCANCEL, IDS_MB_CANCEL}};
    case MB_YESNO: return {{IDYES, IDS_MB_YES}, {IDNO, IDS_MB_NO}};
    case MB_RETRYCANCEL: return {{IDRETRY, IDS_MB_RETRY}, {IDCANCEL, IDS_MB_CANCEL}};
    default: return {{IDOK, IDS_MB_OK}};
  }
}

LPCSTR IconOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
  }
}

// Lives on the stack of RunMessageBoxDialog. The dialog keeps a pointer to it in a window
// property, which holds because the modal call returns after the box has closed.
struct BoxRun {
  UINT style;
  HICON icon;
  bool hasCancel;
  int defaultId;
};

LRESULT MessageBoxProc(HWND box, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the property, so messages that arrive earlier must not
  // rely on it.
  auto* run = reinterpret_cast<BoxRun*>(GetProp(box, "KolviMessageBox"));
  switch (msg) {
    case WM_INITDIALOG: {
      run = reinterpret_cast<BoxRun*>(lParam);
      SetProp(box, "KolviMessageBox", run);
      if (run->icon) SendDlgItemMessage(box, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(run->icon), 0);
      // The default id and the focus are set together, so that Enter and the focus rectangle
      // agree. Answering FALSE afterwards tells the dialog manager to leave the focus where it was
      // put.
      SendMessage(box, DM_SETDEFID, static_cast<WPARAM>(run->defaultId), 0);
      SendMessage(box, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(box, run->defaultId)), TRUE);
      return FALSE;
    }
    case WM_COMMAND: {
      int id = LOWORD(static_cast<DWORD>(wParam));
      if (HIWORD(static_cast<DWORD>(wParam)) != BN_CLICKED || !run) return FALSE;
      // Esc answers Cancel; a box whose only button is OK answers OK.
      if (id == IDCANCEL && !run->hasCancel) {
        // A box such as Yes/No offers nothing that means cancel: the command counts as handled and
        // the box stays open.
        if ((run->style & MB_TYPEMASK) != MB_OK) return TRUE;
        id = IDOK;
      }
      if (GetDlgItem(box, id)) EndDialog(box, id);
      return TRUE;
    }
    case WM_DESTROY:
      RemoveProp(box, "KolviMessageBox");
      return FALSE;
    default:
      (void)lParam;
      return FALSE;
  }
}

}  // namespace

int RunMessageBoxDialog(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  std::vector<Button> buttons = ButtonsOf(style);
  BoxRun run{style, IconOf(style) ? LoadIcon(nullptr, IconOf(style)) : nullptr, false, buttons.front().id};
  // The default-button bits count in steps of 0x100, so MB_DEFBUTTON2 gives index 1. MB_DEFBUTTON3
  // on a Yes/No box gives index 2 of two buttons, and the first button stays the default.
  std::size_t defaultIndex = (style & MB_DEFMASK) >> 8;
  if (defaultIndex < buttons.size()) run.defaultId = buttons[defaultIndex].id;
  run.hasCancel = std::any_of(buttons.begin(), buttons.end(), [](const Button& b) { return b.id == IDCANCEL; });

  // The text is measured in the box's font, at most about half the screen wide.
  HFONT font = CreateDialogFont("MS Sans Serif", 8);
  DialogUnits units = DialogUnitsOfFont(font);
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT old = SelectObject(dc, font);
  RECT measured{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
  DrawText(dc, text ? text : "", -1, &measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  // The font has to leave the device context before it is deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  // A font's base width is 4 horizontal units and its base height 8 vertical ones. Rounding up
  // keeps the text from being cut: with baseX 6, 100 pixels give 405 / 6 = 67 units. A base of 0
  // would divide by zero, so pixels then pass unchanged.
  auto toUnitsX = [&](int pixels) { return units.baseX ? (pixels * 4 + units.baseX - 1) / units.baseX : pixels; };
  auto toUnitsY = [&](int pixels) { return units.baseY ? (pixels * 8 + units.baseY - 1) / units.baseY : pixels; };
  // The text keeps a gap from the icon whatever the font's size.
  int iconWidth = run.icon ? toUnitsX(GetSystemMetrics(SM_CXICON)) + 6 : 0;
  int iconHeight = run.icon ? toUnitsY(GetSystemMetrics(SM_CYICON)) : 0;
  int textWidth = toUnitsX(measured.right) + 2, textHeight = std::max(toUnitsY(measured.bottom), 8);
  // Buttons are 50 units wide with gaps of 6: three need 150 + 12 = 162, which makes the box at
  // least 178 wide.
  int buttonsWidth = static_cast<int>(buttons.size()) * 50 + static_cast<int>(buttons.size() - 1) * 6;
  int width = std::max(buttonsWidth + 16, iconWidth + textWidth + 16);
  int bodyHeight = std::max(textHeight, iconHeight);
  // The 38 units are 8 above the body, 10 between body and buttons, 14 for the buttons and 6 below
  // them. The buttons' top at height - 20 depends on this sum.
  int height = bodyHeight + 38;

  DialogTemplate box = Dialog(0, 0, 0, width, height).Caption(caption ? caption : DialogText(IDS_MB_ERROR).c_str())
                           .Style(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU)
                           .Font(8, "MS Sans Serif");
  if (run.icon) box.Controls({Icon(0, kIconId, 8, 8)});
  // The shorter of icon and text decides nothing about the height; text lower than the icon is
  // centred beside it. A body of 20 with text of 8 puts the text at 8 + 6 = 14.
  box.Controls({LText(text ? text : "", kTextId, 8 + iconWidth, 8 + (bodyHeight - textHeight) / 2, textWidth, textHeight, SS_NOPREFIX)});
  int x = (width - buttonsWidth) / 2;
  for (const Button& b : buttons) {
    std::string label = DialogText(b.text);
    box.Controls({b.id == run.defaultId ? DefPushButton(label.c_str(), b.id, x, height - 20, 50, 14)
                                        : PushButton(label.c_str(), b.id, x, height - 20, 50, 14)});
    x += 56;
  }
  int result = DialogBoxIndirectParam(nullptr, box, owner, &MessageBoxProc, reinterpret_cast<LPARAM>(&run));
  // The dialog call reports failure as -1, which callers get as 0.
  return result == -1 ? 0 : result;
}
