// Menus as data: items with ids, texts and states, popups, the menus of resources/, menu bars
// and system menus of windows.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win/dialog_texts.h"
#include "platform/win/menu_resources.h"
#include "platform/win/window_host.h"

namespace {

// MakeItem fills either popup or id: a popup item keeps its handle and leaves id at 0, any other
// item leaves popup null.
struct MenuItem {
  UINT flags = 0;  // MF_ state and kind bits, without the MF_BY and operation bits
  UINT id = 0;
  HMENU popup = nullptr;
  std::string text;
};

// An item's position is its index here, so inserting or erasing one shifts the positions of those
// after it.
struct MenuObject {
  std::vector<MenuItem> items;
};

// The map is allocated once and not freed, so menu calls made while other statics are being
// destroyed at exit still find it.
std::unordered_map<HMENU, std::unique_ptr<MenuObject>>& Menus() {
  static auto* menus = new std::unordered_map<HMENU, std::unique_ptr<MenuObject>>();
  return *menus;
}

MenuObject* Find(HMENU menu) {
  auto it = Menus().find(menu);
  return it == Menus().end() ? nullptr : it->second.get();
}

// The handle is the object's own address. The map holds it through a unique_ptr, so a rehash moves
// the pointer and not the object, and handles stay valid until the entry is erased.
HMENU NewMenu() {
  auto object = std::make_unique<MenuObject>();
  HMENU handle = reinterpret_cast<HMENU>(object.get());
  Menus()[handle] = std::move(object);
  return handle;
}

constexpr UINT kItemBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_MENUBARBREAK |
                           MF_MENUBREAK | MF_HELP;

// A null menu means that nothing was found. Otherwise menu and handle name the level that directly
// holds the item, which in a search by command may be a nested popup rather than the menu asked.
struct Located {
  MenuObject* menu = nullptr;
  HMENU handle = nullptr;
  std::size_t index = 0;
};

// The item by position, or by command anywhere in the menu and its popups.
Located Locate(HMENU handle, UINT item, UINT flags) {
  MenuObject* menu = Find(handle);
  if (!menu) return {};
  // Positions count within the given menu only. MF_BYCOMMAND is zero, so a call without
  // MF_BYPOSITION falls through to the search by command.
  if (flags & MF_BYPOSITION) return item < menu->items.size() ? Located{menu, handle, item} : Located{};
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    const MenuItem& m = menu->items[i];
    // The search goes depth first and the first match wins. A popup item is entered but does not
    // match itself, so it can be reached by position only.
    if (m.flags & MF_POPUP) {
      Located inner = Locate(m.popup, item, flags);
      if (inner.menu) return inner;
    } else if (!(m.flags & MF_SEPARATOR) && m.id == item) {
      return {menu, handle, i};
    }
  }
  return {};
}

MenuItem MakeItem(UINT flags, std::uintptr_t idOrPopup, LPCSTR text) {
  MenuItem item;
  item.flags = flags & kItemBits;
  if (flags & MF_POPUP) item.popup = reinterpret_cast<HMENU>(idOrPopup);
  else item.id = static_cast<UINT>(idOrPopup);
  if (text && !(flags & MF_SEPARATOR)) item.text = text;
  return item;
}

// Builds the items of one popup level from a menu resource; answers where the level ended.
std::size_t Build(HMENU handle, const MenuResource& resource, std::size_t at) {
  // Each level reads on from where its popup stopped. With File (popup), Open, Exit with MF_END,
  // Help with MF_END, the outer level reads File at 0, the inner one reads 1 and 2 and returns 3,
  // and the outer one takes Help at 3 and returns 4.
  while (at < resource.count) {
    const MenuResourceItem& r = resource.items[at++];
    UINT flags = r.flags & ~MF_END;
    // A plain entry with id 0 and no text becomes a separator even when its flags do not say so.
    bool separator = !(flags & MF_POPUP) && r.id == 0 && (!r.text || !*r.text);
    if (flags & MF_POPUP) {
      HMENU popup = NewMenu();
      at = Build(popup, resource, at);
      AppendMenu(handle, flags, reinterpret_cast<std::uintptr_t>(popup), r.text);
    } else {
      AppendMenu(handle, separator ? MF_SEPARATOR : flags, r.id, r.text);
    }
    // Tested on r.flags because flags has lost the bit. On a popup entry, MF_END closes the level
    // that holds the popup, so it counts only after the popup's own items are read.
    if (r.flags & MF_END) break;
  }
  return at;
}

}  // namespace

