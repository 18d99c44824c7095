// Control values kept in a table keyed by control id, so that a dialog can be filled from the
// table and read back into it without a fixed transfer buffer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/dialog.h"

class TControl;

struct TfElement {
  explicit TfElement(int id) : controlId(id) {}
  // Read the control into the element / write the element into the control.
  void GetFrom(TControl& control);
  void SetTo(TControl& control);

  int controlId;
  std::string text;
  UINT checkState = 0;
  // When set, the control transfers itself with this buffer instead.
  void* transferBuffer = nullptr;
};

class TTransferArray {
 public:
  // The element of that id, made and put in id order when there is none.
  TfElement& Get(int controlId);
  // Direction 1 writes the elements into the window's transferring controls, 0 reads them.
  void Transfer(TWindow& window, int direction);
  // The first id of the range whose element is checked; 0 when none is.
  int FirstChecked(int firstId, int lastId);

  std::size_t Count() const { return elements.size(); }
  const TfElement& At(std::size_t index) const { return *elements[index]; }

 private:
  std::vector<std::unique_ptr<TfElement>> elements;
};

// A framework dialog that fills its controls from a table given to it and reads them back.
class TTransferDialog : public TDialog {
 public:
  TTransferDialog(TWindow* parent, TResId resId, TModule* module = nullptr) : TDialog(parent, resId, module) {}
  void TransferData(TTransferDirection direction) override;

  TTransferArray* transferArray = nullptr;  // not owned
};

// Whether the window is of the class "BUTTON", in any case.
bool IsButtonWindow(HWND window);
