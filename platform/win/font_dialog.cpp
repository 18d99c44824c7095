// The font dialog: a face of the machine's fonts, a style, a size in points, and, when the
// program asks for effects, strike-out and underline. It starts from the caller's logical font
// and fills it in on OK.
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win/common_dialog_internal.h"
#include "platform/win/common_dialog_templates.h"
#include "platform/win/dialog_texts.h"
#include "platform/win/toolkit_text.h"
#include "platform/win/win_common_dialogs.h"

namespace {

constexpr const char* kRunProperty = "KolviFontDialogRun";
// The order matters: an index is 2 for bold plus 1 for italic. Initialize selects by that sum and
// Accept takes it apart again.
const unsigned kStyles[] = {IDS_FONT_REGULAR, IDS_FONT_ITALIC, IDS_FONT_BOLD, IDS_FONT_BOLD_ITALIC};

// Lives on the stack of ChooseFont for the length of the modal call; the window holds a pointer to
// it under kRunProperty.
struct FontDialogRun {
  CHOOSEFONT* cf = nullptr;
};

std::string ItemText(HWND dialog, int id) {
  char text[256];
  GetDlgItemText(dialog, id, text, sizeof text);
  std::string s = text;
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

int ScreenPixelsPerInch() {
  HDC dc = CreateCompatibleDC(nullptr);
  int pixels = GetDeviceCaps(dc, LOGPIXELSY);
  DeleteDC(dc);
  return pixels;
}

// Fills the lists and shows or hides the optional controls in every case, then returns early
// unless the caller supplied a starting font.
void Initialize(HWND dialog, const CHOOSEFONT& cf) {
  HWND faces = GetDlgItem(dialog, kFaceCombo);
  for (const QString& family : QFontDatabase::families()) {
    if ((cf.Flags & CF_FIXEDPITCHONLY) && !QFontDatabase::isFixedPitch(family)) continue;
    std::string name = QStringToProgramBytes(family);
    // Families whose names come out the same as program bytes are listed only once.
    if (SendMessage(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str())) == CB_ERR)
      SendMessage(faces, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  for (unsigned style : kStyles) SendDlgItemMessage(dialog, kStyleCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DialogText(style).c_str()));
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
    std::string text = std::to_string(size);
    SendDlgItemMessage(dialog, kSizeCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  bool effects = cf.Flags & CF_EFFECTS;
  for (int id : {kEffectsGroup, kStrikeOutCheck, kUnderlineCheck, kColorCombo, 1091}) ShowWindow(GetDlgItem(dialog, id), effects ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kApplyButton), (cf.Flags & CF_APPLY) ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, kHelpButton), (cf.Flags & CF_SHOWHELP) ? SW_SHOW : SW_HIDE);
  if (!(cf.Flags & CF_INITTOLOGFONTSTRUCT) || !cf.lpLogFont) return;
  const LOGFONT& font = *cf.lpLogFont;
  char face[LF_FACESIZE] = {};
  GetSubstituteFaceName(font.lfFaceName, font.lfPitchAndFamily, face, sizeof face);
  LRESULT at = SendMessage(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face));
  // A face that the list does not hold, for example one left out by CF_FIXEDPITCHONLY, is still
  // shown as text.
  if (at != CB_ERR)
    SendMessage(faces, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  else
    SetWindowText(faces, face);
  int style = (font.lfWeight >= FW_BOLD ? 2 : 0) + (font.lfItalic ? 1 : 0);
  SendDlgItemMessage(dialog, kStyleCombo, CB_SETCURSEL, static_cast<WPARAM>(style), 0);
  // The size is in tenths of a point. A positive iPointSize wins; otherwise a negative lfHeight is
  // converted from pixels, so -16 at 96 pixels per inch gives 16 * 720 / 96 = 120, or 12 points.
  // Anything else starts at 10 points.
  int tenths = cf.iPointSize > 0 ? cf.iPointSize : font.lfHeight < 0 ? MulDiv(-font.lfHeight, 720, ScreenPixelsPerInch()) : 100;
  // Rounds to whole points: 105 tenths are shown as 11.
  std::string size = std::to_string((tenths + 5) / 10);
  SetDlgItemText(dialog, kSizeCombo, size.c_str());
  CheckDlgButton(dialog, kStrikeOutCheck, font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kUnderlineCheck, font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
}

// Checks the face, then the size. A failed check shows a message, moves the focus to the field
// concerned and returns before anything is written to cf, so the caller's font changes only on
// success.
void Accept(HWND dialog, CHOOSEFONT& cf) {
  std::string face = ItemText(dialog, kFaceCombo);
  bool known = SendDlgItemMessage(dialog, kFaceCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                  reinterpret_cast<LPARAM>(face.c_str())) != CB_ERR;
  // Without CF_FORCEFONTEXIST a face that is not in the list is accepted; an empty one is refused
  // either way.
  if (face.empty() || ((cf.Flags & CF_FORCEFONTEXIST) && !known)) {
    CommonDialogMessage(dialog, IDS_FONT_NOT_FOUND, face, MB_OK | MB_ICONINFORMATION);
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, kFaceCombo)), TRUE);
    return;
  }
  int low = (cf.Flags & CF_LIMITSIZE) ? cf.nSizeMin : 1, high = (cf.Flags & CF_LIMITSIZE) ? cf.nSizeMax : 999;
  std::string sizeText = ItemText(dialog, kSizeCombo);
  char* end = nullptr;
  double points = std::strtod(sizeText.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12pt" leaves *end non-zero and is
  // refused, while "10.5" passes. Both limits are themselves allowed.
  if (sizeText.empty() || *end || points < low || points > high) {
    std::string text = DialogText(IDS_FONT_SIZE);
    char message[160];
    // The dialog text serves as the format string, so any wording of it must take two int values,
    // the lower limit first.
    std::snprintf(message, sizeof message, text.c_str(), low, high);
    char caption[128];
    GetWindowText(dialog, caption, sizeof caption);
    MessageBox(dialog, message, caption, MB_OK | MB_ICONINFORMATION);
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, kSizeCombo)), TRUE);
    return;
  }
  std::string styleText = ItemText(dialog, kStyleCombo);
  int style = 0;
  // The comparison ignores case; a text that matches no style leaves 0, which is regular.
  for (int i = 0; i < 4; ++i)
    if (lstrcmpi(styleText.c_str(), DialogText(kStyles[i]).c_str()) == 0) style = i;
  bool bold = style >= 2, italic = style % 2 == 1;
  int tenths = static_cast<int>(points * 10 + 0.5);
  if (cf.lpLogFont) {
    LOGFONT font;
    // The reverse of the conversion in Initialize: 12 points are 120 tenths, and 120 * 96 / 720 =
    // 16 pixels at 96 per inch. The minus sign marks a character height rather than a cell height.
    font.lfHeight = -MulDiv(tenths, ScreenPixelsPerInch(), 720);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = italic ? 1 : 0;
    if (cf.Flags & CF_EFFECTS) {
      font.lfStrikeOut = IsDlgButtonChecked(dialog, kStrikeOutCheck) ? 1 : 0;
      font.lfUnderline = IsDlgButtonChecked(dialog, kUnderlineCheck) ? 1 : 0;
    }
    // Cuts a longer face name to LF_FACESIZE - 1 characters and closes it with a zero.
    lstrcpyn(font.lfFaceName, face.c_str(), LF_FACESIZE);
    *cf.lpLogFont = font;
  }
  cf.iPointSize = tenths;
  cf.nFontType = static_cast<WORD>(((cf.Flags & CF_PRINTERFONTS) ? PRINTER_FONTTYPE : SCREEN_FONTTYPE) |
                                   (bold ? BOLD_FONTTYPE : 0) | (italic ? ITALIC_FONTTYPE : 0) |
                                   (!bold && !italic ? REGULAR_FONTTYPE : 0));
  EndDialog(dialog, IDOK);
}

