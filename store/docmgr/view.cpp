/*
 * Ties a view to its document: opening attaches it, and a switch or destruction releases it.
 */
#include "store/docmgr/view.h"

#include "store/docmgr/doc_mgr.h"

View::View(DocMgr& manager) : manager(&manager) {}

View::View(DocMgr& manager, const DocId& id) : manager(&manager), id(id) {
  document = manager.OpenDocument(this, id);
}

View::~View() {
  if (document) manager->ReleaseDocument(this, id);
}

void View::Notify(WORD, WORD, LPARAM) {}

void View::DocumentClosing() {}

Document* View::SetDocId(const DocId& newId) {
  if (document && newId == id) return document;
  Document* opened = manager->OpenDocument(this, newId);
  // Must precede the change of id, by which the old document is found.
  if (document) manager->ReleaseDocument(this, id);
  id = newId;
  document = opened;
  return document;
}
