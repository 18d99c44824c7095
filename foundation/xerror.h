// The program's exception: a text, the message id it was built from and the place that raised it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/txowl.h"

// A location code packs 8 bits of product, 9 bits of module and 15 bits of source line.
constexpr std::uint32_t kLocProductApp = 16;
constexpr std::uint32_t kLocProductFoundation = 48;

constexpr std::uint32_t MakeLocation(std::uint32_t product, std::uint32_t module, std::uint32_t line) {
  return (product & 0xFF) << 24 | (module & 0x1FF) << 15 | (line & 0x7FFF);
}
constexpr unsigned LocationProduct(std::uint32_t code) { return code >> 24; }
constexpr unsigned LocationModule(std::uint32_t code) { return (code >> 15) & 0x1FF; }
constexpr unsigned LocationLine(std::uint32_t code) { return code & 0x7FFF; }

// The throw sites of the foundation services; every site keeps its own code.
constexpr std::uint32_t kLocRecordFileWrite = MakeLocation(16, 8, 440);
constexpr std::uint32_t kLocHomeOrSharedMissing = MakeLocation(16, 23, 342);
constexpr std::uint32_t kLocSettingIdRange = MakeLocation(16, 23, 353);
constexpr std::uint32_t kLocNewIniWrite = MakeLocation(16, 23, 438);
constexpr std::uint32_t kLocIntReadOfTextSetting = MakeLocation(16, 23, 477);
constexpr std::uint32_t kLocTextReadOfIntSetting = MakeLocation(16, 23, 519);
constexpr std::uint32_t kLocIniOpen = MakeLocation(48, 33, 121);
constexpr std::uint32_t kLocIniWrite = MakeLocation(48, 33, 341);
constexpr std::uint32_t kLocNoWindowsTimer = MakeLocation(48, 42, 182);
constexpr std::uint32_t kLocTimerIntervalZero = MakeLocation(48, 42, 268);

// Room FormatLocation needs: "[ppp.mmm.lllll]" and the terminator.
constexpr std::size_t kLocationTextSize = 16;

// Writes "[%03u.%03u.%05u]" of product, module and line into a buffer of kLocationTextSize bytes.
void FormatLocation(std::uint32_t code, char* buffer);

// Message ids -1 and -2 stand for an internal error.
constexpr int kInternalErrorId = -1;

class XError : public TXOwl {
 public:
  // The text of message id; internal errors and ids without text get the location appended.
  XError(std::uint32_t location, int id);
  // A ready text, taken as it is.
  XError(std::uint32_t location, int id, const std::string& text);

  static std::string BuildMessage(std::uint32_t location, int id);

  std::unique_ptr<TXOwl> Clone() const override;
  [[noreturn]] void Throw() override;

  std::uint32_t Location() const { return location_; }
  std::int16_t MessageId() const { return messageId_; }

 private:
  std::uint32_t location_;
  std::int16_t messageId_;
};
