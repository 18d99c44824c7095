/*
 * Keeps a position set and its member count in step: single changes move the count by one, while
 * bulk changes, remaps and loads count afresh. TriSet lays two such sets side by side and moves
 * positions between them, so that setting a state in one takes the position out of the other. In
 * the stream the watched set comes first and the ignored set follows directly.
 */
#include "store/counted_set.h"

#include <vector>

#include "foundation/little_endian.h"

std::uint32_t CountedSet::Read(std::istream& in, std::uint32_t n) {
  std::uint8_t lengthBytes[2];
  if (!in.read(reinterpret_cast<char*>(lengthBytes), sizeof lengthBytes)) return sizeof lengthBytes;
  const std::uint32_t length = GetLE16(lengthBytes);
  if (length > kMaxStoredBytes) {
    // No set is stored that long: what follows is not a set either.
    in.setstate(std::ios::failbit);
    // With the stream marked failed, a set read after this one fails at its length word too.
    return sizeof lengthBytes;
  }
  if (length == 0) return sizeof lengthBytes;
  std::vector<unsigned char> bytes(length);
  if (in.read(reinterpret_cast<char*>(bytes.data()), length)) {
    set.LoadStoredForm(bytes.data(), bytes.size());
    set.Resize(n);
  } else {
    set.ClearAll();
  }
  // Counted after Resize, so that members dropped at n or above are not included.
  count = set.Count();
  return length + sizeof lengthBytes;
}

void CountedSet::Write(std::ostream& out) const {
  const std::vector<unsigned char> bytes = set.StoredForm();
  std::uint8_t lengthBytes[2];
  PutLE16(lengthBytes, static_cast<std::uint16_t>(bytes.size()));
  out.write(reinterpret_cast<const char*>(lengthBytes), sizeof lengthBytes);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void CountedSet::Clear() {
  set.ClearAll();
  count = 0;
}

// Testing first keeps a repeated add from raising the count twice.
bool CountedSet::Add(std::uint32_t p) {
  if (set.Test(p)) return false;
  set.Set(p);
  ++count;
  return true;
}

bool CountedSet::Remove(std::uint32_t p) {
  if (!set.Test(p)) return false;
  set.Clear(p);
  --count;
  return true;
}

// The overlap is taken before the set changes. With {1,2} held and {2,3} given, adding returns {3}
// and leaves {1,2,3}; removing returns {2} and leaves {1}.
SetN CountedSet::AddOrRemoveSet(const SetN& other, bool add) {
  SetN changed = other & set;
  if (add) {
    changed ^= other;  // other minus the old members
    set |= other;
  } else {
    set ^= changed;    // the old members that were in other leave
  }
  count = set.Count();
  return changed;
}

void CountedSet::Remap(const BigArray<long>& map) {
  set = RemapSet(map, set);
  count = set.Count();
}

int TriSet::GetState(std::uint32_t p) const {
  if (watched.Test(p)) return kThreadWatched;
  if (ignored.Test(p)) return kThreadIgnored;
  return kThreadNone;
}

void TriSet::SetState(std::uint32_t p, int state) {
  switch (state) {
    case kThreadNone:
      watched.Remove(p);
      ignored.Remove(p);
      break;
    case kThreadWatched:
      watched.Add(p);
      ignored.Remove(p);
      break;
    case kThreadIgnored:
      watched.Remove(p);
      ignored.Add(p);
      break;
    default:
      break;
  }
}

// At most one of the two calls adds; kThreadNone removes from both.
SetN TriSet::SetStateOfSet(const SetN& positions, int state) {
  SetN changed = ignored.AddOrRemoveSet(positions, state == kThreadIgnored);
  changed |= watched.AddOrRemoveSet(positions, state == kThreadWatched);
  return changed;
}

void TriSet::Clear() {
  watched.Clear();
  ignored.Clear();
}

void TriSet::Remap(const BigArray<long>& map) {
  watched.Remap(map);
  ignored.Remap(map);
}

std::uint32_t TriSet::Read(std::istream& in, std::uint32_t n) {
  // Read in its own statement because the operands of + may be evaluated in either order.
  const std::uint32_t taken = watched.Read(in, n);
  return taken + ignored.Read(in, n);
}

void TriSet::Write(std::ostream& out) const {
  watched.Write(out);
  ignored.Write(out);
}
