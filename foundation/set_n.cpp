/*
 * Implements a set of integers as an array of 32-bit words in which index i is bit i % 32 of word
 * i / 32. Handles share a counted body; a changing method first calls Unshare, which copies the
 * body if another handle uses it, and then works on the words in place. Indices beyond the last
 * word count as non-members, so sets of different word counts can be compared and combined. A body
 * has at least one word, and the code relies on that when it touches word 0 or computes the word
 * count minus one. The iterator reads the body directly and takes no share in its count.
 */
#include "foundation/set_n.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "foundation/count_bits.h"

namespace {

constexpr std::uint32_t kAllOnes = 0xFFFFFFFFu;

// Rounds up to whole words but never below one: 0 and 32 bits give 1 word, 33 bits give 2. The
// 64-bit parameter keeps the addition of 31 from wrapping for counts near 2^32.
std::uint32_t WordsFor(std::uint64_t nBits) {
  return std::max<std::uint32_t>(1, static_cast<std::uint32_t>((nBits + 31) / 32));
}

// The bits below bit b of a word.
std::uint32_t LowMask(unsigned b) { return b == 0 ? 0 : (kAllOnes >> (32 - b)); }

// The words start at zero, and the count of 1 belongs to the caller. The unique_ptr frees the
// words if allocating the body throws.
SetNX* NewBody(std::uint32_t wordCount) {
  std::unique_ptr<std::uint32_t[]> words(new std::uint32_t[wordCount]());
  auto* body = new SetNX{wordCount, words.get(), 1};
  words.release();
  return body;
}

void ReleaseBody(SetNX* body) {
  if (--body->refCount == 0) {
    delete[] body->words;
    delete body;
  }
}

// New words keep the common part and are zero beyond the old count.
void ResizeWords(SetNX* body, std::uint32_t newCount) {
  if (newCount == body->wordCount) return;
  // The new array is allocated before the old one is freed, so a failed allocation leaves the body
  // as it was. Pointers taken earlier from GetWords or GetBuffer end here.
  auto* words = new std::uint32_t[newCount]();
  std::memcpy(words, body->words, std::min(newCount, body->wordCount) * sizeof(std::uint32_t));
  delete[] body->words;
  body->words = words;
  body->wordCount = newCount;
}

// Clears the members >= n that the word holding bit n - 1 keeps (n = 0 clears word 0).
void ClearFrom(SetNX* body, std::uint32_t n) {
  if (n == 0) {
    body->words[0] = 0;
    return;
  }
  // For n = 40 this is word 1, and its low 8 bits stay. When n is a multiple of 32 the whole word
  // lies below n and nothing is cleared. Later words are not touched, so callers first resize to
  // WordsFor(n).
  std::uint32_t w = (n - 1) / 32;
  if (w < body->wordCount && n % 32 != 0) body->words[w] &= LowMask(n % 32);
}

}  // namespace

SetN::SetN(std::uint32_t nBits) : body_(NewBody(WordsFor(nBits))) {}

// The addition is done in 64 bits so that the largest index does not wrap to a size of zero. With
// flag 0 the set is empty but has room for i.
SetN::SetN(std::uint32_t i, int flag) : body_(NewBody(WordsFor(std::uint64_t{i} + 1))) { SetTo(i, flag); }

SetN::SetN(const SetN& other) : body_(other.body_) { ++body_->refCount; }

SetN::~SetN() { ReleaseBody(body_); }

SetN& SetN::operator=(const SetN& other) {
  // Comparing bodies covers self-assignment as well as two handles that already share one; neither
  // needs any change to the count.
  if (body_ != other.body_) {
    ++other.body_->refCount;
    ReleaseBody(body_);
    body_ = other.body_;
  }
  return *this;
}

// Gives this handle a body of its own before a change. The copy is made before the old count
// drops, so a failed allocation changes nothing, and the old count cannot reach zero here because
// another handle still holds it.
SetNX* SetN::Unshare() {
  if (body_->refCount > 1) {
    SetNX* copy = NewBody(body_->wordCount);
    std::memcpy(copy->words, body_->words, body_->wordCount * sizeof(std::uint32_t));
    --body_->refCount;
    body_ = copy;
  }
  return body_;
}

