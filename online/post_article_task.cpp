/*
 * Carries one outbox message from its record to the connection, one part at a time. Begin binds
 * the owning connection, and PrepareMessage writes the current part into a temporary file, which
 * Prepared hands out for sending and OnSendProgress measures. NextMessage repeats this until no
 * further part is built, then gives the message back as sent. While busy_ is set the message is
 * still held; Release, Abort and the destructor clear it, so only one outcome is reported.
 */
#include "online/post_article_task.h"

#include "foundation/filename.h"
#include "foundation/hour_glass.h"
#include "foundation/ini_paths.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"
#include "online/task_mgr_x.h"

namespace {

constexpr int kCannotCreateTemp = 4493;
constexpr int kPostingMessage = 4505;
constexpr int kSendingMessage = 4506;
constexpr int kFormatting = 4905;
constexpr int kLastTempNumber = 32767;
constexpr std::uint32_t kLocTempFile = MakeLocation(kLocProductApp, 24, 1263);

LONG RecordHead(DocMgr& manager, LONG index) {
  OutBoxView outbox(manager);
  OutBoxRec record;
  return outbox.GetOutBox()->ReadRecord(index, record) ? static_cast<LONG>(record.head) : 0;
}

}  // namespace

std::string MakeTempFileName() {
  Filename path(HomePath("X.$$$").c_str());
  for (int n = 1; n < kLastTempNumber; ++n) {
    path.SetName(FormatString("TMP%d", n).c_str());
    if (path.PathKind() == 0) break;
  }
  return path.Path();
}

PostArticleTask::PostArticleTask(DocMgr& manager, LONG index, WORD kind, bool mail)
    : Task(kind, true), message_(manager, static_cast<DWORD>(RecordHead(manager, index)), index), mail_(mail) {}

PostArticleTask::~PostArticleTask() {
  temp_.reset();
  if (busy_) ReleaseAs(OutBox::kNotAttempted);
}

void PostArticleTask::Abort() {
  if (busy_) ReleaseAs(OutBox::kFailed);
}

void PostArticleTask::ReleaseAs(int result) {
  // Cleared before MarkSent, so that a failure there does not make the destructor report a second
  // outcome.
  busy_ = false;
  try {
    message_.MarkSent(result, mail_);
  } catch (...) {
    // Called while the task is dropped: the outbox keeps the message as it was.
  }
}

void PostArticleTask::Release() {
  busy_ = false;
  message_.MarkSent(OutBox::kSent, mail_);
}

bool PostArticleTask::Begin(TaskMgrX& connection) {
  owner_ = &connection;
  return PrepareMessage();
}

bool PostArticleTask::PrepareMessage() {
  if (partNumber_ < 0) return false;
  owner_->SetStatusMsg(kFormatting, -1, false, true);
  HourGlass wait;
  // Without this reset the assignment below would construct the new stream while the old one still
  // existed.
  temp_.reset();
  temp_ = std::make_unique<FileTaskStream>(MakeTempFileName());
  std::string subject;
  const bool built = message_.BuildTransmitMessage(*temp_, Recipients(), partNumber_, subject) != 0;
  if (built) {
    temp_->flush();
    const auto size = static_cast<std::uint32_t>(temp_->tellp());
    // At least 1, because OnSendProgress divides by it.
    total_ = size ? size : 1;
    sent_ = 0;
    lastPercent_ = 0;
    statusText_ = FormatResourceString(mail_ ? kSendingMessage : kPostingMessage, subject.c_str());
    owner_->SetStatus(statusText_, 0, false, false);
  }
  temp_->seekg(0);
  // seekg does not clear an earlier failure, so this one test covers creating, writing and
  // rewinding the file.
  if (temp_->fail()) throw XError(kLocTempFile, kCannotCreateTemp, FormatResourceString(kCannotCreateTemp, temp_->Path().c_str()));
  return built;
}

bool PostArticleTask::NextMessage() {
  if (PrepareMessage()) return true;
  Release();
  return false;
}

std::istream& PostArticleTask::Prepared() {
  temp_->clear();
  temp_->seekg(0);
  return *temp_;
}

void PostArticleTask::OnSendProgress(int bytes) {
  if (bytes <= 0) return;
  sent_ += static_cast<std::uint32_t>(bytes);
  // The product needs 64 bits: 50,000,000 bytes times 100 exceeds 32 bits; of 80,000,000 they give
  // 62 percent.
  const auto percent = static_cast<std::uint16_t>(static_cast<std::uint64_t>(sent_) * 100 / total_);
  if (percent == lastPercent_ || !owner_) return;
  lastPercent_ = percent;
  owner_->SetStatus(statusText_, percent, false, true);
}
