// The records and working state of a new-header buffer (see new_articles_buf.h).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/big_array.h"
#include "foundation/blk_file.h"
#include "foundation/string_pool.h"
#include "store/article_id_table.h"
#include "store/article_rec.h"
#include "store/fast_hash_table.h"
#include "store/header_text_line.h"
#include "store/parsed_header.h"
#include "store/xover_parse_thread.h"

class NewArticlesBufX {
 public:
  // Longer reply lines are dropped: no server sends an overview line of this size on purpose.
  static constexpr std::size_t kMaxReplyLine = 65536;

  NewArticlesBufX(std::uint32_t capacity, std::uint32_t arraySize, BlkFile& dataFile);
  NewArticlesBufX(const NewArticlesBufX&) = delete;
  NewArticlesBufX& operator=(const NewArticlesBufX&) = delete;

  void AddXoverLine(char* line);
  void ParseXoverOnThread();
  // Also forgets the start of a line that a broken-off reply left unfinished.
  void RewindCursor();
  void AddSubjectLine(char* line);
  void AddFromLine(char* line);
  void AddLinesLine(char* line);
  void AddDateLine(char* line);
  void AddMessageIdLine(char* line);
  void AddReferencesLine(char* line);
  void AddServerArticleNumber(const char* line);
  void EndServerNumbers();
  bool AddReplyPiece(int pass, std::string_view piece, bool complete);

  // The stored records, so that their headers are recognised when they come again: by
  // message-id hash and date, or by number for records of the oldest layout.
  void FillIdTable(const ArticleRec* stored, std::uint32_t n);
  // Once the reply has ended, before the merge: writes the header text lines still to be
  // written, then after XHDR passes drops the records left incomplete and closes the gaps.
  void Compact();
  // After Compact: the first n records go (the oldest, as servers list in ascending order).
  void DropOldest(std::uint32_t n);

  // The merge's view. New records occupy places 1 .. count (their stored texts are written by
  // Compact); the rest of the array is room for the stored records.
  BigArray<ArticleRec>& Records() { return records; }
  const BigArray<ArticleRec>& Records() const { return records; }
  std::uint32_t GetCount() const { return count; }
  std::uint32_t GetCapacity() const { return capacity; }
  std::uint32_t GetHighest() const { return highest; }
  bool WasXoverUsed() const { return xoverUsed; }
  std::uint32_t GetDroppedLines() const { return droppedLines; }
  // Null once the text pool is freed.
  ArticleIdTable* GetIdTable() { return idTable ? &*idTable : nullptr; }
  // Null unless a number list came to its end, and once the text pool is freed.
  const FastHashTable<ArticleNum>* GetServerNumbers() const {
    return serverNumbers && serverNumbersComplete ? &*serverNumbers : nullptr;
  }
  // The reference hashes of the new record at place, direct parent first; none (count 0) after
  // FreeReferencePool.
  const std::uint32_t* GetReferenceList(std::uint32_t place, std::uint32_t& n) const;
  // The message-ids of that list, in its order; null when it has none.
  const char* const* GetReferenceIds(std::uint32_t place) const;
  // The message-id in the header text line of the new record at place, kept in memory until
  // FreeReferencePool so that threading need not read it back; null when there is none.
  std::optional<std::string_view> GetMessageId(std::uint32_t place) const;
  // Releases the strings of the XHDR passes, the id table and the server numbers.
  void FreeTextPool();
  // Releases the reference lists and the header text lines.
  void FreeReferencePool();

 private:
  // What a new record has gathered besides its fields: the strings of the XHDR passes until
  // its References line completes it, and its reference hashes until the merge links it.
  struct Texts {
    char* subject = nullptr;
    char* author = nullptr;
    char* messageId = nullptr;
    const std::uint32_t* references = nullptr;  // count, then the hashes
    const char* const* referenceIds = nullptr;   // the message-ids of the hashes
    const char* line = nullptr;                  // header text line, TextLength bytes
  };

  bool IsFull() const { return count >= capacity; }
  // The record of an overview line, unless the buffer is full or the line names no article.
  void TakeXoverHeader(const ParsedHeader& header);
  // Hashes, duplicate check, references and the header text line; false when the header is a
  // stored article's (the record is then left incomplete).
  bool TakeHeaderTexts(std::uint32_t place, const ParsedHeader& header);
  // The line goes to the block being filled, which goes to the parse thread once it is full.
  void QueueXoverLine(std::string_view line);
  void SendBlock();
  bool StartParseThread();
  // The records of the blocks read so far, in their order; with wait, of every block.
  void TakeParsedBlocks(bool wait);
  // Every line queued so far, the block being filled too.
  void TakeInQueuedLines();
  // A failed header text write of the parse thread fails the buffer as one of its own would.
  void TakeTextWriteFailure();
  // The place of the new record with the number; 0 when none.
  std::uint32_t FindXhdrRecord(std::uint32_t number);
  // The record an XHDR line of a later pass is for, and its value; null when there is none.
  ArticleRec* TakeXhdrLine(char* line, char*& value);
  Texts& TextsOf(std::uint32_t place) { return texts[place]; }
  // Writes the header text lines of the records completed since the last call to the data
  // file, in a few writes, gives each record its stored text and starts those blocks on their
  // way to the disk: while the reply arrives, so that the merge's sync has little left to wait
  // for. The blocks are named by no index until the merge commits; a crash before leaves them
  // to the next compaction, as it would the texts of a merge that did not commit.
  void WriteHeaderTexts();

  std::uint32_t capacity;
  std::uint32_t count = 0;
  BigArray<ArticleRec> records;
  std::unique_ptr<Texts[]> texts;
  BlkFile& dataFile;
  std::uint32_t cursor = 1;
  StringPool textPool;
  StringPool referencePool;
  // The places of the records whose header text lines are still to be written, in order.
  std::vector<std::uint32_t> unwritten;
  // The failure of a header text write, thrown again by every later write and so by Compact.
  std::exception_ptr writeFailure;
  std::optional<ArticleIdTable> idTable;
  // Where the header text line of each stored record of the id table lies, so that a hash match
  // is checked against its message-id.
  struct StoredText {
    DWORD block;
    std::uint16_t length;
  };
  std::vector<StoredText> storedTexts;
  std::optional<FastHashTable<ArticleNum>> serverNumbers;
  bool serverNumbersComplete = false;
  std::uint32_t highest = 0;
  bool xoverUsed = false;
  // The place of each record of the subject pass by its number.
  std::unordered_map<std::uint32_t, std::uint32_t> placeOfNumber;
  std::string pendingLine;
  bool pendingTooLong = false;
  std::uint32_t droppedLines = 0;
  bool parseOnThread = false;
  bool parseThreadFailed = false;
  std::unique_ptr<XoverBlock> filling;
  // Blocks not yet taken in, in order; those taken in, whose arenas hold their records' texts
  // until FreeReferencePool.
  std::deque<std::unique_ptr<XoverBlock>> queued;
  std::vector<std::unique_ptr<XoverBlock>> parsedBlocks;
  std::vector<std::string> spareLines;  // the emptied lines of blocks taken in, for the next
  // The header text blocks that the parse thread writes, and the errno of the first that failed.
  struct TextWrites : BlkFile::GatheredWrites {
    explicit TextWrites(NewArticlesBufX& owner) : owner(owner) {}
    void Take(std::uint64_t offset, std::vector<BYTE> bytes) override;
    NewArticlesBufX& owner;
    std::atomic<int> failure{0};
  } textWrites{*this};
  // Last, so that the thread has ended before the blocks it may be reading go.
  std::unique_ptr<XoverParseThread> parser;
};
