// Stored bodies of an article database: deleting them, writing retrieved ones, and the notes
// that stand in for a body whose binary attachment was decoded into a file.
#include <algorithm>
#include <cstring>
#include <ostream>

#include "foundation/resource_string.h"
#include "foundation/stream_store.h"
#include "store/article_file.h"
#include "store/article_state.h"
#include "store/msg_fields.h"

namespace {

// Rewrites the stored text of one article at a time and keeps its index record in step. A stored
// text starts with the header text line, whose length is the record's TextLength; after it may
// come an X-Attachment line naming a decoded file, then the message or a note in its place.
// Changes to a body go through RewriteStoredText, which lays that beginning down again and hands
// back a writer for the rest. A retrieval starts with OpenBodyWriter and ends in FinishBodyWrite
// or AbortBodyWrite, which also take the article out of the waiting set.
constexpr unsigned kSavedAsNote = 4583;
constexpr unsigned kBodyGoneNote = 4554;
// The longest X-Attachment line the program reads back: a path and its field name.
constexpr std::string::size_type kAttachmentLineMax = 8192;

// The message text with the name in place of its "%s", whatever the name's length.
std::string TextWithName(unsigned id, const std::string& name) {
  std::string text = ResourceString(id);
  const std::string::size_type at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

}  // namespace

void WriteSavedAsNote(std::ostream& out, const std::string& fileName) {
  out << TextWithName(kSavedAsNote, fileName);
}

// Positions count articles from 0 while record 0 of the index is the header, so position 0 is
// record 1.
void ArticleFile::WriteRecord(long p, const ArticleRec& record) {
  index->Write(static_cast<LONG>(p + 1), record);
}

void ArticleFile::AddUnread(long p) {
  const auto position = static_cast<std::uint32_t>(p);
  // The count grows only when Add reports a change, so marking an unread article again does not
  // count it twice.
  if (unread.Add(position) && threads.GetState(position) != kThreadIgnored) ++unreadCount;
}

std::string ArticleFile::ReadAttachmentFile(const ArticleRec& record) {
  // Only the line this program writes right after the header text line names a file: an
  // X-Attachment field of a received article, stored further on, never does.
  if (!data || GetBodyState(record) != kBodyStored || !(record.Flags & kArticleAttachmentDecoded)) return std::string();
  IStreamFile reader(*data, record.TextBlock, record.TextLength);
  std::string line;
  char piece[256];
  // All the text gathered so far is searched each time, so a CR LF split between two pieces is
  // still found.
  for (unsigned n; line.find("\r\n") == std::string::npos && line.size() < kAttachmentLineMax &&
                   (n = reader.Read(piece, sizeof piece)) > 0;)
    line.append(piece, n);
  const std::string::size_type end = line.find("\r\n");
  const std::string prefix = std::string(GetFieldName(kFieldXAttachment)) + ": ";
  if (end == std::string::npos || line.compare(0, prefix.size(), prefix) != 0) return std::string();
  // For "X-Attachment: a.jpg" the prefix has 14 characters and the CR LF stands at 19, so the 5
  // characters from 14 on are the name.
  return line.substr(prefix.size(), end - prefix.size());
}

std::unique_ptr<OStreamFile> ArticleFile::RewriteStoredText(const ArticleRec& record, const std::string& attachment) {
  // The old text goes as soon as the writer starts, so its header line is read first.
  char line[kHeaderTextSize];
  IStreamFile reader(*data, record.TextBlock);
  const unsigned length = reader.Read(line, std::min<unsigned>(record.TextLength, kHeaderTextSize));
  auto writer = std::make_unique<OStreamFile>(*data, record.TextBlock, reader.HeadBlock());
  writer->Write(line, length);
  if (!attachment.empty()) {
    OStreamStore out(*writer);
    WriteFieldById(out, kFieldXAttachment, attachment);
    // Callers go on writing through the writer itself, so the line must have left the stream
    // before that.
    out.flush();
  }
  return writer;
}

// Needs the record as it was before the body was dropped: its flags tell whether a file name is to
// be read, and that happens before the rewrite discards the old text.
void ArticleFile::DeleteBodyText(const ArticleRec& record) {
  const bool decoded = record.Flags & kArticleAttachmentDecoded;
  const std::string attachment = decoded ? ReadAttachmentFile(record) : std::string();
  std::unique_ptr<OStreamFile> writer = RewriteStoredText(record, attachment);
  if (decoded) {
    OStreamStore out(*writer);
    WriteSavedAsNote(out, attachment);
    out.flush();
  }
  writer->Commit();
}

// Without a decoded file the state becomes kBodyNone. With one and the full body, the state stays
// stored, because the note remains, and only the full-body flag goes. With the note alone the
// record is left unchanged.
bool ArticleFile::DropBody(ArticleRec& record) {
  const bool decoded = record.Flags & kArticleAttachmentDecoded;
  if (decoded && !(record.Flags & kArticleFullBodyKept)) return false;
  if (!decoded) SetBodyState(record, kBodyNone);
  record.Flags &= static_cast<std::uint16_t>(~kArticleFullBodyKept);
  return true;
}

bool ArticleFile::DeleteBody(long p) {
  ArticleRec record;
  if (!ReadRecord(p, record)) return false;
  const auto position = static_cast<std::uint32_t>(p);
  if (kept.Test(position) || waiting.Test(position) || !IsRecordBodyComplete(record)) return false;
  ArticleRec shortened = record;
  DropBody(shortened);
  // The shortened record is written before the text is cut, so the index does not promise a body
  // that is already gone. DeleteBodyText still gets the old record.
  WriteRecord(p, shortened);
  DeleteBodyText(record);
  return true;
}

void ArticleFile::DeleteAttachments(long p, bool keepFullBody) {
  ArticleRec record;
  if (!ReadRecord(p, record)) return;
  const ArticleRec old = record;
  // When the full body is there and is to be kept, only the flags change and the stored text is
  // not touched. Otherwise the text shrinks to its header line.
  const bool rewrite = !(keepFullBody && (record.Flags & kArticleFullBodyKept));
  if (rewrite) SetBodyState(record, owner.IsFolder() ? kBodyGone : kBodyNone);
  record.Flags &= static_cast<std::uint16_t>(~(kArticleFullBodyKept | kArticleAttachmentDecoded));
  WriteRecord(p, record);
  if (rewrite) RewriteStoredText(old, std::string())->Commit();
}

ArticleFile::StoredArticle ArticleFile::ReadStored(long p) {
  StoredArticle stored;
  if (!data || !ReadRecord(p, stored.record)) return stored;
  stored.position = p;
  IStreamFile reader(*data, stored.record.TextBlock, stored.record.TextLength);
  char piece[4096];
  for (unsigned n; (n = reader.Read(piece, sizeof piece)) > 0;) stored.text.append(piece, n);
  return stored;
}

void ArticleFile::RestoreStored(const StoredArticle& stored) {
  ArticleRec current;
  if (stored.position < 0 || !ReadRecord(stored.position, current)) return;
  dirty = true;
  // No attachment is passed, because the saved text already begins with its X-Attachment line if
  // it had one.
  std::unique_ptr<OStreamFile> writer = RewriteStoredText(current, std::string());
  writer->Write(stored.text.data(), static_cast<unsigned>(stored.text.size()));
  writer->Close();
  // The header line was written again where it stands now.
  ArticleRec record = stored.record;
  // State and flags come from the saved record, but the place and header length must be those of
  // the text just rewritten.
  record.TextBlock = current.TextBlock;
  record.TextLength = current.TextLength;
  WriteRecord(stored.position, record);
}

std::unique_ptr<OStreamFile> ArticleFile::OpenBodyWriter(long p) {
  ArticleRec record;
  if (!ReadRecord(p, record)) return nullptr;
  const bool decoded = record.Flags & kArticleAttachmentDecoded;
  // The file name is carried over into the new text, so a decoded article that is retrieved again
  // keeps its reference; FinishBodyWrite then flags that the full body follows it.
  return RewriteStoredText(record, decoded ? ReadAttachmentFile(record) : std::string());
}

void ArticleFile::FinishBodyWrite(long p, std::unique_ptr<OStreamFile> writer) {
  ArticleRec record;
  if (!ReadRecord(p, record)) return;
  const auto position = static_cast<std::uint32_t>(p);
  dirty = true;
  waiting.Clear(position);
  markedBodies.Remove(position);
  markedFiles.Remove(position);
  if (writer) {
    AddUnread(p);
    // The text is closed before the record says that a body is stored.
    writer->Close();
    SetBodyState(record, kBodyStored);
    if (record.Flags & kArticleAttachmentDecoded) record.Flags |= kArticleFullBodyKept;
    WriteRecord(p, record);
    return;
  }
  // The server no longer has the article.
  const int state = GetBodyState(record);
  if (state == kBodyNone) {
    SetBodyState(record, kBodyGone);
    WriteRecord(p, record);
  } else if (state == kBodyStored && (record.Flags & kArticleAttachmentDecoded)) {
    // The decoded file's note is written again with the message that the body is gone. The marks
    // were removed above, and passing true for keepMarks also avoids making the article unread.
    SetAttachmentFile(p, ReadAttachmentFile(record).c_str(), true, true);
  }
}

// The old body was discarded when the writer was opened, so the article falls back to the decoded
// file's note, or to its header line alone. The marks for retrieval stay; only the waiting state
// ends.
void ArticleFile::AbortBodyWrite(long p, std::unique_ptr<OStreamFile> writer) {
  dirty = true;
  if (p >= 0) waiting.Clear(static_cast<std::uint32_t>(p));
  if (writer) writer->Close();
  ArticleRec record;
  if (!ReadRecord(p, record)) return;
  if (record.Flags & kArticleAttachmentDecoded)
    SetAttachmentFile(p, ReadAttachmentFile(record).c_str(), true, false);
  else
    DeleteAttachments(p, false);
}

void ArticleFile::SetAttachmentFile(long p, const char* name, bool keepMarks, bool bodyGone) {
  ArticleRec record;
  if (!ReadRecord(p, record)) return;
  const auto position = static_cast<std::uint32_t>(p);
  dirty = true;
  waiting.Clear(position);
  if (!keepMarks) {
    markedBodies.Remove(position);
    markedFiles.Remove(position);
  }
  // Without a name the call has only cleared the waiting state and, if asked, the marks.
  if (!name || !*name) return;
  if (!keepMarks) AddUnread(p);
  const ArticleRec old = record;
  // A folder's message cannot be fetched again, so its text stays beside the reference.
  const bool keepMessage = owner.IsFolder() && !bodyGone && IsRecordBodyComplete(old);
  // Read now, because RewriteStoredText discards the old text.
  const std::string message = keepMessage ? ReadStoredMessage(old) : std::string();
  SetBodyState(record, kBodyStored);
  record.Flags |= kArticleAttachmentDecoded;
  if (keepMessage) record.Flags |= kArticleFullBodyKept;
  else record.Flags &= static_cast<std::uint16_t>(~kArticleFullBodyKept);
  WriteRecord(p, record);
  std::unique_ptr<OStreamFile> writer = RewriteStoredText(old, name);
  if (keepMessage) {
    writer->Write(message.data(), static_cast<unsigned>(message.size()));
  } else {
    OStreamStore out(*writer);
    WriteSavedAsNote(out, name);
    if (bodyGone) out << ResourceString(kBodyGoneNote);
    out.flush();
  }
  writer->Close();
}

std::string ArticleFile::ReadStoredMessage(const ArticleRec& record) {
  IStreamFile reader(*data, record.TextBlock, record.TextLength);
  std::string text;
  char piece[4096];
  for (unsigned n; (n = reader.Read(piece, sizeof piece)) > 0;) text.append(piece, n);
  // The reference line of an earlier decoding is written again by the caller.
  if (record.Flags & kArticleAttachmentDecoded) {
    const std::string::size_type end = text.find("\r\n");
    // Of "X-Attachment: a.jpg", CR LF and "Hi", the first 21 characters go and "Hi" stays; without
    // a CR LF nothing is left.
    text.erase(0, end == std::string::npos ? text.size() : end + 2);
  }
  return text;
}
