// New posts, follow-ups, replies, forwards and cancels started from a group or folder and, for
// answers, one of its articles (a position in its article list, which the caller holds locked).
// Each builds the header fields and body of the new message; the Compose... entry points then
// open a compose window on it. Nothing is stored until the user chooses so in that window.
#pragma once

#include <optional>

#include "foundation/ptr.h"
#include "foundation/text_buf.h"
#include "store/msg_fields.h"

class ArticleList;

// A message ready for a compose window: its form (mail or news), header fields and body.
struct PreparedAnswer {
  bool mail = false;
  Ptr<MsgFields> fields;
  Ptr<TextBuf> text;
};

// Nothing when the position allows no such answer: outside the list, a follow-up to an e-mail
// message, or a cancel of an article that the user did not post (refused with a message).
// A follow-up that turns into e-mail shows its notice while it is built.
PreparedAnswer BuildNewPost(ArticleList& list);
std::optional<PreparedAnswer> BuildFollowUp(ArticleList& list, long position);
// An e-mail reply (reply set) or forward.
std::optional<PreparedAnswer> BuildReplyOrForward(ArticleList& list, long position, bool reply);
std::optional<PreparedAnswer> BuildCancel(ArticleList& list, long position);

// The commands of the message list and message text panes.
void ComposeNewPost(ArticleList& list);
void ComposeFollowUp(ArticleList& list, long position);
void ComposeReplyOrForward(ArticleList& list, long position, bool reply);
void ComposeCancel(ArticleList& list, long position);
