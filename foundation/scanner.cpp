/*
 * Runs a table-driven state machine over characters read from a stream or fed in singly, and calls
 * Action for the longest accepted text. Everything pending lives in buffer_: the token fills the
 * first tokenEnd_ bytes and characters read ahead follow up to fill_. The byte at tokenEnd_ is
 * swapped out into hidden_ so that the token ends in a zero. NextChar, UnreadChar and CutToken
 * keep this layout, and the next RunScan puts the hidden byte back and drops the old token before
 * it scans on.
 */
#include "foundation/scanner.h"

#include <cstring>
#include <istream>
#include <ostream>

#include "foundation/date_messages.h"
#include "foundation/xerror.h"

namespace {
constexpr std::uint32_t kLocFeedOverflow = MakeLocation(kLocProductFoundation, 6, 389);
constexpr std::uint32_t kLocNextChar = MakeLocation(kLocProductFoundation, 6, 714);
constexpr std::uint32_t kLocPushBackFull = MakeLocation(kLocProductFoundation, 6, 750);
constexpr std::uint32_t kLocPushBackCounts = MakeLocation(kLocProductFoundation, 6, 753);

int AdvanceColumn(int column, int c) { return c == '\r' || c == '\n' ? 0 : column + 1; }
}  // namespace

// Both arrays have one entry more than capacity: the text needs room for its terminating zero, and
// history_ holds the state before the first character as well as the one after each character.
Scanner::Scanner(std::istream* input, int capacity, std::uint32_t driverLocation, const ScanAcceptance* acceptTable)
    : capacity_(capacity),
      driverLocation_(driverLocation),
      accepts_(acceptTable),
      buffer_(new char[capacity + 1]()),
      history_(new std::uint16_t[capacity + 1]()),
      input_(input) {
  ResetState();
  PrepareStream(input);
}

Scanner::~Scanner() = default;

int Scanner::EndOfInput() { return 1; }

void Scanner::PrepareStream(std::istream* input) {
  source_ = input ? input->rdbuf() : nullptr;
  if (!input) return;
  // Characters are taken straight from the stream buffer, which bypasses the usual flush of a tied
  // output stream, so a waiting prompt is pushed out here.
  if (std::ostream* tied = input->tie()) tied->flush();
  input->unsetf(std::ios::skipws);
}

// Characters already in buffer_ stay and are scanned before those of the new stream. The previous
// stream is handed back, not deleted.
std::istream* Scanner::SetInput(std::istream* input, std::int32_t line) {
  std::istream* previous = input_;
  input_ = input;
  PrepareStream(input);
  line_ = line;
  return previous;
}

void Scanner::ResetState() {
  charactersRead_ = 0;
  tokenEnd_ = 0;
  fill_ = 0;
  startCondition_ = 0;
  endOfInput_ = false;
  // The next scan starts as if at the beginning of a line.
  lastChar_ = '\n';
  tokenMatched_ = true;
  resume_ = false;
}

// column_ covers all characters read, so those still pending are taken off: column_ 12 with fill_
// 7 and tokenEnd_ 5 gives 10.
int Scanner::Column() const { return column_ - (fill_ - tokenEnd_); }

int Scanner::ReadStreamChar() {
  const int c = source_ ? source_->sbumpc() : std::char_traits<char>::eof();
  if (c == std::char_traits<char>::eof()) {
    // Reading the buffer directly does not mark the stream, so its end is recorded by hand.
    if (input_) input_->setstate(std::ios::eofbit);
    return kEndOfInput;
  }
  ++charactersRead_;
  column_ = static_cast<std::uint16_t>(AdvanceColumn(column_, c));
  return static_cast<unsigned char>(c);
}

int Scanner::NextChar() {
  int c;
  if (fill_ > tokenEnd_) {
    c = static_cast<unsigned char>(hidden_);
    --fill_;
    char* pending = buffer_.get() + tokenEnd_;
    // With tokenEnd_ 3 and fill_ 5, the result came from hidden_; the character at index 4 moves
    // to 3 and is hidden in its turn.
    std::memmove(pending, pending + 1, fill_ - tokenEnd_);
    hidden_ = *pending;
    *pending = 0;
  } else {
    if (fill_ < tokenEnd_) throw XError(kLocNextChar, kInternalErrorId);
    c = ReadStreamChar();
    if (c == kEndOfInput) return c;
  }
  lastChar_ = c;
  if (c == '\n') ++line_;
  return c;
}

int Scanner::UnreadChar(int c) {
  if (fill_ >= capacity_) throw XError(kLocPushBackFull, kMsgPushBackOverflow);
  if (fill_ < tokenEnd_) throw XError(kLocPushBackCounts, kInternalErrorId);
  char* pending = buffer_.get() + tokenEnd_;
  // The hidden character must be back in place before the pending ones move up, or the terminating
  // zero would be moved instead. column_ is left alone because Column() already subtracts pending
  // characters.
  if (fill_ > tokenEnd_) {
    *pending = hidden_;
    std::memmove(pending + 1, pending, fill_ - tokenEnd_);
  }
  ++fill_;
  hidden_ = static_cast<char>(c);
  *pending = 0;
  if (c == '\n') --line_;
  return c;
}

// Cutting "abcd" to 2 leaves the token "ab" and makes "cd" pending again. An index above tokenEnd_
// lengthens the token instead, and one outside 0 to fill_ is ignored.
void Scanner::CutToken(int index) {
  if (index > fill_ || index < 0) return;
  buffer_[tokenEnd_] = hidden_;
  tokenEnd_ = index;
  hidden_ = buffer_[index];
  buffer_[index] = 0;
}

