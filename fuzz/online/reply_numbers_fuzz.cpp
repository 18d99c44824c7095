// "211" replies to GROUP as servers send them: the reader takes three numbers in range and in
// order or refuses the reply, and the new-header buffer for an accepted range takes the
// overview lines of its ends. The first line is the reply, the rest are overview lines.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/set_n.h"
#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "online/reply_numbers.h"
#include "store/article_file.h"
#include "store/new_articles_buf.h"
#include "store/retrieval_range.h"

namespace {

class Owner : public ArticleFileOwner {
 public:
  void StoreHighestArticle(std::uint32_t) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome::Get().Clear();
  const auto lines = InputLines(AsText(data, size));
  if (lines.empty()) return 0;
  GroupReply reply;
  if (!ParseGroupReply(lines[0], reply)) return 0;
  if (reply.first <= reply.last && reply.count > std::uint64_t{reply.last} - reply.first + 1) std::abort();
  Owner owner;
  SetN waiting;
  try {
    ArticleFile file(owner, waiting, 7);
    for (int mode : {kRetrieveNew, kRetrieveAll, kRetrieveSample, kRetrieveCatchUp}) {
      std::unique_ptr<NewArticlesBuf> buffer = file.CreateNewArticlesBuf(mode, reply.count, reply.first, reply.last, 0);
      for (std::size_t i = 1; i < lines.size(); ++i) buffer->AddReplyPiece(kPassXover, lines[i], true);
    }
  } catch (const XError&) {
  }
  return 0;
}
