// "GROUPS.DAT": the names of the group index, one CR LF line per record in record order.
#pragma once

#include <string>

#include "foundation/file_array.h"
#include "store/group_rec.h"

class GroupNameFile : public FileArray<char> {
 public:
  static constexpr std::size_t kMaxNameLength = 255;

  using FileArray<char>::FileArray;
  int Compare(const char& record, const LONG& key) const override;

  // The record's name into a buffer of kMaxNameLength + 1 bytes, ended with 0. A name that lies
  // beyond the file reads as empty (false).
  bool ReadName(const GroupRec& record, char* buffer);
  std::string ReadName(const GroupRec& record);
};
