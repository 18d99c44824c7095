// Which article numbers a header retrieval asks a server for.
#pragma once

#include <cstdint>

// A group's database holds at most this many records, the first being its header record.
constexpr std::uint32_t kMaxDatabaseRecords = 32000;
constexpr std::uint32_t kMaxDatabaseArticles = kMaxDatabaseRecords - 1;

enum RetrievalMode : int {
  kRetrieveNew = 0,
  kRetrieveCatchUp = 1,  // nothing is fetched; the group counts as read up to the server's last
  kRetrieveSample = 2,   // the newest SampleCount headers
  kRetrieveAll = 3,      // everything the server has
};

// The group's properties (defaults resolved) that limit a retrieval.
struct RetrievalLimits {
  bool limitHeaders;
  std::uint32_t maxHeaders;
  std::uint32_t sampleCount;
};

struct RetrievalRange {
  std::uint32_t start;  // the first number to fetch
  std::uint32_t count;  // headers to fetch; 0 for none
  std::uint32_t left;   // older headers the group's limits would have fetched but room did not allow
};

// From the "GROUP" reply (count, first, last) and the group's highest number retrieved so far;
// room: the new headers the database can take after making room. The newest headers that fit
// are taken.
RetrievalRange ChooseRetrievalRange(int mode, std::uint32_t reported, std::uint32_t first, std::uint32_t last,
                                    std::uint32_t highest, const RetrievalLimits& limits,
                                    std::uint32_t room = kMaxDatabaseArticles);
