/*
 * Shares documents between views: whoever asks for a DocId already in the open list gets the same
 * Document, and a miss goes to the factory registered for the id's kind. Each open attaches the
 * view and each release detaches it, and the last release takes the entry off the list. Lookups
 * compare DocId values, so the list and the views have to agree on a document's identity.
 */
#include "store/docmgr/doc_mgr.h"

#include <algorithm>
#include <cstdio>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/xerror.h"
#include "store/docmgr/document.h"

namespace {

constexpr std::size_t kInitialCapacity = 29;

constexpr std::uint32_t kUnknownKindLocation = (16u << 24) | (21u << 15) | 243u;
constexpr std::uint32_t kNoDocumentLocation = (16u << 24) | (21u << 15) | 251u;

// The framework's diagnostic trace of this module: the line reaches the debugger output (the
// standard error stream here) only while tracing is switched on in the settings.
void Trace(int line, const char* text) {
  if (!GetIntParam(Setting::DebuggingEnableTrace)) return;
  std::fprintf(stderr, "docmgr(%d): %s\n", line, text);
}

}  // namespace

DocMgr::DocMgr() {
  types.reserve(kInitialCapacity);
  open.reserve(kInitialCapacity);
}

DocMgr::~DocMgr() {
  for (DocIndexEntry* entry : types) delete entry;
}

DocIndexEntry* DocMgr::FindType(const DocIndexEntry& key) const {
  for (DocIndexEntry* entry : types)
    if (entry->GetKind() == key.GetKind()) return entry;
  return nullptr;
}

bool DocMgr::RegisterDocType(DocIndexEntry* entry) {
  if (FindType(*entry)) {
    delete entry;
    return false;
  }
  types.push_back(entry);
  return true;
}

std::vector<OpenDoc>::iterator DocMgr::FindOpen(const DocId& id) {
  return std::find_if(open.begin(), open.end(), [&](const OpenDoc& doc) { return doc.id == id; });
}

Document* DocMgr::OpenDocument(View* view, const DocId& id) {
  Document* document = nullptr;
  auto found = FindOpen(id);
  if (found != open.end()) {
    document = found->document;
  } else {
    DocIndexEntry* type = FindType(TempDocIndexEntry(id.kind));
    // Both checks come before the list is touched, so a throw leaves no entry behind.
    if (!type) throw XError(kUnknownKindLocation, -1);
    document = type->CreateDocument(*this, id);
    if (!document) throw XError(kNoDocumentLocation, -1);
    // ChangeDocId reaches the list through this pointer and skips it when null.
    document->manager = this;
    open.push_back(OpenDoc{id, document});
  }
  document->AttachView(view);
  return document;
}

void DocMgr::ReleaseDocument(View* view, const DocId& id) {
  auto found = FindOpen(id);
  if (found == open.end()) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "bogus DocId type=%u name0=%ld name1=%ld name2=%ld arg0=%ld arg1=%ld arg2=%ld",
                  static_cast<unsigned>(id.kind), static_cast<long>(id.name0),
                  static_cast<long>(id.name1), static_cast<long>(id.name2),
                  static_cast<long>(id.arg0), static_cast<long>(id.arg1),
                  static_cast<long>(id.arg2));
    Trace(320, line);
    return;
  }
  Document* document = found->document;
  if (!document->DetachView(view)) return;
  // The entry goes first: from here on OpenDocument builds a new object for this id, even if the
  // old one still waits for its round to end.
  open.erase(found);
  if (document->rounds > 0)
    document->released = true;
  else
    delete document;
}

bool DocMgr::IsDocumentOpen(const DocId& id) const {
  return std::any_of(open.begin(), open.end(), [&](const OpenDoc& doc) { return doc.id == id; });
}

void DocMgr::CloseDocument(const DocId& id) {
  auto found = FindOpen(id);
  // Views told of the closing may release the document, which erases the entry, so found must not
  // be used after this call.
  if (found != open.end()) found->document->Close();
}

// The object and its attached views stay as they are; only the key changes. The document is listed
// under newId even when oldId was not found.
void DocMgr::RenameDocument(Document* document, const DocId& oldId, const DocId& newId) {
  auto found = FindOpen(oldId);
  if (found != open.end()) open.erase(found);
  open.push_back(OpenDoc{newId, document});
}

namespace {

DocMgr* runDocMgr = nullptr;

}  // namespace

// SetRunDocMgr must have installed a manager before this is called, since the pointer starts null.
DocMgr& GetDocMgr() { return *runDocMgr; }
void SetRunDocMgr(DocMgr* documents) { runDocMgr = documents; }
