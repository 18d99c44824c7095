/*
 * Moves values between a window's controls and a table of elements sorted by control id. A
 * dialog's TransferData hands itself to the table, which walks the child controls and lets each
 * one's element read or write it. An element uses its transfer buffer if set, else a check state
 * for buttons, else text.
 */
#include "toolkit/transfer_array.h"

#include <algorithm>

#include "platform/framework/control.h"
#include "platform/win/win_dialog.h"
#include "platform/win/win_string.h"
#include "platform/win/win_window.h"

namespace {

constexpr int kClassNameBuffer = 20;

HWND ParentOf(const TControl& control) { return ::GetParent(control.GetHandle()); }

}  // namespace

bool IsButtonWindow(HWND window) {
  // Zero-filled, so a failed class lookup compares as an empty name and gives false.
  char name[kClassNameBuffer] = {};
  ::GetClassName(window, name, kClassNameBuffer);
  return lstrcmpi(name, "BUTTON") == 0;
}

void TfElement::GetFrom(TControl& control) {
  if (transferBuffer) {
    control.Transfer(transferBuffer, tdGetData);
  } else if (IsButtonWindow(control.GetHandle())) {
    checkState = IsDlgButtonChecked(ParentOf(control), controlId);
  } else {
    // One extra char holds the terminator: a length of 5 gives a 6-char buffer.
    std::string value(static_cast<std::size_t>(std::max(control.GetWindowTextLength(), 0)) + 1, '\0');
    control.GetWindowText(value.data(), static_cast<int>(value.size()));
    text = value.c_str();
  }
}

void TfElement::SetTo(TControl& control) {
  if (transferBuffer)
    control.Transfer(transferBuffer, tdSetData);
  else if (IsButtonWindow(control.GetHandle()))
    CheckDlgButton(ParentOf(control), controlId, checkState);
  else
    ::SetWindowText(control.GetHandle(), text.c_str());
}

TfElement& TTransferArray::Get(int controlId) {
  auto at = std::lower_bound(elements.begin(), elements.end(), controlId,
                             [](const std::unique_ptr<TfElement>& e, int id) { return e->controlId < id; });
  // With ids 3 and 7 held, asking for 5 stops at 7 and inserts before it. Elements are held by
  // pointer, so references returned earlier survive the vector's growth.
  if (at == elements.end() || (*at)->controlId != controlId) at = elements.insert(at, std::make_unique<TfElement>(controlId));
  return **at;
}

void TTransferArray::Transfer(TWindow& window, int direction) {
  if (direction != tdGetData && direction != tdSetData) return;
  for (TWindow* child : window.GetChildren()) {
    auto* control = dynamic_cast<TControl*>(child);
    if (!control || !control->IsTransferEnabled() || !control->GetHandle()) continue;
    TfElement& element = Get(control->GetId());
    if (direction == tdSetData)
      element.SetTo(*control);
    else
      element.GetFrom(*control);
  }
}

// Get adds an unchecked element for each missing id it passes, so a search can raise Count.
int TTransferArray::FirstChecked(int firstId, int lastId) {
  for (int id = firstId; id <= lastId; ++id)
    if (Get(id).checkState != 0) return id;
  return 0;
}

void TTransferDialog::TransferData(TTransferDirection direction) {
  if (transferArray) transferArray->Transfer(*this, direction);
}
