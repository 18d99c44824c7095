/*
 * Composes the whole quotation in one string, attribution first and then the prefixed source
 * lines, and only at the end puts as much of it as fits into the body. The early return comes
 * before anything is read or cleared, so the body and the reader stay as they were.
 */
#include "compose/quoting.h"

#include "compose/attribution.h"
#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "foundation/text_buf.h"
#include "platform/win/text_codec.h"
#include "store/article_item.h"
#include "store/author_name.h"
#include "store/msg_scanner.h"

void QuoteSourceText(MSGScanner& reader, const MsgFields& source, TextBuf& body, const ArticleItem& row, bool reply,
                     int attributionSetting, const std::string& groupName) {
  if (reply && !GetIntParam(Setting::MessageIncludeOriginalText)) return;
  std::string text;
  const std::string_view attribution = GetStringParam(attributionSetting);
  if (!attribution.empty()) {
    ExpandAttribution(attribution, source, GetAuthorDisplayName(row.author ? row.author : ""), groupName, text);
    text += "\r\n";
  }
  // A reply takes the prefix whatever the forwarding setting says; a forward without that setting
  // has its lines copied bare.
  const std::string prefix =
      reply || GetIntParam(Setting::MessageQuoteForwardedText) ? GetStringParam(Setting::MessageQuotePrefix) : "";
  // Reading stops once the body's limit is passed: the rest could never be shown.
  while (text.size() <= TextBuf::kMaxLength && reader.ReadLine()) {
    text += prefix;
    text += reader.GetLine();
    text += "\r\n";
    reader.ReleaseLine();
  }
  text += "\r\n";
  body.Clear();
  // FitLength works from the byte count alone, so Utf8CutLength also looks at the text to keep the
  // cut off the middle of a character.
  body.Append(text.data(), static_cast<unsigned>(Utf8CutLength(text, body.FitLength(static_cast<unsigned>(text.size())))));
  body.EndWithNewLine();
}
