/*
 * Writes one outbox message as it goes over the wire, one part for each call of
 * BuildTransmitMessage: headers, wrapped text, tag line, then a uuencoded slice of the attachment,
 * closed by a lone dot. The caller starts with part number 0 and passes the updated number back
 * until it turns -1. Between calls only that number and the date kept in the outbox record carry
 * over; the stored form and the attachment are read afresh each time. WrapBody and WriteUuLine
 * double a leading dot, so their lines cannot pass for the closing one.
 */
#include "store/transmit_form.h"

#include <algorithm>
#include <cstdio>
#include <ctype.h>
#include <fcntl.h>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/filename.h"
#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "foundation/settings.h"
#include "foundation/setting_ids.h"
#include "foundation/system_clock.h"
#include "foundation/xerror.h"
#include "platform/win/text_codec.h"
#include "store/header_fold.h"
#include "store/message_group_props.h"
#include "store/out_box.h"
#include "store/out_box_stored_form.h"
#include "store/signature_table.h"
#include "store/wrap_body.h"

const char kTransmitFullVersion[] = KOLVI_VERSION;
const char kTransmitShortVersion[] = KOLVI_VERSION;
const char kProductInfoAddress[] = "info@kolvi.example";

namespace {

constexpr std::uint32_t kLocAttachmentOpen = MakeLocation(kLocProductApp, 45, 1212);
constexpr int kAttachmentOpenMessage = 4794;
constexpr long kUuLineBytes = 45;
// A multiple of 45 (512 lines), so that a piece read in full is cut into full lines.
constexpr long kReadPiece = 23040;

// Six bits give '!' (1) to '_' (63); zero becomes a backtick instead of a space, so no encoded
// line holds blanks that could be lost on the way.
char UuChar(unsigned value) { return value == 0 ? '`' : static_cast<char>(value + 32); }

// Opens for reading; the caller closes.
class AttachmentFile {
 public:
  explicit AttachmentFile(const std::string& path) : fd(::open(path.c_str(), O_RDONLY)) {
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      // No destructor runs for an object whose constructor throws, so a descriptor opened on a
      // directory or device is closed here.
      if (fd >= 0) ::close(fd);
      throw XError(kLocAttachmentOpen, kAttachmentOpenMessage, FormatResourceString(kAttachmentOpenMessage, path.c_str()));
    }
    length = status.st_size;
  }
  ~AttachmentFile() { ::close(fd); }
  AttachmentFile(const AttachmentFile&) = delete;
  AttachmentFile& operator=(const AttachmentFile&) = delete;

  long Length() const { return static_cast<long>(length); }

  // Encodes n bytes from the offset as uuencoded lines.
  void Encode(std::ostream& out, long offset, long n) {
    std::string piece;
    while (n > 0) {
      const long want = std::min(n, kReadPiece);
      piece.resize(static_cast<std::size_t>(want));
      const ssize_t got = ::pread(fd, piece.data(), static_cast<std::size_t>(want), offset);
      if (got <= 0) break;
      const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
      for (long at = 0; at < got; at += kUuLineBytes)
        WriteUuLine(out, bytes + at, static_cast<int>(std::min<long>(kUuLineBytes, got - at)));
      offset += got;
      n -= got;
    }
  }

 private:
  int fd;
  off_t length = 0;
};

std::string NormalisedNewsgroups(const std::string& value) {
  std::string joined;
  std::string::size_type at = 0;
  while ((at = value.find_first_not_of(" \t,", at)) != std::string::npos) {
    const auto end = value.find_first_of(" \t,", at);
    if (!joined.empty()) joined += ',';
    joined += value.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end;
  }
  return joined;
}

std::string LowerNameExt(const std::string& path) {
  std::string name = Filename(path.c_str()).NameExt();
  for (char& c : name) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
  return name;
}

