// One item's text of a list box or of a combo box's list, as a string: empty for an item
// without text and for an index that names no item.
#pragma once

#include <string>

#include "platform/win/windows.h"

std::string ListBoxItemText(HWND listBox, int index);
std::string ComboBoxItemText(HWND comboBox, int index);
