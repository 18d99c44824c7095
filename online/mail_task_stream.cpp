/*
 * Turns the lines of one message into a stored article: text gathers in the header until a blank
 * line or the size limit, StoreHeader then picks the folder and opens the writer, and later text
 * goes straight to it. Without a writer the remaining lines are still taken but go nowhere.
 * Deliver ends the message and resets the state for the next.
 */
#include "online/mail_task_stream.h"

#include <sstream>

#include "online/mail_mgr.h"
#include "store/msg_fields.h"
#include "store/msg_scanner.h"

MailTaskStream::MailTaskStream(DocMgr& manager, TaskMgrX* connection) : TaskStream(connection), view(manager) {}

MailTaskStream::~MailTaskStream() = default;

void MailTaskStream::MailReset() {
  writer.reset();
  inHeader = true;
  unrouted = false;
  header.clear();
  bytes = 0;
  tooLarge = false;
}

TaskStream& MailTaskStream::Restart() {
  MailReset();
  Reset();
  return *this;
}

void MailTaskStream::FileText(std::string& text, bool lineEnds) {
  if (lineEnds) text += "\r\n";
  if (tooLarge) return;
  bytes += text.size();
  if (bytes > maxMessageBytes) {
    tooLarge = true;
    writer.reset();
    return;
  }
  if (inHeader) {
    // A bare CR LF is 2 bytes and ends the header. That blank line, or the text that would pass
    // the limit, is written below, after the header.
    if (text.size() > 2 && header.size() + text.size() <= kHeaderSize) {
      header += text;
      return;
    }
    StoreHeader();
  }
  WriteLine(text);
}

void MailTaskStream::StoreHeader() {
  inHeader = false;
  std::istringstream in(header);
  MSGScanner scanner(&in);
  MsgFields fields;
  scanner.ReadFields(fields);
  DocId destination;
  if (!MailMgr::RouteMessage(fields, destination)) {
    unrouted = true;
    return;
  }
  // Messages in a row for the same folder reuse the view.
  if (!hasList || !(view.GetDocId() == destination)) {
    view.SetDocId(destination, true);
    hasList = true;
  }
  writer = view->BeginMessage(fields, record, true);
  writer->Write(header.data(), static_cast<unsigned>(header.size()));
  bodyStart = LineCount();
}

void MailTaskStream::WriteLine(const std::string& text) {
  if (writer) writer->Write(text.data(), static_cast<unsigned>(text.size()));
}

// A message that ended inside its header is stored with what it had.
bool MailTaskStream::Deliver() {
  if (inHeader && !tooLarge) StoreHeader();
  if (!writer) {
    MailReset();
    return false;
  }
  view->EndMessage(std::move(writer), record, LineCount() - bodyStart, false);
  MailReset();
  return true;
}
