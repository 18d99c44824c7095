/*
 * Registers two strings through the string table macro and looks ids up, with null as the answer
 * for an unregistered one.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/win/windows.h"

KOLVI_STRING_TABLE(kRegistryTestStrings, {0xFFFF0001, "first"}, {0xFFFF0002, "second"})

TEST(ResourceRegistry, FindsRegisteredStringsAndNothingElse) {
  ASSERT_NE(FindStringResource(0xFFFF0002), nullptr);
  EXPECT_EQ(std::string(FindStringResource(0xFFFF0002)), "second");
  EXPECT_EQ(FindStringResource(0xFFFF0003), nullptr);
}
