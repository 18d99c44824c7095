#include "resource_registry.h"

#include <cstdio>
#include <cstdlib>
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
    if (!table.emplace(entries[i].id, entries[i].text).second) {
      // Two resource files claiming one id is a build fault: stop at once, in every build.
      std::fprintf(stderr, "STRING resource %u is defined twice\n", entries[i].id);
      std::abort();
    }
  }
}

const char* FindStringResource(unsigned int id) {
  auto& table = StringTable();
  auto it = table.find(id);
  return it == table.end() ? nullptr : it->second;
}
