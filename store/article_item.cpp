/*
 * Cuts a header text line in place into four fields that point into the buffer the item holds, so
 * they are valid no longer than that buffer.
 */
#include "store/article_item.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "store/author_name.h"

// For "a TAB b" the calls give "a", then "b", then empty strings, never null.
char* TakeTabField(char*& cursor) {
  char* field = cursor;
  char* tab = std::strchr(cursor, '\t');
  if (tab) {
    *tab = 0;
    cursor = tab + 1;
  } else {
    cursor += std::strlen(cursor);
  }
  return field;
}

namespace {

PtrA<char> EmptyLine() {
  char* text = static_cast<char*>(std::malloc(1));
  if (!text) throw std::bad_alloc();
  text[0] = 0;
  return PtrA<char>(text);
}

}  // namespace

// A one-byte text gives the four fields an empty string to point at.
ArticleItem::ArticleItem() : PtrA<char>(EmptyLine()) { SplitFields(); }

ArticleItem::ArticleItem(const PtrA<char>& line, std::uint32_t date, std::uint32_t lines, std::uint16_t unread,
                         std::uint16_t marked, std::uint16_t threadState, std::uint16_t kept,
                         std::uint16_t displayState, std::uint16_t threadRole, std::uint16_t depth,
                         std::uint16_t binaryFile, std::uint16_t mailMessage)
    : PtrA<char>(line),
      date(date),
      lines(lines),
      unread(unread),
      marked(marked),
      binaryFile(binaryFile),
      mailMessage(mailMessage),
      threadState(threadState),
      kept(kept),
      displayState(displayState),
      threadRole(threadRole),
      depth(depth) {
  SplitFields();
}

void ArticleItem::SplitFields() {
  // The line must still have its TABs: in one already cut, the subject ends the text and the other
  // fields come out empty.
  char* cursor = *this;
  subject = TakeTabField(cursor);
  author = TakeTabField(cursor);
  messageId = TakeTabField(cursor);
  references = TakeTabField(cursor);
}

std::string_view ArticleItem::GetAuthorText() const { return ::GetAuthorText(author); }
