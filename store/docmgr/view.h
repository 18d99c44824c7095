// A holder of a document: windows, dialogs and background objects see documents only through
// views, and a document lives exactly as long as some view holds it.
#pragma once

#include "platform/win/windows.h"
#include "store/docmgr/doc_id.h"

class DocMgr;
class Document;

class View {
 public:
  // Holds no document until SetDocId.
  explicit View(DocMgr& manager);
  // Opens the document at once.
  View(DocMgr& manager, const DocId& id);
  View(const View&) = delete;
  View& operator=(const View&) = delete;
  virtual ~View();

  virtual void Notify(WORD code, WORD detail, LPARAM value);
  virtual void DocumentClosing();

  // Switches to another document: the new one opens before the old one is let go, so a document
  // held by both survives the switch.
  Document* SetDocId(const DocId& id);
  // Overwrites the held identity without reopening (the document changed its identity).
  void StoreDocId(const DocId& newId) { id = newId; }

  DocMgr& GetManager() const { return *manager; }
  const DocId& GetDocId() const { return id; }
  Document* GetDocument() const { return document; }

 private:
  DocMgr* manager;
  DocId id;
  Document* document = nullptr;
};
