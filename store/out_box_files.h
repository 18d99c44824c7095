// The names of the outbox's files in the home directory, and of the copies that a compaction
// writes beside them.
#pragma once

inline constexpr char kOutBoxIndexName[] = "outbox.idx";
inline constexpr char kOutBoxDataName[] = "outbox.dat";
inline constexpr char kOutBoxIndexTempName[] = "outidx.tmp";
inline constexpr char kOutBoxDataTempName[] = "outdat.tmp";
