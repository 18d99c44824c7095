// Records of a block file: one variable-length byte string named by its head block. Up to
// 504 bytes live in the head block; longer records list their data blocks in the head block
// and in further index blocks chained from it, 126 numbers a block.
#pragma once

#include <vector>

#include "foundation/blk_file.h"
#include "platform/win/windows.h"

class StreamFile {
 public:
  static constexpr DWORD kInlineBytes = 504;
  static constexpr unsigned kNumbersPerIndexBlock = 126;

  // Read from a record's head block: the record's length, and the first of its data blocks
  // when it is longer than kInlineBytes.
  static DWORD StoredLength(const BYTE* headBlock);
  static DWORD FirstDataBlock(const BYTE* headBlock);

 protected:
  explicit StreamFile(BlkFile& file) : file(file) {}

  BlkFile& file;
  BYTE indexBuffer[BlkFile::kBlockSize] = {};
  BYTE dataBuffer[BlkFile::kBlockSize] = {};
};

class IStreamFile : public StreamFile {
 public:
  IStreamFile(BlkFile& file, DWORD head, DWORD skip = 0);

  void Rewind();
  // Up to n bytes from the read position; 0 at the end.
  unsigned Read(void* buffer, unsigned n);
  DWORD GetLength() const { return length; }
  DWORD GetPosition() const { return position; }
  // The head block as read, for a writer that rewrites the record right after; null when it
  // could not be read or reading has gone on to a further index block.
  const BYTE* HeadBlock() const { return holdsHead ? indexBuffer : nullptr; }

 private:
  DWORD head;
  DWORD skip;
  bool holdsHead = false;
  DWORD position = 0;
  DWORD length = 0;
  unsigned slot = 0;
};

class OStreamFile : public StreamFile {
 public:
  // A new record; its head block is allocated at once.
  explicit OStreamFile(BlkFile& file);
  // Rewrites the record of that head block, or writes a new record when head is 0. The new
  // text goes to other blocks; the commit's write of the head block switches to it, and only
  // then are the old blocks freed, so that a failure or crash before leaves the old record.
  // A caller that has just read the head block may pass it, which saves reading it again.
  OStreamFile(BlkFile& file, DWORD head, const BYTE* headBlock = nullptr);

  // The data blocks that the bytes fill are written before it returns, those that follow each
  // other in one call, so that a failed write throws here.
  void Write(const void* buffer, unsigned n);
  // Appends n bytes read from an open file descriptor, written as by Write; false when it
  // delivers fewer.
  bool WriteFromFile(int fd, DWORD n);
  // Writes what is still buffered and the head block; a second call does nothing.
  void Commit();
  void Close();
  DWORD GetFootprint() const;
  DWORD GetHead() const { return head; }
  DWORD GetLength() const { return length; }

 private:
  // Data blocks filled and not yet written, at most this many, numbered pendingFirst onwards.
  static constexpr DWORD kPendingBlocks = 16;

  void Append(const void* buffer, unsigned n);
  void NextDataBlock();
  void WritePending();

  BYTE headBuffer[BlkFile::kBlockSize] = {};
  DWORD head;
  DWORD length = 0;
  unsigned count = 0;
  DWORD currentIndex;
  bool committed = false;
  std::vector<DWORD> replaced;  // the blocks of the record rewritten, but its head
  std::vector<BYTE> pending;
  DWORD pendingFirst = 0;
  DWORD pendingCount = 0;
};

// A new record of the bytes, written and committed as OStreamFile does; returns its head block.
// One that fits in its head block is written without a writer's buffers, for callers that
// write many short records.
DWORD WriteNewRecord(BlkFile& file, const void* bytes, unsigned n);
// The data and index blocks of a record, without its head block (read here unless given).
std::vector<DWORD> RecordChainBlocks(BlkFile& file, DWORD head, const BYTE* headBlock = nullptr);
void FreeRecordChain(BlkFile& file, DWORD head);
void DeleteRecord(BlkFile& file, DWORD head);
void FlushRecordFile(BlkFile& file);
// Copies the reader's record into a new record of the target file (committed, not flushed),
// letting waiting window messages run between pieces so that a progress dialog stays
// responsive; returns the new head block.
DWORD CopyRecord(IStreamFile& reader, BlkFile& target, DWORD& footprint);
