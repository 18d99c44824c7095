/*
 * Fills the item's background and sets up the DC, then passes that same DC to the subclass for the
 * contents.
 */
#include "toolkit/od_combo_box.h"

void TODComboBox::DrawItem(DRAWITEMSTRUCT& drawInfo) {
  TDC dc(drawInfo.hDC);
  const TRect rect(drawInfo.rcItem);
  if (drawInfo.itemState & ODS_SELECTED) {
    dc.FillRect(rect, TBrush(::GetSysColor(COLOR_HIGHLIGHT)));
    dc.SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
  } else {
    // Asking through the control's own colour message makes unselected items match its list
    // background; without a brush the system window colour serves.
    auto brush = reinterpret_cast<HBRUSH>(SendMessage(WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(drawInfo.hDC),
                                                      reinterpret_cast<LPARAM>(HWindow)));
    dc.FillRect(rect, TBrush(brush ? brush : ::GetSysColorBrush(COLOR_WINDOW)));
  }
  // An empty combo box draws only its background.
  if (drawInfo.itemID != static_cast<UINT>(-1)) DrawItemContents(dc, rect, drawInfo);
}