bool SetN::Test(std::uint32_t i) const {
  return i / 32 < body_->wordCount && (body_->words[i / 32] >> (i % 32) & 1) != 0;
}

bool SetN::TestRange(std::uint32_t from, std::uint32_t to) const {
  // An empty or reversed range shrinks to the single index from. The last index is inclusive and
  // 64 bits wide, so that it can be cut to the end of the words without overflow.
  std::uint64_t last = to > from ? to - 1 : from;
  std::uint32_t count = body_->wordCount;
  if (from / 32 >= count) return false;
  if (last / 32 >= count) last = std::uint64_t{count} * 32 - 1;
  std::uint32_t firstWord = from / 32;
  auto lastWord = static_cast<std::uint32_t>(last / 32);
  // The two masks trim the end words. For from = 30 and to = 35 the last index is 34: word 0 is
  // tested with bits 30 and 31, word 1 with bits 0 to 2. When both ends fall in one word, both
  // masks apply to it.
  std::uint32_t fromMask = ~LowMask(from % 32);
  std::uint32_t lastMask = kAllOnes >> (31 - last % 32);
  const std::uint32_t* words = body_->words;
  if (firstWord == lastWord) return (words[firstWord] & fromMask & lastMask) != 0;
  if (words[firstWord] & fromMask) return true;
  for (std::uint32_t w = firstWord + 1; w < lastWord; ++w)
    if (words[w]) return true;
  return (words[lastWord] & lastMask) != 0;
}

bool SetN::IsEmpty() const {
  return std::all_of(body_->words, body_->words + body_->wordCount, [](std::uint32_t w) { return w == 0; });
}

std::uint32_t SetN::Count() const {
  std::uint32_t n = 0;
  for (std::uint32_t w = 0; w < body_->wordCount; ++w) n += CountBits32(body_->words[w]);
  return n;
}

long SetN::FindClear(std::uint32_t from, std::uint32_t limit) const {
  if (limit == 0) return -1;
  const std::uint32_t count = body_->wordCount;
  const std::uint32_t* words = body_->words;
  // The highest index allowed is limit - 1, which is why a limit of 0 has to be answered before
  // this.
  const std::uint32_t limitWord = (limit - 1) / 32;
  const std::uint32_t lastWord = std::min(count - 1, limitWord);
  for (std::uint32_t w = from / 32; w <= lastWord; ++w) {
    if (words[w] == kAllOnes) continue;
    // The run of set bits from bit 0 upwards has the same length as the index of the first clear
    // bit: 0b0111 gives 3.
    auto b = static_cast<std::uint32_t>(std::countr_one(words[w]));
    if (w == limitWord && b > (limit - 1) % 32) return -1;
    return static_cast<long>(w) * 32 + b;
  }
  for (std::uint32_t w = 0; w < std::min(from / 32, count); ++w)
    if (words[w] != kAllOnes) return static_cast<long>(w) * 32 + std::countr_one(words[w]);
  // Every stored word searched was full, but the limit reaches beyond them, where all indices are
  // clear. With one full word and limit 40 the answer is 32.
  if (count <= limitWord) return static_cast<long>(count) * 32;
  return -1;
}

// The result is a multiple of 4: a set holding only index 0 uses 4 bytes, an empty set 0, whatever
// room the body has.
std::uint32_t SetN::GetUsedBytes() const {
  for (std::uint32_t w = body_->wordCount; w > 0; --w)
    if (body_->words[w - 1]) return w * 4;
  return 0;
}

// Compares the words both bodies have, then requires the longer one to be zero beyond them, so
// spare room does not make equal sets differ.
bool SetN::operator==(const SetN& other) const {
  const SetNX* a = body_;
  const SetNX* b = other.body_;
  if (a->wordCount > b->wordCount) std::swap(a, b);
  if (!std::equal(a->words, a->words + a->wordCount, b->words)) return false;
  return std::all_of(b->words + a->wordCount, b->words + b->wordCount, [](std::uint32_t w) { return w == 0; });
}

void SetN::Set(std::uint32_t i) {
  SetNX* body = Unshare();
  // Grows to exactly the word needed, without spare room, so adding rising indices reallocates at
  // each new word. A set constructed or resized for its highest index avoids that.
  if (i / 32 >= body->wordCount) ResizeWords(body, i / 32 + 1);
  body->words[i / 32] |= 1u << (i % 32);
}