// The named signature's text; empty when there is none to add.
std::string SignatureText(const std::string& name) {
  if (name.empty()) return {};
  SignatureTable table;
  Signature* signature = table.Find(name);
  if (!signature) return {};
  int state = 0;
  std::string text = signature->GetText(state);
  return state == Signature::kMissingFile ? std::string() : text;
}

void WriteTagLine(std::ostream& out) {
  out << "[Posted with " << kProductWord << ' ' << kTransmitShortVersion << ". For info, email " << kProductInfoAddress
      << ".]\r\n";
}

}  // namespace

int CountDigits(long n) {
  if (n < 10) return 1;
  if (n < 100) return 2;
  if (n < 1000) return 3;
  if (n < 10000) return 4;
  if (n < 100000) return 5;
  return 6;
}

// Packs each three bytes into four characters. Bytes missing at the end count as zero, and the
// leading length character tells the reader to drop them: the single byte 0x41 gives "!00``".
void WriteUuLine(std::ostream& out, const unsigned char* bytes, int n) {
  std::string line(1, UuChar(static_cast<unsigned>(n)));
  for (int i = 0; i < n; i += 3) {
    const unsigned b0 = bytes[i];
    const unsigned b1 = i + 1 < n ? bytes[i + 1] : 0;
    const unsigned b2 = i + 2 < n ? bytes[i + 2] : 0;
    line += UuChar(b0 >> 2);
    line += UuChar(((b0 << 4) | (b1 >> 4)) & 0x3F);
    line += UuChar(((b1 << 2) | (b2 >> 6)) & 0x3F);
    line += UuChar(b2 & 0x3F);
  }
  // Only a length of 14 maps to a dot (14 + 32 = 46).
  if (line[0] == '.') out.put('.');
  out << line << "\r\n";
}

