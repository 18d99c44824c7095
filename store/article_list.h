// The document of one newsgroup's or folder's list of messages. It owns the group's article
// database while some holder has it locked, forwards the list operations to it, tells its views
// what changed and keeps the group's line in the all-groups list cabinet current.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/set_n.h"
#include "foundation/stream_file.h"
#include "store/article_file.h"
#include "store/article_item.h"
#include "store/def_group_props.h"
#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/view.h"
#include "store/list_mapper.h"
#include "store/new_articles_buf.h"

class ArticleList;
class GroupCabinet;
class ProgressDlg;

// The article list's hold on the list cabinet, and its group's item there.
class CabinetItemView : public View {
 public:
  CabinetItemView(DocMgr& manager, ArticleList& list, LONG item);
  void Notify(WORD code, WORD detail, LPARAM value) override;

  GroupCabinet& GetCabinet() const { return *cabinet; }
  LONG GetItem() const { return item; }
  std::string GetItemName() const;
  // Empty when the group has no item.
  SetN GetItemSet() const;

 private:
  LONG item;
  GroupCabinet* cabinet;
  ArticleList* list;
};

class ArticleList : public ArticleFileOwner {
 public:
  ArticleList(DocMgr& manager, const DocId& id);
  ~ArticleList() override;

  // Answers the count before.
  std::uint16_t Lock();
  void Unlock();
  void Save();
  bool IsOpen() const { return database != nullptr; }
  // The database; only while locked.
  ArticleFile& File() { return *database; }

  void UpdateCabinetCounts();
  std::uint32_t GetCount() { return database ? database->GetCount() : 0; }
  DocId GetDocId() const { return id; }
  bool IsFolder() const override { return id.arg0 != 0; }
  std::string GetName() const { return cabinetView->GetItemName(); }
  GroupCabinet& GetCabinet() const { return cabinetView->GetCabinet(); }
  LONG GetCabinetIndex() const { return cabinetView->GetItem(); }
  DefGroupProps GetGroupProps(bool resolve);
  void SetGroupProps(const DefGroupProps& props);
  void StoreHighestArticle(std::uint32_t number) override;

  // List queries, forwarded to the database.
  ArticleItem GetItem(long position, long end);
  std::uint32_t GetHeaderBlock(long position) { return database->GetHeaderBlock(position); }
  void ReadBody(long position, ArticleBodyReader& reader) { database->ReadBody(position, reader); }
  std::unique_ptr<IStreamFile> OpenBody(long position) { return database->OpenBody(position); }
  std::uint32_t GetNumberAndLines(long position, std::uint16_t& lines) {
    return database->GetNumberAndLines(position, lines);
  }
  std::vector<ArticleFile::NumberAndLines> GetNumbersAndLines(const std::vector<long>& positions) {
    return database->GetNumbersAndLines(positions);
  }
  std::string GetMessageId(long position) { return database->GetMessageId(position); }
  bool IsLastInThread(long position) { return database->IsLastInThread(position); }
  bool IsBodyComplete(long position) { return database->IsBodyComplete(position); }
  bool HasDecodedFile(long position) { return database->HasDecodedFile(position); }
  bool FindNextUnread(long position, bool nextThread, long& found) {
    return database->FindNextUnread(position, nextThread, found);
  }
  std::uint32_t GetThreadExtent(long position, long& first) { return database->GetThreadExtent(position, first); }
  void BuildThreadMap(bool threadRows, ListMapper& map) { database->BuildThreadMap(threadRows, map); }
  bool FindText(const char* pattern, long position, long& found) {
    return database->FindText(pattern, position, found);
  }
  DocId GetArticleDocId(long position);

