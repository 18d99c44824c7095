// Walks the ancestors of a stored article, nearest first: the parent hash of its record, then
// the older message-ids kept in its header text line.
#pragma once

#include <cstdint>

#include "foundation/ptr.h"
#include "store/article_rec.h"

class ArticleFile;

class ReferenceCursor {
 public:
  ReferenceCursor(ArticleFile& file, const ArticleRec& record);

  // The hash of the ancestor reached so far, 0 when there is none.
  std::uint32_t Current() const { return hash; }
  // Moves to the next older ancestor; its hash, or 0 when there is none.
  std::uint32_t Next();

 private:
  void Load();

  ArticleFile& file;
  ArticleRec record;
  std::uint32_t hash;
  int state = -1;  // -1 before the first step
  unsigned olderCount = 0;
  PtrA<char> text;
  const char* position = nullptr;
};
