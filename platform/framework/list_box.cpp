/*
 * Drives a Windows list box by turning each method into one message and returning the control's
 * answer, so errors arrive as negative numbers such as LB_ERR (-1). The basic operations take
 * their message numbers from a table given at construction, which lets a derived class use a
 * control with a parallel message set. The later methods send LB_ messages directly and so suit
 * only a real list box.
 */
#include "platform/framework/list_box.h"

namespace {

// The values are matched by position, so their order must follow the members of Messages. The
// static table lives on after the call, so returning a reference is sound.
const TListBox::Messages& ListBoxMessages() {
  static const TListBox::Messages messages{LB_ADDSTRING,   LB_INSERTSTRING, LB_DELETESTRING,   LB_RESETCONTENT,
                                           LB_GETCOUNT,    LB_FINDSTRING,   LB_FINDSTRINGEXACT, LB_GETTEXT,
                                           LB_GETTEXTLEN,  LB_GETITEMDATA,  LB_SETITEMDATA,    LB_GETCURSEL,
                                           LB_SETCURSEL,   LB_SELECTSTRING};
  return messages;
}

LPARAM Text(const char* text) { return reinterpret_cast<LPARAM>(text); }

// Going through the signed type keeps -1 intact at pointer width; several messages give that index
// a special meaning.
WPARAM Index(int index) { return static_cast<WPARAM>(static_cast<LPARAM>(index)); }

}  // namespace

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, TModule* module)
    : TListBox(parent, id, x, y, w, h, ListBoxMessages(), module) {}

// Sets no style, unlike the constructor that takes a position and size.
TListBox::TListBox(TWindow* parent, int resourceId, TModule* module) : TListBox(parent, resourceId, ListBoxMessages(), module) {}

TListBox::TListBox(TWindow* parent, int resourceId, const Messages& messages, TModule* module)
    : TControl(parent, resourceId, module), Msg(messages) {}

TListBox::TListBox(TWindow* parent, int id, int x, int y, int w, int h, const Messages& messages, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), Msg(messages) {
  // LBS_STANDARD includes sorting, so AddString puts an item at its sorted place, not at the end.
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_STANDARD;
}

const char* TListBox::GetClassName() { return "LISTBOX"; }

int TListBox::AddString(const char* text) { return static_cast<int>(SendMessage(Msg.add, 0, Text(text))); }

// Ignores the sort order; index -1 appends.
int TListBox::InsertString(const char* text, int index) { return static_cast<int>(SendMessage(Msg.insert, Index(index), Text(text))); }

// Returns the number of items left. Those after the deleted one move down by one index.
int TListBox::DeleteString(int index) { return static_cast<int>(SendMessage(Msg.del, Index(index))); }

void TListBox::ClearList() { SendMessage(Msg.reset); }

int TListBox::GetCount() const { return static_cast<int>(SendMessage(Msg.count)); }

// Matches the beginning of an item, ignoring case. The search starts after searchIndex and wraps
// round; -1 searches from the top.
int TListBox::FindString(const char* text, int searchIndex) const {
  return static_cast<int>(SendMessage(Msg.find, Index(searchIndex), Text(text)));
}

int TListBox::FindExactString(const char* text, int searchIndex) const {
  return static_cast<int>(SendMessage(Msg.findExact, Index(searchIndex), Text(text)));
}

// The buffer must hold GetStringLen(index) + 1 characters, as the control also writes the
// terminating null.
int TListBox::GetString(char* buffer, int index) const {
  return static_cast<int>(SendMessage(Msg.getText, Index(index), reinterpret_cast<LPARAM>(buffer)));
}

int TListBox::GetStringLen(int index) const { return static_cast<int>(SendMessage(Msg.getTextLen, Index(index))); }

std::string TListBox::GetString(int index) const {
  int length = GetStringLen(index);
  // A bad index and an empty item both end here as an empty string.
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  int n = GetString(text.data(), index);
  // Cuts off the terminator: for "abc" the buffer has 4 characters and n is 3. A failed read gives
  // an empty string.
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

// An item whose data is -1 looks the same as an error.
LPARAM TListBox::GetItemData(int index) const { return static_cast<LPARAM>(SendMessage(Msg.getData, Index(index))); }

int TListBox::SetItemData(int index, LPARAM data) { return static_cast<int>(SendMessage(Msg.setData, Index(index), data)); }

int TListBox::GetSelIndex() const { return static_cast<int>(SendMessage(Msg.getSel)); }

// For single selection. Index -1 clears the selection, and the control then answers LB_ERR
// although nothing failed.
int TListBox::SetSelIndex(int index) { return static_cast<int>(SendMessage(Msg.setSel, Index(index))); }

int TListBox::SetSelString(const char* text, int searchIndex) {
  return static_cast<int>(SendMessage(Msg.selectString, Index(searchIndex), Text(text)));
}

// For multiple selection; a single-selection list answers LB_ERR.
int TListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }

int TListBox::GetSelIndexes(int* indexes, int maxCount) const {
  return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(indexes)));
}

// LB_SETSEL takes the flag first and the index second, the other way round from the messages
// above. Index -1 applies to all items.
int TListBox::SetSel(int index, bool select) { return static_cast<int>(SendMessage(LB_SETSEL, select, index)); }

int TListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }

int TListBox::SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, Index(index))); }

// Works only in a list box with the LBS_USETABSTOPS style; the stops are in dialog units.
bool TListBox::SetTabStops(int numTabs, const int* tabs) {
  return SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(numTabs), reinterpret_cast<LPARAM>(tabs)) != 0;
}

int TListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }

// In a multiple-selection list this moves the focus rectangle and leaves the selection alone.
int TListBox::SetCaretIndex(int index) { return static_cast<int>(SendMessage(LB_SETCARETINDEX, Index(index))); }
