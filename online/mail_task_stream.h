// Files one received message, line by line: the header is collected (up to 30000 bytes), read
// into fields, routed through the mail filters to a folder, and the message is then written to
// that folder's article list as it arrives. Used by the POP3 check and the local SMTP server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/stream_file.h"
#include "online/task_stream.h"
#include "store/article_list.h"
#include "store/article_rec.h"

class MailTaskStream : public TaskStream {
 public:
  static constexpr std::size_t kHeaderSize = 30000;
  // The longest message text a folder's record holds (its length is a signed 32-bit count);
  // tests lower it.
  static inline std::uint64_t maxMessageBytes = 0x7FFFFFFF;

  MailTaskStream(DocMgr& manager, TaskMgrX* connection);
  ~MailTaskStream() override;

  // Drops a message being stored; the next line begins a header.
  void MailReset();
  TaskStream& Restart();
  // Finishes the message and files it; false when it could not be stored (no folder takes it).
  bool Deliver();
  void WriteLine(const std::string& text);
  // One received line (without CR LF): into the header, or into the message being stored.
  void FileLine(std::string& line) { FileText(line, true); }
  // Text of a line; the line's CR LF comes back after its last piece.
  void FileText(std::string& text, bool lineEnds);
  // The message outgrew what the store holds: it is dropped, not filed.
  bool TooLarge() const { return tooLarge; }

 protected:
  void OnLine(std::string& line) override { FileLine(line); }
  void OnLinePiece(std::string& piece, bool last) override { FileText(piece, last); }

 private:
  void StoreHeader();

  bool inHeader = true;
  std::string header;
  ArticleRec record;
  ArticleListView view;
  bool hasList = false;
  std::unique_ptr<OStreamFile> writer;
  std::uint32_t bodyStart = 0;
  // A header that could not be routed: the message is read and dropped.
  bool unrouted = false;
  std::uint64_t bytes = 0;
  bool tooLarge = false;
};
