// A file of 512-byte blocks holding variable-length records, with its own allocation
// bitmaps: block 0 marks full 2 MB regions, and the first block of each region maps its
// 4,095 data blocks.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/file_array.h"
#include "platform/win/windows.h"

struct BlkFileBlk {
  static constexpr int kRecordSize = 512;
  BYTE bytes[kRecordSize];
  void Load(const BYTE* from) { std::memcpy(bytes, from, kRecordSize); }
  void Store(BYTE* to) const { std::memcpy(to, bytes, kRecordSize); }
};

class BlkFileX;

class BlkFile {
 public:
  static constexpr unsigned kBlockSize = 512;
  static constexpr DWORD kRegionBlocks = 4096;  // the map block and 4,095 data blocks
  static constexpr unsigned kRegionCount = 512;

  explicit BlkFile(const std::string& path);
  ~BlkFile();
  BlkFile(const BlkFile&) = delete;
  BlkFile& operator=(const BlkFile&) = delete;

  void Open(const std::string& path);
  // Gives trailing free blocks back to the disk; does not flush the bitmaps.
  void Close();

  // A data block for the caller to write; nothing is written here. Throws message 4791
  // when every region is full.
  DWORD Alloc();
  void Free(DWORD block);
  void Flush();
  // Flushes and forces the file to the disk: before an index that names new blocks is
  // committed, those blocks must be there.
  void Sync();
  // Starts the blocks written so far on their way to the disk (the bitmaps stay in memory), so
  // that the next Sync waits less.
  void StartWriteBack();
  // Flushes and starts forcing the file to the disk on a worker thread; the next Sync waits
  // for it (see FileArrayBase::StartSync).
  void StartSync();
  bool ReadBlock(DWORD block, BYTE* buffer);
  void WriteBlock(DWORD block, const BYTE* buffer);
  // Consecutive blocks from one buffer, in one write unless writes are gathered anyway.
  void WriteBlocks(DWORD first, const BYTE* buffer, DWORD count);
  DWORD GetSize() const;
  DWORD GetStats(DWORD& size, DWORD& used, DWORD& needed);
  const std::string& GetFileName() const;
  void Clear();
  bool IsValidBlock(DWORD block) const;
  // Whether a file of that many bytes holds the block as a data block, for a file not opened.
  static bool IsValidBlockOf(DWORD block, std::uint64_t fileBytes);

  // Takes gathered blocks instead of the file: at the offset of the first, the bytes of them all.
  class GatheredWrites {
   public:
    virtual void Take(std::uint64_t offset, std::vector<BYTE> bytes) = 0;

   protected:
    ~GatheredWrites() = default;
  };

  // Until EndWriteBehind, writes of blocks that follow each other are gathered and reach the
  // file together, up to maxBlocks at a time: many small records are then written in a few
  // calls. Reads and Flush see the gathered blocks; a failed write throws from the call that
  // writes them. With writes, the gathered blocks go there instead, for a caller that writes
  // them with WriteAt (on another thread) and reads none of them before.
  void BeginWriteBehind(unsigned maxBlocks, GatheredWrites* writes = nullptr);
  void EndWriteBehind();
  // From another thread while this one keeps the file open: the bytes at the offset; 0, or the
  // errno of a failure, which ThrowWriteError then reports.
  int WriteAt(std::uint64_t offset, const BYTE* bytes, std::size_t n);
  // StartWriteBack of what has reached the file, from any thread while the file stays open.
  void StartFileWriteBack();
  [[noreturn]] void ThrowWriteError(int error);

  // Reads the existing blocks of first .. first + count - 1 in one call and serves reads of
  // them from memory until the next ReadAhead or EndReadAhead; writes to them keep the copy
  // current. A caller that knows which blocks it is about to read thus reads them together.
  void ReadAhead(DWORD first, DWORD count);
  // Serves reads of that block from a copy of its bytes until the next HoldBlock or
  // EndReadAhead, beside the blocks read ahead; writes to it keep the copy current. A caller
  // that read the block before and comes back to it later thus does not read it again.
  void HoldBlock(DWORD block, const BYTE* bytes);
  void EndReadAhead();

 private:
  BlkFileX& X() const;
  std::unique_ptr<BlkFileX> x;
};
