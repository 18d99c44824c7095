// Sets of non-negative 32-bit integers as bit sets: a small handle over a shared, counted body
// that is copied before the first change (copy on write), so sets are passed by value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The body: room for wordCount × 32 indices, shared by refCount handles.
struct SetNX {
  std::uint32_t wordCount;
  std::uint32_t* words;
  std::uint32_t refCount;
};

class SetN {
 public:
  explicit SetN(std::uint32_t nBits = 0);
  SetN(std::uint32_t i, int flag);
  SetN(const SetN& other);
  ~SetN();
  SetN& operator=(const SetN& other);

  bool Test(std::uint32_t i) const;
  // Any member in from .. to - 1; only `from` itself when to <= from.
  bool TestRange(std::uint32_t from, std::uint32_t to) const;
  bool IsEmpty() const;
  std::uint32_t Count() const;
  // A non-member below limit, or -1. The search goes word by word from the word of `from`, so a
  // clear bit below `from` in that word is answered too; then it wraps to word 0.
  long FindClear(std::uint32_t from, std::uint32_t limit) const;
  // Length in bytes of the stored form: up to and including the last non-zero word.
  std::uint32_t GetUsedBytes() const;
  const std::uint32_t* GetWords() const { return body_->words; }
  std::uint32_t WordCount() const { return body_->wordCount; }
  bool operator==(const SetN& other) const;

  void Set(std::uint32_t i);
  void Clear(std::uint32_t i);
  void SetTo(std::uint32_t i, int flag);
  void ClearAll();
  void SetAll(std::uint32_t n);
  void Resize(std::uint32_t n);
  void Shrink(std::uint32_t n);
  void InsertBit(std::uint32_t i);
  void DeleteBit(std::uint32_t i);
  // Room for `bytes` bytes of stored form; the words are then filled by the caller.
  std::uint32_t* GetBuffer(std::uint32_t bytes);

  SetN& operator&=(const SetN& other);
  SetN& operator|=(const SetN& other);
  SetN& operator^=(const SetN& other);
  SetN operator&(const SetN& other) const;
  SetN operator|(const SetN& other) const;
  SetN operator^(const SetN& other) const;

  // The stored form: GetUsedBytes() bytes, each word little-endian, bit b of byte k = index 8k + b.
  std::vector<unsigned char> StoredForm() const;
  void LoadStoredForm(const unsigned char* bytes, std::size_t n);

 private:
  struct Adopt {};
  SetN(SetNX* adopted, Adopt) : body_(adopted) {}
  SetNX* Unshare();
  static SetN Combine(const SetN& a, const SetN& b, SetN& (SetN::*op)(const SetN&));

  SetNX* body_;
  friend class SetNIter;
};

// Walks the members in ascending order. It does not hold the body: it stays valid only while
// its set lives unchanged.
class SetNIter {
 public:
  explicit SetNIter(const SetN& set);
  void Restart(std::uint32_t i);
  // The current member (-1 at the end), then moves past it.
  long operator++(int);

 private:
  void MoveToMember();

  const SetNX* body_;
  std::int64_t current_;  // -1 past the end
  std::uint64_t limit_;
};
