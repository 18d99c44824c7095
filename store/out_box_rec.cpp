/*
 * Converts an outbox record between its little-endian bytes and memory, and works out from the
 * flags which tasks a message still needs.
 */
#include "store/out_box_rec.h"

#include <cstring>

#include "foundation/little_endian.h"

void OutBoxRec::Load(const std::uint8_t* in) {
  head = GetLE32(in + 0);
  flags = in[4];
  date = GetLE32Signed(in + 6);
}

void OutBoxRec::Store(std::uint8_t* out) const {
  std::memset(out, 0, kRecordSize);
  PutLE32(out + 0, head);
  out[4] = flags;
  PutLE32(out + 6, static_cast<std::uint32_t>(date));
}

void OutBoxRec::Upgrade() {
  if (IsCurrentFormat()) return;
  // An older 0xF9 becomes 0x1D: bits 5-7 go, since they would now be read as transmission flags.
  flags = static_cast<std::uint8_t>((flags & (kOutBoxStateMask | kOutBoxFailed | kOutBoxMailOnly)) | kOutBoxCurrentFormat);
}

bool OutBoxRec::NeedsSendMailTask() const {
  return Has(kOutBoxMailOnly) || (IsCurrentFormat() && Has(kOutBoxAlsoMail) && !Has(kOutBoxMailed));
}

bool OutBoxRec::NeedsPostTask() const {
  // An older record's posted bit is ignored, so it counts as not yet posted.
  return !Has(kOutBoxMailOnly) && !(IsCurrentFormat() && Has(kOutBoxPosted));
}

int NextOutBoxState(int command, int previousState) {
  if (command == kOutBoxSendNow || command == kOutBoxSendLater) return kOutBoxQueued;
  return previousState == kOutBoxSent ? kOutBoxSent : kOutBoxHeld;
}
