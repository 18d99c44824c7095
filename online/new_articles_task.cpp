/*
 * Walks a set of groups and fetches each one's new headers into a buffer that is merged into its
 * article list. NextGroup opens a list, StartGroup sizes the buffer, and then StartCommand,
 * BeginCommand and ReplyEnded run once or more per pass while the stream checks and stores the
 * lines. A large range is split into pieces whose replies arrive in the order asked, so one start
 * number and a count of pending replies are enough to track them. FinishGroup merges whatever
 * arrived, whether the group ended normally or was aborted.
 */
#include "online/new_articles_task.h"

#include <algorithm>

#include "foundation/hour_glass.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"
#include "online/reply_numbers.h"
#include "online/task_mgr_x.h"
#include "store/new_articles_buf_x.h"
#include "store/retrieval_range.h"

namespace {

constexpr int kCatchingUp = 4555;
constexpr int kNoNewHeaders = 4556;
constexpr int kSampleHeaders = 4557;
constexpr int kAllHeader = 4558;
constexpr int kAllHeaders = 4559;
constexpr int kNewHeader = 4560;
constexpr int kNewHeaders = 4561;
constexpr int kOlderLeft = 4696;
constexpr int kReplyTooLong = 4586;
constexpr std::uint32_t kLocReplyTooLong = MakeLocation(kLocProductApp, 108, 1);
// From this many headers on, the overview lines are read on a second thread while more arrive.
constexpr std::uint32_t kHeadersForParseThread = 2000;
// A larger "XOVER" range is asked in pieces of kPieceSize numbers, kPiecesAhead of them under
// way, so that the server builds the next pieces while the last are read: a server writes one
// reply before it builds the next, and a piece small enough for the connection's buffers is
// written without waiting for the reader. A smaller range, as of the usual incremental fetch,
// stays one command.
constexpr std::uint64_t kPiecedFrom = 4000;
constexpr std::uint64_t kPieceSize = 500;
constexpr std::uint32_t kPiecesAhead = 16;

// The number list is never "XHDR LINES": a server answers that for a header missing from its
// overview from the articles themselves, and lists only those that carry the header.
const char* const kCommands[] = {
    "XOVER %lu-%lu",       "XHDR SUBJECT %lu-%lu",    "XHDR FROM %lu-%lu",       "XHDR LINES %lu-%lu",
    "XHDR DATE %lu-%lu",   "XHDR MESSAGE-ID %lu-%lu", "XHDR REFERENCES %lu-%lu", "XHDR MESSAGE-ID %lu-%lu",
};

}  // namespace

NewArticlesTaskStream::NewArticlesTaskStream(std::unique_ptr<NewArticlesBuf> buffer, TaskMgrX& connection)
    : TaskStream(&connection), buffer_(std::move(buffer)), connection_(connection) {}

void NewArticlesTaskStream::SetProgress(std::string statusText, std::uint32_t total, std::uint32_t count,
                                        std::uint32_t share) {
  statusText_ = std::move(statusText);
  // At least 1, because Percent divides by it.
  total_ = std::max<std::uint32_t>(1, total);
  count_ = count;
  share_ = share;
  // 200 lies outside the normal gauge, so the first ShowProgress reports even 0 percent.
  lastPercent_ = 200;
}

void NewArticlesTaskStream::SetRange(std::uint32_t from, std::uint32_t to) {
  from_ = from;
  to_ = to;
}

// In 64 bits: a group's counts may come close to 2^32.
std::uint32_t NewArticlesTaskStream::Percent() const {
  // With total 500, count 1000 and share 75, 250 "XOVER" lines give 250 * 75 / 500 = 37. The same
  // 250 lines in pass 2 of the six "XHDR" passes give (500 + 250) * 75 / 3000 = 18. The number
  // list fills the rest of the gauge: 400 lines give 400 * 25 / 1000 + 75 = 85.
  const std::uint64_t lines = LineCount(), total = total_, share = share_;
  std::uint64_t percent;
  if (kind_ == kPassXover)
    percent = (lines + linesBefore_) * share / total;
  else if (kind_ == kPassServerNumbers)
    percent = (count_ ? lines * (100 - share) / count_ : 0) + share;
  else
    percent = ((kind_ - 1u) * total + lines) * share / (total * 6);
  return static_cast<std::uint32_t>(percent);
}

void NewArticlesTaskStream::ShowProgress(bool noLog) {
  const std::uint32_t percent = Percent();
  if (percent == lastPercent_) return;
  lastPercent_ = percent;
  connection_.SetStatus(statusText_, static_cast<int>(percent), false, noLog);
}

void NewArticlesTaskStream::OnLine(std::string& line) {
  // The range 101 to 110 admits 10 lines. The sum is in 64 bits because a range of all 32-bit
  // numbers would wrap to 0.
  if (LineCount() > std::uint64_t{to_} - from_ + 1) throw XError(kLocReplyTooLong, kReplyTooLong);
  const char* text = line.c_str();
  std::uint32_t number = 0;
  if (!ReadReplyNumber(text, number) || number < from_ || number > to_) return;
  if (!buffer_->AddReplyPiece(kind_, line, true))
    connection_.Log(FormatString("   >[LINE TOO LONG: %lu characters dropped]", static_cast<unsigned long>(line.size())));
  ShowProgress(true);
}

