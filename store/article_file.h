// One group's or folder's article database: the index file of 32-byte records with the saved
// state block after them, and the block file of stored texts. The ArticleList document creates
// it on its first lock and destroys it with the last one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/blk_file.h"
#include "foundation/file_array.h"
#include "foundation/ptr.h"
#include "foundation/set_n.h"
#include "store/article_rec.h"
#include "store/counted_set.h"
#include "store/def_group_props.h"
#include "store/docmgr/document.h"

// The index file: records by position, searched by article number.
class ArticleIndexFile : public FileArray<ArticleRec> {
 public:
  using FileArray<ArticleRec>::FileArray;
  int Compare(const ArticleRec& record, const LONG& number) const override;
};

// What an article database needs of the document that owns it: notifications to the views, and
// the group database's highest retrieved article number.
class ArticleFileOwner : public Document {
 public:
  virtual void StoreHighestArticle(std::uint32_t number) = 0;
};

class ArticleFile {
 public:
  static constexpr std::size_t kHeaderTextSize = 4100;

  // Opens the database of the id; a group without files stays without files until a write.
  ArticleFile(ArticleFileOwner& owner, SetN& waiting, std::uint32_t id);
  // Saves the state and closes; a database with no articles and default properties leaves no
  // files behind.
  ~ArticleFile();
  ArticleFile(const ArticleFile&) = delete;
  ArticleFile& operator=(const ArticleFile&) = delete;

  std::string GetIdxName() const;
  std::string GetDatName() const;
  std::string GetTidName() const;
  std::string GetTdaName() const;

  void OpenFiles();
  std::uint32_t GetRecordCount() const { return header.RecordCount; }
  std::uint32_t GetCount() const { return header.RecordCount > 1 ? header.RecordCount - 1 : 0; }
  bool ReadRecord(long position, ArticleRec& record);
  std::uint32_t GetHeaderBlock(long position);
  // The header text line without its CR LF, or message 4553 when it cannot be read.
  char* ReadHeaderText(const ArticleRec& record, char* buffer);
  PtrA<char> GetHeaderText(const ArticleRec& record);
  char* ReadHeaderTextToBuffer(const ArticleRec& record);
  std::string GetMessageId(long position);
  std::uint32_t GetNumberAndLines(long position, std::uint16_t& lines);

  void Flush();
  void CheckFlush(bool& indexNeeded, bool& dataNeeded);
  void SaveState(FileArray<ArticleRec>& index);
  void FlushData();

  DefGroupProps GetGroupProps(bool resolve) const;
  void SetGroupProps(const DefGroupProps& props);
  void Clear();
  int GetSortOrder() const;
  // Unread articles that are not in ignored threads.
  void UpdateUnreadCount();
  std::uint32_t GetUnreadCount() const { return unreadCount; }

  std::uint32_t GetId() const { return id; }
  const ArticleFileHeader& GetHeader() const { return header; }
  const CountedSet& Unread() const { return unread; }
  const CountedSet& MarkedForBodies() const { return markedBodies; }
  const CountedSet& MarkedForFiles() const { return markedFiles; }
  const TriSet& Threads() const { return threads; }
  const CountedSet& Kept() const { return kept; }
  bool IsDirty() const { return dirty; }

 private:
  void ReadStateBlock();
  void ConvertOlderLayout();
  void ClearSets();
  void CloseFiles();

  ArticleFileOwner& owner;
  SetN& waiting;
  std::uint32_t id;
  std::unique_ptr<ArticleIndexFile> index;
  std::unique_ptr<BlkFile> data;
  ArticleFileHeader header;
  // The record count on disk differs from the one in use: the next save writes record 0 too.
  bool headerStale = false;
  // The index exists but cannot be opened: closing must not delete what it could not read.
  bool keepFiles = false;
  char headerText[kHeaderTextSize];
  CountedSet unread;
  CountedSet markedBodies;
  CountedSet markedFiles;
  TriSet threads;
  CountedSet kept;
  DefGroupProps props;
  std::uint32_t unreadCount = 0;
  bool dirty = false;
};

// "%08lX.%s": the id as eight upper-case hexadecimal digits and the extension.
std::string FormatArticleFileName(std::uint32_t id, const char* extension);
std::string GetArticleIdxName(std::uint32_t id);
std::string GetArticleDatName(std::uint32_t id);
// The article count from the header record alone, without opening the database; 0 when the
// file is missing or too short.
std::uint32_t ReadArticleCount(std::uint32_t id);
bool ArticleFileExists(std::uint32_t id);
// A block of bytes for a PtrA<char> text; throws std::bad_alloc when there is no memory.
PtrA<char> AllocText(std::size_t bytes);