void SetN::Clear(std::uint32_t i) {
  // An index beyond the words is already clear; returning before Unshare avoids a needless copy.
  if (i / 32 >= body_->wordCount) return;
  Unshare()->words[i / 32] &= ~(1u << (i % 32));
}

void SetN::SetTo(std::uint32_t i, int flag) {
  if (flag)
    Set(i);
  else
    Clear(i);
}

void SetN::ClearAll() {
  SetNX* body = Unshare();
  std::fill(body->words, body->words + body->wordCount, 0u);
}

// Makes the set exactly 0 to n - 1. All words are filled first and the surplus is then cut off: n
// = 40 leaves two words, 0xFFFFFFFF and 0xFF, and n = 0 leaves one zero word.
void SetN::SetAll(std::uint32_t n) {
  SetNX* body = Unshare();
  ResizeWords(body, WordsFor(n));
  std::fill(body->words, body->words + body->wordCount, kAllOnes);
  ClearFrom(body, n);
}

void SetN::Resize(std::uint32_t n) {
  SetNX* body = Unshare();
  ResizeWords(body, WordsFor(n));
  ClearFrom(body, n);
}

// Acts only when n needs fewer words than the body has, so unlike Resize it does not grow the set,
// and a body already that small keeps its bits as they are.
void SetN::Shrink(std::uint32_t n) {
  if (WordsFor(n) >= body_->wordCount) return;
  SetNX* body = Unshare();
  ResizeWords(body, WordsFor(n));
  ClearFrom(body, n);
}

// Moves the members from i upwards up by one and leaves i clear. Inserting at 2 turns 0b0111 into
// 0b1011: bits 0 and 1 stay, and bit 2 moves to 3.
void SetN::InsertBit(std::uint32_t i) {
  if (i / 32 >= body_->wordCount) return;
  SetNX* body = Unshare();
  std::uint32_t* words = body->words;
  const std::uint32_t first = i / 32;
  // Goes from the top word down, so each word takes bit 31 of its lower neighbour before that
  // neighbour is shifted.
  for (std::uint32_t w = body->wordCount - 1; w > first; --w) words[w] = words[w] << 1 | words[w - 1] >> 31;
  const std::uint32_t keep = LowMask(i % 32);
  words[first] = (words[first] & keep) | ((words[first] & ~keep) << 1);
}

// Removes index i and moves the higher members down by one, the reverse of InsertBit: deleting at
// 2 turns 0b1011 back into 0b0111.
void SetN::DeleteBit(std::uint32_t i) {
  if (i / 32 >= body_->wordCount) return;
  SetNX* body = Unshare();
  std::uint32_t* words = body->words;
  const std::uint32_t first = i / 32;
  const std::uint32_t count = body->wordCount;
  const std::uint32_t keep = LowMask(i % 32);
  for (std::uint32_t w = first; w < count; ++w) {
    // Going upwards, the next word is still unshifted when its bit 0 is taken over as bit 31. The
    // last word takes in a zero.
    std::uint32_t carry = w + 1 < count ? words[w + 1] << 31 : 0;
    std::uint32_t shifted = words[w] >> 1 | carry;
    words[w] = w == first ? (words[w] & keep) | (shifted & ~keep) : shifted;
  }
}

// Rounds up to whole words, so 5 bytes give 2 words. Words that already existed keep their
// contents. The pointer leads straight into the body, so it should be filled before this handle is
// copied or resized.
std::uint32_t* SetN::GetBuffer(std::uint32_t bytes) {
  SetNX* body = Unshare();
  ResizeWords(body, std::max<std::uint32_t>(1, static_cast<std::uint32_t>((std::uint64_t{bytes} + 3) / 4)));
  return body->words;
}

SetN& SetN::operator&=(const SetN& other) {
  SetNX* body = Unshare();
  // Read after Unshare, so that combining a set with itself uses the new body. Words the other set
  // lacks count as zero.
  const SetNX* o = other.body_;
  for (std::uint32_t w = 0; w < body->wordCount; ++w) body->words[w] &= w < o->wordCount ? o->words[w] : 0;
  return *this;
}

