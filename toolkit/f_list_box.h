// The list box and combo box types that the program's dialogs name for their lists.
#pragma once

#include "platform/framework/combo_box.h"
#include "platform/framework/list_box.h"

class FListBox : public TListBox {
 public:
  using TListBox::TListBox;
};

class FComboBox : public TComboBox {
 public:
  using TComboBox::TComboBox;
};
