// The registry of document factories and of open documents: one for the whole run.
#pragma once

#include <cstdint>
#include <vector>

#include "store/docmgr/doc_id.h"

class Document;
class DocMgr;
class View;

// A registered document type: the factory of one kind.
class DocIndexEntry {
 public:
  explicit DocIndexEntry(std::uint16_t kind) : kind(kind) {}
  DocIndexEntry(const DocIndexEntry&) = delete;
  DocIndexEntry& operator=(const DocIndexEntry&) = delete;
  virtual ~DocIndexEntry() = default;

  virtual Document* CreateDocument(DocMgr& manager, const DocId& id) = 0;

  std::uint16_t GetKind() const { return kind; }

 private:
  std::uint16_t kind;
};

// Only the key of a search by kind; it creates nothing.
class TempDocIndexEntry : public DocIndexEntry {
 public:
  using DocIndexEntry::DocIndexEntry;
  Document* CreateDocument(DocMgr&, const DocId&) override { return nullptr; }
};

struct OpenDoc {
  DocId id;
  Document* document = nullptr;

  bool operator==(const OpenDoc& other) const { return id == other.id; }
};

class DocMgr {
 public:
  DocMgr();
  DocMgr(const DocMgr&) = delete;
  DocMgr& operator=(const DocMgr&) = delete;
  // Deletes the factories; documents still open are left to their views.
  ~DocMgr();

  // Takes ownership of the entry; false (and the entry deleted) when the kind is registered.
  bool RegisterDocType(DocIndexEntry* entry);
  // Shares the open document of that identity or creates it through its kind's factory; throws
  // an internal error for a kind nobody registered or a factory that makes nothing.
  Document* OpenDocument(View* view, const DocId& id);
  // Detaches the view; the last one deletes the document.
  void ReleaseDocument(View* view, const DocId& id);
  bool IsDocumentOpen(const DocId& id) const;
  void CloseDocument(const DocId& id);
  void RenameDocument(Document* document, const DocId& oldId, const DocId& newId);

 private:
  std::vector<OpenDoc>::iterator FindOpen(const DocId& id);
  DocIndexEntry* FindType(const DocIndexEntry& key) const;

  std::vector<DocIndexEntry*> types;
  std::vector<OpenDoc> open;
};

// The run's document manager, installed by the application object for its lifetime.
DocMgr& GetDocMgr();
void SetRunDocMgr(DocMgr* documents);
