#include "store/new_articles_buf.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "foundation/hash_string.h"
#include "store/article_state.h"
#include "store/date_header_parser.h"
#include "store/new_articles_buf_x.h"
#include "store/parsed_header.h"
#include "store/xover_parse_thread.h"
#include "store/skip_re_prefixes.h"

namespace {

constexpr std::size_t kUsualLineLength = 4096;
constexpr unsigned kWriteBehindBlocks = 128;
// Header texts are written while the reply arrives, this many records at a time (some 200 KB).
constexpr std::size_t kTextsPerWrite = 1024;
// Lines go to the parse thread in blocks of about this size, at most this many blocks ahead of
// what has been taken in; further blocks the main thread reads itself.
constexpr std::size_t kParseBlockBytes = 32768;
constexpr std::size_t kParseBlocksAhead = 8;

ArticleRec NewRecordTemplate() {
  ArticleRec record;
  record.Flags = kArticleCurrentVersion << kArticleVersionShift;
  record.Links = kLinkWorkUnread;
  return record;
}

std::int32_t ParseDate(const char* text) { return ParseDateHeaderSeconds(text); }

// A NUL would end a reply line early: from the given place on, each reads as a blank.
void BlankNulBytes(std::string& text, std::size_t from) {
  if (std::memchr(text.data() + from, 0, text.size() - from))
    std::replace(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), '\0', ' ');
}

// An XHDR line: a number, a blank and the value, "(none)" standing for an empty one. A line
// without a blank has no number.
std::uint32_t SplitXhdrLine(char* line, char*& value) {
  char* blank = std::strchr(line, ' ');
  if (!blank) return 0;
  *blank = 0;
  value = blank + 1;
  if (std::strcmp(value, "(none)") == 0) *value = 0;
  return ParseArticleNumber(line);
}

}  // namespace

NewArticlesBuf::NewArticlesBuf(std::uint32_t serverFirst, std::uint32_t start, std::uint32_t capacity,
                               std::uint32_t arraySize, BlkFile& dataFile, bool checkKnownRange)
    : serverFirst(serverFirst),
      start(start),
      buffer(std::make_unique<NewArticlesBufX>(capacity, arraySize, dataFile)),
      checkKnownRange(checkKnownRange) {}

NewArticlesBuf::~NewArticlesBuf() = default;

void NewArticlesBuf::AddXoverLine(char* line) { buffer->AddXoverLine(line); }
void NewArticlesBuf::ParseXoverOnThread() { buffer->ParseXoverOnThread(); }
void NewArticlesBuf::RewindCursor() { buffer->RewindCursor(); }
void NewArticlesBuf::AddSubjectLine(char* line) { buffer->AddSubjectLine(line); }
void NewArticlesBuf::AddFromLine(char* line) { buffer->AddFromLine(line); }
void NewArticlesBuf::AddLinesLine(char* line) { buffer->AddLinesLine(line); }
void NewArticlesBuf::AddDateLine(char* line) { buffer->AddDateLine(line); }
void NewArticlesBuf::AddMessageIdLine(char* line) { buffer->AddMessageIdLine(line); }
void NewArticlesBuf::AddReferencesLine(char* line) { buffer->AddReferencesLine(line); }
void NewArticlesBuf::AddServerArticleNumber(const char* line) { buffer->AddServerArticleNumber(line); }
void NewArticlesBuf::EndServerNumbers() { buffer->EndServerNumbers(); }
void NewArticlesBuf::SetStoredRange(std::uint32_t lowest, std::uint32_t highest) {
  storedLowest = lowest;
  storedHighest = highest;
}
bool NewArticlesBuf::AddReplyPiece(int pass, std::string_view piece, bool complete) {
  return buffer->AddReplyPiece(pass, piece, complete);
}

NewArticlesBufX::NewArticlesBufX(std::uint32_t capacity, std::uint32_t arraySize, BlkFile& dataFile)
    : capacity(std::min(capacity, arraySize > 0 ? arraySize - 1 : 0)),
      records(arraySize),
      texts(std::make_unique<Texts[]>(std::size_t{this->capacity} + 1)),
      dataFile(dataFile) {
  idTable.emplace(textPool);
  pendingLine.reserve(kUsualLineLength);
}

void NewArticlesBufX::RewindCursor() {
  TakeInQueuedLines();
  cursor = 1;
  pendingLine.clear();
  pendingTooLong = false;
}

void NewArticlesBufX::AddXoverLine(char* line) {
  ParsedHeader header;
  ParseXoverLine(line, referencePool, header);
  TakeXoverHeader(header);
}

