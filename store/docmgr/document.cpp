/*
 * Keeps the list of attached views and calls them in rounds, counting nested rounds so that a
 * document released from inside a callback outlives the calls still using it.
 */
#include "store/docmgr/document.h"

#include <algorithm>

#include "store/docmgr/doc_mgr.h"
#include "store/docmgr/view.h"

namespace {
constexpr std::size_t kInitialViewCapacity = 29;
}

Document::Document() { views.reserve(kInitialViewCapacity); }

Document::~Document() = default;

template <typename Call>
void Document::ForEachView(Call call) {
  const std::size_t count = views.size();
  ++rounds;
  try {
    // Views attached by a callback lie past count and wait for the next round.
    for (std::size_t i = 0; i < count && i < views.size(); ++i) call(views[i]);
  } catch (...) {
    if (--rounds == 0 && released) delete this;
    throw;
  }
  if (--rounds == 0 && released) delete this;
}

void Document::Close() {
  closing = 1;
  ForEachView([](View* view) { view->DocumentClosing(); });
}

void Document::AttachView(View* view) { views.push_back(view); }

bool Document::DetachView(View* view) {
  auto found = std::find(views.begin(), views.end(), view);
  if (found != views.end()) views.erase(found);
  return views.empty();
}

void Document::NotifyViews(WORD code, WORD detail, LPARAM value) {
  ForEachView([&](View* view) { view->Notify(code, detail, value); });
}

void Document::ChangeDocId(const DocId& oldId, const DocId& newId) {
  // Views release by their stored id, so they must change together with the manager's list.
  for (View* view : views) view->StoreDocId(newId);
  if (manager) manager->RenameDocument(this, oldId, newId);
}
