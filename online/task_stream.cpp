#include "online/task_stream.h"

#include "foundation/resource_string.h"
#include "online/task_mgr_x.h"

namespace {

constexpr char kEndMatch[] = {'\r', '\n', '.', '\r', '\n'};

}  // namespace

void TaskStream::Reset() {
  lineCount_ = 0;
  matched_ = 2;
  line_.clear();
  dropping_ = 0;
}

void TaskStream::OnLine(std::string&) {}

void TaskStream::Store(char c) {
  if (dropping_ != 0) {
    ++dropping_;
    return;
  }
  if (line_.size() == kLongestLine) {
    dropping_ = line_.size() + 1;
    line_.clear();
    return;
  }
  line_.push_back(c);
}

void TaskStream::EndLine() {
  ++lineCount_;
  if (dropping_ != 0) {
    if (connection_)
      connection_->Log(FormatString("   >[LINE TOO LONG: %lu characters dropped]", static_cast<unsigned long>(dropping_)));
    dropping_ = 0;
  } else {
    OnLine(line_);
  }
  line_.clear();
}

int TaskStream::OnData(const char* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    char b = bytes[i];
    for (;;) {
      if (b == kEndMatch[matched_]) {
        if (matched_ == 1) EndLine();
        if (matched_ == 4) return 0;
        // A CR before LF and a dot at the start of a line are consumed: the extra dot goes, and
        // a lone dot line never reaches a handler.
        ++matched_;
        break;
      }
      if (matched_ == 0) {
        Store(b);
        break;
      }
      // A CR that no LF followed belongs to the line; at the start of a line (or after its
      // dropped dot) the byte begins the text.
      if (matched_ == 1 || matched_ == 4) Store('\r');
      matched_ = 0;
    }
  }
  return 1;
}
