// The news tasks against a scripted server that serves the fixture group as a current server
// does (FakeNewsGroup): one Get New Headers at a time, and what it stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/online/fake_news_group.h"
#include "tests/online/nntp_fixture.h"

class FakeGroupFixture : public NntpFixture {
 protected:
  // One Get New Headers against the group as it is now; the connection is gone afterwards and
  // commands holds what the server received.
  void GetNewHeaders(bool cutOff = false);
  // The numbers of the stored articles, ascending.
  std::vector<std::uint32_t> Stored();
  static std::vector<std::uint32_t> Range(std::uint32_t from, std::uint32_t to);

  FakeNewsGroup group;
  std::string commands;
};
