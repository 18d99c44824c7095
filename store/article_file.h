// One group's or folder's article database: the index file of 32-byte records with the saved
// state block after them, and the block file of stored texts. The ArticleList document creates
// it on its first lock and destroys it with the last one.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "foundation/big_array.h"
#include "foundation/blk_file.h"
#include "foundation/file_array.h"
#include "foundation/ptr.h"
#include "foundation/set_n.h"
#include "foundation/stream_file.h"
#include "store/article_body_reader.h"
#include "store/article_item.h"
#include "store/article_rec.h"
#include "store/counted_set.h"
#include "store/def_group_props.h"
#include "store/docmgr/document.h"

class NewArticlesBuf;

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
  // A folder's database keeps a note that a body is gone where a newsgroup's can fetch it again.
  virtual bool IsFolder() const { return false; }
};

class ListMapper;
class MsgFields;
class NewArticlesBuf;
class ProgressDlg;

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
  // The header text lines of records 1 .. count - 1, handed to take in the order they lie in
  // the data file so that nearby lines are read together.
  void ReadHeaderTexts(const BigArray<ArticleRec>& records, std::uint32_t count,
                       const std::function<void(std::uint32_t place, const char* line)>& take);
  // Visits the places of records in the order their head blocks lie in the data file, each run
  // of nearby head blocks read in one call, and then those whose texts are stored with their
  // bodies in the order of those texts; visit reads what it needs of its record itself.
  void VisitByHeadBlock(const BigArray<ArticleRec>& records, std::vector<std::uint32_t>& places,
                        const std::function<void(std::uint32_t place)>& visit);
  std::string GetMessageId(long position);
  std::string GetMessageId(const ArticleRec& record);
  std::uint32_t GetNumberAndLines(long position, std::uint16_t& lines);
  struct NumberAndLines {
    std::uint32_t number;
    std::uint16_t lines;
  };
  // The same for several positions, a run of consecutive ones read in one call; a number of 0
  // for a position that is not there.
  std::vector<NumberAndLines> GetNumbersAndLines(const std::vector<long>& positions);

  void Flush();
  void CheckFlush(bool& indexNeeded, bool& dataNeeded);
  void SaveState(FileArray<ArticleRec>& index);
  // Writes the data file's bitmaps and forces it to the disk, as every commit of an index
  // that points into it needs first.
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

  // Rows, threads and searches of the message list. A row covers positions p .. e - 1.
  ArticleItem GetItem(long p, long e);
  void ReadBody(long p, ArticleBodyReader& reader);
  // Positioned after the header text line; none when no body is stored.
  std::unique_ptr<IStreamFile> OpenBody(long p);
  bool IsBodyComplete(long p);
  // Whether the row of p shows a decoded attachment file (the item's binaryFile), from the
  // record alone.
  bool HasDecodedFile(long p);
  bool IsLastInThread(long p);
  // The number of articles in p's thread and its first position.
  std::uint32_t GetThreadExtent(long p, long& first);
  bool FindNextUnread(long p, bool skipThread, long& q);
  // Subjects and authors as the list shows them, without regard to case.
  bool FindText(const char* text, long from, long& q);
  void BuildThreadMap(bool threadRows, ListMapper& map);
  // The rows after a renumbering: rowMap (sized for the old rows, all -1) gets each old row's
  // new row.
  void RemapThreadMap(bool collapseUnshown, bool forgetExpansion, ListMapper& newMap, BigArray<long>& rowMap,
                      const BigArray<long>& positionMap, const ListMapper& oldMap);

  // Read marks, retrieval marks, thread states and keeping; the sets answered hold the
  // positions whose state changed.
  bool MarkArticleRead(long p, bool read);
  // Every position when positions is null.
  void MarkRead(const SetN* positions, bool read);
  SetN GetUnreadNotRetrieving() const;
  SetN MarkWaitingForBodies(const SetN& positions);
  SetN MarkForRetrieval(const SetN& positions, bool mark);
  SetN MarkForFileRetrieval(const SetN& positions);
  SetN SetThreadState(const SetN& positions, int state);
  SetN SetKept(const SetN& positions, bool keep);

  // What a rewrite of the index leaves to do in the data file once the new index is committed,
  // so that a failed commit never leaves an index naming blocks that were reused.
  struct DataChanges {
    std::vector<DWORD> freed;         // stored texts of removed records
    std::vector<ArticleRec> bodies;   // records, as they were, whose body text goes
  };

  // Deleting articles and bodies.
  bool DeleteArticles(const SetN& positions, bool alsoKept);
  // Writes the index shortened to records 0 .. count - deleted (record 0 is filled in here),
  // renumbers the sets through the map, then makes the data changes.
  void RemoveRecords(BigArray<ArticleRec>& records, std::uint32_t count, std::uint32_t deleted, BigArray<long>& map,
                     const DataChanges& changes);
  bool DeleteBody(long p);
  void DeleteAttachments(long p, bool keepFullBody);
  // An article's record and the stored text after its header line, so that a change to them can
  // be undone by RestoreStored.
  struct StoredArticle {
    long position = -1;
    ArticleRec record;
    std::string text;
  };
  StoredArticle ReadStored(long p);
  void RestoreStored(const StoredArticle& stored);

  // Storing retrieved bodies and decoded-attachment notes.
  std::unique_ptr<OStreamFile> OpenBodyWriter(long p);
  void FinishBodyWrite(long p, std::unique_ptr<OStreamFile> writer);
  void AbortBodyWrite(long p, std::unique_ptr<OStreamFile> writer);
  void SetAttachmentFile(long p, const char* name, bool keepMarks, bool bodyGone);
  // The file named by the X-Attachment field of the stored text; empty when there is none.
  std::string ReadAttachmentFile(const ArticleRec& record);

  // Maintenance: purging by the group's properties, compacting the data file, rewriting the
  // index whole from records 0 .. RecordCount - 1 (record 0 is filled in here).
  bool Purge(ProgressDlg& dialog);
  void Compact(ProgressDlg& dialog);
  void RewriteIndex(BigArray<ArticleRec>& records);
  DWORD GetDataStats(DWORD& size, DWORD& used, DWORD& needed);

  // Header intake: which numbers a retrieval fetches (mode; count, first and last of the
  // "GROUP" reply; highest: what the group has retrieved so far), and the group's new-header
  // buffer, which knows the stored articles. When not all fit, the newest that fit beside the
  // articles that hold their place come, and the buffer counts the older ones left.
  std::unique_ptr<NewArticlesBuf> CreateNewArticlesBuf(int mode, std::uint32_t reported, std::uint32_t first,
                                                       std::uint32_t last, std::uint32_t highest);
  // Puts the records into the order and renumbers them in place; map (one entry per article)
  // gets the old-to-new positions, which the sets follow.
  void SetSortOrder(int order, BigArray<long>& map);
  // Takes a header retrieval into the database: judges every stored article against the
  // group's purge properties and the server's list, adds the new records (with merge set),
  // rebuilds threads and order and every set, and rewrites the index whole. map (one entry per
  // stored article, all -1) gets each kept article's new position; wanted (empty) gets the new
  // positions whose bodies are to be retrieved now. True when articles were added or deleted.
  bool MergeNewArticles(NewArticlesBuf& buffer, BigArray<long>& map, SetN& wanted, bool merge);

  // Copies (or moves) the articles with stored bodies to the end of a folder's database, which
  // is then left in no chosen order; false when the user or a message stopped it before.
  bool CopyToFolder(const SetN& positions, ArticleFile& destination, bool move);
  // A message added from its header fields: the writer stands after the new header text line
  // and takes the message; EndMessage then appends the record as a new unread article. A message
  // is an e-mail when it names a To, Cc or Bcc recipient, or when it came in as mail (delivered to
  // the envelope's recipients alone, it may name none).
  std::unique_ptr<OStreamFile> BeginMessage(const MsgFields& fields, ArticleRec& record, bool cameAsMail = false);
  void EndMessage(std::unique_ptr<OStreamFile> writer, ArticleRec& record, std::uint32_t lines);

 private:
  // What can be checked of record 0 before anything is read through it.
  bool HeaderLooksWhole() const;
  void ReadStateBlock();
  // The index writes made by writes reach the file all or not at all, even across a crash
  // (with durable, across a power failure too).
  void ChangeIndexTogether(bool durable, const std::function<void()>& writes);
  void ConvertOlderLayout();
  void ClearSets();
  void CloseFiles();

  // What a whole-index rewrite replaces in memory: put back when the rewrite fails, so that
  // memory keeps matching the files.
  struct MemoryState {
    ArticleFileHeader header;
    CountedSet unread, markedBodies, markedFiles;
    TriSet threads;
    CountedSet kept;
    SetN waiting;
    std::uint32_t unreadCount;
    bool dirty;
  };
  MemoryState SaveMemoryState() const;
  void RestoreMemoryState(const MemoryState& state);
  void RewriteIndexOrRestore(BigArray<ArticleRec>& records, const MemoryState& before);
  // Writes header and records to the TID file with the state block; the caller commits it.
  void WriteIndexFile(FileArray<ArticleRec>& target, BigArray<ArticleRec>& records);
  void ReopenIndex();

  // A stored article that new headers never push out: kept, with a stored body, or marked for
  // its body or its files.
  bool HoldsItsPlace(const ArticleRec& record, std::uint32_t p) const;
  // The stored articles (n, in position order) that hold their place once the purge of a merge
  // has run.
  std::uint32_t CountHeldPlaces(const ArticleRec* stored, std::uint32_t n, std::uint32_t serverFirst);
  // Places 1 .. n of a new array of n + 1 + extra records; false when they cannot be read.
  bool ReadAllRecords(BigArray<ArticleRec>& records);
  // Calls f(position, record) for each record, reading them in chunks of 60,000 bytes.
  void ForEachRecord(const std::function<void(long, const ArticleRec&)>& f);
  void WriteRecord(long p, const ArticleRec& record);
  // The stored text rewritten as the header text line, followed by the attachment lines with
  // the saved-as note when the record names a decoded attachment.
  void DeleteBodyText(const ArticleRec& record);
  // Starts rewriting the stored text: the header text line, then the X-Attachment line when a
  // file is named.
  std::unique_ptr<OStreamFile> RewriteStoredText(const ArticleRec& record, const std::string& attachment);
  // The stored text after the header text line, without the line naming a decoded file.
  std::string ReadStoredMessage(const ArticleRec& record);
  // The record's flags without its body; false when only a decoded-attachment note is stored.
  static bool DropBody(ArticleRec& record);
  // Brings a record of an older layout to the current one; records of the oldest get their
  // hashes from the header text line.
  void UpgradeRecord(ArticleRec& record);
  void AddUnread(long p);
  void ApplyDataChanges(const DataChanges& changes);
  // The appended records of a copy become articles at the end: no order is chosen yet.
  void MarkOrderNotChosen();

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
// "[Saved as file: %s]" with the name, after a blank line.
void WriteSavedAsNote(std::ostream& out, const std::string& fileName);
bool ArticleFileExists(std::uint32_t id);
// The first id from id on that no database's files use: files left under a deleted group's id
// (written by a task that still worked on it) must not become a new group's or folder's.
std::uint32_t FirstUnusedDatabaseId(std::uint32_t id);
// Finishes or undoes a compaction that stopped midway (see the maintenance operations); runs
// before the database's files are opened. Throws message 4791 when the data file cannot be
// put in place.
void RecoverArticleFiles(std::uint32_t id);
// A block of bytes for a PtrA<char> text; throws std::bad_alloc when there is no memory.
PtrA<char> AllocText(std::size_t bytes);
