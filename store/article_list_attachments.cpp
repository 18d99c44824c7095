#include "store/article_list.h"

namespace {

constexpr WORD kDetailMarks = 1;

}  // namespace

void ArticleList::SetAttachmentFile(long position, const char* name) {
  database->SetAttachmentFile(position, name, false, false);
  NotifyViews(kNotifyItemChanged, kDetailMarks, position);
  UpdateCabinetCounts();
}
