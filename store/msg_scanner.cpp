/*
 * Reads messages line by line from a stream: header fields first, then the body, and finds the
 * separators between mailbox messages. ReadLine is the single source of lines; it keeps the
 * current one held until ReleaseLine, so a method can look at a line and leave it for the next.
 * headerState records the position: 0 between fields, 1 on a field whose value is unread, 2 at the
 * body. A caller alternates NextField and GetFieldValue, then copies or skips the body, which sets
 * the state back to 0 for another header.
 */
#include "store/msg_scanner.h"

#include <cstdio>
#include <istream>
#include <ostream>

#include "foundation/date_time.h"
#include "platform/win/win_message_queue.h"
#include "platform/win/win_string.h"
#include "store/msg_fields.h"

namespace {

// A folded value stops growing here; the continuation line that would pass it is dropped.
constexpr std::string::size_type kMaxFoldedValue = 31767;
// Copied characters between two turns of the message pump.
constexpr std::string::size_type kYieldEvery = 1000;

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

}  // namespace

int MonthFromName(const char* name) {
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i) {
    if (lstrcmpi(name, kMonths[i]) == 0) return i + 1;
  }
  return 0;
}

MSGScanner::MSGScanner(std::istream* input) : input(input) { Reset(); }

void MSGScanner::Attach(std::istream* stream) {
  input = stream;
  Reset();
}

// Forgets any held line and clears the stream's error and end bits, so reading can go on after an
// earlier end; the stream's position is not changed.
void MSGScanner::Reset() {
  headerState = 0;
  lineHeld = false;
  lineCount = 0;
  if (input) {
    input->clear();
    if (input->tie()) input->tie()->flush();
  }
}

int MSGScanner::ReadLine() {
  // A held line is handed out again without being counted twice.
  if (lineHeld) return 1;
  if (!input || !input->rdbuf()) return 0;
  std::streambuf* buffer = input->rdbuf();
  line.clear();
  using Traits = std::streambuf::traits_type;
  for (;;) {
    Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      input->setstate(std::ios_base::eofbit);
      if (line.empty()) return 0;
      break;
    }
    if (c == '\r') {
      // CR, LF and CR LF each end one line; the LF is taken only when it directly follows.
      if (buffer->sgetc() == '\n') buffer->sbumpc();
      break;
    }
    if (c == '\n') break;
    line.push_back(Traits::to_char_type(c));
  }
  lineHeld = true;
  ++lineCount;
  return 1;
}

bool MSGScanner::IsContinuationLine() const { return !line.empty() && IsBlankOrTab(line[0]); }

void MSGScanner::SkipFieldLines() {
  ReleaseLine();
  while (ReadLine() && IsContinuationLine()) ReleaseLine();
}

int MSGScanner::NextField(std::string* name) {
  if (headerState == 2) return kFieldBody;
  for (;;) {
    if (headerState == 1) {
      SkipFieldLines();
      headerState = 0;
    }
    if (!ReadLine()) return kFieldEOF;
    if (line.empty()) {
      ReleaseLine();
      headerState = 2;
      return kFieldBody;
    }
    // Set before the colon test, so that a line without a colon is skipped together with its
    // continuations on the next round.
    headerState = 1;
    std::string::size_type colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string fieldName = line.substr(0, colon);
    valueStart = colon + 1;
    while (valueStart < line.size() && IsBlankOrTab(line[valueStart])) ++valueStart;
    if (name) *name = fieldName;
    int id = FindFieldId(fieldName.c_str());
    // The pseudo ids only report where the reader stands; a header line that happens to carry
    // one of their names is an ordinary unknown field and must not end the header.
    return id == kFieldBody || id == kFieldEOF ? kFieldUnknown : id;
  }
}

std::string MSGScanner::GetFieldValue(bool keepLineEnds) {
  if (headerState != 1) return std::string();
  // Copied before the next ReadLine overwrites line. For "Subject:  Hi" valueStart is 10.
  std::string value = line.substr(valueStart);
  ReleaseLine();
  while (ReadLine() && IsContinuationLine()) {
    if (value.size() + line.size() + 2 <= kMaxFoldedValue) {
      if (keepLineEnds) {
        value += "\r\n";
        value += line;
      } else {
        std::string::size_type start = 0;
        while (start < line.size() && IsBlankOrTab(line[start])) ++start;
        // A value folded right after its colon starts with the continuation's text, as an
        // unfolded one starts after the blanks behind the colon.
        if (!value.empty()) value += ' ';
        value.append(line, start, std::string::npos);
      }
    }
    ReleaseLine();
  }
  // The line held now belongs to the next field or ends the header, so NextField must not skip it.
  headerState = 0;
  return value;
}

