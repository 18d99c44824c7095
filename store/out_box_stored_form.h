// The stored form of an outbox message in "outbox.dat": its header fields in text form, an
// empty line, then the body as the compose window's text holds it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/blk_file.h"
#include "store/msg_fields.h"

struct OutBoxStoredForm {
  MsgFields fields;
  std::string body;
  // The record's bytes after the header's empty line.
  std::size_t bodyLength = 0;

  // False when the record cannot be read.
  bool Read(BlkFile& file, DWORD head);
};

// The Date of an outbox message at that moment: in GMT when Message/GMTDates is on, else in
// the local zone with its offset.
std::string FormatOutBoxDate(std::int32_t gmtSeconds);