void NewArticlesBufX::TakeXoverHeader(const ParsedHeader& header) {
  xoverUsed = true;
  if (IsFull() || header.number == 0) return;
  highest = std::max(highest, header.number);
  const std::uint32_t place = count + 1;
  ArticleRec& record = records[place];
  record = NewRecordTemplate();
  record.Number = header.number;
  record.Date = header.unusualDate ? ParseDate(header.unusualDate) : header.date;
  record.Lines = header.lines;
  if (TakeHeaderTexts(place, header)) ++count;
}

bool NewArticlesBufX::TakeHeaderTexts(std::uint32_t place, const ParsedHeader& header) {
  ArticleRec& record = records[place];
  record.SubjectHash = header.subjectHash;
  record.IdHash = header.idHash;
  const auto sameMessageId = [&](std::uint32_t index) {
    const StoredText& stored = storedTexts[index];
    return IsStoredMessageId(header.messageId, ReadStoredMessageId(dataFile, stored.block, stored.length));
  };
  if (idTable && idTable->MarkSeen(record.IdHash, static_cast<std::uint32_t>(record.Date), record.Number,
                                   sameMessageId))
    return false;
  Texts& own = TextsOf(place);
  own.references = header.references;
  own.referenceIds = header.referenceIds;
  own.line = header.line;
  record.TextLength = header.textLength;
  unwritten.push_back(place);
  return true;
}

void NewArticlesBufX::AddSubjectLine(char* line) {
  if (IsFull()) return;
  char* value = nullptr;
  const std::uint32_t number = SplitXhdrLine(line, value);
  if (number == 0) return;
  highest = std::max(highest, number);
  const std::uint32_t place = count + 1;
  // A number listed twice keeps its first line.
  if (!placeOfNumber.emplace(number, place).second) return;
  records[place] = NewRecordTemplate();
  records[place].Number = number;
  texts[place] = Texts{textPool.CopyString(value), nullptr, nullptr, nullptr};
  ++count;
}

// Servers list the later passes in the subject pass's order, so the next place is tried first;
// any other order is found by number just as fast.
std::uint32_t NewArticlesBufX::FindXhdrRecord(std::uint32_t number) {
  if (number == 0) return 0;
  std::uint32_t place = 0;
  if (cursor >= 1 && cursor <= count && records[cursor].Number == number) {
    place = cursor;
  } else if (const auto found = placeOfNumber.find(number); found != placeOfNumber.end()) {
    place = found->second;
  }
  if (place) cursor = place + 1;
  return place;
}

ArticleRec* NewArticlesBufX::TakeXhdrLine(char* line, char*& value) {
  const std::uint32_t place = FindXhdrRecord(SplitXhdrLine(line, value));
  return place ? &records[place] : nullptr;
}

void NewArticlesBufX::AddFromLine(char* line) {
  char* value = nullptr;
  if (ArticleRec* record = TakeXhdrLine(line, value))
    TextsOf(static_cast<std::uint32_t>(record - &records[0])).author = textPool.CopyString(value);
}

void NewArticlesBufX::AddLinesLine(char* line) {
  char* value = nullptr;
  if (ArticleRec* record = TakeXhdrLine(line, value)) record->Lines = ParseLineCount(value);
}

void NewArticlesBufX::AddDateLine(char* line) {
  char* value = nullptr;
  if (ArticleRec* record = TakeXhdrLine(line, value)) record->Date = ParseDate(value);
}

void NewArticlesBufX::AddMessageIdLine(char* line) {
  char* value = nullptr;
  if (ArticleRec* record = TakeXhdrLine(line, value))
    TextsOf(static_cast<std::uint32_t>(record - &records[0])).messageId = textPool.CopyString(value);
}

void NewArticlesBufX::AddReferencesLine(char* line) {
  char* value = nullptr;
  ArticleRec* record = TakeXhdrLine(line, value);
  // A record is completed once; a repeated line must not write a second header text.
  if (!record || record->TextLength != 0) return;
  const auto place = static_cast<std::uint32_t>(record - &records[0]);
  Texts& own = TextsOf(place);
  if (!own.subject || !own.author || !own.messageId) return;
  ParsedHeader header;
  ParseHeaderTexts(own.subject, own.author, own.messageId, value, referencePool, header);
  TakeHeaderTexts(place, header);
}

void NewArticlesBufX::AddServerArticleNumber(const char* line) {
  if (!serverNumbers) serverNumbers.emplace(kArticleTableBuckets, textPool);
  serverNumbers->Insert(ArticleNum{LeadingDecimal(line, 0xFFFFFFFF)});
}

