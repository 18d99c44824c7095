// The overview lines of a busy group that the header benchmarks share: 32,000 articles, a third
// of them replies to recent ones, threads up to 20 deep, authors and Date headers of many forms.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace bench_data {

inline constexpr std::uint32_t kArticles = 32000;
// Article i has the number kFirstNumber + i, so callers can get back from a number to its line by
// subtraction.
inline constexpr std::uint32_t kFirstNumber = 480001;
inline constexpr int kMaxDepth = 20;

inline const char* const kWords[] = {"kernel", "release", "question", "about", "the", "new", "driver", "problem", "with",
                              "printing", "network", "config", "help", "needed", "announce", "version", "fails",
                              "compile", "error", "under", "linux", "window", "manager", "sound", "card", "modem",
                              "faster", "disk", "backup", "script", "perl", "python", "editor", "mail", "news",
                              "reader", "server", "proxy", "firewall", "laptop", "battery", "screen", "font"};
inline const char* const kFirstNames[] = {"Anna", "Bruno", "Chen", "Dana", "Emil", "Fatima", "Gustav", "Hana", "Ivo",
                                   "Jana", "Karl", "Lena", "Mika", "Nora", "Otto", "Petra", "Quinn", "Rosa"};
inline const char* const kLastNames[] = {"Berg", "Novak", "Smith", "Tanaka", "Weber", "Costa", "Larsen", "Ivanova",
                                  "Moreau", "Keller", "Silva", "Horvat", "Jensen", "Kowalski", "Dubois"};
inline const char* const kZones[] = {"+0000", "-0800", "+0100", "+0530", "-0500", "GMT", "EST", "PDT", "+0200 (CEST)"};
inline const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Takes exactly one draw from random. N is deduced from the array, so a table can grow without a
// change here, though that alters what later draws select.
template <class T, std::size_t N>
const T& Pick(std::mt19937& random, const T (&items)[N]) {
  return items[random() % N];
}

struct Posted {
  std::string id;
  std::string subject;     // without "Re:"
  std::string references;  // of a reply to this article: its own references and its id
  // 0 for the start of a thread, and at most kMaxDepth.
  int depth;
};

// The first lines of a longer overview are those of a shorter one.
inline std::vector<std::string> MakeOverview(std::uint32_t articles = kArticles) {
  // The seed is fixed, so repeated runs measure the same data. The count only sets the reserved
  // space and the end of the loop, never a draw, which is why a shorter overview is a prefix of a
  // longer one.
  std::mt19937 random(20240611);
  std::vector<Posted> posted;
  posted.reserve(articles);
  std::vector<std::string> lines;
  lines.reserve(articles);
  long when = 0;
  char line[8192];
  for (std::uint32_t i = 0; i < articles; ++i) {
    Posted article;
    article.id = "<" + std::to_string(random()) + "." + std::to_string(i) + "@host" + std::to_string(random() % 400) +
                 ".example.net>";
    std::string references;
    // A third answer one of the recent articles.
    if (!posted.empty() && random() % 3 == 0) {
      // Reaches back over at most the last 1,500 articles: with 2,000 posted, the parent's index
      // lies between 500 and 1999.
      const Posted& parent = posted[posted.size() - 1 - random() % std::min<std::size_t>(posted.size(), 1500)];
      // A parent already at depth 20 gets no reply; the subject then stays empty and the article
      // starts a new thread below.
      if (parent.depth < kMaxDepth) {
        article.subject = parent.subject;
        article.depth = parent.depth + 1;
        references = parent.references;
      }
    }
    // Stored subjects have at least two words, so an empty one can only mean that no parent was
    // taken.
    if (article.subject.empty()) {
      const int words = 2 + random() % 7;
      for (int w = 0; w < words; ++w) article.subject += std::string(w ? " " : "") + Pick(random, kWords);
      article.depth = 0;
    }
    // The line written below carries only the ancestors, while the stored text adds the article's
    // own id for its replies. If B answers A and C answers B, B lists "A" and stores "A B", which
    // is what C lists.
    article.references = references + (references.empty() ? "" : " ") + article.id;
    const std::string first = Pick(random, kFirstNames), last = Pick(random, kLastNames);
    const std::string address = first + "." + last + "@mail" + std::to_string(random() % 50) + ".example.org";
    const std::string author = random() % 4 ? first + " " + last + " <" + address + ">" : address + " (" + first + " " + last + ")";
    when += 20 + random() % 200;
    // Each month counts 28 days, so the day exists in all of them. When when is 2,500,000, the
    // result is 1 Feb, 22:26:40. The weekday is drawn apart and need not match.
    const long day = 1 + when / 86400 % 28, hour = when / 3600 % 24, minute = when / 60 % 60, second = when % 60;
    char date[64];
    std::snprintf(date, sizeof date, "%s, %ld %s 2023 %02ld:%02ld:%02ld %s", Pick(random, kWeekdays), day,
                  kMonths[when / (86400 * 28) % 12], hour, minute, second, Pick(random, kZones));
    // Eight fields parted by tabs, in the order that BodyOf relies on. The deepest reply lists 20
    // ids of fewer than 45 characters each, so the line fits its buffer with room to spare. The
    // closing size and line count are random and unrelated to any stored body.
    std::snprintf(line, sizeof line, "%u\t%s%s\t%s\t%s\t%s\t%s\t%u\t%u", kFirstNumber + i,
                  article.depth ? "Re: " : "", article.subject.c_str(), author.c_str(), date, article.id.c_str(),
                  references.c_str(), 500 + static_cast<unsigned>(random() % 20000),
                  3 + static_cast<unsigned>(random() % 400));
    lines.emplace_back(line);
    // Moved only now, because the line above still reads the article's strings.
    posted.push_back(std::move(article));
  }
  return lines;
}

}  // namespace bench_data
