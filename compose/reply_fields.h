// The header fields that tie an answer to the article it answers: its subject and its
// References.
#pragma once

#include <string>
#include <string_view>

class ArticleItem;
class MsgFields;

// "Re: " and at most 500 characters of the subject past its own reply prefixes; forwards use it too.
std::string MakeReplySubject(const char* subject);
// The source References (from its first "<") with the oldest references dropped, at "<"
// boundaries, until they and the message-id fit in 1000 characters, then the message-id. A
// message-id of 999 characters or more keeps every reference.
std::string MakeReferences(std::string_view sourceReferences, std::string_view messageId);
// Sets the new fields' References from the row's message-id and the source's References.
void BuildReferences(const ArticleItem& row, const MsgFields& source, MsgFields& fields);
