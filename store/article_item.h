// One row of the message list: an article's header text line cut into its fields, and the
// states the row shows for the article (or for the whole range of a collapsed thread).
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/ptr.h"

// The field at the cursor of a TAB-separated text, ended in place; the cursor moves past the
// TAB, or to the end of the text when no TAB is left.
char* TakeTabField(char*& cursor);

class ArticleItem : public PtrA<char> {
 public:
  // The row of no article: empty fields, display state 5, all other values 0.
  ArticleItem();
  // Shares the line and cuts it into its four fields.
  ArticleItem(const PtrA<char>& line, std::uint32_t date, std::uint32_t lines, std::uint16_t unread,
              std::uint16_t marked, std::uint16_t threadState, std::uint16_t kept, std::uint16_t displayState,
              std::uint16_t threadRole, std::uint16_t depth, std::uint16_t binaryFile, std::uint16_t mailMessage);

  // Display states beside the body states 0-2.
  static constexpr std::uint16_t kMarkedForRetrieval = 3;
  static constexpr std::uint16_t kBeingRetrieved = 4;
  static constexpr std::uint16_t kNoArticle = 5;
  // Thread roles.
  static constexpr std::uint16_t kWholeThread = 0;
  static constexpr std::uint16_t kThreadFirst = 1;
  static constexpr std::uint16_t kFollowUp = 2;

  // The From text as the list shows it: whole when [Article] ShowFullAddress is on, else the
  // display name.
  std::string_view GetAuthorText() const;
  bool IsFollowUp() const { return threadRole == kFollowUp; }
  bool StartsThreadWithFollowUps() const { return threadRole == kThreadFirst; }

  const char* subject;
  const char* author;
  const char* messageId;
  const char* references;
  std::uint32_t date = 0;
  std::uint32_t lines = 0;
  std::uint16_t unread = 0;
  std::uint16_t marked = 0;
  std::uint16_t binaryFile = 0;
  std::uint16_t mailMessage = 0;
  std::uint16_t threadState = 0;
  std::uint16_t kept = 0;
  std::uint16_t displayState = kNoArticle;
  std::uint16_t threadRole = 0;
  std::uint16_t depth = 0;

 private:
  void SplitFields();
};
