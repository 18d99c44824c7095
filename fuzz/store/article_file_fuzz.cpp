// An article database opened from damaged bytes (its "IDX" index and "DAT" data file, the
// index first in the input): it opens with a clear error or reads every record, header text
// line and body without a crash.
#include <cstdint>
#include <string>

#include "foundation/set_n.h"
#include "foundation/stream_file.h"
#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "store/article_body_reader.h"
#include "store/article_file.h"

namespace {

constexpr std::uint32_t kId = 7;

class Owner : public ArticleFileOwner {
 public:
  void StoreHighestArticle(std::uint32_t) override {}
};

class BodyReader : public ArticleBodyReader {
 public:
  void ReadBody(IStreamFile* stream, std::uint32_t length) override {
    char buffer[4096];
    for (std::uint32_t left = length; stream && left > 0;) {
      const unsigned got = stream->Read(buffer, left < sizeof buffer ? left : sizeof buffer);
      if (got == 0) break;
      left -= got;
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome& home = FuzzHome::Get();
  home.Clear();
  const auto parts = InputParts(AsText(data, size), 2);
  Owner owner;
  SetN waiting;
  WriteFile(GetArticleIdxName(kId), parts[0]);
  WriteFile(GetArticleDatName(kId), parts[1]);
  try {
    ArticleFile file(owner, waiting, kId);
    DWORD total, used, needed;
    file.GetDataStats(total, used, needed);
    file.GetGroupProps(true);
    BodyReader reader;
    for (long p = 0; p < static_cast<long>(file.GetCount()); ++p) {
      file.GetItem(p, p + 1);
      file.ReadBody(p, reader);
    }
  } catch (const XError&) {
  }
  return 0;
}