  // Changes; each tells the views and the cabinet what changed.
  void MarkArticleRead(long position, bool flag);
  // Every position when positions is null.
  void MarkRead(const SetN* positions, bool flag);
  void MarkAllRead(bool flag) { MarkRead(nullptr, flag); }
  void MarkForRetrieval(const SetN& positions, bool flag);
  void MarkForFileRetrieval(const SetN& positions);
  void SetThreadState(const SetN& positions, int state);
  void SetKept(const SetN& positions, bool flag);
  void DeleteBodies(const SetN& positions);
  void DeleteArticles(const SetN& positions);
  std::unique_ptr<OStreamFile> OpenBodyWriter(long position) { return database->OpenBodyWriter(position); }
  void FinishBodyWrite(long position, std::unique_ptr<OStreamFile> writer);
  void AbortBodyWrite(long position, std::unique_ptr<OStreamFile> writer);
  // All articles go and the properties return to the defaults.
  void Clear();
  void Purge(ProgressDlg& dialog);
  void Compact(ProgressDlg& dialog) { database->Compact(dialog); }
  void StartTask(int kind);
  // The file named by the message's X-Attachment field; empty when nothing is stored.
  std::string GetAttachmentFile(long position);
  // The decoded file of the article (none: no file was written); the views are told.
  void SetAttachmentFile(long position, const char* name);
  // The article no longer names a decoded file; a full body stored beside the note stays.
  void DeleteAttachmentNote(long position);
  // The article's record and stored text as they are, and putting them back, to undo a change.
  ArticleFile::StoredArticle ReadStoredArticle(long position) { return database->ReadStored(position); }
  void RestoreStoredArticle(const ArticleFile::StoredArticle& stored);
  // Saves the articles marked for file retrieval; the attachment tools install it.
  using MarkedFilesSaver = void (*)(ArticleList& list, const SetN& positions);
  static void SetMarkedFilesSaver(MarkedFilesSaver saver);
  // Copies or moves the articles to the folder of the list cabinet's item; true when done.
  bool CopyToFolder(const SetN& positions, LONG folderItem, bool move);
  // An added message: the writer takes the message after its header text line; the end appends
  // it as the list's last article, read when asked.
  std::unique_ptr<OStreamFile> BeginMessage(const MsgFields& fields, ArticleRec& record, bool cameAsMail = false);
  void EndMessage(std::unique_ptr<OStreamFile> writer, ArticleRec& record, std::uint32_t lines, bool read);

  // Puts the list into the order its cabinet item names, when that differs.
  void ApplySortOrder();

  // Header intake.
  std::unique_ptr<NewArticlesBuf> CreateNewArticlesBuf(int mode, std::uint32_t reported, std::uint32_t first,
                                                       std::uint32_t last);
  void MergeNewArticles(NewArticlesBuf& buffer, bool merge);

  // Body retrieval.
  void RetrieveBodies(const SetN& positions, bool priority);
  // The marked bodies, then the files marked for retrieval.
  void RetrieveMarked();
  void SaveMarkedFiles();
  void MarkWaiting(const SetN& positions);
  void ClearWaiting(const SetN& positions);
  void AskKeepSample();

  const SetN& GetWaiting() const { return waiting; }

  // A group's article count without opening its list when nobody holds it open.
  static std::uint32_t CountOf(DocMgr& manager, std::uint32_t databaseId);
  static bool Exists(std::uint32_t databaseId) { return ArticleFileExists(databaseId); }
  // Opens the list of the identity, clears it and lets it go.
  static void ClearById(DocMgr& manager, const DocId& id);

 private:
  void NotifyEach(const SetN& positions, WORD detail);

  DocId id;
  std::unique_ptr<CabinetItemView> cabinetView;
  std::unique_ptr<ArticleFile> database;
  std::uint16_t openCount = 0;
  SetN waiting;
  std::uint16_t sampleFlag = 0;
};

// The typed reference through which holders reach an article list.
class ArticleListView : public View {
 public:
  ArticleListView(DocMgr& manager, const DocId& id, bool lock);
  explicit ArticleListView(DocMgr& manager);
  ~ArticleListView() override;

  // Once per view.
  void Lock();
  void Unlock();
  void Save();
  void SetDocId(const DocId& id, bool lock);
  bool IsFolder() const { return list->IsFolder(); }
  ArticleList* GetList() const { return list; }
  ArticleList* operator->() const { return list; }
  bool IsLocked() const { return locked != 0; }
  // For a newsgroup whose list holds no article: the group's empty-group action and sample
  // count; 0 and 0 otherwise.
  std::uint16_t GetEmptyGroupAction(std::uint16_t& sampleCount) const;

 private:
  ArticleList* list;
  std::uint16_t locked = 0;
};

class ArticleListIndexEntry : public DocIndexEntry {
 public:
  ArticleListIndexEntry() : DocIndexEntry(kArticleListDocKind) {}
  Document* CreateDocument(DocMgr& manager, const DocId& id) override;
};
