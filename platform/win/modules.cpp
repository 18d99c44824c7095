/*
 * Lets callers load, query and free modules by name, with the exports taken from definitions
 * registered in the process. A definition has to be registered before LoadLibrary can find it;
 * loading gives it a counted slot in a shared list, and the slot's index becomes the handle. The
 * calls that take a handle turn it back into a slot and treat a slot with no loads left as gone.
 * The registry keeps bare pointers, so a definition must outlive its registration and its loads.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/text_case.h"
#include "platform/win/windows.h"

namespace {

struct LoadedModule {
  const ModuleDefinition* definition;
  int loads;
};

// Slots stay in the list after their last release, because removing one would shift the indexes
// that other handles stand for.
struct ModuleRegistry {
  std::vector<const ModuleDefinition*> definitions;  // newest last
  std::vector<LoadedModule> loaded;                  // handle = index + 0x100
};

ModuleRegistry& Modules() {
  static ModuleRegistry registry;
  return registry;
}

std::string_view BaseName(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool SameModuleName(std::string_view a, std::string_view b) {
  // "WINSOCK" and "winsock.dll" name the same module.
  auto strip = [](std::string_view s) {
    s = BaseName(s);
    if (s.size() > 4 && AnsiCompareNoCase(s.substr(s.size() - 4), ".dll") == 0) s.remove_suffix(4);
    return s;
  };
  return AnsiCompareNoCase(strip(a), strip(b)) == 0;
}

constexpr std::uintptr_t kHandleBase = 0x100;

// Answers null for a released slot and for values below the base, such as the 2 that LoadLibrary
// returns on failure. The pointer is good until the list next grows.
LoadedModule* FromHandle(HINSTANCE module) {
  auto value = reinterpret_cast<std::uintptr_t>(module);
  auto& loaded = Modules().loaded;
  if (value < kHandleBase || value - kHandleBase >= loaded.size()) return nullptr;
  LoadedModule& m = loaded[value - kHandleBase];
  return m.loads > 0 ? &m : nullptr;
}

}  // namespace

// Returns the definition of the same name that it displaced, or null, so that a caller can
// register that one again later.
const ModuleDefinition* RegisterModule(const ModuleDefinition* module) {
  auto& defs = Modules().definitions;
  auto it = std::find_if(defs.begin(), defs.end(),
                         [&](const ModuleDefinition* d) { return SameModuleName(d->name, module->name); });
  const ModuleDefinition* replaced = nullptr;
  if (it != defs.end()) {
    replaced = *it;
    defs.erase(it);
  }
  defs.push_back(module);
  return replaced;
}

// Compares pointers, not names. Slots already loaded keep using the definition.
void UnregisterModule(const ModuleDefinition* module) {
  auto& defs = Modules().definitions;
  defs.erase(std::remove(defs.begin(), defs.end(), module), defs.end());
}

HINSTANCE LoadLibrary(LPCSTR fileName) {
  if (!fileName) return reinterpret_cast<HINSTANCE>(2);
  auto& reg = Modules();
  auto def = std::find_if(reg.definitions.rbegin(), reg.definitions.rend(),
                          [&](const ModuleDefinition* d) { return SameModuleName(d->name, fileName); });
  if (def == reg.definitions.rend()) return reinterpret_cast<HINSTANCE>(2);  // file not found
  for (std::size_t i = 0; i < reg.loaded.size(); ++i) {
    if (reg.loaded[i].definition == *def && reg.loaded[i].loads > 0) {
      ++reg.loaded[i].loads;
      return reinterpret_cast<HINSTANCE>(kHandleBase + i);
    }
  }
  reg.loaded.push_back({*def, 1});
  // The index is taken before onLoad runs: the hook may load further modules, which lengthens the
  // list.
  std::size_t index = reg.loaded.size() - 1;
  if ((*def)->onLoad) (*def)->onLoad();
  return reinterpret_cast<HINSTANCE>(kHandleBase + index);
}

FARPROC GetProcAddress(HINSTANCE module, LPCSTR procName) {
  LoadedModule* m = FromHandle(module);
  if (!m || !procName) return nullptr;
  const ModuleDefinition* def = m->definition;
  for (std::size_t i = 0; i < def->exportCount; ++i)
    if (std::strcmp(def->exports[i].name, procName) == 0) return def->exports[i].proc;
  return nullptr;
}

void FreeLibrary(HINSTANCE module) {
  LoadedModule* m = FromHandle(module);
  if (!m) return;
  // The count drops first, so during onUnload the handle no longer resolves.
  if (--m->loads == 0 && m->definition->onUnload) m->definition->onUnload();
}

// Does not add a load, so the result must not be balanced with FreeLibrary.
HINSTANCE GetModuleHandle(LPCSTR moduleName) {
  auto& loaded = Modules().loaded;
  for (std::size_t i = 0; i < loaded.size(); ++i)
    if (loaded[i].loads > 0 && moduleName && SameModuleName(loaded[i].definition->name, moduleName))
      return reinterpret_cast<HINSTANCE>(kHandleBase + i);
  return nullptr;
}

int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size) {
  LoadedModule* m = FromHandle(module);
  if (!m || !buffer || size <= 0) return 0;
  // Leaves room for the terminator: "WINSOCK" with size 5 gives "WINS" and returns 4.
  int n = std::min<int>(static_cast<int>(std::strlen(m->definition->name)), size - 1);
  std::memcpy(buffer, m->definition->name, static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}
