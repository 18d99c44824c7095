/*
 * Builds the tab-separated text line, stores it as a record and gets the message-id back out of
 * it. FormatHeaderTextLine cuts each field, so IsStoredMessageId has to cut its candidate to the
 * same length before comparing. Fields are located by counting tabs, so the subject and author
 * must contain none.
 */
#include "store/header_text_line.h"

#include <algorithm>
#include <cstring>

#include "foundation/stream_file.h"

namespace {
constexpr std::size_t kFieldLimit = 1000;

char* PutField(char* out, const char* field, char end) {
  const std::size_t n = strnlen(field, kFieldLimit);
  std::memcpy(out, field, n);
  out[n] = end;
  return out + n + 1;
}
}  // namespace

void CutTrailingBlanks(char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  text[n] = 0;
}

std::uint16_t FormatHeaderTextLine(char* buffer, const char* subject, const char* author, const char* messageId,
                                   const char* references) {
  // At most four fields of 1000 characters, four separators, the LF and the 0: 4006 bytes, within
  // kHeaderTextLineSize. The returned length leaves out the 0.
  char* out = PutField(buffer, subject, '\t');
  out = PutField(out, author, '\t');
  out = PutField(out, messageId, '\t');
  out = PutField(out, references, '\r');
  *out++ = '\n';
  *out = 0;
  return static_cast<std::uint16_t>(out - buffer);
}

DWORD WriteHeaderTextRecord(BlkFile& file, const char* text, std::uint16_t length) {
  return WriteNewRecord(file, text, length);
}

std::string_view MessageIdOfLine(std::string_view line) {
  for (int tabs = 0; tabs < 2; ++tabs) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return {};
    line.remove_prefix(tab + 1);
  }
  // Threading asks this of every parent it finds: a plain loop over the short id, where
  // find_first_of would search its set once for every character.
  std::size_t n = 0;
  while (n < line.size() && line[n] != '\t' && line[n] != '\r' && line[n] != '\n') ++n;
  return line.substr(0, n);
}

std::string ReadStoredMessageId(BlkFile& file, DWORD block, std::uint16_t length) {
  std::string line(std::min<std::size_t>(length, kHeaderTextLineSize), '\0');
  IStreamFile reader(file, block);
  // A short read shrinks the line, so no filler zeros reach the id.
  line.resize(reader.Read(line.data(), static_cast<unsigned>(line.size())));
  return std::string(MessageIdOfLine(line));
}

bool IsStoredMessageId(std::string_view messageId, std::string_view stored) {
  // An id of 1200 characters matches on its first 1000.
  return messageId.substr(0, kFieldLimit) == stored;
}
