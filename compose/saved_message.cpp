/*
 * Builds the saved text of one message and moves the save options to and from the settings.
 * SavedMessageText reads the stored text twice: the first pass collects the From and Subject
 * values and the selected fields, the second finds the start of the body and copies from there.
 * Two passes are needed because the separator and the selected fields go out ahead of the body,
 * the fields in the list's order rather than the message's.
 */
#include "compose/saved_message.h"

#include <sstream>

#include "foundation/setting_ids.h"
#include "foundation/settings.h"
#include "platform/win/win_message_queue.h"
#include "store/address_handler.h"
#include "store/adrs_parser.h"
#include "store/msg_fields.h"
#include "store/msg_scanner.h"

namespace {

constexpr std::string::size_type kYieldEvery = 1000;

// Mailbox separators are read by programs in any language: the names are the fixed English ones.
constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void CopyBodyLines(MSGScanner& scanner, bool quoteFrom, std::ostream& out) {
  std::string::size_type sinceYield = 0;
  while (scanner.ReadLine()) {
    const std::string& line = scanner.GetLine();
    if (quoteFrom && NeedsFromQuote(line)) out << '>';
    out << line << "\r\n";
    // Line ends are not counted: lines of 400 and 700 characters give 1100, so waiting window
    // messages are pumped after the second and the count starts again at 0.
    sinceYield += line.size();
    scanner.ReleaseLine();
    if (sinceYield >= kYieldEvery) {
      PumpWaitingMessages();
      sinceYield = 0;
    }
  }
}

}  // namespace

SaveFormat SaveFormat::FromSettings() {
  SaveFormat format;
  // The numbers are taken as stored. SavedMessageText treats a separator outside the enum like
  // kNoSeparator and a field choice outside it like kNoFields.
  format.separator = GetIntParam(Setting::ArticleSaveArticleFormat);
  format.separatorText = GetStringParam(Setting::ArticleSaveArticleSeparator);
  format.fields = GetIntParam(Setting::ArticleSaveArticleFields);
  format.fieldList = GetStringParam(Setting::ArticleSaveArticleFieldList);
  format.append = GetIntParam(Setting::ArticleSaveArticleAppend) != 0;
  return format;
}

void SaveFormat::Store() const {
  SetIntParam(Setting::ArticleSaveArticleFormat, static_cast<std::int16_t>(separator));
  SetStringParam(Setting::ArticleSaveArticleSeparator, separatorText.c_str());
  SetIntParam(Setting::ArticleSaveArticleFields, static_cast<std::int16_t>(fields));
  SetStringParam(Setting::ArticleSaveArticleFieldList, fieldList.c_str());
  SetIntParam(Setting::ArticleSaveArticleAppend, append ? 1 : 0);
}

std::string ExpandSeparator(const std::string& text) {
  std::string expanded;
  for (std::string::size_type i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      expanded += text[i];
      continue;
    }
    // The index moves onto the escaped character, which is thereby used up: two backslashes and an
    // n give a backslash and an n, not a line break.
    if (++i == text.size()) break;
    switch (text[i]) {
      case 'f': expanded += '\f'; break;
      case 'n': expanded += "\r\n"; break;
      case 't': expanded += '\t'; break;
      default: expanded += text[i]; break;
    }
  }
  return expanded;
}

std::string MailboxSeparatorLine(const std::string& fromValue, std::time_t date) {
  CopyAddressHandler address;
  ADRSParser parser;
  std::string local = "???";
  std::string domain = "???";
  if (!fromValue.empty() && parser.Parse(fromValue.c_str(), address) == 1 && !address.GetLocalPart().empty()) {
    local = address.GetLocalPart();
    domain = address.GetDomain().empty() ? "???" : address.GetDomain();
  }
  std::tm t{};
  localtime_r(&date, &t);
  char when[64];
  std::snprintf(when, sizeof when, "%s %s %02d %02d:%02d:%02d %04d", kDayNames[t.tm_wday % 7], kMonthNames[t.tm_mon % 12],
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
  return "From " + local + "@" + domain + " " + when + "\r\n";
}

bool NeedsFromQuote(const std::string& line) {
  // ">>From here" gives start 2 and matches; "From:" fails at the fifth character, and a line that
  // is empty or all ">" has no start at all.
  const std::string::size_type start = line.find_first_not_of('>');
  return start != std::string::npos && line.compare(start, 5, "From ") == 0;
}

std::string SavedMessageText(const std::string& stored, std::time_t date, const SaveFormat& format,
                             const std::string& separator, SaveFieldList& fields, std::string* subject) {
  std::string from;
  // Without this, a field absent from this message would be written with the previous message's
  // value.
  fields.ClearFound();
  {
    std::istringstream in(stored);
    MSGScanner head(&in);
    std::string name;
    for (int id = head.NextField(&name); id != kFieldBody && id != kFieldEOF; id = head.NextField(&name)) {
      const std::string value = head.GetFieldValue(true);
      if (id == kFieldSubject && subject) *subject = value;
      if (id == kFieldFrom) from = value;
      if (format.fields == SaveFormat::kSelectedFields) fields.AddField(name, value);
    }
  }
  std::ostringstream out;
  if (format.separator == SaveFormat::kMailbox)
    out << MailboxSeparatorLine(from, date);
  else if (format.separator == SaveFormat::kCustom)
    out << separator;
  std::istringstream in(stored);
  MSGScanner scanner(&in);
  if (format.fields == SaveFormat::kAllFields) {
    while (scanner.ReadLine()) {
      const bool blank = scanner.GetLine().empty();
      out << scanner.GetLine() << "\r\n";
      scanner.ReleaseLine();
      // The blank line has been written by now, and the scanner stands at the first body line.
      // Without a blank line the loop runs to the end of the text.
      if (blank) break;
    }
  } else {
    while (true) {
      const int id = scanner.NextField();
      if (id == kFieldBody || id == kFieldEOF) break;
    }
    // With kNoFields nothing goes out here, not even the empty line that WriteAll ends with, so
    // the body follows the separator directly.
    if (format.fields == SaveFormat::kSelectedFields) fields.WriteAll(out);
  }
  // Only the mailbox form quotes, as only there does a "From " line mark the next message.
  CopyBodyLines(scanner, format.separator == SaveFormat::kMailbox, out);
  out << "\r\n";
  return out.str();
}
