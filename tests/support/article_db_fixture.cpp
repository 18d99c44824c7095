/*
 * Produces the on-disk bytes of article databases: block records in a DAT file, the fixed-size
 * records of an index, and position sets. StoredArticle writes the text through StoreBlockRecord
 * and keeps the returned head block in the record, which IndexBytes can then lay out.
 */
#include "tests/support/article_db_fixture.h"

#include "foundation/blk_file.h"
#include "foundation/stream_file.h"

std::uint32_t StoreBlockRecord(const std::string& datPath, const std::string& bytes) {
  BlkFile file(datPath);
  OStreamFile writer(file);
  writer.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
  writer.Close();
  return writer.GetHead();
}

std::string IndexBytes(const ArticleFileHeader& header, const std::vector<ArticleRec>& records) {
  std::string bytes(ArticleRec::kRecordSize * (records.size() + 1), '\0');
  auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
  header.Store(out);
  // The pointer moves before each store, so the first article lands one record size in, behind the
  // header.
  for (const ArticleRec& record : records) record.Store(out += ArticleRec::kRecordSize);
  return bytes;
}

std::string SetBytes(std::initializer_list<std::uint32_t> members) {
  std::vector<std::uint8_t> words;
  for (std::uint32_t m : members) {
    // Grows by whole 32-bit words, zero-filled: member 40 needs (40 / 32 + 1) * 4 = 8 bytes and
    // sets bit 0 of byte 5.
    if (words.size() < (m / 32 + 1) * 4) words.resize((m / 32 + 1) * 4);
    words[m / 8] |= static_cast<std::uint8_t>(1u << (m % 8));
  }
  std::string bytes;
  bytes += static_cast<char>(words.size() & 0xFF);
  bytes += static_cast<char>(words.size() >> 8);
  bytes.append(words.begin(), words.end());
  return bytes;
}

ArticleRec StoredArticle(const std::string& datPath, const std::string& headerLine,
                         const std::string& message) {
  ArticleRec record;
  record.TextBlock = StoreBlockRecord(datPath, headerLine + message);
  // The length covers the header line only, though the block also holds the message; it must fit
  // 16 bits.
  record.TextLength = static_cast<std::uint16_t>(headerLine.size());
  record.Flags = kArticleCurrentVersion << kArticleVersionShift;
  record.Links = kLinkThreadStart | kLinkThreadEnd;
  return record;
}
