// The DOS file services that the program uses: directory search by pattern, free disk space,
// the system clock as DOS date and time, and text-mode reading.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/windows.h"

// Attribute bits of a found file.
constexpr unsigned A_NORMAL = 0x00;
constexpr unsigned A_RDONLY = 0x01;
constexpr unsigned A_HIDDEN = 0x02;
constexpr unsigned A_SYSTEM = 0x04;
constexpr unsigned A_SUBDIR = 0x10;
constexpr unsigned A_ARCH = 0x20;

struct DosFindEntry {
  std::string name;  // without the directory
  unsigned attrib = A_NORMAL;
  std::uint32_t size = 0;  // 0xFFFFFFFF for a file of 4 GB or more
  WORD date = 0;  // DOS date and time of the last change
  WORD time = 0;
};

// A DOS pattern: "*" any run of bytes, "?" any one byte, letters without regard to case; a
// pattern "*.*" or "*." also matches names without a dot.
bool MatchDosPattern(const char* pattern, const char* name);
// The entries of the directory that match the pattern of the path's last part ("dir/0*.IDX"),
// sorted by name. As on DOS, normal files are always found; directories and hidden files
// (names beginning with a dot) only when their bit is asked for. "." and ".." are never found.
std::vector<DosFindEntry> FindFiles(const char* pathPattern, unsigned attrib);

// Free bytes for the user on the disk that holds the path; false when it cannot be asked.
bool GetDiskFreeBytes(const char* path, std::uint64_t& freeBytes);

struct DosDate {
  BYTE day = 0;     // 1-31
  BYTE month = 0;   // 1-12
  WORD year = 0;    // 1980-2107 as on DOS, but the full year
  BYTE dayOfWeek = 0;  // 0 = Sunday
};
struct DosTime {
  BYTE hour = 0;
  BYTE minute = 0;
  BYTE second = 0;
  BYTE hsecond = 0;  // hundredths
};
// The local date and time of the system clock, read once for both.
void GetDosDateTime(DosDate& date, DosTime& time);
// A DOS packed date and time (year since 1980 in 7 bits, month, day; hour, minute, seconds / 2).
WORD PackDosDate(const DosDate& date);
WORD PackDosTime(const DosTime& time);

// Reads a file as DOS text mode does: every CR LF becomes LF. A lone CR stays.
class TextModeReader {
 public:
  TextModeReader() = default;
  ~TextModeReader();
  TextModeReader(const TextModeReader&) = delete;
  TextModeReader& operator=(const TextModeReader&) = delete;

  bool Open(const char* path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Up to size bytes; answers the count, 0 at the end, -1 on an error.
  long Read(char* buffer, std::size_t size);
  // The next line without its LF; false at the end of the file (or on an error).
  bool ReadLine(std::string& line);
  bool Failed() const { return failed_; }

 private:
  bool Fill();
  int fd_ = -1;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool eof_ = false;
  bool failed_ = false;
};