NewArticlesTask::NewArticlesTask(DocMgr& manager, int mode, const SetN& records)
    : Task(kNewArticles, true),
      GroupFileView(manager),
      mode_(mode),
      groups_(manager, DocId::MakeGroupFile(), records),
      groupView_(manager) {}

// A number list cut off names only some of the articles the server has: the buffer uses it for
// nothing, so the headers merge and no stored article is taken for gone.
void NewArticlesTask::Abort() {
  // An "XOVER" line brings a whole header, but an "XHDR" pass brings one field for each article,
  // so a stop during those passes is merged as incomplete.
  if (stream_) FinishGroup(kind_ == kPassXover || kind_ == kPassServerNumbers);
}

bool NewArticlesTask::SkipFailedItem() {
  // When opening the list failed, NextGroup had already dropped the old stream, so Abort merges
  // nothing and the walk just moves on.
  if (step_ != kGroupOpening && step_ != kGroupSent) return false;
  Abort();
  return NextGroup();
}

bool NewArticlesTask::HoldsArticleList(const DocId& list) const {
  if (list_ && groupView_.GetDocId() == list) return true;
  // A separate iterator, so that looking ahead leaves the position of groups_ alone. It starts at
  // 0 if the cursor is still negative.
  SetNIter members(groups_);
  members.Restart(static_cast<std::uint32_t>(std::max<long>(groups_.GetCursor(), 0)));
  for (long record = members++; record >= 0; record = members++)
    if (GetArticleListDocId(record) == list) return true;
  return false;
}

bool NewArticlesTask::NextGroup() {
  finished_ = false;
  reportedLeft_ = 0;
  stream_.reset();
  list_ = nullptr;
  step_ = kNoGroup;
  const long record = groups_.Next();
  if (record < 0) {
    groupView_.Unlock();
    return false;
  }
  // Set before the list is opened, so that an exception from there counts as this group's own
  // failure.
  step_ = kGroupOpening;
  groupView_.SetDocId(GetArticleListDocId(record), true);
  list_ = groupView_.GetList();
  kind_ = kPassXover;
  step_ = kGroupOpen;
  return true;
}

std::string NewArticlesTask::GroupName() const { return list_ ? list_->GetName() : std::string(); }

bool NewArticlesTask::StartGroup(TaskMgrX& connection, std::uint32_t count, std::uint32_t first, std::uint32_t last) {
  first_ = first;
  last_ = last;
  std::unique_ptr<NewArticlesBuf> buffer = list_->CreateNewArticlesBuf(mode_, count, first, last);
  // The overlap of the server's range and the stored one: 100 to 900 against 50 to 600 gives 100
  // to 600. With no overlap low exceeds high, and the number list is not asked for.
  knownLow_ = std::max(first, buffer->GetStoredLowest());
  knownHigh_ = std::min(last, buffer->GetStoredHighest());
  // Stored articles below first count as gone without a list.
  checkKnownRange_ = buffer->GetCheckKnownRange() && knownLow_ <= knownHigh_;
  const std::uint32_t n = buffer->X().GetCapacity();
  if (n >= kHeadersForParseThread) buffer->ParseXoverOnThread();
  stream_ = std::make_unique<NewArticlesTaskStream>(std::move(buffer), connection);
  const std::string name = GroupName();
  ReportOlderLeft(connection);
  if (n == 0) {
    connection.SetStatus(FormatResourceString(mode_ == kRetrieveCatchUp ? kCatchingUp : kNoNewHeaders, name.c_str()), -1,
                         false, false);
    // Nothing to fetch, but the merge still runs; returning false tells the caller to send no
    // header command.
    FinishGroup(true);
    return false;
  }
  const unsigned long nl = n;
  std::string text;
  if (mode_ == kRetrieveSample)
    text = FormatResourceString(kSampleHeaders, nl, static_cast<unsigned long>(count), name.c_str());
  else if (mode_ == kRetrieveAll)
    text = FormatResourceString(n == 1 ? kAllHeader : kAllHeaders, nl, name.c_str());
  else
    text = FormatResourceString(n == 1 ? kNewHeader : kNewHeaders, nl, name.c_str());
  // Weighs a header as six lines and a listed number as one: 500 headers and a count of 1000 give
  // 300000 / 4000 = 75 percent for the headers. n is not 0 here, so the divisor is not either.
  const std::uint32_t share =
      checkKnownRange_ ? static_cast<std::uint32_t>(std::uint64_t{n} * 600 / (std::uint64_t{n} * 6 + count)) : 100;
  stream_->SetProgress(std::move(text), n, count, share);
  stream_->ShowProgress(false);
  return true;
}

