// The program's chained hash table: a fixed prime number of buckets, nodes taken from a
// StringPool and released only with the whole pool. One list links every node; the nodes of a
// bucket lie together on it, the bucket pointing at the first of them, so that a walk over the
// list visits a bucket's keys in one run.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "foundation/string_pool.h"

// A key knows the value its bucket is chosen by and when another key is the same.
template <class K>
concept FastHashKey = std::is_trivially_destructible_v<K> && requires(const K& a, const K& b) {
  { a.BucketKey() } -> std::convertible_to<std::uint32_t>;
  { a.Matches(b) } -> std::convertible_to<bool>;
};

template <FastHashKey Key>
class FastHashTable {
 public:
  FastHashTable(std::uint16_t bucketCount, StringPool& pool)
      : pool(pool),
        bucketCount(bucketCount),
        buckets(static_cast<Node**>(pool.Alloc(sizeof(Node*) * bucketCount, alignof(Node*)))) {
    std::memset(buckets, 0, sizeof(Node*) * bucketCount);
  }
  FastHashTable(const FastHashTable&) = delete;
  FastHashTable& operator=(const FastHashTable&) = delete;

  // Adds a node even when an equal key is present; answers the stored key.
  Key* Insert(const Key& key) {
    const std::uint16_t b = BucketOf(key);
    Node* node = new (pool.Alloc(sizeof(Node), alignof(Node))) Node{nullptr, b, key};
    if (Node* first = buckets[b]) {
      node->next = first->next;
      first->next = node;
    } else {
      node->next = head;
      head = node;
      buckets[b] = node;
    }
    ++entries;
    return &node->key;
  }

  // The first matching key of its bucket's run: the first one ever inserted in the bucket, then
  // the later ones newest first.
  Key* Find(const Key& key) const {
    const std::uint16_t b = BucketOf(key);
    for (Node* node = buckets[b]; node && node->bucket == b; node = node->next)
      if (node->key.Matches(key)) return &node->key;
    return nullptr;
  }

  // The first matching key, in Find's order, that accept also takes: keys that only match (a
  // hash shared by two texts) are told apart by their caller.
  template <class F>
  Key* FindIf(const Key& key, F&& accept) const {
    const std::uint16_t b = BucketOf(key);
    for (Node* node = buckets[b]; node && node->bucket == b; node = node->next)
      if (node->key.Matches(key) && accept(node->key)) return &node->key;
    return nullptr;
  }

  // Calls f with every key in list order.
  template <class F>
  void ForEach(F&& f) const {
    for (Node* node = head; node; node = node->next) f(node->key);
  }

  std::uint32_t Entries() const { return entries; }

 private:
  struct Node {
    Node* next;
    std::uint16_t bucket;
    Key key;
  };

  std::uint16_t BucketOf(const Key& key) const {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(key.BucketKey()) % bucketCount);
  }

  StringPool& pool;
  std::uint16_t bucketCount;
  Node** buckets;
  Node* head = nullptr;
  std::uint32_t entries = 0;
};

// The two 16-bit halves of a value combined by exclusive-or: the bucket key of numbers and hashes.
constexpr std::uint16_t FoldHalves(std::uint32_t value) {
  return static_cast<std::uint16_t>((value >> 16) ^ (value & 0xFFFF));
}

// An article number, as in the list of numbers a server still has.
struct ArticleNum {
  std::uint32_t number;
  std::uint16_t BucketKey() const { return FoldHalves(number); }
  bool Matches(const ArticleNum& other) const { return number == other.number; }
};

// The bucket count of the tables of message-ids, article numbers and thread keys.
constexpr std::uint16_t kArticleTableBuckets = 16001;
