// The document of one message shown in a message window: its position in its list, the text to
// display (the chosen header fields, a blank line, the body), and the window's commands turned
// into operations of the list on that one position. It follows the list's renumberings.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/set_n.h"
#include "foundation/text_buf.h"
#include "store/article_body_reader.h"
#include "store/article_list.h"
#include "store/docmgr/document.h"

class Article : public Document, public ArticleListView, public ArticleBodyReader {
 public:
  static constexpr std::uint16_t kBodyStateUnknown = 6;

  Article(DocMgr& manager, const DocId& id);
  ~Article() override;

  // Rebuilt on every call.
  TextBuf& GetText(bool allHeaders);
  void ReadBody(IStreamFile* stream, std::uint32_t length) override;
  ArticleItem GetItem();
  std::uint16_t GetBodyState();
  bool IsValid();
  SetN GetSelection();
  long GetPosition() const { return position; }
  const DocId& GetArticleDocId() const { return id; }

  bool ToggleMarked();
  bool ToggleWatchThread();
  bool ToggleIgnoreThread();
  void ToggleKeep();
  void Delete();
  void DeleteBody();
  void RetrieveBody(bool priority);
  void MarkRead(bool flag);
  bool IsLastInThread();
  bool IsBodyComplete();

  void Notify(WORD code, WORD detail, LPARAM value) override;

 private:
  DocId id;
  long position;
  std::unique_ptr<TextBuf> text;
  std::uint16_t bodyState = kBodyStateUnknown;
  std::uint16_t allHeaders = 0;
};

class ArticleIndexEntry : public DocIndexEntry {
 public:
  ArticleIndexEntry() : DocIndexEntry(kArticleDocKind) {}
  Document* CreateDocument(DocMgr& manager, const DocId& id) override;
};