void MSGScanner::ReadFields(MsgFields& fields) {
  for (;;) {
    int id = NextField();
    if (id == kFieldBody || id == kFieldEOF) return;
    // A repeated field keeps its last value; an unknown one is left unread and skipped by the next
    // NextField.
    if (id != kFieldUnknown) fields.Set(id, GetFieldValue(false));
  }
}

bool MSGScanner::CopyBody(std::ostream& out, int mode, bool yield) {
  return CopyBodyPrefixed(out, mode, "", yield);
}

bool MSGScanner::CopyBodyPrefixed(std::ostream& out, int mode, const char* prefix, bool yield) {
  if (!prefix) prefix = "";
  if (mode == kCopyTransmit) out << "\r\n";
  std::string::size_type sinceYield = 0;
  while (ReadLine()) {
    bool endLine = (mode == kCopyDotTerminated && line == ".") ||
                   (mode == kCopyStopAtSeparator && IsMailboxSeparator(true));
    if (endLine) {
      --lineCount;
      // The "." that ends dot-terminated input belongs to it; a separator starts what follows.
      if (mode == kCopyDotTerminated) ReleaseLine();
      break;
    }
    std::string::size_type skip = 0;
    if (mode == kCopyTransmit) {
      // Doubles a leading dot, judged on what is sent: ".a" goes out as "..a", but with the prefix
      // "> " as "> .a". The dot-terminated mode below undoes the doubling.
      if (prefix[0] == '.' || (prefix[0] == '\0' && !line.empty() && line[0] == '.')) out << '.';
    } else if (mode == kCopyMailboxEscape) {
      if (IsMailboxSeparator(false)) out << '>';
    } else if (mode == kCopyDotTerminated && !line.empty() && line[0] == '.') {
      skip = 1;
    }
    out << prefix;
    out.write(line.data() + skip, static_cast<std::streamsize>(line.size() - skip));
    out << "\r\n";
    ReleaseLine();
    if (yield) {
      sinceYield += line.size();
      if (sinceYield >= kYieldEvery) {
        PumpWaitingMessages();
        sinceYield = 0;
      }
    }
  }
  headerState = 0;
  if (mode == kCopyTransmit) out << ".\r\n";
  // Flushed before the test, so a failed write of buffered text is reported.
  out.flush();
  return out.good();
}

int MSGScanner::SkipBody(bool stopAtDot) {
  headerState = 0;
  while (ReadLine()) {
    if (stopAtDot && line == ".") return 1;
    ReleaseLine();
  }
  return 0;
}

int MSGScanner::IsMailboxSeparator(bool fullTest, DateTime* date) {
  if (line.compare(0, 5, "From ") != 0 || line.find('@') == std::string::npos) return 0;
  if (!fullTest) return 1;

  // The address must be followed by five words: weekday, month, day, time and year.
  std::string::size_type i = line.size();
  while (i > 0 && IsBlankOrTab(line[i - 1])) --i;
  for (int word = 0; word < 5; ++word) {
    while (i > 0 && !IsBlankOrTab(line[i - 1]) && line[i - 1] != '@') --i;
    if (i > 0 && line[i - 1] == '@') return 0;
    while (i > 0 && IsBlankOrTab(line[i - 1])) --i;
  }
  char month[4] = "";
  unsigned day = 0, hour = 0, minute = 0, second = 0, year = 0;
  // The weekday is skipped and not counted, hence six results.
  if (std::sscanf(line.c_str() + i, " %*s %3s %2u %2u:%2u:%2u %4u", month, &day, &hour, &minute,
                  &second, &year) != 6) {
    return 0;
  }
  int monthNumber = MonthFromName(month);
  if (monthNumber == 0) return 0;
  if (date && !date->Set(year, monthNumber, day, hour, minute, second, false)) return 0;
  return 1;
}

int MSGScanner::FindMailboxSeparator(DateTime* date) {
  while (ReadLine()) {
    bool found = IsMailboxSeparator(true, date);
    // Released even when found, so the next line read is the one after the separator.
    ReleaseLine();
    if (found) return 1;
  }
  return 0;
}