LRESULT FontDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* run = reinterpret_cast<FontDialogRun*>(lParam);
    SetProp(dialog, kRunProperty, run);
    Initialize(dialog, *run->cf);
    ShownCommonDialog shown;
    shown.kind = "font";
    char title[256];
    GetWindowText(dialog, title, sizeof title);
    shown.title = title;
    shown.fileName = ItemText(dialog, kFaceCombo);
    shown.flags = run->cf->Flags;
    shown.dialog = dialog;
    LRESULT focus = TRUE;
    // Called after Initialize, so the hook can adjust controls that are already filled; it
    // receives the CHOOSEFONT as lParam, and its result replaces the default focus answer.
    if ((run->cf->Flags & CF_ENABLEHOOK) && run->cf->lpfnHook)
      focus = run->cf->lpfnHook(dialog, WM_INITDIALOG, wParam, reinterpret_cast<LPARAM>(run->cf));
    StartCommonDialogRun(shown);
    return focus;
  }
  auto* run = static_cast<FontDialogRun*>(GetProp(dialog, kRunProperty));
  if (!run) return FALSE;
  // A non-zero answer ends the handling here, so a hook that claims the IDOK command keeps Accept
  // from running.
  if ((run->cf->Flags & CF_ENABLEHOOK) && run->cf->lpfnHook && run->cf->lpfnHook(dialog, msg, wParam, lParam)) return TRUE;
  if (msg == WM_COMMAND) {
    int id = LOWORD(static_cast<DWORD>(wParam));
    if (id == IDOK) Accept(dialog, *run->cf);
    if (id == IDCANCEL) EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
  if (msg == WM_DESTROY) RemoveProp(dialog, kRunProperty);
  return FALSE;
}

}  // namespace

BOOL ChooseFont(CHOOSEFONT* cf) {
  SetCommonDialogError(0);
  if (!cf || cf->lStructSize != sizeof(CHOOSEFONT)) {
    SetCommonDialogError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  const DialogTemplate* t = (cf->Flags & CF_ENABLETEMPLATE) ? FindDialogTemplate(cf->lpTemplateName) : FindDialogTemplate(kFontTemplate);
  if (!t) {
    SetCommonDialogError(CDERR_NOTEMPLATE);
    return FALSE;
  }
  FontDialogRun run;
  run.cf = cf;
  int result = DialogBoxIndirectParam(cf->hInstance, *t, cf->hwndOwner, &FontDialogProc, reinterpret_cast<LPARAM>(&run));
  // Only -1, a dialog that could not be made, sets an error; a cancel returns FALSE with the error
  // still 0.
  if (result == -1) SetCommonDialogError(CDERR_INITIALIZATION);
  return result == IDOK ? TRUE : FALSE;
}