bool Scanner::SkipPast(const char* text) {
  const auto first = static_cast<unsigned char>(text[0]);
  const char* next = text;
  while (*next) {
    const int c = NextChar();
    if (c == kEndOfInput) return false;
    if (c == static_cast<unsigned char>(*next)) {
      ++next;
    } else {
      next = c == first ? text + 1 : text;
    }
  }
  return true;
}

int Scanner::FeedChar(int c) {
  if (c == kEndOfInput) {
    endOfInput_ = true;
  } else {
    ++charactersRead_;
    column_ = static_cast<std::uint16_t>(AdvanceColumn(column_, c));
    if (fill_ > capacity_) throw XError(kLocFeedOverflow, kInternalErrorId);
    // Between tokens the first pending character hides under the token's terminator.
    if (tokenMatched_ && fill_ == tokenEnd_) {
      hidden_ = static_cast<char>(c);
    } else {
      buffer_[fill_] = static_cast<char>(c);
    }
    ++fill_;
  }
  // In this mode Follow stops with kNeedMore when the fed characters run out, instead of reading
  // the stream.
  resume_ = true;
  return Scan();
}

int Scanner::Resume() {
  resume_ = true;
  return Scan();
}

void Scanner::ConsumeText(int length) {
  if (length > fill_) throw XError(driverLocation_, kInternalErrorId);
  char* text = buffer_.get();
  if (length > 0) {
    lastChar_ = static_cast<unsigned char>(text[length - 1]);
    for (int i = 0; i < length; ++i) {
      // Newlines of a token are counted only as it leaves the buffer, so an action starts with
      // line_ at the line where its token began.
      if (text[i] == '\n') ++line_;
    }
    fill_ -= length;
    std::memmove(text, text + length, fill_);
  }
  tokenEnd_ = 0;
  position_ = 0;
  // Each start condition has a second start state, one higher, for text at the beginning of a
  // line.
  state_ = StartState(startCondition_ + (lastChar_ == '\n' ? 1 : 0));
  history_[0] = static_cast<std::uint16_t>(state_);
}

// Follows the machine from the current state as far as it leads, reading characters as needed.
Scanner::Stop Scanner::Follow(bool resumed, bool continuing) {
  char* text = buffer_.get();
  int position = position_;
  int state = state_;
  int fill = fill_;
  Stop stop = Stop::kJammed;
  for (;;) {
    if (!continuing) {
      // A final state ends the walk without asking for another character. The checks are skipped
      // once when continuing, as this state passed them before the earlier call stopped.
      if (state == kJamState || accepts_[state].final) break;
      if (position >= capacity_) throw XError(driverLocation_, kMsgSymbolTooLong);
    }
    continuing = false;
    int c;
    if (position < fill) {
      c = static_cast<unsigned char>(text[position]);
    } else if (resumed && !endOfInput_) {
      stop = Stop::kNeedMore;
      break;
    } else {
      c = endOfInput_ ? kEndOfInput : ReadStreamChar();
      if (c == kEndOfInput) {
        // An end with text still in hand is not reported yet; that text is matched first.
        stop = position == 0 ? Stop::kInputEnded : Stop::kEndInToken;
        break;
      }
      text[position] = static_cast<char>(c);
      fill = position + 1;
    }
    state = NextState(state, c);
    history_[++position] = static_cast<std::uint16_t>(state);
  }
  position_ = position;
  state_ = state;
  fill_ = fill;
  return stop;
}

int Scanner::RunScan() {
  const bool resumed = resume_;
  const bool consumePrevious = tokenMatched_;
  tokenMatched_ = false;
  resume_ = false;
  char* text = buffer_.get();
  // A scan that ran out of fed characters goes on where it stopped.
  bool continuing = !consumePrevious;
  int consume = 0;
  if (consumePrevious) {
    text[tokenEnd_] = hidden_;
    consume = tokenEnd_;
  }
  for (;;) {
    if (!continuing) ConsumeText(consume);
    const Stop stop = Follow(resumed, continuing);
    continuing = false;
    if (stop == Stop::kNeedMore) return kNeedMoreInput;
    if (stop == Stop::kInputEnded) {
      endOfInput_ = false;
      // The flag is cleared first, so that a stream attached by EndOfInput() is read.
      if (EndOfInput() == 0) {  // new input was attached
        consume = 0;
        continue;
      }
      ResetState();
      return 0;
    }
    // Remembered so that later passes over the remaining characters do not read the stream again.
    if (stop == Stop::kEndInToken) endOfInput_ = true;
    // Walk back to the longest accepted prefix.
    int end = state_ == kJamState ? position_ : position_ + 1;
    ScanAcceptance accepted;
    while (--end > 0) {
      accepted = accepts_[history_[end]];
      if (accepted.rule != 0) break;
    }
    if (end <= 0) {  // nothing matched: drop the first character
      consume = 1;
      continue;
    }
    // Such a rule needs more text to match than it keeps: with end 5 and headLength 3, the last
    // two characters stay pending for the next token.
    if (accepted.headLength > 0 && accepted.headLength < end) end = accepted.headLength;
    tokenMatched_ = true;
    tokenEnd_ = end;
    hidden_ = text[end];
    text[end] = 0;
    const int code = Action(accepted.rule);
    if (code != kDropText) return code;
    // tokenEnd_ is read again here because the action may have moved it, for example through
    // CutToken.
    text[tokenEnd_] = hidden_;
    tokenMatched_ = false;
    consume = tokenEnd_;
  }
}
