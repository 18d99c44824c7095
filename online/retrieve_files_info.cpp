/*
 * Works on one flat vector in which the parts of several files follow each other, bit 31 closing
 * each run. CountFileParts finds the end of a run, and the other methods step from file to file by
 * it. A missing part keeps its entry, so runs keep their length, but it adds no position to sets
 * or maxima.
 */
#include "online/retrieve_files_info.h"

#include <algorithm>

RetrieveFilesInfo::RetrieveFilesInfo(const RetrieveFilesInfo& other, int start) : list(other.list) {
  const int n = other.CountFileParts(start);
  const auto first = other.entries.begin() + start;
  entries.assign(first, first + n);
  if (!entries.empty()) entries.front() |= kFirstPart;
}

int RetrieveFilesInfo::CountFileParts(int index) const {
  int n = 0;
  for (std::size_t i = static_cast<std::size_t>(index); i < entries.size(); ++i) {
    ++n;
    // Tested after counting, so the last part is included; a run without the flag extends to the
    // end of the vector.
    if (entries[i] & kLastPart) break;
  }
  return n;
}

int RetrieveFilesInfo::CountFiles() const {
  int files = 0;
  // With parts 5, 6 (last) and 9 (last), i goes 0, 2, 3 and two files are counted.
  for (std::size_t i = 0; i < entries.size(); i += static_cast<std::size_t>(CountFileParts(static_cast<int>(i))))
    ++files;
  return files;
}

long RetrieveFilesInfo::HighestPosition() const {
  long highest = -1;
  for (std::uint32_t entry : entries)
    if ((entry & kPositionMask) != kMissingPart) highest = std::max(highest, static_cast<long>(entry & kPositionMask));
  return highest;
}

SetN RetrieveFilesInfo::GetArticleSet() const {
  SetN set;
  for (std::uint32_t entry : entries)
    if ((entry & kPositionMask) != kMissingPart) set.Set(entry & kPositionMask);
  return set;
}

bool RetrieveFilesInfo::NextFile(int& index, SetN& positions, long& launchPosition) const {
  if (index < 0 || index >= static_cast<int>(entries.size())) return false;
  positions = SetN();
  launchPosition = -1;
  const int end = index + CountFileParts(index);
  for (; index < end; ++index) {
    const std::uint32_t entry = entries[static_cast<std::size_t>(index)];
    const std::uint32_t position = entry & kPositionMask;
    if (position == kMissingPart) continue;
    positions.Set(position);
    // The first flagged entry wins; a flagged but missing part was skipped above.
    if ((entry & kFirstPart) && launchPosition < 0) launchPosition = static_cast<long>(position);
  }
  return true;
}

void RetrieveFilesInfo::Renumber(const BigArray<long>& map) {
  for (std::uint32_t& entry : entries) {
    const std::uint32_t position = entry & kPositionMask;
    if (position == kMissingPart) continue;
    const long now = map.At(static_cast<long>(position));
    const std::uint32_t moved = now < 0 || now >= static_cast<long>(kMissingPart) ? kMissingPart : static_cast<std::uint32_t>(now);
    // Flags survive even when the article is gone, so the run still ends in the same place:
    // 0x80000007 moved to 3 becomes 0x80000003.
    entry = (entry & ~kPositionMask) | moved;
  }
}
