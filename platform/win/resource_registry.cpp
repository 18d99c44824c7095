#include "resource_registry.h"

#include <cassert>
#include <unordered_map>

namespace {
std::unordered_map<unsigned int, const char*>& StringTable() {
  static std::unordered_map<unsigned int, const char*> table;
  return table;
}
}  // namespace

void RegisterStringTable(const StringResourceEntry* entries, std::size_t count) {
  auto& table = StringTable();
  for (std::size_t i = 0; i < count; ++i) {
    [[maybe_unused]] bool inserted = table.emplace(entries[i].id, entries[i].text).second;
    assert(inserted && "a STRING id is defined twice");
  }
}

const char* FindStringResource(unsigned int id) {
  auto& table = StringTable();
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second;
}
