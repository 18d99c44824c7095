/*
 * Keeps the window layouts between a file, one shared default record and the copies in pixels. The
 * first DefaultLayoutInfo::Get reads the file into the shared record; each ActiveLayoutInfo copies
 * that record and converts the copy's positions. MakeDefault converts back, for the current
 * arrangement and pane order only, and then writes the whole record.
 */
#include "browser/browse_layout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "browser/browse_layout_geometry.h"
#include "foundation/file_error_text.h"
#include "foundation/ini_paths.h"
#include "foundation/little_endian.h"
#include "foundation/resource_string.h"
#include "foundation/xerror.h"
#include "platform/win/windows.h"

namespace {

constexpr char kLayoutFile[] = "layout.dat";
constexpr UINT kLayoutWriteError = 4792;
constexpr std::uint32_t kLocLayoutWrite = MakeLocation(kLocProductApp, 106, 141);
constexpr std::size_t kPositionsAt = 6;

// Three 16-bit fields come first, then 24 bytes per arrangement and 4 per pane order. The last
// position (5, 5, 1) is at 6 + 120 + 20 + 2 = 148 and ends the record at 150.
std::size_t PositionOffset(int arrangement, int paneOrder, int splitter) {
  return kPositionsAt + static_cast<std::size_t>(arrangement * 24 + paneOrder * 4 + splitter * 2);
}

std::unique_ptr<LayoutInfo>& DefaultRecord() {
  static std::unique_ptr<LayoutInfo> record;
  return record;
}

// Writes the bytes whole or not at all: into a temporary file beside the target, flushed to
// the disk, then renamed over it, so a failed write keeps the previous file.
bool WriteWhole(const std::string& path, const std::uint8_t* bytes, std::size_t count) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes, count) == static_cast<ssize_t>(count) && ::fsync(fd) == 0;
  // Taken before close, which may set errno itself.
  const int writeErrno = errno;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) return true;
  const int failure = ok ? errno : writeErrno;
  ::unlink(temp.c_str());
  // The unlink may have changed errno, and the caller builds its message after this returns.
  errno = failure;
  return false;
}

}  // namespace

LayoutInfo::LayoutInfo(Blank) { SetBuiltInDefaults(); }

LayoutInfo::LayoutInfo() : LayoutInfo(Blank{}) {
  std::uint8_t bytes[kRecordSize];
  std::size_t count = 0;
  if (std::FILE* file = std::fopen(HomePath(kLayoutFile).c_str(), "rb")) {
    count = std::fread(bytes, 1, kRecordSize, file);
    std::fclose(file);
  }
  // Without a file count is 0, so Load reads none of the uninitialised bytes.
  Load(bytes, count);
}

void LayoutInfo::SetBuiltInDefaults() {
  arrangement = paneOrder = zoomed = 0;
  for (auto& byArrangement : positions)
    for (auto& byOrder : byArrangement) byOrder[0] = byOrder[1] = -1;
}

void LayoutInfo::Load(const std::uint8_t* bytes, std::size_t count) {
  SetBuiltInDefaults();
  auto field = [&](std::size_t at, auto& value) {
    // A field that is not wholly inside count keeps its default: 7 bytes give the three leading
    // fields and no position.
    if (at + 2 <= count) value = static_cast<std::remove_reference_t<decltype(value)>>(GetLE16(bytes + at));
  };
  field(0, arrangement);
  field(2, paneOrder);
  field(4, zoomed);
  for (int a = 0; a < kArrangementCount; ++a)
    for (int o = 0; o < kPaneOrderCount; ++o)
      for (int s = 0; s < 2; ++s) field(PositionOffset(a, o, s), positions[a][o][s]);
  if (arrangement >= kArrangementCount) arrangement = 0;
  if (paneOrder >= kPaneOrderCount) paneOrder = 0;
  // Negative values may stay, since ActiveLayoutInfo takes any of them as "use the default
  // position".
  for (auto& byArrangement : positions)
    for (auto& byOrder : byArrangement)
      for (std::int16_t& p : byOrder)
        if (p > kLayoutUnits) p = -1;
}

void LayoutInfo::Store(std::uint8_t* bytes) const {
  PutLE16(bytes, arrangement);
  PutLE16(bytes + 2, paneOrder);
  PutLE16(bytes + 4, zoomed);
  for (int a = 0; a < kArrangementCount; ++a)
    for (int o = 0; o < kPaneOrderCount; ++o)
      for (int s = 0; s < 2; ++s) PutLE16(bytes + PositionOffset(a, o, s), static_cast<std::uint16_t>(positions[a][o][s]));
}

void LayoutInfo::Write() const {
  std::uint8_t bytes[kRecordSize];
  Store(bytes);
  const std::string path = HomePath(kLayoutFile);
  if (!WriteWhole(path, bytes, kRecordSize))
    throw XError(kLocLayoutWrite, kLayoutWriteError,
                 FormatResourceString(kLayoutWriteError, path.c_str(), LastFileErrorText().c_str()));
}

int ActiveLayoutInfo::ScreenWidth() { return ::GetSystemMetrics(SM_CXSCREEN); }

ActiveLayoutInfo::ActiveLayoutInfo(const TRect& mdiClientRect, int screenWidth) : LayoutInfo(DefaultLayoutInfo::Get()) {
  for (int a = 0; a < kArrangementCount; ++a) {
    const int percent = DefaultSplitterPercent(a);
    for (int o = 0; o < kPaneOrderCount; ++o)
      for (int s = 0; s < 2; ++s) {
        std::int16_t& p = Position(a, o, s);
        const int extent = IsVerticalSplitter(a, s) ? mdiClientRect.Width() : mdiClientRect.Height();
        // Stored positions scale by the screen width even for horizontal splitters: 2500 on a 1920
        // pixel screen is 480. A negative one takes a share of the client extent instead, 33
        // percent of 1000 being 330.
        const std::int32_t pixels = p < 0 ? extent * percent / 100 : std::int32_t{p} * screenWidth / kLayoutUnits;
        p = static_cast<std::int16_t>(pixels);
      }
  }
}

// The reference is good until Forget destroys the record.
LayoutInfo& DefaultLayoutInfo::Get() {
  auto& record = DefaultRecord();
  if (!record) record = std::make_unique<LayoutInfo>();
  return *record;
}

void DefaultLayoutInfo::MakeDefault(const ActiveLayoutInfo& layout, bool zoomed, int screenWidth) {
  LayoutInfo& record = Get();
  record.arrangement = layout.arrangement;
  record.paneOrder = layout.paneOrder;
  record.zoomed = zoomed ? 1 : 0;
  // The other combinations keep their stored units. Here 480 pixels on a 1920 pixel screen become
  // 2500 again; a width of 0 stores 0 rather than dividing by it.
  for (int s = 0; s < 2; ++s) {
    const std::int32_t pixels = layout.Position(layout.arrangement, layout.paneOrder, s);
    record.Position(layout.arrangement, layout.paneOrder, s) =
        static_cast<std::int16_t>(screenWidth > 0 ? pixels * kLayoutUnits / screenWidth : 0);
  }
  // The shared record has changed by now, so if Write throws, this run keeps the new default while
  // the file holds the old one.
  record.Write();
}

void DefaultLayoutInfo::Forget() { DefaultRecord().reset(); }
