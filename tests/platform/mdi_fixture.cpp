/*
 * Registers the menus of the MDI tests under kFrameMenu and kChildMenu, reads a bar's titles back
 * by position so that a merge can be checked, and routes WM_MDIACTIVATE to LoggingChild's handler.
 */
#include "tests/platform/mdi_fixture.h"

#include "platform/win/menu_resources.h"

namespace {

// Top-level separators divide the popups into groups. The three after Edit leave two groups empty,
// and Group and Message of kChildMenu go there: File, Edit, Group, Message, Window, Help.
KOLVI_MENU_RESOURCE(kFrameMenuItems, kFrameMenu,
    {MF_POPUP, 0, "&File"},
      {MF_END, kNew, "&New"},
    {MF_SEPARATOR, 0, ""},
    {MF_POPUP, 0, "&Edit"},
      {MF_END, kCopy, "&Copy"},
    {MF_SEPARATOR, 0, ""},
    {MF_SEPARATOR, 0, ""},
    {MF_SEPARATOR, 0, ""},
    {MF_POPUP, 0, "&Window"},
      {MF_STRING, CM_CASCADECHILDREN, "&Cascade"},
      {MF_END, CM_TILECHILDREN, "&Tile"},
    {MF_SEPARATOR, 0, ""},
    {MF_POPUP | MF_END, 0, "&Help"},
      {MF_END, kAbout, "&About"})

// Only the container and object groups: the frame keeps the rest.
KOLVI_MENU_RESOURCE(kChildMenuItems, kChildMenu,
    {MF_SEPARATOR, 0, ""},
    {MF_SEPARATOR, 0, ""},
    {MF_POPUP, 0, "&Group"},
      {MF_END, kGroupOpen, "&Open"},
    {MF_SEPARATOR, 0, ""},
    {MF_POPUP | MF_END, 0, "&Message"},
      {MF_END, kMessageNext, "&Next"})

}  // namespace

std::vector<std::string> BarTitles(HMENU bar) {
  std::vector<std::string> titles;
  for (int i = 0; i < GetMenuItemCount(bar); ++i) {
    char text[64];
    GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    titles.emplace_back(text);
  }
  return titles;
}

DEFINE_RESPONSE_TABLE(LoggingChild, TMDIChild, Response::Message<&LoggingChild::EvActivated>(WM_MDIACTIVATE))