HMENU CreateMenu() { return NewMenu(); }
HMENU CreatePopupMenu() { return NewMenu(); }

// Destroys the popups below as well. Their handles are gathered first because erasing frees the
// items, and the menu leaves the map before the recursion, so a handle met a second time just
// answers FALSE.
BOOL DestroyMenu(HMENU handle) {
  MenuObject* menu = Find(handle);
  if (!menu) return FALSE;
  std::vector<HMENU> popups;
  for (const MenuItem& item : menu->items)
    if (item.popup) popups.push_back(item.popup);
  Menus().erase(handle);
  for (HMENU popup : popups) DestroyMenu(popup);
  return TRUE;
}

BOOL IsMenu(HMENU menu) { return Find(menu) != nullptr; }

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  // Only numeric ids made with MAKEINTRESOURCE are looked up; a name given as a string loads
  // nothing.
  if (!name || !IS_INTRESOURCE(name)) return nullptr;
  const MenuResource* resource = FindMenuResource(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
  if (!resource) return nullptr;
  HMENU menu = NewMenu();
  Build(menu, *resource, 0);
  return menu;
}

BOOL AppendMenu(HMENU handle, UINT flags, std::uintptr_t idOrPopup, LPCSTR text) {
  MenuObject* menu = Find(handle);
  // A popup must exist before it is attached, which is why Build creates it first.
  if (!menu || ((flags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(idOrPopup)))) return FALSE;
  menu->items.push_back(MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenu(HMENU handle, UINT position, UINT flags, std::uintptr_t idOrPopup, LPCSTR text) {
  if ((flags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(idOrPopup))) return FALSE;
  // By command, the new item goes in front of the one found, in whichever nested popup holds it.
  Located at = Locate(handle, position, flags);
  if (!at.menu) {
    // An insertion past the end (or at a command that is not there) appends.
    if ((flags & MF_BYPOSITION) || position == static_cast<UINT>(-1)) return AppendMenu(handle, flags, idOrPopup, text);
    // By command, an unknown id inserts nothing; only -1 asks for an append.
    return FALSE;
  }
  at.menu->items.insert(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index), MakeItem(flags, idOrPopup, text));
  return TRUE;
}

// The whole item is replaced: a check mark or grayed state is lost unless flags repeats it.
BOOL ModifyMenu(HMENU handle, UINT position, UINT flags, std::uintptr_t idOrPopup, LPCSTR text) {
  Located at = Locate(handle, position, flags);
  if (!at.menu) return FALSE;
  MenuItem& item = at.menu->items[at.index];
  HMENU oldPopup = item.popup;
  item = MakeItem(flags, idOrPopup, text);
  // Passing the same popup handle again keeps that popup alive; a popup that was replaced is
  // destroyed with everything below it.
  if (oldPopup && oldPopup != item.popup) DestroyMenu(oldPopup);
  return TRUE;
}

// A removed popup stays alive and its handle usable, so the caller must attach it elsewhere or
// destroy it. DeleteMenu destroys it instead.
BOOL RemoveMenu(HMENU handle, UINT position, UINT flags) {
  Located at = Locate(handle, position, flags);
  if (!at.menu) return FALSE;
  at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
  return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) {
  Located at = Locate(handle, position, flags);
  if (!at.menu) return FALSE;
  HMENU popup = at.menu->items[at.index].popup;
  at.menu->items.erase(at.menu->items.begin() + static_cast<std::ptrdiff_t>(at.index));
  if (popup) DestroyMenu(popup);
  return TRUE;
}

DWORD CheckMenuItem(HMENU handle, UINT item, UINT flags) {
  Located at = Locate(handle, item, flags);
  if (!at.menu) return static_cast<DWORD>(-1);
  MenuItem& m = at.menu->items[at.index];
  DWORD old = m.flags & MF_CHECKED;
  // MF_UNCHECKED is zero, so flags without MF_CHECKED clear the mark.
  m.flags = (m.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}

UINT EnableMenuItem(HMENU handle, UINT item, UINT flags) {
  Located at = Locate(handle, item, flags);
  if (!at.menu) return static_cast<UINT>(-1);
  MenuItem& m = at.menu->items[at.index];
  UINT old = m.flags & (MF_GRAYED | MF_DISABLED);
  // Both bits are replaced together; MF_ENABLED is zero and so clears them.
  m.flags = (m.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  return old;
}

// An unknown handle gives -1, so a loop up to the count runs no times.
int GetMenuItemCount(HMENU handle) {
  MenuObject* menu = Find(handle);
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
  MenuObject* menu = Find(handle);
  if (!menu || position < 0 || static_cast<std::size_t>(position) >= menu->items.size()) return static_cast<UINT>(-1);
  const MenuItem& item = menu->items[static_cast<std::size_t>(position)];
  return (item.flags & MF_POPUP) ? static_cast<UINT>(-1) : item.id;
}

HMENU GetSubMenu(HMENU handle, int position) {
  MenuObject* menu = Find(handle);
  if (!menu || position < 0 || static_cast<std::size_t>(position) >= menu->items.size()) return nullptr;
  return menu->items[static_cast<std::size_t>(position)].popup;
}

// A missing item gives -1, which has every bit set: compare with it before testing single bits.
UINT GetMenuState(HMENU handle, UINT item, UINT flags) {
  Located at = Locate(handle, item, flags);
  if (!at.menu) return static_cast<UINT>(-1);
  const MenuItem& m = at.menu->items[at.index];
  UINT state = m.flags;
  // The popup's item count goes above the low byte: a plain popup of 3 items gives 0x310, and one
  // of 8 gives 0x810, where the count sets the MF_SEPARATOR bit.
  if (m.popup) state = (state & 0xFF) | (static_cast<UINT>(GetMenuItemCount(m.popup)) << 8);
  return state;
}

int GetMenuString(HMENU handle, UINT item, LPSTR buffer, int size, UINT flags) {
  Located at = Locate(handle, item, flags);
  if (!at.menu) return 0;
  const std::string& text = at.menu->items[at.index].text;
  // Without a buffer the answer is the full length, not counting the closing zero; callers size
  // their buffer by it.
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  // One byte is kept for the closing zero: "Open" with size 3 copies "Op" and answers 2.
  int n = std::min(static_cast<int>(text.size()), size - 1);
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

HMENU GetMenu(HWND hwnd) {
  WindowState* state = StateOf(hwnd);
  return state && IsTopLevel(hwnd) ? state->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  WindowState* state = StateOf(hwnd);
  if (!state || !IsTopLevel(hwnd) || (menu && !IsMenu(menu))) return FALSE;
  // Stored before the rebuild, which reads it back through GetMenu. The former menu is not
  // destroyed here.
  state->menu = menu;
  RebuildMenuBar(hwnd);
  return TRUE;
}

// Changing items does not redraw the bar by itself; callers do so here after altering its top
// level.
BOOL DrawMenuBar(HWND hwnd) {
  if (!IsTopLevel(hwnd)) return FALSE;
  RebuildMenuBar(hwnd);
  return TRUE;
}

// The menu is built on first request and kept in the window's state, so the owner's changes to it
// last. Reverting destroys it and answers null; the next plain call builds a new one.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  WindowState* state = StateOf(hwnd);
  if (!state) return nullptr;
  if (revert) {
    if (state->systemMenu) DestroyMenu(state->systemMenu);
    state->systemMenu = nullptr;
    return nullptr;
  }
  if (!state->systemMenu) {
    // A top-level window's menu is the desktop's own, with these items carrying the commands
    // and their states (a grayed Close keeps the window open); a child window's is shown by
    // the layer, and an MDI child's moves on to the next child.
    bool child = GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD;
    HMENU menu = CreatePopupMenu();
    const std::pair<UINT, unsigned> items[] = {{SC_RESTORE, IDS_SC_RESTORE}, {SC_MOVE, IDS_SC_MOVE}, {SC_SIZE, IDS_SC_SIZE},
                                               {SC_MINIMIZE, IDS_SC_MINIMIZE}, {SC_MAXIMIZE, IDS_SC_MAXIMIZE}};
    for (auto [command, text] : items) AppendMenu(menu, MF_STRING, command, DialogText(text).c_str());
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, DialogText(child ? IDS_SC_CLOSE_CHILD : IDS_SC_CLOSE).c_str());
    if (child) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      AppendMenu(menu, MF_STRING, SC_NEXTWINDOW, DialogText(IDS_SC_NEXT_CHILD).c_str());
    }
    state->systemMenu = menu;
  }
  return state->systemMenu;
}