void NewArticlesBufX::EndServerNumbers() {
  if (!serverNumbers) serverNumbers.emplace(kArticleTableBuckets, textPool);
  serverNumbersComplete = true;
}

void NewArticlesBufX::ParseXoverOnThread() { parseOnThread = true; }

void NewArticlesBufX::QueueXoverLine(std::string_view line) {
  if (!filling) {
    filling = std::make_unique<XoverBlock>();
    // Memory that a block taken in used already: fresh memory costs a page fault a page.
    if (!spareLines.empty()) {
      filling->lines.swap(spareLines.back());
      spareLines.pop_back();
    }
    filling->lines.reserve(kParseBlockBytes + kUsualLineLength);
  }
  std::string& lines = filling->lines;
  const std::size_t at = lines.size();
  lines.append(line);
  BlankNulBytes(lines, at);
  lines.push_back(0);
  if (lines.size() >= kParseBlockBytes) SendBlock();
}

bool NewArticlesBufX::StartParseThread() {
  if (!parser && !parseThreadFailed) {
    try {
      parser = std::make_unique<XoverParseThread>();
    } catch (const std::system_error&) {
      // The main thread reads every block then.
      parseThreadFailed = true;
    }
  }
  return parser != nullptr;
}

void NewArticlesBufX::SendBlock() {
  TakeParsedBlocks(false);
  XoverBlock& block = *filling;
  queued.push_back(std::move(filling));
  if (queued.size() <= kParseBlocksAhead && StartParseThread())
    parser->Give(block);
  else
    block.Parse();
  TakeParsedBlocks(false);
  if (unwritten.size() >= kTextsPerWrite) WriteHeaderTexts();
}

void NewArticlesBufX::TakeParsedBlocks(bool wait) {
  while (!queued.empty()) {
    XoverBlock& block = *queued.front();
    // Only a block given to the thread can be under way.
    if (!block.done.load(std::memory_order_acquire)) {
      if (!wait) return;
      parser->WaitDone(block);
    }
    // Past the header taken first: one that fails is lost alone, as a line of its own would be.
    while (block.taken < block.headers.size()) TakeXoverHeader(block.headers[block.taken++]);
    const std::exception_ptr failure = block.failure;
    // The arena keeps the texts the records point to; the lines are no longer needed.
    block.lines.clear();
    if (spareLines.size() < kParseBlocksAhead) spareLines.push_back(std::move(block.lines));
    block.lines = std::string();
    parsedBlocks.push_back(std::move(queued.front()));
    queued.pop_front();
    if (failure) std::rethrow_exception(failure);
  }
}

void NewArticlesBufX::TakeInQueuedLines() {
  if (filling) {
    filling->Parse();
    queued.push_back(std::move(filling));
  }
  TakeParsedBlocks(true);
}

bool NewArticlesBufX::AddReplyPiece(int pass, std::string_view piece, bool complete) {
  if (pass == kPassXover && parseOnThread && complete && pendingLine.empty() && !pendingTooLong) {
    if (piece.size() > kMaxReplyLine) {
      ++droppedLines;
      return false;
    }
    QueueXoverLine(piece);
    return true;
  }
  if (!pendingTooLong && pendingLine.size() + piece.size() > kMaxReplyLine) {
    pendingTooLong = true;
    pendingLine.clear();
  }
  if (pendingTooLong) {
    if (!complete) return true;
    pendingTooLong = false;
    ++droppedLines;
    return false;
  }
  pendingLine.append(piece);
  if (!complete) return true;
  if (pass == kPassXover && parseOnThread) {
    // Behind the lines queued before it, so that the records keep the reply's order.
    QueueXoverLine(pendingLine);
    pendingLine.clear();
    return true;
  }
  BlankNulBytes(pendingLine, 0);
  char* line = pendingLine.data();
  switch (pass) {
    case kPassXover: AddXoverLine(line); break;
    case kPassSubject: AddSubjectLine(line); break;
    case kPassFrom: AddFromLine(line); break;
    case kPassLines: AddLinesLine(line); break;
    case kPassDate: AddDateLine(line); break;
    case kPassMessageId: AddMessageIdLine(line); break;
    case kPassReferences: AddReferencesLine(line); break;
    case kPassServerNumbers: AddServerArticleNumber(line); break;
    default: break;
  }
  pendingLine.clear();
  if (unwritten.size() >= kTextsPerWrite) WriteHeaderTexts();
  return true;
}

void NewArticlesBufX::FillIdTable(const ArticleRec* stored, std::uint32_t n) {
  if (!idTable) return;
  storedTexts.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    storedTexts[i] = {stored[i].TextBlock, stored[i].TextLength};
    if (GetRecordVersion(stored[i]) != 0)
      idTable->Add(stored[i].IdHash, static_cast<std::uint32_t>(stored[i].Date), i);
    else
      idTable->AddNumber(stored[i].Number, i);
  }
}

