// The registry of menu and accelerator resources that the files of resources/ register at
// start-up, found by id like a module's resources.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win/win_menu.h"

// A menu resource is a list of items: an MF_POPUP item opens a popup whose items follow it, and
// MF_END marks the last item of each popup and of the menu, as a compiled menu resource does.
struct MenuResourceItem {
  UINT flags;
  UINT id;
  const char* text;
};

struct MenuResource {
  unsigned int id;
  const MenuResourceItem* items;
  std::size_t count;
};

struct AcceleratorResource {
  unsigned int id;
  const ACCEL* entries;
  std::size_t count;
};

// An id registered twice stops the program at start-up.
void RegisterMenuResource(const MenuResource& menu);
void RegisterAcceleratorResource(const AcceleratorResource& table);
const MenuResource* FindMenuResource(unsigned int id);
const AcceleratorResource* FindAcceleratorResource(unsigned int id);
// Every registered resource, in the order of their ids.
std::vector<const MenuResource*> RegisteredMenuResources();
std::vector<const AcceleratorResource*> RegisteredAcceleratorResources();

// Register a menu or an accelerator table from a static initializer in a resources/ file.
#define KOLVI_MENU_RESOURCE(name, resourceId, ...)                                              \
  namespace {                                                                                   \
  const MenuResourceItem name[] = {__VA_ARGS__};                                                \
  const bool name##_registered = (RegisterMenuResource({resourceId, name, std::size(name)}), true); \
  }
#define KOLVI_ACCELERATOR_RESOURCE(name, resourceId, ...)                                       \
  namespace {                                                                                   \
  const ACCEL name[] = {__VA_ARGS__};                                                           \
  const bool name##_registered = (RegisterAcceleratorResource({resourceId, name, std::size(name)}), true); \
  }
