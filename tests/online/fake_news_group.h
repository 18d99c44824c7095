// One news group as a current server keeps and serves it, for a scripted peer's Serve step: it
// answers GROUP, XOVER, LISTGROUP with a range and XHDR, and, as such a server does for a header
// that is not in its overview, answers "XHDR LINES" from the articles themselves, listing only
// those that carry a "Lines:" header.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct FakeNewsGroup {
  struct Article {
    std::uint32_t number;
    bool carriesLines = false;
  };

  // Articles 1 .. n of the server, in ascending order; the group's range follows them.
  void Add(std::uint32_t from, std::uint32_t to, bool carriesLines = false);
  void Remove(std::uint32_t number);
  // The overview line the server gives for the number.
  static std::string OverviewLine(std::uint32_t number);
  // The Serve step's answerer: false after "QUIT", and after the cut-off list.
  bool Answer(const std::string& line, std::string& answer);

  std::string name = "alt.test";
  std::vector<Article> articles;
  bool refusesListGroup = false;
  // A number list (LISTGROUP or any XHDR) ends after this many numbers and the connection
  // with it; negative: never.
  int cutListAfter = -1;
  // The status line of an "XOVER" of a range without articles; empty: "224" and no lines.
  std::string emptyRangeReply;
  // Replies given instead of the usual ones, by the command line they answer.
  std::map<std::string, std::string> replies;
};