void NewArticlesBufX::Compact() {
  TakeInQueuedLines();
  WriteHeaderTexts();
  // Every header text reaches the file before anything else of the merge.
  if (parser) parser->WaitIdle();
  parser.reset();
  TakeTextWriteFailure();
  if (writeFailure) std::rethrow_exception(writeFailure);
  placeOfNumber = {};
  if (!xoverUsed) {
    std::uint32_t kept = 0;
    for (std::uint32_t place = 1; place <= count; ++place) {
      if (records[place].TextLength == 0) continue;
      ++kept;
      if (kept != place) {
        records[kept] = records[place];
        texts[kept] = texts[place];
      }
    }
    count = kept;
  }
}

void NewArticlesBufX::DropOldest(std::uint32_t n) {
  n = std::min(n, count);
  if (n == 0) return;
  std::copy(records.Items() + 1 + n, records.Items() + 1 + count, records.Items() + 1);
  std::copy(texts.get() + 1 + n, texts.get() + 1 + count, texts.get() + 1);
  for (std::uint32_t place = count - n + 1; place <= count; ++place) texts[place] = Texts{};
  count -= n;
}

void NewArticlesBufX::TextWrites::Take(std::uint64_t offset, std::vector<BYTE> bytes) {
  owner.parser->Give([this, offset, bytes = std::move(bytes)] {
    int error;
    try {
      error = owner.dataFile.WriteAt(offset, bytes.data(), bytes.size());
    } catch (...) {
      error = EIO;
    }
    int none = 0;
    if (error) failure.compare_exchange_strong(none, error);
  });
}

void NewArticlesBufX::TakeTextWriteFailure() {
  const int error = textWrites.failure.load();
  if (error == 0 || writeFailure) return;
  try {
    dataFile.ThrowWriteError(error);
  } catch (...) {
    writeFailure = std::current_exception();
  }
}

void NewArticlesBufX::WriteHeaderTexts() {
  TakeTextWriteFailure();
  if (writeFailure) std::rethrow_exception(writeFailure);
  if (unwritten.empty()) return;
  // One file write per header would cost more than all the rest of the intake. While the parse
  // thread runs, the main thread lays the blocks out and the thread writes them.
  const bool onThread = parser != nullptr;
  dataFile.BeginWriteBehind(kWriteBehindBlocks, onThread ? &textWrites : nullptr);
  try {
    for (const std::uint32_t place : unwritten)
      records[place].TextBlock = WriteHeaderTextRecord(dataFile, texts[place].line, records[place].TextLength);
    dataFile.EndWriteBehind();
  } catch (...) {
    // Gathered blocks of earlier records may be among those lost: no record of the buffer
    // may reach the index now.
    writeFailure = std::current_exception();
    try {
      dataFile.EndWriteBehind();
    } catch (...) {
      // The first failure is the one reported.
    }
    throw;
  }
  unwritten.clear();
  if (onThread)
    parser->Give([this] { dataFile.StartFileWriteBack(); });
  else
    dataFile.StartWriteBack();
}

const std::uint32_t* NewArticlesBufX::GetReferenceList(std::uint32_t place, std::uint32_t& n) const {
  const std::uint32_t* list = place >= 1 && place <= count ? texts[place].references : nullptr;
  n = list ? list[0] : 0;
  return list ? list + 1 : nullptr;
}

const char* const* NewArticlesBufX::GetReferenceIds(std::uint32_t place) const {
  return place >= 1 && place <= count ? texts[place].referenceIds : nullptr;
}

std::optional<std::string_view> NewArticlesBufX::GetMessageId(std::uint32_t place) const {
  if (place < 1 || place > count || !texts[place].line) return std::nullopt;
  return MessageIdOfLine({texts[place].line, records[place].TextLength});
}

void NewArticlesBufX::FreeTextPool() {
  idTable.reset();
  storedTexts = {};
  serverNumbers.reset();
  for (std::uint32_t place = 0; place <= capacity; ++place) {
    texts[place].subject = texts[place].author = texts[place].messageId = nullptr;
  }
  textPool.FreeAll();
}

void NewArticlesBufX::FreeReferencePool() {
  for (std::uint32_t place = 0; place <= capacity; ++place) {
    texts[place].references = nullptr;
    texts[place].referenceIds = nullptr;
    texts[place].line = nullptr;
  }
  referencePool.FreeAll();
  parsedBlocks.clear();
}
