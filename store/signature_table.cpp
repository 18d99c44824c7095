/*
 * Hashes the signatures into buckets by upper-cased name and compares names without regard to case
 * inside a bucket. The constructor parses the file into the buckets; later changes stay in memory
 * and set modified. Save first writes the whole table through a temporary file, then rewrites the
 * body files whose text differs from the disk. An exception on the way leaves modified set, so a
 * later Save tries again.
 */
#include "store/signature_table.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/file_error_text.h"
#include "foundation/file_transaction.h"
#include "foundation/hash_string.h"
#include "foundation/ini_paths.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"
#include "platform/win/win_string.h"
#include "store/msg_fields.h"
#include "store/msg_scanner.h"

namespace {

constexpr const char* kSignatureFileName = "SIG.DAT";
constexpr const char* kSignatureTempName = "SIG.TMP";
constexpr const char* kBodyTempSuffix = ".$$$";
constexpr unsigned kMsgSignatureFileWrite = 4789;
constexpr unsigned kMsgBodyFileWrite = 4788;
constexpr std::uint32_t kLocSignatureFileWrite = MakeLocation(kLocProductApp, 47, 458);
constexpr std::uint32_t kLocBodyFileWrite = MakeLocation(kLocProductApp, 47, 213);

// The errno value comes in as an argument, fixed before the message is built, because the calls
// made here may change errno.
[[noreturn]] void ThrowWriteError(std::uint32_t location, unsigned id, const std::string& path, int error) {
  throw XError(location, -1, FormatResourceString(id, path.c_str(), FileErrorText(error).c_str()));
}

bool SameName(const std::string& a, const std::string& b) { return lstrcmpi(a.c_str(), b.c_str()) == 0; }

// The file a body-file name finally names, so that a link is followed rather than replaced.
std::string ResolvedPath(const std::string& fileName) {
  char resolved[PATH_MAX];
  return ::realpath(fileName.c_str(), resolved) ? std::string(resolved) : fileName;
}

void ReplaceBodyFile(const std::string& fileName, const std::string& text) {
  std::string path = ResolvedPath(fileName);
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) ThrowWriteError(kLocBodyFileWrite, kMsgBodyFileWrite, fileName, errno);
  // A read-only body file stays as it is, as it would if it were opened for writing.
  if (!(status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) {
    ThrowWriteError(kLocBodyFileWrite, kMsgBodyFileWrite, fileName, EACCES);
  }
  // The temporary file is made beside the resolved target, as "body.txt.$$$" for "body.txt". Being
  // a new file, it is given the old one's permission bits before it takes its place.
  FileTransaction<Signature> transaction((path + kBodyTempSuffix).c_str(), FileTransBase::kFullPath);
  {
    std::ofstream out(transaction.GetTempPath(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a full disk shows in the stream state before the old file is
    // replaced.
    out.close();
    if (!out) ThrowWriteError(kLocBodyFileWrite, kMsgBodyFileWrite, fileName, errno);
  }
  ::chmod(transaction.GetTempPath().c_str(), status.st_mode & 07777);
  transaction.Commit(path, nullptr);
}

}  // namespace

SignatureTable::SignatureTable() { Load(); }

SignatureTable::Bucket& SignatureTable::BucketOf(const std::string& name) {
  std::string upper = name;
  AnsiUpper(upper.data());
  // The hash must be of the upper-cased copy: "Home" and "HOME" have to share a bucket, since Find
  // looks in no other.
  return buckets[HashString(upper.c_str()) % kBuckets];
}

Signature* SignatureTable::Find(const std::string& name) {
  for (Signature& signature : BucketOf(name)) {
    if (SameName(signature.GetName(), name)) return &signature;
  }
  return nullptr;
}

// Fills the buckets directly instead of through Add, so a freshly loaded table does not count as
// modified.
void SignatureTable::Load() {
  std::ifstream file(HomePath(kSignatureFileName), std::ios::binary);
  if (!file) return;
  MSGScanner scanner(&file);
  // Records whose name was cut at a NUL byte come last, so that they never hide an intact one.
  std::vector<Signature> damaged;
  for (int id = 0; id != kFieldEOF;) {
    std::string name;
    std::string bodyFile;
    bool anyLine = false;
    while ((id = scanner.NextField()) != kFieldBody && id != kFieldEOF) {
      anyLine = true;
      if (id == kFieldXSignature) {
        name = scanner.GetFieldValue(false);
      } else if (id == kFieldXSignatureFile) {
        bodyFile = scanner.GetFieldValue(false);
      }
    }
    // End of file with no line before it is the normal end. After some lines it is a record cut
    // short, which is still kept if it has a name.
    if (id == kFieldEOF && !anyLine) break;
    // A name is text: a damaged record keeps what comes before a NUL byte, so that it cannot pass
    // for the empty name, and one left empty counts as a record without a name.
    const bool cut = name.find('\0') != std::string::npos;
    // Without a NUL, find gives npos and the full size stands; with one after the second letter,
    // the name shrinks to two characters.
    name.resize(std::min(name.size(), name.find('\0')));
    bodyFile.resize(std::min(bodyFile.size(), bodyFile.find('\0')));
    // A record without a name is dropped, but its body must still be passed over, or its lines
    // would be taken for the next record's fields.
    if (!name.empty()) {
      std::ostringstream body;
      scanner.CopyBody(body, MSGScanner::kCopyDotTerminated, false);
      // The first record of a name wins.
      if (cut) damaged.emplace_back(name, body.str(), bodyFile);
      else if (!Find(name)) BucketOf(name).emplace_back(name, body.str(), bodyFile);
    } else if (scanner.SkipBody(true)) {
      scanner.ReleaseLine();
    }
  }
  // Taken in file order, so of two damaged records with the same shortened name the first wins
  // here too.
  for (Signature& signature : damaged)
    if (!Find(signature.GetName())) BucketOf(signature.GetName()).push_back(std::move(signature));
}

bool SignatureTable::Add(const Signature& signature) {
  if (Find(signature.GetName())) return false;
  BucketOf(signature.GetName()).push_back(signature);
  modified = true;
  return true;
}

bool SignatureTable::Rename(const std::string& oldName, const std::string& newName) {
  Signature* old = Find(oldName);
  if (!old) return false;
  Signature* other = Find(newName);
  // Both pointers are the same when only the case changes, as from "home" to "Home", and that is
  // allowed.
  if (other && other != old) return false;
  // The copy must be made before Delete, which destroys the list entry that old points to.
  Signature renamed = old->Renamed(newName);
  Delete(oldName);
  BucketOf(newName).push_back(renamed);
  modified = true;
  return true;
}

bool SignatureTable::SetText(const std::string& name, const std::string& text, const std::string& fileName) {
  Signature* signature = Find(name);
  if (signature && !signature->SetText(text, fileName)) return false;
  modified = true;
  return true;
}

void SignatureTable::Delete(const std::string& name) {
  Bucket& bucket = BucketOf(name);
  for (auto it = bucket.begin(); it != bucket.end(); ++it) {
    if (SameName(it->GetName(), name)) {
      // The iterator is dead after erase, so the loop has to end here; names are unique, so there
      // is no second match to look for.
      bucket.erase(it);
      break;
    }
  }
  modified = true;
}

void SignatureTable::WriteSignatureFile() const {
  std::string path = HomePath(kSignatureFileName);
  FileTransaction<SignatureTable> transaction(kSignatureTempName);
  {
    std::ofstream out(transaction.GetTempPath(), std::ios::binary | std::ios::trunc);
    for (const Bucket& bucket : buckets) {
      for (const Signature& signature : bucket) {
        WriteFieldById(out, kFieldXSignature, signature.GetName());
        if (!signature.GetFileName().empty()) {
          WriteFieldById(out, kFieldXSignatureFile, signature.GetFileName());
          // The empty line ends the fields and the lone dot ends an empty body. The text belongs
          // to the body file, so the signature's stored text is not written.
          out << "\r\n.\r\n";
        } else {
          std::istringstream text(signature.GetStoredText());
          MSGScanner(&text).CopyBody(out, MSGScanner::kCopyTransmit, false);
        }
      }
    }
    out.close();
    if (!out) ThrowWriteError(kLocSignatureFileWrite, kMsgSignatureFileWrite, path, errno);
  }
  transaction.Commit(path, nullptr);
}

void SignatureTable::WriteChangedBodyFiles() const {
  for (const Bucket& bucket : buckets) {
    for (const Signature& signature : bucket) {
      // A text that was never loaded cannot have been edited, so its file need not be read.
      if (signature.GetFileName().empty() || !signature.IsFileTextLoaded()) continue;
      std::string current;
      // A body file that cannot be read is left alone.
      if (!ReadSignatureFile(signature.GetFileName(), current)) continue;
      // Both sides come under the same 3999-byte limit when read: an unedited file of 5000 bytes
      // compares equal and is not rewritten, which keeps its tail.
      if (current != signature.GetLoadedFileText()) ReplaceBodyFile(signature.GetFileName(), signature.GetLoadedFileText());
    }
  }
}

void SignatureTable::Save() {
  if (!modified) return;
  WriteSignatureFile();
  WriteChangedBodyFiles();
  modified = false;
}

// position points into a live list, so deleting or renaming the signature it stands on makes the
// iterator unusable.
SignatureTableIter::SignatureTableIter(SignatureTable& table) : table(table) {
  position = table.buckets[0].begin();
  SkipEmptyBuckets();
}

void SignatureTableIter::SkipEmptyBuckets() {
  // position is compared only with the end of its own bucket's list, as iterators of different
  // lists must not be compared. After the last bucket, bucket is 111, IsValid is false and
  // position must not be read.
  while (bucket < SignatureTable::kBuckets && position == table.buckets[bucket].end()) {
    if (++bucket < SignatureTable::kBuckets) position = table.buckets[bucket].begin();
  }
}

void SignatureTableIter::Next() {
  if (!IsValid()) return;
  ++position;
  SkipEmptyBuckets();
}
