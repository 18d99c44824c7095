// The resource registry: STRING tables (and later dialogs, menus, accelerators, images)
// that the files of resources/ register at start-up, looked up by id like a module's resources.
#pragma once

#include <cstddef>

struct StringResourceEntry {
  unsigned int id;
  const char* text;
};

// Adds a table of strings; an id registered twice stops the program at start-up.
void RegisterStringTable(const StringResourceEntry* entries, std::size_t count);

// The text of a STRING resource, or nullptr when no table holds the id.
const char* FindStringResource(unsigned int id);

// Registers a string table from a static initializer in a resources/ file.
#define KOLVI_STRING_TABLE(name, ...)                                             \
  namespace {                                                                     \
  const StringResourceEntry name[] = {__VA_ARGS__};                               \
  const bool name##_registered = (RegisterStringTable(name, std::size(name)), true); \
  }
