/*
 * Reads and writes variable-length records in a block file. Head and index blocks hold the next
 * index block's number at byte 4 and data block numbers from byte 8; the head also has the length
 * at byte 0, and a short record has its text in place of the numbers. The writer gathers bytes
 * into data blocks, notes their numbers and writes the head last, at Commit. The reader follows
 * the same numbers back, and the free functions list, free or copy whole records.
 */
#include "foundation/stream_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/little_endian.h"
#include "platform/win/win_message_queue.h"

namespace {
constexpr DWORD kBlock = BlkFile::kBlockSize;
constexpr unsigned kNumbersAt = 8;

DWORD CeilDiv(DWORD a, DWORD b) { return (a + b - 1) / b; }
}  // namespace

DWORD StreamFile::StoredLength(const BYTE* headBlock) { return GetLE32(headBlock); }
DWORD StreamFile::FirstDataBlock(const BYTE* headBlock) { return GetLE32(headBlock + kNumbersAt); }

IStreamFile::IStreamFile(BlkFile& f, DWORD headBlock, DWORD skipBytes)
    : StreamFile(f), head(headBlock), skip(skipBytes) {
  Rewind();
}

void IStreamFile::Rewind() {
  position = 0;
  slot = 0;
  // The head is read again because Read may have replaced it in indexBuffer with a later index
  // block.
  holdsHead = file.ReadBlock(head, indexBuffer);
  if (!holdsHead) {
    length = 0;
    return;
  }
  DWORD stored = StoredLength(indexBuffer);
  // A stored length not below the file's size is not believed, and the record reads as empty.
  length = stored < file.GetSize() ? stored : 0;
  BYTE scratch[kBlock];
  // The skipped bytes are read and dropped, so that slot and dataBuffer match the new position.
  for (DWORD left = skip; left > 0;) {
    unsigned got = Read(scratch, static_cast<unsigned>(std::min(left, kBlock)));
    if (got == 0) break;
    left -= got;
  }
}

unsigned IStreamFile::Read(void* buffer, unsigned n) {
  n = static_cast<unsigned>(std::min<DWORD>(n, length - position));
  BYTE* out = static_cast<BYTE*>(buffer);
  if (length <= kInlineBytes) {
    std::memcpy(out, indexBuffer + kNumbersAt + position, n);
    position += n;
    return n;
  }
  unsigned copied = 0;
  while (copied < n) {
    DWORD off = position % kBlock;
    // A block is fetched only when a byte of it is wanted. With 512-byte blocks, byte 512 loads
    // slot 1, and byte 64,512 finds all 126 slots used and moves to the next index block first.
    if (off == 0) {
      if (slot == kNumbersPerIndexBlock) {
        holdsHead = false;
        if (!file.ReadBlock(GetLE32(indexBuffer + 4), indexBuffer)) break;
        slot = 0;
      }
      if (!file.ReadBlock(GetLE32(indexBuffer + kNumbersAt + 4 * slot), dataBuffer)) break;
      ++slot;
    }
    unsigned piece = static_cast<unsigned>(std::min<DWORD>(kBlock - off, n - copied));
    std::memcpy(out + copied, dataBuffer + off, piece);
    copied += piece;
    position += piece;
  }
  // A broken chain cuts the record where it breaks.
  if (copied < n) length = position;
  return copied;
}

OStreamFile::OStreamFile(BlkFile& f) : OStreamFile(f, 0) {}

OStreamFile::OStreamFile(BlkFile& f, DWORD headNumber, const BYTE* headBlock) : StreamFile(f), head(headNumber) {
  if (head == 0)
    head = file.Alloc();
  else
    replaced = RecordChainBlocks(file, head, headBlock);
  currentIndex = head;
}

void OStreamFile::Write(const void* buffer, unsigned n) {
  Append(buffer, n);
  WritePending();
}

void OStreamFile::Append(const void* buffer, unsigned n) {
  const BYTE* in = static_cast<const BYTE*>(buffer);
  if (length + n <= kInlineBytes) {
    std::memcpy(headBuffer + kNumbersAt + length, in, n);
    length += n;
    return;
  }
  // Text that outgrows the head moves to dataBuffer before NextDataBlock puts block numbers over
  // it: with 500 bytes held and 10 added, the 500 move here and the 10 follow.
  if (length > 0 && length <= kInlineBytes) std::memcpy(dataBuffer, headBuffer + kNumbersAt, length);
  DWORD off = length % kBlock;
  for (unsigned done = 0; done < n;) {
    unsigned piece = static_cast<unsigned>(std::min<DWORD>(kBlock - off, n - done));
    std::memcpy(dataBuffer + off, in + done, piece);
    done += piece;
    off += piece;
    length += piece;
    if (off == kBlock) {
      NextDataBlock();
      off = 0;
    }
  }
}

bool OStreamFile::WriteFromFile(int fd, DWORD n) {
  BYTE buffer[kBlock];
  bool complete = true;
  while (n > 0) {
    ssize_t got = ::read(fd, buffer, std::min(n, kBlock));
    // A read interrupted by a signal is tried again; end of file or another error ends the loop.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      complete = false;
      break;
    }
    Append(buffer, static_cast<unsigned>(got));
    n -= static_cast<DWORD>(got);
  }
  WritePending();
  return complete;
}

