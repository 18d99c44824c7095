/*
 * Checks module loading against definitions registered inside the program. kModule exports Add and
 * counts its load and unload callbacks in gLoads and gUnloads. The tests register a definition,
 * load it through LoadLibrary or TModule, look functions up by name and unregister the definition
 * at the end.
 */
#include <gtest/gtest.h>

#include "platform/framework/module.h"
#include "platform/framework/txowl.h"
#include "platform/win/windows.h"

namespace {

int Add(int a, int b) { return a + b; }
int gLoads = 0;
int gUnloads = 0;

const ModuleExport kExports[] = {{"add", ModuleProc(&Add)}};
const ModuleDefinition kModule{"testmod.dll", kExports, 1, [] { ++gLoads; }, [] { ++gUnloads; }};
const ModuleDefinition kLacking{"testmod.dll", nullptr, 0, nullptr, nullptr};

TEST(Modules, BindsByNameAndCountsLoads) {
  RegisterModule(&kModule);
  gLoads = gUnloads = 0;
  HINSTANCE a = LoadLibrary("TESTMOD.DLL");
  // Neither letter case nor the missing extension matters, but this second load needs its own
  // FreeLibrary.
  HINSTANCE b = LoadLibrary("testmod");
  // A handle is above 32; the failed load in the next test gives 32 or less.
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(a), 32u);
  EXPECT_EQ(a, b);
  auto add = reinterpret_cast<int (*)(int, int)>(GetProcAddress(a, "add"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(GetProcAddress(a, "ADD"), nullptr) << "export names are exact";
  FreeLibrary(a);
  EXPECT_EQ(gUnloads, 0);
  FreeLibrary(b);
  // Two loads ran the load callback once, and the unload callback waited for the second
  // FreeLibrary.
  EXPECT_EQ(gLoads, 1);
  EXPECT_EQ(gUnloads, 1);
  EXPECT_EQ(GetProcAddress(a, "add"), nullptr) << "a freed handle binds nothing";
  UnregisterModule(&kModule);
}

TEST(Modules, MissingModuleAndMissingFunctionFail) {
  EXPECT_LE(reinterpret_cast<std::uintptr_t>(LoadLibrary("nosuch.dll")), 32u);
  EXPECT_THROW(TModule("nosuch.dll", true), TXInvalidModule);
  try {
    TModule("nosuch.dll", true);
  } catch (const TXOwl& x) {
    EXPECT_STREQ(x.what(), "Invalid module specified for window");
  }
  // A stand-in without the function, registered over the real module.
  RegisterModule(&kModule);
  const ModuleDefinition* replaced = RegisterModule(&kLacking);
  EXPECT_EQ(replaced, &kModule);
  {
    TModule module("testmod.dll", true);
    // A missing function gives null, while a missing module throws.
    EXPECT_EQ(module.GetProcAddress("add"), nullptr);
  }
  UnregisterModule(&kLacking);
}

}  // namespace
