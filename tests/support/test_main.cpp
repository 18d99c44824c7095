// The main function of every test program: the platform starts headless before the tests run.
#include <gtest/gtest.h>

#include "platform/win/platform_init.h"

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, true);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