void OStreamFile::NextDataBlock() {
  DWORD b = file.Alloc();
  // Only consecutive blocks can share one write: with 40 to 42 pending, block 43 joins them, while
  // 50 has them written first and starts a new run.
  if (pendingCount == kPendingBlocks || (pendingCount > 0 && b != pendingFirst + pendingCount)) WritePending();
  if (pendingCount == 0) {
    pendingFirst = b;
    pending.resize(std::size_t{kPendingBlocks} * kBlock);
  }
  std::memcpy(&pending[pendingCount * kBlock], dataBuffer, kBlock);
  ++pendingCount;
  if (count == kNumbersPerIndexBlock) {
    DWORD next = file.Alloc();
    // The full index block needs its link before it is written out. The head waits in headBuffer
    // for Commit; the others are written here, and indexBuffer is reused.
    if (currentIndex == head) {
      PutLE32(headBuffer + 4, next);
    } else {
      PutLE32(indexBuffer + 4, next);
      file.WriteBlock(currentIndex, indexBuffer);
    }
    std::memset(indexBuffer, 0, kBlock);
    currentIndex = next;
    count = 0;
  }
  BYTE* numbers = currentIndex == head ? headBuffer : indexBuffer;
  PutLE32(numbers + kNumbersAt + 4 * count, b);
  ++count;
}

void OStreamFile::WritePending() {
  if (pendingCount == 0) return;
  const DWORD n = pendingCount;
  pendingCount = 0;
  file.WriteBlocks(pendingFirst, pending.data(), n);
}

// Everything the head leads to is written before it: the partial last data block, the pending
// blocks, the last index block.
void OStreamFile::Commit() {
  if (committed) return;
  if (length > kInlineBytes && length % kBlock != 0) NextDataBlock();
  WritePending();
  if (currentIndex != head) file.WriteBlock(currentIndex, indexBuffer);
  PutLE32(headBuffer, length);
  file.WriteBlock(head, headBuffer);
  committed = true;
  for (DWORD block : replaced) file.Free(block);
  replaced.clear();
}

void OStreamFile::Close() {
  Commit();
  file.Flush();
}

// The head counts as the first index block: with 512-byte blocks, 1,000 bytes take 2 data blocks
// and 1 index block, 1,536 bytes in all.
DWORD OStreamFile::GetFootprint() const {
  if (length <= kInlineBytes) return kBlock;
  DWORD n = CeilDiv(length, kBlock);
  return (n + CeilDiv(n, kNumbersPerIndexBlock)) * kBlock;
}

DWORD WriteNewRecord(BlkFile& file, const void* bytes, unsigned n) {
  if (n > StreamFile::kInlineBytes) {
    OStreamFile out(file);
    out.Write(bytes, n);
    out.Commit();
    return out.GetHead();
  }
  BYTE block[kBlock];
  PutLE32(block, n);
  std::memset(block + 4, 0, kNumbersAt - 4);
  std::memcpy(block + kNumbersAt, bytes, n);
  std::memset(block + kNumbersAt + n, 0, kBlock - kNumbersAt - n);
  const DWORD head = file.Alloc();
  file.WriteBlock(head, block);
  return head;
}

std::vector<DWORD> RecordChainBlocks(BlkFile& file, DWORD head, const BYTE* headBlock) {
  std::vector<DWORD> blocks;
  BYTE index[kBlock];
  if (headBlock)
    std::memcpy(index, headBlock, kBlock);
  else if (!file.ReadBlock(head, index))
    return blocks;
  DWORD length = GetLE32(index);
  if (length <= StreamFile::kInlineBytes || length >= file.GetSize()) return blocks;
  DWORD n = CeilDiv(length, kBlock);
  DWORD current = head;
  // Each pass lists one index block's data blocks, then the block itself unless it is the head.
  // For 130 data blocks the head gives 126 and the next index block 4 and itself, 131 in all; an
  // unreadable index block ends the list early.
  while (n > 0) {
    for (unsigned k = 0; k < StreamFile::kNumbersPerIndexBlock && n > 0; ++k, --n)
      blocks.push_back(GetLE32(index + kNumbersAt + 4 * k));
    if (current != head) blocks.push_back(current);
    if (n > 0) {
      current = GetLE32(index + 4);
      if (!file.ReadBlock(current, index)) break;
    }
  }
  return blocks;
}

void FreeRecordChain(BlkFile& file, DWORD head) {
  for (DWORD block : RecordChainBlocks(file, head)) file.Free(block);
}

void DeleteRecord(BlkFile& file, DWORD head) {
  // The chain is found through the head block, so the head is freed last.
  FreeRecordChain(file, head);
  file.Free(head);
}

void FlushRecordFile(BlkFile& file) { file.Flush(); }

// Copies from the reader's current position, not from the record's start.
DWORD CopyRecord(IStreamFile& reader, BlkFile& target, DWORD& footprint) {
  OStreamFile writer(target);
  BYTE buffer[kBlock];
  while (unsigned n = reader.Read(buffer, kBlock)) {
    writer.Write(buffer, n);
    PumpWaitingMessages();
  }
  writer.Commit();
  footprint = writer.GetFootprint();
  return writer.GetHead();
}
