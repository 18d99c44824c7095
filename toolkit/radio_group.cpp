/*
 * Turns an index into a control id by adding firstId and passes it to the dialog functions of the
 * platform, so the checked state lives in the buttons and not here.
 */
#include "toolkit/radio_group.h"

#include <algorithm>

#include "platform/framework/window.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_input.h"
#include "platform/win/win_window.h"

RadioGroup::RadioGroup(TWindow* window, int firstId, std::uint16_t count)
    : window(window), firstId(firstId), count(count) {}

void RadioGroup::SetSelection(int index) const {
  // With no buttons, count - 1 would be -1 and give an id before the run.
  if (count == 0) return;
  const HWND dialog = window->GetHandle();
  // CheckRadioButton checks one button of its range, so having none checked means clearing them
  // one by one.
  if (index < 0) {
    for (int i = 0; i < count; ++i) CheckDlgButton(dialog, firstId + i, BST_UNCHECKED);
    return;
  }
  // With three buttons, index 7 becomes 2.
  index = std::min<int>(index, count - 1);
  CheckRadioButton(dialog, firstId, firstId + count - 1, firstId + index);
}

int RadioGroup::GetSelection() const {
  for (int i = 0; i < count; ++i)
    if (IsDlgButtonChecked(window->GetHandle(), firstId + i) != BST_UNCHECKED) return i;
  return -1;
}

void RadioGroup::EnableButton(int index, bool enable) const {
  EnableWindow(GetDlgItem(window->GetHandle(), firstId + index), enable);
}

void RadioGroup::Enable(bool enable) const {
  for (int i = 0; i < count; ++i) EnableButton(i, enable);
}

bool RadioGroup::HasFocus() const {
  const HWND focus = GetFocus();
  // GetDlgItem answers null for an id that does not exist, which would match a null focus.
  if (!focus) return false;
  for (int i = 0; i < count; ++i)
    if (GetDlgItem(window->GetHandle(), firstId + i) == focus) return true;
  return false;
}
