// Overview lines read on the parse thread in blocks give the records that reading each line as
// it comes gives, whatever lines and wherever the blocks end. A line "@fill N" adds a line of N
// times 1,000 bytes that names no article, so that blocks end elsewhere; "@piece" has the next
// line come in pieces; "@capacity N" (first) sets the headers to retrieve; the XHDR pass lines
// of the new_articles_buf target start those passes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/set_n.h"
#include "foundation/xerror.h"
#include "fuzz/fuzz_home.h"
#include "fuzz/store/header_passes_input.h"
#include "store/abs_date.h"
#include "store/article_file.h"
#include "store/new_articles_buf.h"
#include "store/new_articles_buf_x.h"
#include "store/retrieval_range.h"

namespace {

struct Intake {
  NullArticleFileOwner owner;
  SetN waiting;
  std::optional<ArticleFile> file;
  std::unique_ptr<NewArticlesBuf> buffer;
  bool failed = false;

  Intake(int group, std::uint32_t capacity, bool onThread) {
    file.emplace(owner, waiting, group);
    buffer = file->CreateNewArticlesBuf(kRetrieveNew, capacity, 1, 100000, 0);
    if (onThread) buffer->ParseXoverOnThread();
  }
  template <typename Step>
  void Run(Step step) {
    if (failed) return;
    try {
      step(*buffer);
    } catch (const XError&) {
      failed = true;
    }
  }
};

void Feed(Intake& intake, int pass, const std::string& line, bool inPieces) {
  intake.Run([&](NewArticlesBuf& buffer) {
    if (!inPieces) {
      buffer.AddReplyPiece(pass, line, true);
      return;
    }
    std::size_t at = 0;
    for (; line.size() - at > 7; at += 7) buffer.AddReplyPiece(pass, std::string_view(line).substr(at, 7), false);
    buffer.AddReplyPiece(pass, std::string_view(line).substr(at), true);
  });
}

std::vector<std::uint32_t> References(const NewArticlesBufX& x, std::uint32_t place) {
  std::uint32_t n = 0;
  const std::uint32_t* list = x.GetReferenceList(place, n);
  return n ? std::vector<std::uint32_t>(list, list + n) : std::vector<std::uint32_t>();
}

[[noreturn]] void Differ(const char* what, std::uint32_t place) {
  std::fprintf(stderr, "the records differ in %s at place %u\n", what, static_cast<unsigned>(place));
  std::abort();
}

// A date that no reader takes reads as the present moment, which may have moved on between the two.
bool IsNow(std::int32_t date, std::int32_t before, std::int32_t after) { return date >= before && date <= after; }

void Compare(NewArticlesBufX& a, NewArticlesBufX& b, std::int32_t before, std::int32_t after) {
  if (a.GetCount() != b.GetCount() || a.GetHighest() != b.GetHighest() || a.WasXoverUsed() != b.WasXoverUsed() ||
      a.GetDroppedLines() != b.GetDroppedLines())
    Differ("count", 0);
  for (std::uint32_t place = 1; place <= a.GetCount(); ++place) {
    const ArticleRec& x = a.Records()[place];
    const ArticleRec& y = b.Records()[place];
    if (x.Number != y.Number) Differ("number", place);
    if (x.Date != y.Date && !(IsNow(x.Date, before, after) && IsNow(y.Date, before, after))) Differ("date", place);
    if (x.Lines != y.Lines || x.Flags != y.Flags) Differ("lines or flags", place);
    if (x.SubjectHash != y.SubjectHash || x.IdHash != y.IdHash) Differ("hashes", place);
    if (x.TextLength != y.TextLength || a.GetMessageId(place) != b.GetMessageId(place)) Differ("text", place);
    if (References(a, place) != References(b, place)) Differ("references", place);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzHome::Get().Clear();
  std::vector<std::string> lines = InputLines(AsText(data, size));
  std::uint32_t capacity = 500;
  if (!lines.empty() && lines[0].rfind("@capacity ", 0) == 0) {
    capacity = static_cast<std::uint32_t>(std::strtoul(lines[0].c_str() + 10, nullptr, 10) % 5000);
    lines.erase(lines.begin());
  }
  const std::int32_t before = AbsDate::GetCurrentGmt().GetGmtSeconds();
  try {
    Intake plain(7, capacity, false);
    Intake threaded(8, capacity, true);
    int pass = kPassXover;
    bool inPieces = false;
    for (const std::string& line : lines) {
      if (auto it = kPassSwitches.find(line); it != kPassSwitches.end()) {
        pass = it->second;
        for (Intake* intake : {&plain, &threaded}) intake->Run([](NewArticlesBuf& buffer) { buffer.RewindCursor(); });
      } else if (line == "@piece") {
        inPieces = true;
      } else if (line.rfind("@fill ", 0) == 0) {
        const std::string fill(std::strtoul(line.c_str() + 6, nullptr, 10) % 70 * 1000, 'x');
        for (Intake* intake : {&plain, &threaded}) Feed(*intake, pass, fill, false);
      } else {
        for (Intake* intake : {&plain, &threaded}) Feed(*intake, pass, line, inPieces);
        inPieces = false;
      }
    }
    for (Intake* intake : {&plain, &threaded}) intake->Run([](NewArticlesBuf& buffer) { buffer.X().Compact(); });
    if (plain.failed != threaded.failed) std::abort();
    if (!plain.failed)
      Compare(plain.buffer->X(), threaded.buffer->X(), before, AbsDate::GetCurrentGmt().GetGmtSeconds());
  } catch (const XError&) {
  }
  return 0;
}
