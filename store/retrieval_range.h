// Which article numbers a header retrieval asks a server for.
#pragma once

#include <cstdint>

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
};

// From the "GROUP" reply (count, first, last) and the group's highest number retrieved so far.
RetrievalRange ChooseRetrievalRange(int mode, std::uint32_t reported, std::uint32_t first, std::uint32_t last,
                                    std::uint32_t highest, const RetrievalLimits& limits);

// Places the new-header buffer needs: the stored records, one empty place and the new ones.
// More than a database may hold throws message 4773 before anything is fetched.
std::uint32_t NewArticlesArraySize(std::uint32_t recordCount, std::uint32_t headers);
