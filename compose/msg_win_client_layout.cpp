// The form's geometry: the field block shown or hidden, the buttons and the body editor placed by
// the hidden marker statics, and the fields stretched to the window's width.
#include <algorithm>

#include "compose/msg_edit.h"
#include "compose/msg_win_client.h"
#include "platform/win/win_controls.h"
#include "toolkit/dialog_helpers.h"

using namespace ComposeCtl;

namespace {

constexpr int kBlockControls[] = {kFieldListLabel, kFieldList, kValueLabel, kValue, kUseDefault, kSignatureLabel, kSignature};
constexpr int kButtons[] = {kSendNow, kSendLater, kSave, kAllFields, kCancel, kHelp};

// A combo box keeps the focus in an inner edit window, so children of the controls are tested as
// well. The labels are left out because they do not take the focus.
bool IsInBlock(HWND dialog, HWND focus) {
  for (int id : {kFieldList, kValue, kUseDefault, kSignature}) {
    HWND control = GetDlgItem(dialog, id);
    if (focus == control || IsChild(control, focus)) return true;
  }
  return false;
}

}  // namespace

// Two hidden statics in the template mark the button row, one for each state of the field block.
// The marker's top places the buttons, its bottom is where the body starts, and its width serves
// Resize as the right margin.
TRect MsgWinClient::Marker() const { return GetDlgItemRect(HWindow, allFields ? kShownMarker : kHiddenMarker); }

TRect MsgWinClient::GetBodyRect(int width, int height) const {
  const TRect marker = Marker();
  // The sides and bottom reach just past the client area, which puts the editor's border out of
  // sight. With a marker bottom of 120, a client of 400 by 300 gives (-1, 120, 401, 302); a height
  // of 100 gives an empty rectangle instead of a negative one.
  return TRect(-1, marker.bottom, width + 1, marker.bottom + std::max(0, height - marker.bottom + 2));
}

void MsgWinClient::PlaceBody(int width, int height) { editor->MoveWindow(GetBodyRect(width, height), true); }

void MsgWinClient::Arrange() {
  ::SendMessage(HWindow, WM_SETREDRAW, FALSE, 0);
  // Must happen before the block is disabled, or the keyboard focus would be left on a control
  // that is hidden and cannot take input.
  if (!allFields && IsInBlock(HWindow, ::GetFocus())) FocusDlgItem(HWindow, kSubject);
  EnableAndShowDlgItems(HWindow, kBlockControls, static_cast<int>(std::size(kBlockControls)), allFields);

  const TRect marker = Marker();
  // Measured before the buttons move. With the marker at 90 and the buttons at 40 it is 50; a
  // second call in the same state gives 0 and leaves everything in place.
  const int shift = marker.top - GetDlgItemRect(HWindow, kSendNow).top;
  for (int id : kButtons) {
    const TRect place = GetDlgItemRect(HWindow, id);
    MoveDlgItem(HWindow, id, place.MovedTo(place.left, marker.top), false);
  }
  TRect label = GetDlgItemRect(HWindow, kTextLabel);
  label.Offset(0, shift);
  MoveDlgItem(HWindow, kTextLabel, label, false);

  const TRect client = GetClientRect();
  PlaceBody(client.Width(), client.Height());
  // Each marker also holds a caption for the button, and the one for the opposite state is shown,
  // since that is what a click leads to.
  SetDlgItemString(HWindow, kAllFields, GetDlgItemString(HWindow, allFields ? kHiddenMarker : kShownMarker));
  ::SendMessage(HWindow, WM_SETREDRAW, TRUE, 0);
  Invalidate();
}

void MsgWinClient::Resize(int width, int height) {
  const TRect marker = Marker();
  const int right = width - marker.Width();
  // A combo's window height includes its drop-down list, so stretching it with the closed height
  // would leave no room for the list. The height comes from a control kept for that purpose.
  const int comboHeight = GetDlgItemRect(HWindow, kComboHeight).Height();
  auto stretch = [&](int id, bool combo) {
    TRect place = GetDlgItemRect(HWindow, id);
    // In a very narrow window the control shrinks to zero width instead of getting its right edge
    // left of its left one.
    place.right = std::max(right, place.left);
    if (combo) place.bottom = place.top + comboHeight;
    MoveDlgItem(HWindow, id, place, false);
  };
  for (const ComposeMainField& field : layout.mainFields) stretch(field.controlId, field.isCombo);
  stretch(kFieldList, false);

  TRect useDefault = GetDlgItemRect(HWindow, kUseDefault);
  TRect value = GetDlgItemRect(HWindow, kValue);
  const int boxWidth = useDefault.Width();
  // Taken from the current positions, so it must be read before either control is moved.
  const int gap = useDefault.left - value.right;
  // Use Default keeps its width against the right margin and the value edit takes the rest. With
  // right 390, a box of 80, a gap of 6 and the edit starting at 100, the box starts at 310 and the
  // edit ends at 304.
  const int left = std::max(right - boxWidth, value.left);
  useDefault = TRect(left, useDefault.top, left + boxWidth, useDefault.bottom);
  value.right = std::max(left - gap, value.left);
  MoveDlgItem(HWindow, kUseDefault, useDefault, false);
  MoveDlgItem(HWindow, kValue, value, false);

  PlaceBody(width, height);
  Invalidate();
}

void MsgWinClient::EvSize(WPARAM, LPARAM lParam) {
  Resize(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
}
