/*
 * Attachment and stored-article changes go to the database first, then to the views for the one
 * position touched, then to the cabinet counts, so whoever reacts reads the new state. Handing
 * marked files on is left to a registered callback shared by all lists.
 */
#include "store/article_list.h"

namespace {

constexpr WORD kDetailMarks = 1;
constexpr WORD kDetailRead = 2;

}  // namespace

namespace {

ArticleList::MarkedFilesSaver markedFilesSaver = nullptr;

}  // namespace

void ArticleList::SetMarkedFilesSaver(MarkedFilesSaver saver) { markedFilesSaver = saver; }

void ArticleList::DeleteAttachmentNote(long position) {
  database->DeleteAttachments(position, true);
  NotifyViews(kNotifyItemChanged, kDetailRead, position);
  UpdateCabinetCounts();
}

void ArticleList::RestoreStoredArticle(const ArticleFile::StoredArticle& stored) {
  database->RestoreStored(stored);
  NotifyViews(kNotifyItemChanged, kDetailRead, stored.position);
  UpdateCabinetCounts();
}

void ArticleList::SaveMarkedFiles() {
  const SetN marked = database->MarkedForFiles().GetSet();
  // With no callback registered or nothing marked, this does nothing.
  if (markedFilesSaver && !marked.IsEmpty()) markedFilesSaver(*this, marked);
}

void ArticleList::SetAttachmentFile(long position, const char* name) {
  database->SetAttachmentFile(position, name, false, false);
  NotifyViews(kNotifyItemChanged, kDetailMarks, position);
  UpdateCabinetCounts();
}
