// One record of the outbox index "outbox.idx": where the message's stored form lives in
// "outbox.dat" (also the message's outbox id), its state and transmission flags, and its date.
#pragma once

#include <cstdint>

// Flag bits of the record.
constexpr std::uint8_t kOutBoxStateMask = 0x03;
constexpr std::uint8_t kOutBoxCurrentFormat = 0x04;
constexpr std::uint8_t kOutBoxFailed = 0x08;
constexpr std::uint8_t kOutBoxMailOnly = 0x10;
constexpr std::uint8_t kOutBoxAlsoMail = 0x20;
constexpr std::uint8_t kOutBoxPosted = 0x40;
constexpr std::uint8_t kOutBoxMailed = 0x80;

// States; kOutBoxInUse is never stored, only reported for messages that a task holds.
enum OutBoxState : std::uint16_t { kOutBoxHeld = 0, kOutBoxQueued = 1, kOutBoxSent = 2, kOutBoxInUse = 3 };

// What the compose window asks for when it stores a message.
enum OutBoxCommand { kOutBoxSendNow = 0, kOutBoxSendLater = 1, kOutBoxHold = 2 };

struct OutBoxRec {
  static constexpr int kRecordSize = 16;

  std::uint32_t head = 0;
  std::uint8_t flags = 0;
  std::int32_t date = 0;

  void Load(const std::uint8_t* in);
  // The reserved bytes are always written 0.
  void Store(std::uint8_t* out) const;

  int GetState() const { return flags & kOutBoxStateMask; }
  void SetState(int state) { flags = static_cast<std::uint8_t>((flags & ~kOutBoxStateMask) | (state & kOutBoxStateMask)); }
  bool Has(std::uint8_t bit) const { return (flags & bit) != 0; }
  void SetFlag(std::uint8_t bit, bool on) { flags = static_cast<std::uint8_t>(on ? flags | bit : flags & ~bit); }
  bool IsCurrentFormat() const { return Has(kOutBoxCurrentFormat); }
  // Bits 5-7 had no meaning in the older layout.
  void Upgrade();

  bool NeedsSendMailTask() const;
  bool NeedsPostTask() const;
};

int NextOutBoxState(int command, int previousState);
