/*
 * Fetches group names by the offset and length that an index record carries, without scanning the
 * file's lines.
 */
#include "store/group_name_file.h"

int GroupNameFile::Compare(const char& record, const LONG& key) const {
  const LONG own = static_cast<unsigned char>(record);
  return own < key ? -1 : own > key ? 1 : 0;
}

bool GroupNameFile::ReadName(const GroupRec& record, char* buffer) {
  // The length comes from 8 bits, at most 255, so the closing 0 still fits.
  const std::uint32_t length = record.NameLength();
  if (!ReadN(static_cast<LONG>(record.NameOffset()), buffer, static_cast<LONG>(length))) {
    buffer[0] = 0;
    return false;
  }
  buffer[length] = 0;
  return true;
}

std::string GroupNameFile::ReadName(const GroupRec& record) {
  char buffer[kMaxNameLength + 1];
  ReadName(record, buffer);
  return buffer;
}
