// Sending one outbox message: each part is prepared in transmit form in a temporary file, then
// sent after "POST" (an article) or "DATA" (a mail); the outcome goes back to the outbox record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "online/file_task_stream.h"
#include "online/smtp_dialogue.h"
#include "online/task.h"
#include "store/out_box_view.h"
#include "store/recipient_list_builder.h"

class TaskMgrX;

// "TMPn.$$$" in the home directory for the first n that names nothing on disk.
std::string MakeTempFileName();

class PostArticleTask : public Task {
 public:
  PostArticleTask(DocMgr& manager, LONG index) : PostArticleTask(manager, index, kPost, false) {}
  // A message still held is released unchanged.
  ~PostArticleTask() override;

  // Released as failed.
  void Abort() override;
  void OnSendProgress(int bytes) override;

  // Binds the task and prepares the first part; false when there is nothing to send.
  bool Begin(TaskMgrX& connection);
  bool PrepareMessage();
  // After a part was accepted: the next one, or false with the message released as sent.
  bool NextMessage();
  void Release();
  // The prepared part, read from its start.
  std::istream& Prepared();

 protected:
  PostArticleTask(DocMgr& manager, LONG index, WORD kind, bool mail);
  virtual RecipientList* Recipients() { return nullptr; }

 private:
  void ReleaseAs(int result);

  TaskMgrX* owner_ = nullptr;
  MsgView message_;
  std::int32_t partNumber_ = 0;
  bool busy_ = true;
  std::unique_ptr<FileTaskStream> temp_;
  bool mail_;
  std::string statusText_;
  std::uint32_t sent_ = 0;
  std::uint32_t total_ = 1;
  std::uint16_t lastPercent_ = 0;
};

class SendMailTask : public PostArticleTask, public SmtpTaskLink {
 public:
  SendMailTask(DocMgr& manager, LONG index) : PostArticleTask(manager, index, kSendMail, true) {}
  bool Begin(TaskMgrX& connection) override { return PostArticleTask::Begin(connection); }
  bool NextMessage() override { return PostArticleTask::NextMessage(); }
  std::deque<std::string>& RecipientList() override { return addresses_; }
  std::istream& PreparedMessage() override { return Prepared(); }

 protected:
  ::RecipientList* Recipients() override { return &addresses_; }

 private:
  ::RecipientList addresses_;
};
