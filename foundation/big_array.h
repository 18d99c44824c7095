// Arrays allocated once at their full size, for data of any length (group lists, index records,
// sort keys). BigArray<long> is also the position map that carries a list's renumbering from a
// document to its views: entry i is the new position of old position i, -1 when it is gone.
#pragma once

#include <concepts>
#include <cstdint>
#include <new>

class SetN;

[[noreturn]] void ThrowBigArrayAllocFailure(std::size_t elementSize, std::uint32_t count);

// Position-map constructors of BigArray<long>.
struct MapAllRemoved {};
struct MapInserted {  // `shift` items were inserted at `split`
  std::uint32_t split;
  std::uint32_t shift;
};
struct MapRemoved {  // `n` items were removed at `pos`
  std::uint32_t pos;
  std::uint32_t n;
};

template <class T>
class BigArray {
 public:
  // Elements of plain types are left uninitialised.
  explicit BigArray(std::uint32_t count) : items_(Allocate(count)), count_(count) {}

  BigArray(std::uint32_t count, MapAllRemoved)
    requires std::same_as<T, long>
      : BigArray(count) {
    for (std::uint32_t i = 0; i < count; ++i) items_[i] = -1;
  }
  BigArray(std::uint32_t count, MapInserted m)
    requires std::same_as<T, long>
      : BigArray(count) {
    for (std::uint32_t i = 0; i < count; ++i) items_[i] = i < m.split ? long{i} : long{i} + m.shift;
  }
  BigArray(std::uint32_t count, MapRemoved m)
    requires std::same_as<T, long>
      : BigArray(count) {
    for (std::uint32_t i = 0; i < count; ++i)
      items_[i] = i < m.pos ? long{i} : (i - m.pos < m.n ? -1 : long{i} - m.n);
  }

  BigArray(BigArray&& other) noexcept : items_(other.items_), count_(other.count_) {
    other.items_ = nullptr;
    other.count_ = 0;
  }
  BigArray(const BigArray&) = delete;
  BigArray& operator=(const BigArray&) = delete;
  ~BigArray() { delete[] items_; }

  T& operator[](std::uint32_t i) { return items_[i]; }
  const T& operator[](std::uint32_t i) const { return items_[i]; }
  T* Items() { return items_; }
  const T* Items() const { return items_; }
  std::uint32_t Count() const { return count_; }

  // The entry at i, or -1 outside the map.
  long At(long i) const
    requires std::same_as<T, long>
  {
    return i < 0 || i >= static_cast<long>(count_) ? -1 : items_[i];
  }
  void Set(std::uint32_t i, long value)
    requires std::same_as<T, long>
  {
    items_[i] = value;
  }

 private:
  static T* Allocate(std::uint32_t count) {
    if (count == 0) return nullptr;
    T* items = new (std::nothrow) T[count];
    if (!items) ThrowBigArrayAllocFailure(sizeof(T), count);
    return items;
  }

  T* items_;
  std::uint32_t count_;
};

// The new position of old position p: its entry when kept; when it was removed or lies outside
// the map, p less the removed entries before it (so it goes to the next surviving item); then
// clamped to 0 .. newCount - 1.
long RemapPosition(const BigArray<long>& map, long p, long newCount);
// The new positions of the members of `set`; removed members are dropped.
SetN RemapSet(const BigArray<long>& map, const SetN& set);
