/*
 * Asks the control for an item's length, then fetches the text into a buffer of that size; the two
 * public functions differ only in their message pair.
 */
#include "toolkit/list_item_text.h"

#include <vector>

#include "platform/win/win_controls.h"
#include "platform/win/win_message_queue.h"

namespace {

std::string ItemText(HWND control, int index, UINT lengthMessage, UINT textMessage) {
  const LRESULT length = SendMessage(control, lengthMessage, static_cast<WPARAM>(index), 0);
  // The error result is -1, so a bad index ends here too.
  if (length <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  SendMessage(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  return buffer.data();
}

}  // namespace

std::string ListBoxItemText(HWND listBox, int index) { return ItemText(listBox, index, LB_GETTEXTLEN, LB_GETTEXT); }

std::string ComboBoxItemText(HWND comboBox, int index) {
  return ItemText(comboBox, index, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}
