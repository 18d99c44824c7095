/*
 * Keeps one map from kind and id to the registered entry, which start-up registration fills and
 * lookups read.
 */
#include "platform/win/image_resources.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace {
std::map<std::pair<ImageResourceKind, unsigned int>, const ImageResourceEntry*>& ImageTable() {
  // Built on first use, so static initializers in other source files can register tables whatever
  // order they run in.
  static std::map<std::pair<ImageResourceKind, unsigned int>, const ImageResourceEntry*> table;
  return table;
}
}  // namespace

void RegisterImageResources(const ImageResourceEntry* entries, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // Only the entry's address is stored, so the array must outlive all lookups. The kind is part
    // of the key, so an icon and a cursor may share an id.
    if (!ImageTable().emplace(std::make_pair(entries[i].kind, entries[i].id), &entries[i]).second) {
      // Two resource files claiming one image is a build fault: stop at once, in every build.
      std::fprintf(stderr, "image resource %u is defined twice\n", entries[i].id);
      std::abort();
    }
  }
}

const ImageResourceEntry* FindImageResource(ImageResourceKind kind, unsigned int id) {
  auto it = ImageTable().find(std::make_pair(kind, id));
  return it == ImageTable().end() ? nullptr : it->second;
}