// Null recipients mean a news post, otherwise mail whose envelope is appended to the list. Returns
// 0 for a negative part number, an unreadable record or an empty envelope, in each case before
// anything is written to the stream.
int OutBox::BuildTransmitMessage(LONG i, std::ostream& out, RecipientList* recipients, std::int32_t& partNumber,
                                 std::string& subject) {
  OutBoxRec record;
  OutBoxStoredForm form;
  if (partNumber < 0 || !ReadRecord(i, record) || !form.Read(data, record.head)) return 0;
  const bool mail = recipients != nullptr;
  MsgFields& fields = form.fields;

  std::string value;
  if (fields.Get(kFieldNewsgroups, value)) fields.Set(kFieldNewsgroups, NormalisedNewsgroups(value));
  const DefGroupProps props = GetMessageGroupProps(fields, GetManager());

  std::int32_t date;
  // The first call stamps the record and later calls count on from it, so the parts carry distinct
  // dates in order: part number 3 is dated three seconds after the stored time.
  if (partNumber == 0) {
    date = static_cast<std::int32_t>(ReadGmtClockSeconds());
    record.date = date;
    WriteRecord(i, record);
    NotifyViews(kNotifyItemChanged, 0, i);
  } else {
    date = record.date + partNumber;
  }
  fields.Set(kFieldDate, FormatOutBoxDate(date));
  fields.Set(mail ? kFieldXMailer : kFieldXNewsreader,
             std::string(kMakerWord) + ' ' + kProductWord + ' ' + kTransmitFullVersion);
  props.AddDefaultFields(fields, mail);
  // Values from the defaults or an older stored form may still hold line breaks.
  FoldHeaderValues(fields);

  // Done while the fields still hold Bcc, which is removed below so that the other recipients do
  // not see it.
  if (mail) {
    RecipientList envelope;
    if (BuildEnvelope(fields, envelope) == 0) return 0;
    recipients->insert(recipients->end(), envelope.begin(), envelope.end());
  }

  std::string signatureName;
  if (!fields.Get(kFieldXSignature, signatureName)) signatureName = props.GetSignature();
  std::string attachmentPath;
  const bool attached = fields.Get(kFieldXAttachment, attachmentPath) && !attachmentPath.empty();

  fields.StripFields(mail ? kFieldMail : kFieldNews);
  if (mail) fields.Remove(kFieldBcc);
  subject.clear();
  fields.Get(kFieldSubject, subject);

  const bool emptyBody = form.bodyLength < 3;
  const int textMode = GetIntParam(Setting::AttachmentTextMode);
  long part = 0;
  long partBytes = 0;
  long parts = 0;
  std::unique_ptr<AttachmentFile> file;
  if (attached) {
    file = std::make_unique<AttachmentFile>(attachmentPath);
    if (GetIntParam(Setting::AttachmentPartitionMode) == 1) {
      partBytes = std::max(file->Length(), 1L);
      parts = file->Length() > 0 ? 1 : 0;
    } else {
      // A part is a whole number of full lines. At the minimum of 100 lines it takes 4500 bytes,
      // and a file of 10000 bytes gives (10000 + 4499) / 4500 = 3 parts.
      partBytes = kUuLineBytes * std::max<long>(GetIntParam(Setting::AttachmentPartitionLines), 100);
      parts = (file->Length() + partBytes - 1) / partBytes;
    }
    // Part 0 holds the text alone and comes first only in text mode 0 with a body that is not
    // empty; otherwise the first call goes straight to part 1.
    part = partNumber > 0 ? partNumber : (textMode != 0 || emptyBody ? 1 : 0);
    const std::string name = LowerNameExt(attachmentPath);
    const int digits = CountDigits(parts);
    // The precisions cut a long subject or name so that the counter at the end survives; the part
    // is padded with zeros to the width of the total, as in (03/12).
    subject = subject.empty()
                  ? FormatString("%.400s (%0*ld/%ld)", name.c_str(), digits, part, parts)
                  : FormatString("%.350s - %.100s (%0*ld/%ld)", subject.c_str(), name.c_str(), digits, part, parts);
    fields.Set(kFieldSubject, subject);
  }

  FoldLongHeaderLines(fields);
  fields.Write(out);
  out << "\r\n";

  const bool withText = !attached || (!emptyBody && ((textMode == 0 && part == 0) || (textMode == 1 && part == 1)));
  if (withText) {
    // A quoted Windows-1252 message under a UTF-8 signature, or the other way round.
    std::string bodyText = form.body;
    std::string signatureText = SignatureText(signatureName);
    ToOneEncoding(bodyText, signatureText);
    std::istringstream body(bodyText);
    WrapBody(out, body, false);
    if (!signatureText.empty()) {
      std::istringstream signature(signatureText);
      WrapBody(out, signature, true);
    }
    out << "\r\n";
  }

  // Once for a message: in its only part, in part 0, or in part 1 where no part 0 went before.
  if (GetIntParam(Setting::MessageSendTagLine) &&
      (!attached || part == 0 || (part == 1 && (textMode != 0 || emptyBody)))) {
    WriteTagLine(out);
    if (part == 1) out << "\r\n";
  }

  if (!attached) {
    partNumber = -1;
  } else if (part == 0) {
    partNumber = 1;
  } else {
    if (part == 1) out << "begin " << GetStringParam(Setting::AttachmentFileMode) << ' ' << LowerNameExt(attachmentPath) << "\r\n";
    const long offset = (part - 1) * partBytes;
    const long left = std::max(file->Length() - offset, 0L);
    const long size = std::min(left, partBytes);
    file->Encode(out, offset, size);
    // The slice reaches the end of the file. A file of exactly 9000 bytes in parts of 4500 ends
    // here with part 2, so no empty third part follows; an empty file ends in part 1.
    if (left == size) {
      out << "`\r\nend\r\n";
      partNumber = -1;
    } else {
      partNumber = static_cast<std::int32_t>(part + 1);
    }
  }
  out << ".\r\n";
  out.flush();
  return 1;
}
