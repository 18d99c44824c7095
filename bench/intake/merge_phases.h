// The merge phases of the intake benchmark: the overview taken into fresh group databases
// through their own new-header buffers and merged, in full and as a later retrieval.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct MergeFigures {
  std::uint32_t fullHeaders;
  double fullMs;  // buffer, lines and merge of a fresh database
  double fullMergeOnlyMs;
  std::uint32_t incrementalHeaders;
  std::uint32_t incrementalStored;
  double incrementalMs;
  double incrementalMergeOnlyMs;
};

// The lines are XOVER lines in ascending number order, the first one numbered first.
MergeFigures RunMergePhases(const std::vector<std::string>& overview, std::uint32_t first);
