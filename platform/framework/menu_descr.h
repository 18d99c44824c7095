// A menu bar in six groups, so that an MDI child's popups can take the places of the frame's
// while the child is active. In the resource, a top-level separator ends a group.
#pragma once

#include <array>

#include "platform/framework/res_id.h"
#include "platform/win/win_menu.h"

class TModule;

class TMenuDescr {
 public:
  enum TGroup { FileGroup, EditGroup, ContainerGroup, ObjectGroup, WindowGroup, HelpGroup, NumGroups };

  // An empty descriptor: every group has no popups.
  TMenuDescr();
  // Loads the menu resource and counts each group's popups.
  explicit TMenuDescr(TResId menuResId, TModule* module = nullptr);
  TMenuDescr(const TMenuDescr& other);
  TMenuDescr& operator=(const TMenuDescr& other);
  ~TMenuDescr();

  HMENU GetHandle() const { return Menu; }
  TResId GetId() const { return Id; }
  int GetGroupCount(int group) const { return GroupCount[group]; }
  bool IsOK() const { return Menu != nullptr; }
  // A new menu bar of the popups of both: each group comes from the other descriptor when it
  // has popups there, else from this one. The bar shares the popups; free it with
  // DestroyMergedMenu.
  HMENU Merge(const TMenuDescr& other) const;
  // The popup that lists the MDI children: the last of the Window group, taken from the other
  // descriptor when it has that group; null when neither has one.
  HMENU WindowPopup(const TMenuDescr* other = nullptr) const;

 private:
  void Load(TModule* module);
  void AppendGroup(HMENU bar, int group) const;
  int FirstOfGroup(int group) const;
  TResId Id;
  TModule* Module = nullptr;
  HMENU Menu = nullptr;
  // The descriptor's popups without the group separators, in order.
  std::array<int, NumGroups> GroupCount{};
};

// Frees a bar from TMenuDescr::Merge, leaving the popups to their descriptors.
void DestroyMergedMenu(HMENU bar);