std::vector<std::string> NewArticlesTask::StartCommand(bool listGroup, bool mayPipeline) {
  piecesPending_ = 0;
  pieceLines_ = 0;
  piecesRefused_ = false;
  // Each pass begins again at the first header of the buffer.
  stream_->Buffer().RewindCursor();
  const std::uint64_t from = stream_->Buffer().GetStart();
  // Comparing last_ with from comes first, since the unsigned difference would wrap for an empty
  // range.
  if (kind_ != kPassXover || !mayPipeline || last_ < from || last_ - from + 1 <= kPiecedFrom) return {FormatCommand(listGroup)};
  pieceFrom_ = from;
  askedTo_ = from - 1;
  return AskMorePieces();
}

std::vector<std::string> NewArticlesTask::AskMorePieces() {
  std::vector<std::string> commands;
  if (piecesRefused_) return commands;
  // For 1001 to 20000 the first call asks 16 pieces, 1001 to 1500 up to 8501 to 9000. Each reply
  // that ends then makes room for one more, and the last piece is cut at last_.
  for (; piecesPending_ < kPiecesAhead && askedTo_ < last_; ++piecesPending_) {
    const std::uint64_t from = askedTo_ + 1;
    askedTo_ = std::min<std::uint64_t>(last_, from + kPieceSize - 1);
    commands.push_back(FormatString(kCommands[kPassXover], static_cast<unsigned long>(from),
                                    static_cast<unsigned long>(askedTo_)));
  }
  return commands;
}

bool NewArticlesTask::RefusePieces() {
  // Once lines have been stored, the range can no longer be handed to the other passes from the
  // start.
  if (pieceLines_ != 0) return false;
  piecesRefused_ = true;
  // The refusal is itself the reply to one piece, so it comes off the pending count.
  EndPiece();
  return true;
}

void NewArticlesTask::PieceEmpty() {
  if (piecesPending_ != 0) EndPiece();
}

void NewArticlesTask::EndPiece() {
  --piecesPending_;
  // Must repeat the piece limits of AskMorePieces, or BeginCommand would drop valid lines as out
  // of range. With last_ at 6200, the piece from 6001 ends at 6200 and the next start is 6201.
  pieceFrom_ = std::min<std::uint64_t>(last_, pieceFrom_ + kPieceSize - 1) + 1;
}

std::string NewArticlesTask::FormatCommand(bool listGroup) const {
  if (kind_ != kPassServerNumbers)
    return FormatString(kCommands[kind_], static_cast<unsigned long>(stream_->Buffer().GetStart()),
                        static_cast<unsigned long>(last_));
  const unsigned long low = knownLow_, high = knownHigh_;
  if (listGroup) return FormatString("LISTGROUP %.400s %lu-%lu", GroupName().c_str(), low, high);
  return FormatString(kCommands[kind_], low, high);
}

TaskStream& NewArticlesTask::BeginCommand() {
  // Replies to pieces asked before the refusal still arrive and must be read, but they must not
  // reach the buffer.
  if (piecesRefused_) return dropped_;
  stream_->SetKind(kind_);
  stream_->SetLinesBefore(pieceLines_);
  if (kind_ == kPassServerNumbers)
    stream_->SetRange(knownLow_, knownHigh_);
  else if (piecesPending_ != 0)
    stream_->SetRange(static_cast<std::uint32_t>(pieceFrom_),
                      static_cast<std::uint32_t>(std::min<std::uint64_t>(last_, pieceFrom_ + kPieceSize - 1)));
  else
    stream_->SetRange(stream_->Buffer().GetStart(), last_);
  stream_->Reset();
  return *stream_;
}

void NewArticlesTask::ReplyEnded() {
  // Reached only when the reply came to its end, so a list cut off midway is not marked as ended.
  if (kind_ == kPassServerNumbers) stream_->Buffer().EndServerNumbers();
  if (piecesPending_ == 0) return;
  if (!piecesRefused_) pieceLines_ += stream_->LineCount();
  EndPiece();
}

// The number list is last when it is wanted. Otherwise the work ends after "XOVER" or after the
// last "XHDR" pass, whichever way the headers were fetched.
bool NewArticlesTask::EndCommand() const {
  if (kind_ == kPassServerNumbers) return true;
  return (kind_ == kPassXover || kind_ == kPassReferences) && !checkKnownRange_;
}

void NewArticlesTask::FinishGroup(bool complete) {
  if (finished_ || !stream_ || !list_) return;
  // Set before the merge, so that an abort after a merge that threw does not merge the same buffer
  // again.
  finished_ = true;
  HourGlass wait;
  list_->MergeNewArticles(stream_->Buffer(), complete);
  ReportOlderLeft(stream_->Connection());
}

void NewArticlesTask::ReportOlderLeft(TaskMgrX& connection) {
  const std::uint32_t left = stream_->Buffer().GetOlderLeft();
  if (left == reportedLeft_) return;
  // Shows only the growth since the last report: 300 at the start and 350 after the merge are
  // reported as 300, then 50.
  connection.SetStatus(FormatResourceString(kOlderLeft, static_cast<unsigned long>(left - reportedLeft_),
                                            GroupName().c_str()),
                       -1, false, false);
  reportedLeft_ = left;
}
