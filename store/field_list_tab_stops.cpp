#include "store/field_list_tab_stops.h"

#include <iterator>

void SetFieldListTabStops(HWND listBox) {
  // In dialog units, so that the columns follow the dialog font.
  int stops[] = {50, 90};
  SendMessage(listBox, LB_SETTABSTOPS, std::size(stops), reinterpret_cast<LPARAM>(stops));
}
