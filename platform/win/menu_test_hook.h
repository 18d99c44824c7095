// How tests choose from context menus: headless, TrackPopupMenu never waits; it takes the next
// queued choice instead (0 dismisses the menu), and with none queued the menu is dismissed.
#pragma once

#include <vector>

#include "platform/win/windows.h"

void QueuePopupMenuChoice(UINT command);
// Clicks a button that a maximized child shows in the menu bar ("SystemMenu", "Minimize",
// "Restore", "Close"); false when the bar shows none of that name.
bool PressMenuBarButton(HWND topLevel, const char* name);
// The item of the menu bar selected by keyboard, or -1 outside the menu loop; whether a popup
// menu shows now.
int KeyboardMenuBarItem(HWND topLevel);
bool MenuPopupOpen();
// The popup menus that a top-level window's menu bar holds, submenus included.
int MenuBarPopupCount(HWND topLevel);
// The popups tracked since the last reset, oldest first.
const std::vector<HMENU>& TrackedPopupMenus();
void ResetPopupMenus();
