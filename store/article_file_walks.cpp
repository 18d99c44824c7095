/*
 * Works out the parent places of records in thread order, then uses them to decide between
 * articles sharing an ancestor hash. First must come before Next and IsAncestor, as it sets the
 * cursor and the current place.
 */
#include "store/article_file_walks.h"

StoredArticleWalk::StoredArticleWalk(ArticleFile& file, const BigArray<ArticleRec>& records, std::uint32_t first,
                                     std::uint32_t end)
    : file(file), records(&records), threadParent(end, 0) {
  // The parent of a record in thread order is the nearest one before it, in its thread, one
  // level less deep.
  std::vector<std::uint32_t> atDepth(kMaxThreadDepth + 1, 0);
  for (std::uint32_t place = first; place < end; ++place) {
    const ArticleRec& record = records[place];
    const unsigned depth = (record.Links & kLinkDepthMask) >> kLinkDepthShift;
    if (record.Links & kLinkThreadStart) std::fill(atDepth.begin(), atDepth.end(), 0);
    if (depth > 0 && depth <= kMaxThreadDepth) threadParent[place] = atDepth[depth - 1];
    if (depth <= kMaxThreadDepth) {
      atDepth[depth] = place;
      // Depths 0, 1, 2, 1 at places 1 to 4 give parents 0, 1, 2, 1; clearing deeper levels keeps
      // later records from hanging under place 3.
      std::fill(atDepth.begin() + depth + 1, atDepth.end(), 0);
    }
  }
}

std::uint32_t StoredArticleWalk::First(std::uint32_t place, ArticleRec& record) {
  current = place;
  cursor.emplace(file, record);
  return cursor->Current();
}

bool StoredArticleWalk::IsAncestor(std::uint32_t place) {
  const std::uint32_t parent = current < threadParent.size() ? threadParent[current] : 0;
  if (!parent || (*records)[parent].IdHash != cursor->Current()) return true;
  return place == parent;
}
