/*
 * Loads a menu resource, deletes its top-level separators and keeps a popup count per group
 * instead, so a group becomes a run of positions in the menu. Merging and the window popup lookup
 * find their popups by adding up those counts. Each descriptor owns its menu handle, while a
 * merged bar only borrows popups.
 */
#include "platform/framework/menu_descr.h"

#include <string>

#include "platform/framework/module.h"

TMenuDescr::TMenuDescr() = default;

TMenuDescr::TMenuDescr(TResId menuResId, TModule* module) : Id(menuResId), Module(module) { Load(module); }

// Loads the resource again instead of sharing the handle, because both destructors destroy their
// own menu.
TMenuDescr::TMenuDescr(const TMenuDescr& other) : Id(other.Id), Module(other.Module) { Load(Module); }

TMenuDescr& TMenuDescr::operator=(const TMenuDescr& other) {
  if (this == &other) return *this;
  if (Menu) ::DestroyMenu(Menu);
  // Load returns early for a zero Id and adds to the counts, so the old handle and counts must go
  // first.
  Menu = nullptr;
  GroupCount = {};
  Id = other.Id;
  Module = other.Module;
  Load(Module);
  return *this;
}

TMenuDescr::~TMenuDescr() {
  if (Menu) ::DestroyMenu(Menu);
}

void TMenuDescr::Load(TModule* module) {
  if (!Id) return;
  Menu = ::LoadMenu(module ? module->GetInstance() : nullptr, Id);
  if (!Menu) return;
  // The separators only mark where a group ends; the bar keeps the popups alone.
  int group = 0;
  // After a deletion the next item slides into position i, so only a kept popup advances i.
  for (int i = 0; i < ::GetMenuItemCount(Menu);) {
    // A popup's state holds its item count in the high byte, which can look like MF_SEPARATOR.
    const UINT state = ::GetMenuState(Menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (!(state & MF_POPUP) && (state & MF_SEPARATOR)) {
      ::DeleteMenu(Menu, static_cast<UINT>(i), MF_BYPOSITION);
      if (group < NumGroups - 1) ++group;
      continue;
    }
    ++GroupCount[group];
    ++i;
  }
}

int TMenuDescr::FirstOfGroup(int group) const {
  int first = 0;
  // With counts 2, 1, 3, group 2 starts at position 3.
  for (int g = 0; g < group; ++g) first += GroupCount[g];
  return first;
}

void TMenuDescr::AppendGroup(HMENU bar, int group) const {
  for (int i = FirstOfGroup(group), end = i + GroupCount[group]; i < end; ++i) {
    char text[128];
    ::GetMenuString(Menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    UINT state = ::GetMenuState(Menu, static_cast<UINT>(i), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED);
    ::AppendMenu(bar, MF_POPUP | state, reinterpret_cast<std::uintptr_t>(::GetSubMenu(Menu, i)), text);
  }
}

HMENU TMenuDescr::Merge(const TMenuDescr& other) const {
  HMENU bar = ::CreateMenu();
  for (int g = 0; g < NumGroups; ++g) (other.GroupCount[g] > 0 ? other : *this).AppendGroup(bar, g);
  return bar;
}

HMENU TMenuDescr::WindowPopup(const TMenuDescr* other) const {
  const TMenuDescr& from = other && other->GroupCount[WindowGroup] > 0 ? *other : *this;
  if (!from.Menu || from.GroupCount[WindowGroup] == 0) return nullptr;
  return ::GetSubMenu(from.Menu, from.FirstOfGroup(WindowGroup) + from.GroupCount[WindowGroup] - 1);
}

void DestroyMergedMenu(HMENU bar) {
  // DestroyMenu would also destroy attached popups, so they are detached first.
  if (!bar) return;
  while (::GetMenuItemCount(bar) > 0) ::RemoveMenu(bar, 0, MF_BYPOSITION);
  ::DestroyMenu(bar);
}
