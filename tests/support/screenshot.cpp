/*
 * Saves a window's client area as a PNG in the artefacts folder, which each call finds and creates
 * anew.
 */
#include "tests/support/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/win/screenshot_test_hook.h"

#ifndef KOLVI_BUILD_DIR
#define KOLVI_BUILD_DIR "."
#endif

std::string TestArtifactsDir() {
  const char* named = std::getenv("KOLVI_TEST_ARTIFACTS");
  // A variable that is set but empty counts as unset.
  std::filesystem::path dir = named && *named ? std::filesystem::path(named) : std::filesystem::path(KOLVI_BUILD_DIR) / "test-artifacts";
  std::error_code ignored;
  // The error code keeps this from throwing; a missing folder shows when the picture cannot be
  // written.
  std::filesystem::create_directories(dir, ignored);
  return dir.string();
}

bool SaveClientScreenshot(HWND hwnd, const char* name) {
  const std::string path = (std::filesystem::path(TestArtifactsDir()) / (std::string(name) + ".png")).string();
  const bool saved = SaveClientPixelsAsPng(hwnd, path.c_str());
  if (!saved) std::fprintf(stderr, "screenshot %s could not be written\n", path.c_str());
  return saved;
}
