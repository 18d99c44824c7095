// Multi-line replies as servers send them, split into reads at any points: the stream gives
// the same lines and ends at the same byte however the reply is split, and those are the lines
// that cutting the bytes at CR LF, dropping each line's leading dot and stopping at the lone
// dot line gives. The input's first byte seeds the lengths of the reads.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_home.h"
#include "online/task_stream.h"

namespace {

struct Outcome {
  std::vector<std::string> lines;
  std::size_t end = std::string_view::npos;  // bytes taken up to the end of the reply
  bool operator==(const Outcome&) const = default;
};

class CollectingStream : public TaskStream {
 public:
  std::vector<std::string> lines;

 protected:
  void OnLine(std::string& line) override { lines.push_back(line); }
  void OnLinePiece(std::string& piece, bool last) override {
    if (!inLine) lines.emplace_back();
    lines.back() += piece;
    inLine = !last;
  }

 private:
  bool inLine = false;
};

// Seed 0 feeds the reply in one read.
Outcome Feed(std::string_view reply, unsigned seed) {
  CollectingStream stream;
  Outcome outcome;
  for (std::size_t at = 0; at < reply.size();) {
    std::size_t length = reply.size() - at;
    if (seed != 0) {
      seed = seed * 1103515245u + 12345u;
      length = std::min<std::size_t>(length, 1 + (seed >> 16) % 64);
    }
    if (stream.OnData(reply.data() + at, static_cast<int>(length)) == 0) {
      outcome.end = at + static_cast<std::size_t>(stream.TakenAtEnd(0));
      break;
    }
    at += length;
  }
  if (stream.LineCount() != stream.lines.size()) std::abort();
  outcome.lines = std::move(stream.lines);
  return outcome;
}

Outcome Expected(std::string_view reply) {
  Outcome outcome;
  for (std::size_t at = 0;;) {
    const std::size_t crlf = reply.find("\r\n", at);
    if (crlf == std::string_view::npos) return outcome;
    std::string_view line = reply.substr(at, crlf - at);
    at = crlf + 2;
    if (line == ".") {
      outcome.end = at;
      return outcome;
    }
    if (!line.empty() && line.front() == '.') line.remove_prefix(1);
    outcome.lines.emplace_back(line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view reply = AsText(data + 1, size - 1);
  const Outcome expected = Expected(reply);
  if (Feed(reply, 0) != expected || Feed(reply, data[0] + 1u) != expected) std::abort();
  CollectingStream bytewise;
  for (std::size_t at = 0; at < reply.size() && bytewise.OnData(reply.data() + at, 1) != 0; ++at) {
  }
  if (bytewise.lines != expected.lines) std::abort();
  return 0;
}
