#include "online/task_stream.h"

#include <algorithm>
#include <cstring>

#include "foundation/resource_string.h"
#include "online/task_mgr_x.h"

namespace {

constexpr char kEndMatch[] = {'\r', '\n', '.', '\r', '\n'};

}  // namespace

void TaskStream::Reset() {
  lineCount_ = 0;
  matched_ = 2;
  line_.clear();
  inPieces_ = false;
  dropped_ = 0;
}

void TaskStream::OnLine(std::string&) {}

void TaskStream::OnLinePiece(std::string& piece, bool last) {
  dropped_ += piece.size();
  if (!last) return;
  if (connection_)
    connection_->Log(FormatString("   >[LINE TOO LONG: %lu characters dropped]", static_cast<unsigned long>(dropped_)));
  dropped_ = 0;
}

void TaskStream::Store(const char* text, std::size_t n) {
  while (n > 0) {
    if (line_.size() == kLongestLine) {
      inPieces_ = true;
      OnLinePiece(line_, false);
      line_.clear();
    }
    const std::size_t take = std::min(n, kLongestLine - line_.size());
    line_.append(text, take);
    text += take;
    n -= take;
  }
}

void TaskStream::EndLine() {
  ++lineCount_;
  if (inPieces_) {
    inPieces_ = false;
    OnLinePiece(line_, true);
  } else {
    OnLine(line_);
  }
  line_.clear();
}

int TaskStream::OnData(const char* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    // Inside a line everything up to the next CR is its text, taken at once.
    if (matched_ == 0) {
      const void* cr = std::memchr(bytes + i, '\r', static_cast<std::size_t>(count - i));
      const int end = cr ? static_cast<int>(static_cast<const char*>(cr) - bytes) : count;
      Store(bytes + i, static_cast<std::size_t>(end - i));
      i = end;
      if (i == count) break;
    }
    char b = bytes[i];
    for (;;) {
      if (b == kEndMatch[matched_]) {
        if (matched_ == 1) EndLine();
        if (matched_ == 4) {
          takenAtEnd_ = i + 1;
          return 0;
        }
        // A CR before LF and a dot at the start of a line are consumed: the extra dot goes, and
        // a lone dot line never reaches a handler.
        ++matched_;
        break;
      }
      if (matched_ == 0) {
        Store(&b, 1);
        break;
      }
      // A CR that no LF followed belongs to the line; at the start of a line (or after its
      // dropped dot) the byte begins the text.
      if (matched_ == 1 || matched_ == 4) Store("\r", 1);
      matched_ = 0;
    }
  }
  return 1;
}
