/*
 * Makes a combo box out of TListBox by handing it the CB_ messages in place of the list box ones,
 * so the inherited list methods work unchanged. Only the edit part is handled here.
 */
#include "platform/framework/combo_box.h"

namespace {

// The entries are positional and must keep the order of the fields in TListBox::Messages. The
// static object stays valid for as long as a list refers to it.
const TListBox::Messages& ComboMessages() {
  static const TListBox::Messages messages{CB_ADDSTRING,    CB_INSERTSTRING, CB_DELETESTRING,   CB_RESETCONTENT,
                                           CB_GETCOUNT,     CB_FINDSTRING,   CB_FINDSTRINGEXACT, CB_GETLBTEXT,
                                           CB_GETLBTEXTLEN, CB_GETITEMDATA,  CB_SETITEMDATA,    CB_GETCURSEL,
                                           CB_SETCURSEL,    CB_SELECTSTRING};
  return messages;
}

}  // namespace

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style, UINT textLimit, TModule* module)
    : TListBox(parent, id, x, y, w, h, ComboMessages(), module), TextLimit(textLimit) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_SORT | CBS_AUTOHSCROLL | style;
}

TComboBox::TComboBox(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TListBox(parent, resourceId, ComboMessages(), module), TextLimit(textLimit) {}

const char* TComboBox::GetClassName() { return "COMBOBOX"; }

void TComboBox::SetupWindow() {
  TListBox::SetupWindow();
  // A TextLimit of 21 lets the user type 20 bytes; 0 leaves the control's own limit.
  if (TextLimit) SendMessage(CB_LIMITTEXT, TextLimit - 1);
}

std::string TComboBox::GetText() const {
  // The extra byte takes the terminating zero, and the resize then cuts the text to the count
  // really copied.
  std::string text(static_cast<std::size_t>(GetTextLen()) + 1, '\0');
  int n = GetText(text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(n));
  return text;
}

void TComboBox::SetText(const char* text) { SetCaption(text); }

void TComboBox::GetEditSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(CB_GETEDITSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

void TComboBox::SetEditSel(int start, int end) const {
  // Both positions share one LPARAM at 16 bits each, so an end of -1 travels as 0xFFFF.
  SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
}
