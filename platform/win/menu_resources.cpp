#include "platform/win/menu_resources.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

template <class T>
std::map<unsigned int, const T*>& Table() {
  static std::map<unsigned int, const T*> table;
  return table;
}

template <class T>
void Register(const T& resource, const char* kind) {
  // Copies outlive the registering file's initializer; the items stay in that file.
  auto* copy = new T(resource);
  if (!Table<T>().emplace(resource.id, copy).second) {
    // Two resource files claiming one id is a build fault: stop at once, in every build.
    std::fprintf(stderr, "%s resource %u is defined twice\n", kind, resource.id);
    std::abort();
  }
}

template <class T>
const T* Find(unsigned int id) {
  auto it = Table<T>().find(id);
  return it == Table<T>().end() ? nullptr : it->second;
}

template <class T>
std::vector<const T*> All() {
  std::vector<const T*> all;
  for (const auto& [id, resource] : Table<T>()) all.push_back(resource);
  return all;
}

}  // namespace

void RegisterMenuResource(const MenuResource& menu) { Register(menu, "MENU"); }
void RegisterAcceleratorResource(const AcceleratorResource& table) { Register(table, "ACCELERATORS"); }
const MenuResource* FindMenuResource(unsigned int id) { return Find<MenuResource>(id); }
const AcceleratorResource* FindAcceleratorResource(unsigned int id) { return Find<AcceleratorResource>(id); }
std::vector<const MenuResource*> RegisteredMenuResources() { return All<MenuResource>(); }
std::vector<const AcceleratorResource*> RegisteredAcceleratorResources() { return All<AcceleratorResource>(); }
