// Reads a large set of varied Date header values, as header intake does for every article.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/common/bench_home.h"
#include "store/date_header_parser.h"

namespace {
const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kZones[] = {"+0000", "-0800", "+0530", "-0330", "GMT", "UT", "EST", "PDT", "Z", "+0100 (CET)",
                              "-0500 (EST)", "", "MET", "(PST)"};

// Every value is drawn for every header, even where its form leaves it out. Each header thus takes
// nine draws, and editing one form leaves the other headers unchanged.
std::vector<std::string> MakeHeaders(std::size_t count) {
  std::mt19937 random(20240131);
  std::vector<std::string> headers;
  headers.reserve(count);
  char text[128];
  for (std::size_t i = 0; i < count; ++i) {
    // Stops at 28 so that the day is valid in every month.
    const int day = 1 + random() % 28;
    const int year = 1990 + random() % 40;
    const int form = random() % 10;
    const char* weekday = kWeekdays[random() % 7];
    const char* month = kMonths[random() % 12];
    const char* zone = kZones[random() % std::size(kZones)];
    const unsigned hour = random() % 24, minute = random() % 60, second = random() % 60;
    // Forms 0 to 2 come up about once in ten each; the remaining seven values share the full form
    // with weekday, seconds and zone.
    switch (form) {
      // The year is cut to two digits: 1997 becomes 97 and 2005 becomes 05.
      case 0: std::snprintf(text, sizeof text, "%d %s %02d %02u:%02u %s", day, month, year % 100, hour, minute, zone); break;
      case 1: std::snprintf(text, sizeof text, "%s %d %s %d %02u:%02u:%02u", weekday, day, month, year, hour, minute, second); break;
      case 2: std::snprintf(text, sizeof text, "%s, %s %d %d", weekday, month, day, year); break;
      default:
        std::snprintf(text, sizeof text, "%s, %02d %s %d %02u:%02u:%02u %s", weekday, day, month, year, hour, minute,
                      second, zone);
        break;
    }
    headers.emplace_back(text);
  }
  return headers;
}
}  // namespace

int main() {
  const std::string dir = OpenBenchHome("dates");
  if (dir.empty()) return 1;

  const std::vector<std::string> headers = MakeHeaders(20000);
  long long checksum = 0;
  std::size_t parsed = 0;
  const auto start = std::chrono::steady_clock::now();
  std::chrono::duration<double> elapsed{};
  // Runs whole passes until a second has gone by, at least one. The clock is read once per 20,000
  // headers, so reading it hardly weighs on the figure.
  do {
    for (const std::string& header : headers) checksum += ParseDateHeader(header).Day();
    parsed += headers.size();
    elapsed = std::chrono::steady_clock::now() - start;
  } while (elapsed.count() < 1.0);

  std::filesystem::remove_all(dir);
  // Divides by the time really taken, since the last pass overruns the second: 800,000 headers in
  // 1.02 s are 1275 ns each.
  std::printf("date_headers_per_s: %.0f /s\n", parsed / elapsed.count());
  std::printf("date_header_ns: %.0f ns\n", elapsed.count() * 1e9 / parsed);
  // Using the sum keeps the parsing from being optimised away; a sum of zero makes the exit code
  // 1.
  return checksum == 0;
}
