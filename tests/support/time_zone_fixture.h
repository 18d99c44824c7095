// A test with a fresh INI file whose local time zone the test chooses.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/ini_fixture.h"

class TimeZoneTest : public testing::Test {
 protected:
  ~TimeZoneTest() override;
  // Writes MinutesFromGMT and ObserveDST and reloads the local zone.
  void SetLocalZone(const char* minutesFromGmt, int observeDst);
  void SetAssumeLocal(bool on);

  IniFixture ini;
};
