/*
 * Decodes one uuencoded file from the lines of one or more article sections and writes it through
 * a fixed buffer. Two states run side by side: bodyFlag_ starts afresh with each section, while
 * state_ follows the file from its "begin" line to its "end" line across sections. Write failures
 * are only noted while lines arrive; CheckWriteError raises them later, from NextSection or
 * Finish. Finish keeps the file and Abort deletes it, and both leave the decoder ready for another
 * one.
 */
#include "online/binary_task_stream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/file_error_text.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"
#include "store/uu_file_name.h"

namespace {

constexpr int kWriteFailed = 4478;
constexpr std::uint32_t kLocWriteFailed = MakeLocation(kLocProductApp, 90, 479);

// Maps a character to its six bits: "#" (35) gives 3, and both the space and the backquote give 0.
// Positions past the end also give 0, which stands in for trailing blanks lost on the way.
int CharValue(const std::string& line, std::size_t i) {
  return i < line.size() ? (static_cast<unsigned char>(line[i]) - 32) & 63 : 0;
}

bool HasCutMarker(const std::string& line) {
  return line.find("cut") != std::string::npos || line.find("CUT") != std::string::npos;
}

bool StartsWith(const std::string& line, const char* prefix) {
  return line.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

BinaryTaskStream::BinaryTaskStream(std::string outputDirectory, std::function<void()> progress)
    : outputDirectory_(std::move(outputDirectory)), progress_(std::move(progress)) {}

BinaryTaskStream::~BinaryTaskStream() { Abort(); }

void BinaryTaskStream::DecodeLine(const std::string& line) {
  if (progress_) progress_();
  if (bodyFlag_ == kInHeader) {
    if (line.empty()) bodyFlag_ = kInBody;
    return;
  }
  if (bodyFlag_ == kIgnoreRest || state_ == kEndSeen) return;
  if (state_ == kSeekingBegin) {
    unsigned mode = 0;
    // For "begin 644 a.bin" the offset becomes 10, where the name starts. Without a name it stays
    // -1 or equals the line's length, and both are refused.
    int offset = -1;
    // A mode without a name ("begin 644") is not a begin line.
    if (StartsWith(line, "begin ") && std::sscanf(line.c_str(), "begin %o %n", &mode, &offset) == 1 && offset > 0 &&
        static_cast<std::size_t>(offset) < line.size())
      BeginFile(line.substr(static_cast<std::size_t>(offset)));
    return;
  }
  if (line.empty()) return;
  if (line == "end") {
    state_ = kEndSeen;
  } else if (StartsWith(line, "BEGIN") && HasCutMarker(line)) {
  } else if (StartsWith(line, "END") && HasCutMarker(line)) {
    // The rest of this section is skipped; NextSection sets the flag back for the next one.
    bodyFlag_ = kIgnoreRest;
  } else {
    DecodeDataLine(line);
  }
}

void BinaryTaskStream::BeginFile(const std::string& name) {
  // The attachment folder is made when the first file goes into it.
  if (!outputDirectory_.empty()) ::mkdir(outputDirectory_.c_str(), 0777);
  fd_ = CreateUuOutputFile(outputDirectory_, UuShortName(name), outputPath_);
  created_ = fd_ >= 0;
  if (!created_) {
    writeError_ = true;
    savedError_ = errno;
  }
  // Decoding starts even when the file could not be created, so that Finish raises the saved error
  // instead of reporting that no "begin" line was seen.
  state_ = kDecoding;
}

void BinaryTaskStream::DecodeDataLine(const std::string& line) {
  // The first character gives the number of decoded bytes, and the line's length must agree with
  // it or the line is ignored. For n = 1 the padded form has 5 characters and the unpadded one 3;
  // one extra character is accepted after the padded form. At n = 45 both forms have 61, so the
  // unpadded test stops at 44.
  const int n = CharValue(line, 0);
  const std::size_t length = line.size();
  const std::size_t padded = 1 + 4 * static_cast<std::size_t>((n + 2) / 3);
  const std::size_t unpadded = 1 + static_cast<std::size_t>((4 * n + 2) / 3);
  const bool fits = (n >= 1 && n <= 45 && (length == padded || length == padded + 1)) ||
                    (n >= 1 && n <= 44 && length == unpadded);
  if (!fits) return;
  // A line gives at most 45 bytes, so one flush always makes enough room.
  if (kBufferSize - count_ < static_cast<std::size_t>(n)) FlushBuffer();
  for (int done = 0, i = 1; done < n; i += 4) {
    const int a = CharValue(line, i), b = CharValue(line, i + 1), c = CharValue(line, i + 2), d = CharValue(line, i + 3);
    // Four characters give three bytes: "0V%T" has the values 16, 54, 5 and 52, which become 67,
    // 97 and 116, the text "Cat". The loop below stops at n, so padding bytes are not stored.
    const unsigned char bytes[3] = {static_cast<unsigned char>(a << 2 | b >> 4),
                                    static_cast<unsigned char>((b & 15) << 4 | c >> 2),
                                    static_cast<unsigned char>((c & 3) << 6 | d)};
    for (int k = 0; k < 3 && done < n; ++k, ++done) buffer_[count_++] = bytes[k];
  }
}

void BinaryTaskStream::FlushBuffer() {
  if (!writeError_ && count_ > 0) {
    std::size_t written = 0;
    while (written < count_) {
      const ssize_t r = ::write(fd_, buffer_.data() + written, count_ - written);
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) {
        writeError_ = true;
        // A write that returns 0 sets no errno, so a full disk is reported for it.
        savedError_ = r < 0 ? errno : ENOSPC;
        break;
      }
      written += static_cast<std::size_t>(r);
    }
  }
  // Emptied after a failure too, so later lines still find room and are simply discarded.
  count_ = 0;
}

void BinaryTaskStream::CloseFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Only a file this decoder created is ever removed.
void BinaryTaskStream::DeleteFile() {
  CloseFile();
  if (created_) ::unlink(outputPath_.c_str());
  created_ = false;
}

void BinaryTaskStream::CheckWriteError() {
  if (!writeError_) return;
  const std::string path = outputPath_;
  DeleteFile();
  writeError_ = false;
  throw XError(kLocWriteFailed, kWriteFailed,
               FormatResourceString(kWriteFailed, path.c_str(), FileErrorText(savedError_).c_str()));
}

int BinaryTaskStream::Finish(std::string& path) {
  if (state_ == kSeekingBegin) {
    Reset();
    return 1;
  }
  FlushBuffer();
  CheckWriteError();
  // Closing can report a write that failed late, so its result is checked like any other write.
  // The descriptor is cleared first, so that it is not closed twice.
  if (fd_ >= 0 && ::close(fd_) != 0) {
    fd_ = -1;
    writeError_ = true;
    savedError_ = errno;
    CheckWriteError();
  }
  fd_ = -1;
  created_ = false;
  // Copied before Reset, which clears outputPath_.
  path = outputPath_;
  Reset();
  return 0;
}

void BinaryTaskStream::NextSection() {
  CheckWriteError();
  // Only the line cutter is reset; this class's own Reset would close the file in the middle of
  // decoding.
  TaskStream::Reset();
  bodyFlag_ = kInHeader;
}

void BinaryTaskStream::Abort() {
  // After a successful Finish the state is kSeekingBegin again, so neither Abort nor the
  // destructor touches the finished file.
  if (state_ != kSeekingBegin) DeleteFile();
  Reset();
}

void BinaryTaskStream::Reset() {
  CloseFile();
  created_ = false;
  state_ = kSeekingBegin;
  count_ = 0;
  writeError_ = false;
  bodyFlag_ = kInHeader;
  outputPath_.clear();
  TaskStream::Reset();
}
