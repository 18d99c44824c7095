/*
 * Answers a news client's commands from a list of articles in memory. Each command line is matched
 * from the top: first the replies a test has set, then the known commands, and "500" for the rest.
 * The answer is complete with its line ends, and the return value tells the peer whether to go on
 * serving. Tests change the articles between connections to let the group grow or lose some.
 */
#include "tests/online/fake_news_group.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

void FakeNewsGroup::Add(std::uint32_t from, std::uint32_t to, bool carriesLines) {
  for (std::uint32_t n = from; n <= to; ++n) articles.push_back({n, carriesLines});
}

void FakeNewsGroup::Remove(std::uint32_t number) {
  std::erase_if(articles, [&](const Article& a) { return a.number == number; });
}

std::string FakeNewsGroup::OverviewLine(std::uint32_t number) {
  const std::string n = std::to_string(number);
  // The two tabs in a row leave the references field empty; 400 is the size in bytes and 5 the
  // number of lines.
  return n + "\tSubject " + n + "\tposter@example.org\tMon, 21 Dec 2026 09:00:00 GMT\t<" + n + "@test>\t\t400\t5";
}

bool FakeNewsGroup::Answer(const std::string& line, std::string& answer) {
  unsigned from = 0, to = 0;
  // Each buffer is one longer than the width its sscanf format allows, which leaves room for the
  // final NUL.
  char header[40] = {};
  char group[100] = {};
  // Holds from and to by reference, so it uses the values that a later sscanf reads into them.
  const auto inRange = [&](const Article& a) { return a.number >= from && a.number <= to; };
  const auto list = [&](const std::string& status, auto&& lineOf) {
    answer = status + "\r\n";
    int listed = 0;
    for (const Article& a : articles) {
      if (!inRange(a)) continue;
      const std::string text = lineOf(a);
      if (text.empty()) continue;
      // With cutListAfter 1 the first number is added and the second ends the answer, without the
      // closing dot. The count starts at 0, so -1 never matches.
      if (listed++ == cutListAfter) return false;
      answer += text + "\r\n";
    }
    answer += ".\r\n";
    return true;
  };
  if (const auto given = replies.find(line); given != replies.end()) {
    answer = given->second + "\r\n";
  } else if (line == "MODE READER") {
    answer = "200 ok\r\n";
  } else if (line == "QUIT") {
    answer = "205 bye\r\n";
    return false;
  } else if (std::sscanf(line.c_str(), "GROUP %99s", group) == 1) {
    // The range is taken from the first and last article, which is why the list must stay in
    // ascending order.
    if (name != group || articles.empty())
      answer = name != group ? "411 no such group\r\n" : "211 0 0 0 " + name + "\r\n";
    else
      answer = "211 " + std::to_string(articles.size()) + " " + std::to_string(articles.front().number) + " " +
               std::to_string(articles.back().number) + " " + name + "\r\n";
  } else if (std::sscanf(line.c_str(), "XOVER %u-%u", &from, &to) == 2) {
    if (!emptyRangeReply.empty() && std::none_of(articles.begin(), articles.end(), inRange)) {
      answer = emptyRangeReply + "\r\n";
      return true;
    }
    answer = "224 overview follows\r\n";
    for (const Article& a : articles)
      if (inRange(a)) answer += OverviewLine(a.number) + "\r\n";
    answer += ".\r\n";
  } else if (std::sscanf(line.c_str(), "LISTGROUP %99s %u-%u", group, &from, &to) == 3) {
    if (refusesListGroup) {
      answer = "500 what?\r\n";
      return true;
    }
    return list("211 list follows", [](const Article& a) { return std::to_string(a.number); });
  } else if (std::sscanf(line.c_str(), "XHDR %39s %u-%u", header, &from, &to) == 3) {
    const bool lines = strcasecmp(header, "LINES") == 0;
    return list("221 header follows", [&](const Article& a) {
      const std::string n = std::to_string(a.number);
      // An article without the header gives an empty text, which the list leaves out altogether.
      if (lines) return a.carriesLines ? n + " 5" : std::string();
      return n + " <" + n + "@test>";
    });
  } else {
    answer = "500 what?\r\n";
  }
  return true;
}
