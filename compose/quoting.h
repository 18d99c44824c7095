// The included text of a follow-up, reply or forward: the attribution and the source body with
// the quote prefix before every line.
#pragma once

#include <string>

class ArticleItem;
class MSGScanner;
class MsgFields;
class TextBuf;

// The reader stands at the source body. A reply (reply flag set) with
// Message/IncludeOriginalText off leaves the body as it is; otherwise the body is replaced by
// the expanded attribution setting and a line end (when the setting is not empty), every source
// line behind the prefix (Message/QuotePrefix for a reply or when Message/QuoteForwardedText is
// on) and a final line end. A text that would pass the body's limit is cut, and the user told.
void QuoteSourceText(MSGScanner& reader, const MsgFields& source, TextBuf& body, const ArticleItem& row, bool reply,
                     int attributionSetting, const std::string& groupName);
