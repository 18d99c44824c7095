// The uudecoder of binary attachments: fed the lines of each section of one file in order (from
// the server or from stored bodies), it skips article headers and the cut markers around the
// parts, writes the data lines between "begin" and "end" into a new file in the output
// directory, and reports the file when the last section is done.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "online/task_stream.h"

class BinaryTaskStream : public TaskStream {
 public:
  static constexpr std::size_t kBufferSize = 0x7E00;

  // progress is told of every line.
  BinaryTaskStream(std::string outputDirectory, std::function<void()> progress);
  // A file still open is incomplete: it is deleted.
  ~BinaryTaskStream() override;
  BinaryTaskStream(const BinaryTaskStream&) = delete;
  BinaryTaskStream& operator=(const BinaryTaskStream&) = delete;

  void DecodeLine(const std::string& line);
  // After the last section of a file: 0 with the written file's path, 1 when no "begin" line
  // was seen. The decoder is then reset.
  int Finish(std::string& path);
  // Before the next section of the same file: a pending write error is raised, and the next
  // article's header is skipped; the file and the decoding go on.
  void NextSection();
  // A partly written file is deleted and the decoder reset.
  void Abort();
  // Throws the write failure, with the partly written file deleted.
  void CheckWriteError();
  // The decoder's own reset (the line cutter's one is TaskStream::Reset).
  void Reset();

  const std::string& OutputPath() const { return outputPath_; }

 protected:
  void OnLine(std::string& line) override { DecodeLine(line); }

 private:
  enum BodyFlag : std::uint16_t { kInHeader, kInBody, kIgnoreRest };
  enum DecoderState : std::uint16_t { kSeekingBegin, kDecoding, kEndSeen };

  void BeginFile(const std::string& name);
  void DecodeDataLine(const std::string& line);
  void FlushBuffer();
  void CloseFile();
  void DeleteFile();

  std::string outputDirectory_;
  std::function<void()> progress_;
  std::uint16_t bodyFlag_ = kInHeader;
  std::uint16_t state_ = kSeekingBegin;
  std::string outputPath_;
  int fd_ = -1;
  bool created_ = false;
  std::array<unsigned char, kBufferSize> buffer_;
  std::size_t count_ = 0;
  bool writeError_ = false;
  int savedError_ = 0;
};
