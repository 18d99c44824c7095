// Loadable modules: the layer's own libraries, found by name and bound by name to their
// functions like a loaded library.
#pragma once

#include <cstddef>

#include "platform/win/windows.h"

// A failed load answers a handle of 32 or less: 2 when no module has the name.
HINSTANCE LoadLibrary(LPCSTR fileName);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR procName);
// Each load counts; the module's unload runs when the last one is freed.
void FreeLibrary(HINSTANCE module);
HINSTANCE GetModuleHandle(LPCSTR moduleName);
int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size);

struct ModuleExport {
  const char* name;
  FARPROC proc;
};

// A module of the layer. The name is matched without case and without its directory.
struct ModuleDefinition {
  const char* name = nullptr;
  const ModuleExport* exports = nullptr;
  std::size_t exportCount = 0;
  void (*onLoad)() = nullptr;    // first load
  void (*onUnload)() = nullptr;  // last free
};
// Registers a module (the definition must outlive it); a second one of the same name replaces the
// first for later loads, so that a test can stand in for a module. Answers the one replaced.
const ModuleDefinition* RegisterModule(const ModuleDefinition* module);
void UnregisterModule(const ModuleDefinition* module);

// Exports are plain functions of any signature, stored as FARPROC.
template <class F>
FARPROC ModuleProc(F* function) {
  return reinterpret_cast<FARPROC>(function);
}
