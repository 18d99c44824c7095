/*
 * Saves the client area of a window as a PNG file and reads the file back to check its signature
 * and size. The target folder comes from an environment variable, which a scoped override sets for
 * one test and restores in its destructor. Failure to write is expected as a false result.
 */
#include "tests/support/screenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/platform/test_windows.h"
#include "tests/support/temp_dir.h"

namespace {

// Points KOLVI_TEST_ARTIFACTS somewhere else for one test and puts the old value back.
class ArtifactsDirOverride {
 public:
  explicit ArtifactsDirOverride(const std::string& dir) {
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // a change to the variable. hadOld tells an unset variable from one set to an empty string.
    if (const char* old = std::getenv("KOLVI_TEST_ARTIFACTS")) saved = old, hadOld = true;
    ::setenv("KOLVI_TEST_ARTIFACTS", dir.c_str(), 1);
  }
  ~ArtifactsDirOverride() {
    if (hadOld) ::setenv("KOLVI_TEST_ARTIFACTS", saved.c_str(), 1);
    else ::unsetenv("KOLVI_TEST_ARTIFACTS");
  }

 private:
  std::string saved;
  bool hadOld = false;
};

}  // namespace

TEST(Screenshot, ClientAreaIsWrittenAsPngIntoTheNamedFolder) {
  TempDir temp;
  const std::string dir = temp.File("shots/nested");
  ArtifactsDirOverride useTemp(dir);
  TestWindows w;
  w.paint = [](HWND, HDC dc, const PAINTSTRUCT&) {
    RECT r{0, 0, 30, 20};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
  };
  HWND top = w.Top(10, 10, 64, 40);
  Pump();
  ASSERT_TRUE(SaveClientScreenshot(top, "demo"));
  const std::string png = ReadWholeFile(dir + "/demo.png");
  // A PNG starts with 8 signature bytes, 4 of chunk length and 4 of chunk type, then width at 16
  // and height at 20, which end at byte 24.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  // The header's width and height are the client area's.
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 64u);
  EXPECT_EQ(be32(20), 40u);
}

TEST(Screenshot, DefaultFolderIsInTheBuildDirectory) {
  ArtifactsDirOverride none("");
  const std::string dir = TestArtifactsDir();
  EXPECT_NE(dir.find("test-artifacts"), std::string::npos);
  EXPECT_TRUE(PathExists(dir));
}

TEST(Screenshot, UnwritableFolderIsReportedNotThrown) {
  TempDir temp;
  WriteWholeFile(temp.File("plain"), "x");
  // The path names a regular file, so no folder can be made there.
  ArtifactsDirOverride throughFile(temp.File("plain"));
  TestWindows w;
  HWND top = w.Top(10, 10, 20, 20);
  Pump();
  EXPECT_FALSE(SaveClientScreenshot(top, "demo"));
}