SetN& SetN::operator|=(const SetN& other) {
  SetNX* body = Unshare();
  const SetNX* o = other.body_;
  if (o->wordCount > body->wordCount) ResizeWords(body, o->wordCount);
  for (std::uint32_t w = 0; w < o->wordCount; ++w) body->words[w] |= o->words[w];
  return *this;
}

SetN& SetN::operator^=(const SetN& other) {
  SetNX* body = Unshare();
  const SetNX* o = other.body_;
  if (o->wordCount > body->wordCount) ResizeWords(body, o->wordCount);
  for (std::uint32_t w = 0; w < o->wordCount; ++w) body->words[w] ^= o->words[w];
  return *this;
}

// A new body holding the longer operand's words (the second's on a tie), combined with the other.
SetN SetN::Combine(const SetN& a, const SetN& b, SetN& (SetN::*op)(const SetN&)) {
  // Starting from the longer operand means op never has to resize the result. Either operand may
  // come first only because AND, OR and XOR are commutative; an operation that is not cannot be
  // passed here.
  const SetN& longer = a.body_->wordCount > b.body_->wordCount ? a : b;
  const SetN& shorter = &longer == &a ? b : a;
  // Adopt takes over the count of 1 from NewBody without raising it, so the Unshare inside op
  // makes no further copy.
  SetN result(NewBody(longer.body_->wordCount), Adopt{});
  std::memcpy(result.body_->words, longer.body_->words, longer.body_->wordCount * sizeof(std::uint32_t));
  (result.*op)(shorter);
  return result;
}

SetN SetN::operator&(const SetN& other) const { return Combine(*this, other, &SetN::operator&=); }
SetN SetN::operator|(const SetN& other) const { return Combine(*this, other, &SetN::operator|=); }
SetN SetN::operator^(const SetN& other) const { return Combine(*this, other, &SetN::operator^=); }

std::vector<unsigned char> SetN::StoredForm() const {
  std::vector<unsigned char> bytes(GetUsedBytes());
  // Shifting instead of copying memory makes the byte order independent of the machine. A set
  // holding only index 9 has word 0x200 and gives the bytes 0, 2, 0, 0.
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<unsigned char>(body_->words[k / 4] >> (8 * (k % 4)));
  return bytes;
}

void SetN::LoadStoredForm(const unsigned char* bytes, std::size_t n) {
  std::uint32_t* words = GetBuffer(static_cast<std::uint32_t>(n));
  // GetBuffer keeps old words and the loop below only adds bits, so the former members must be
  // cleared first. With n = 0 one zero word remains, an empty set.
  std::fill(words, words + body_->wordCount, 0u);
  for (std::size_t k = 0; k < n; ++k) words[k / 4] |= std::uint32_t{bytes[k]} << (8 * (k % 4));
}

SetNIter::SetNIter(const SetN& set)
    : body_(set.body_), current_(0), limit_(std::uint64_t{set.body_->wordCount} * 32) {
  MoveToMember();
}

// The next member delivered is the first one at or above i; when there is none, the walk is at its
// end.
void SetNIter::Restart(std::uint32_t i) {
  current_ = i;
  MoveToMember();
}

void SetNIter::MoveToMember() {
  while (static_cast<std::uint64_t>(current_) < limit_) {
    auto i = static_cast<std::uint64_t>(current_);
    // Brings the current index down to bit 0. With bits 4 and 7 set, the walk from 0 skips 4 to
    // reach 4, from 5 skips 2 to reach 7, and from 8 finds zero and skips the remaining 24 to the
    // next word.
    std::uint32_t word = body_->words[i / 32] >> (i % 32);
    if (word & 1) return;
    // Skip the clear bits of this word at once; the result is the same as testing each index.
    current_ += word ? std::countr_zero(word) : 32 - static_cast<int>(i % 32);
  }
  current_ = -1;
}

long SetNIter::operator++(int) {
  long member = static_cast<long>(current_);
  // At the end the position stays at -1; without this test, incrementing it to 0 would start the
  // walk again.
  if (current_ >= 0) {
    ++current_;
    MoveToMember();
  }
  return member;
}
