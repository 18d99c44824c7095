// Overview replies as servers send them: "XOVER" lines, or the "XHDR" passes in any order and
// with any numbers, taken into a fresh database through the new-header buffer, the merge and
// the threading behind it. A line "@subject", "@from", "@lines", "@date", "@message-id",
// "@references", "@numbers" or "@xover" starts that reply; "@next" merges and starts another
// retrieval into the same database.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/big_array.h"
#include "foundation/set_n.h"
#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "fuzz/store/header_passes_input.h"
#include "store/article_file.h"
#include "store/new_articles_buf.h"
#include "store/retrieval_range.h"

namespace {

void Merge(ArticleFile& file, NewArticlesBuf& buffer) {
  BigArray<long> map(file.GetCount(), MapAllRemoved{});
  SetN wanted;
  file.MergeNewArticles(buffer, map, wanted, true);
  for (long p = 0; p < static_cast<long>(file.GetCount()); ++p) file.GetItem(p, p + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome::Get().Clear();
  NullArticleFileOwner owner;
  SetN waiting;
  try {
    ArticleFile file(owner, waiting, 7);
    auto start = [&] { return file.CreateNewArticlesBuf(kRetrieveNew, 500, 1, 100000, 0); };
    std::unique_ptr<NewArticlesBuf> buffer = start();
    int pass = kPassXover;
    for (const std::string& line : InputLines(AsText(data, size))) {
      if (line == "@next") {
        Merge(file, *buffer);
        buffer = start();
        pass = kPassXover;
      } else if (auto it = kPassSwitches.find(line); it != kPassSwitches.end()) {
        pass = it->second;
        buffer->RewindCursor();
      } else {
        buffer->AddReplyPiece(pass, line, true);
      }
    }
    Merge(file, *buffer);
  } catch (const XError&) {
  }
  return 0;
}
