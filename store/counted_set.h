// Position sets of an article database that know their member count, with the compact stream
// form of the database's state block; TriSet pairs the watched and the ignored threads.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "foundation/big_array.h"
#include "foundation/set_n.h"

class CountedSet {
 public:
  // Stored sets longer than this are not read.
  static constexpr std::uint32_t kMaxStoredBytes = 60000;

  CountedSet() = default;

  // Reads the stream form over a list of n articles, dropping members at n or above. Returns the
  // bytes the form claims (the length word and the words), so that a caller comparing the sum
  // with the bytes present notices a set cut short; a set cut short is left empty.
  std::uint32_t Read(std::istream& in, std::uint32_t n);
  void Write(std::ostream& out) const;

  void Clear();
  bool Add(std::uint32_t p);
  bool Remove(std::uint32_t p);
  // Adds (or removes) the members of other; returns the positions whose membership changed.
  SetN AddOrRemoveSet(const SetN& other, bool add);
  void Remap(const BigArray<long>& map);

  bool Test(std::uint32_t p) const { return set.Test(p); }
  bool IsEmpty() const { return count == 0; }
  std::uint32_t GetCount() const { return count; }
  const SetN& GetSet() const { return set; }

 private:
  SetN set;
  std::uint32_t count = 0;
};

enum ThreadState : int { kThreadNone = 0, kThreadWatched = 1, kThreadIgnored = 2 };

class TriSet {
 public:
  int GetState(std::uint32_t p) const;
  void SetState(std::uint32_t p, int state);
  // Returns the positions that changed in either set.
  SetN SetStateOfSet(const SetN& positions, int state);
  void Clear();
  bool AnyWatched() const { return !watched.IsEmpty(); }
  void Remap(const BigArray<long>& map);
  std::uint32_t Read(std::istream& in, std::uint32_t n);
  void Write(std::ostream& out) const;

  const CountedSet& Watched() const { return watched; }
  const CountedSet& Ignored() const { return ignored; }

 private:
  CountedSet watched;
  CountedSet ignored;
};
