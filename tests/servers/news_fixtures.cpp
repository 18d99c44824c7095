/*
 * Builds the fixture articles as plain text and keeps one news server for all the tests of the
 * program. The first call of Server() starts an InnServer with its groups and feeds it the thread,
 * binary, read-only, growing and cancel-later articles in one batch; later calls return the same
 * server. Article() is the single place where the text is put together, and its counter gives each
 * article the next second as its date. The big group stays out of that first batch and is fed by
 * EnsureBigGroup() only when a test asks for it.
 */
#include "tests/servers/news_fixtures.h"

#include <ctime>
#include <memory>

#include "tests/servers/shared_server.h"
#include "tests/support/uuencode.h"

namespace news_fixtures {

namespace {

// Dates a second apart from three days ago, so that the order by date is the order fed and even
// the big group stays in the past.
std::string DateLine(int index) {
  // Taken once, so that two dates differ by exactly their index however long the run takes. Three
  // days are 259,200 seconds, which leaves room for the 100,000 articles of the big group before
  // the dates would reach the present.
  static const std::time_t start = std::time(nullptr) - 3 * 24 * 3600;
  std::time_t when = start + index;
  std::tm tm{};
  ::gmtime_r(&when, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return text;
}

std::string Id(const std::string& name) { return "<" + name + "@kolvi.test>"; }

std::vector<std::string> ThreadArticles() {
  const std::string g = kThreads;
  // A braced list is evaluated from left to right, so the articles take their dates in the order
  // written. That puts t6 before the c6 that cancels it and t7 before the s7 that supersedes it.
  // In t4 the literal is split after \xDF because a hex escape would swallow the "e" that follows.
  return {
      Article(g, "t1", "Threads start here", "Lines: 2\r\n", "The first article.\r\nIt has a Lines header.\r\n"),
      Article(g, "t2", "Re: Threads start here", "References: " + Id("t1") + "\r\n",
              "A follow-up without a Lines header.\r\n"),
      Article(g, "t3", "Re: Threads start here", "References: " + Id("t1") + " " + Id("t2") + "\r\nLines: 1\r\n",
              "A follow-up to the follow-up.\r\n"),
      Article(g, "t4", "Another topic",
              "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=ISO-8859-1\r\nContent-Transfer-Encoding: 8bit\r\n",
              ".a line that starts with a dot\r\n..and one with two\r\nGr\xFC\xDF" "e aus K\xF6ln\r\n.\r\n"),
      Article(g, "t5", "Re: Another topic", "References: " + Id("t4") + "\r\nLines: 1\r\n", "Agreed.\r\n"),
      Article(g, "t6", "To be cancelled", "", "This article is cancelled.\r\n"),
      Article(g, "c6", "cmsg cancel " + Id("t6"), "Control: cancel " + Id("t6") + "\r\n", "Cancelled.\r\n"),
      Article(g, "t7", "Old version", "", "Superseded soon.\r\n"),
      Article(g, "s7", "New version", "Supersedes: " + Id("t7") + "\r\nLines: 1\r\n", "The replacement.\r\n"),
      Article(g, "l1", "A line over a megabyte", "", std::string(1200 * 1024, 'x') + "\r\nthe end\r\n"),
  };
}

std::vector<std::string> BinaryParts() {
  const std::vector<std::string> lines = UuEncodeLines(BinaryFile());
  // Rounded up, so that three parts hold every line and the last may be shorter: 10 lines give 4,
  // 4 and 2.
  const std::size_t third = (lines.size() + 2) / 3;
  std::vector<std::string> parts;
  for (int part = 0; part < 3; ++part) {
    std::string body = part == 0 ? std::string("begin 644 ") + kBinaryName + "\r\n" : "";
    for (std::size_t i = part * third; i < std::min(lines.size(), (part + 1) * third); ++i) body += lines[i] + "\r\n";
    // Only the last part closes the uuencoded file, as only the first opens it; the parts must be
    // joined in order to decode.
    if (part == 2) body += "`\r\nend\r\n";
    const std::string n = std::to_string(part + 1);
    parts.push_back(Article(kBinaries, "b" + n, std::string(kBinaryName) + " (" + n + "/3)", "", body));
  }
  return parts;
}

std::vector<std::string> Fixtures() {
  std::vector<std::string> all = ThreadArticles();
  for (std::string& part : BinaryParts()) all.push_back(std::move(part));
  all.push_back(Article(kNoPost, "n1", "Read only here", "", "Nobody posts here.\r\n"));
  for (int i = 1; i <= 3; ++i)
    all.push_back(Article(kGrow, "g" + std::to_string(i), "Growing " + std::to_string(i), i == 2 ? "Lines: 1\r\n" : "",
                          "Article " + std::to_string(i) + ".\r\n"));
  for (const char* id : {"x1", "x2"}) all.push_back(Article(kCancelLater, id, std::string("Kept ") + id, "", "Body.\r\n"));
  return all;
}

}  // namespace

std::string Article(const std::string& group, const std::string& id, const std::string& subject,
                    const std::string& extraHeaders, const std::string& body) {
  // Shared by all groups, so dates rise in the order of the calls and not per group.
  static int counter = 0;
  return "Path: feeder.kolvi.test!not-for-mail\r\nFrom: Tester <tester@kolvi.test>\r\nNewsgroups: " + group +
         "\r\nSubject: " + subject + "\r\nDate: " + DateLine(counter++) + "\r\nMessage-ID: " + Id(id) + "\r\n" +
         extraHeaders + "\r\n" + body;
}

const std::string& BinaryFile() {
  static const std::string data = [] {
    std::string bytes(20000, '\0');
    // A fixed seed gives the same bytes in every run; the product wraps at 32 bits and the top
    // byte of each step is kept.
    std::uint32_t x = 12345;
    for (char& c : bytes) {
      x = x * 1103515245 + 12345;
      c = static_cast<char>(x >> 24);
    }
    return bytes;
  }();
  return data;
}

InnServer& Server() {
  static SharedServer<InnServer> shared([] {
    auto server = std::make_unique<InnServer>(std::vector<InnGroup>{
        {kThreads, true}, {kBinaries, true}, {kNoPost, false}, {kPost, true}, {kGrow, true}, {kCancelLater, true}, {kBig, true}});
    server->Start();
    server->Feed(Fixtures());
    return server;
  });
  return shared.Get();
}

void EnsureBigGroup() {
  static bool fed = false;
  InnServer& server = Server();
  if (fed) return;
  std::vector<std::string> articles;
  articles.reserve(kBigCount);
  for (std::size_t i = 1; i <= kBigCount; ++i) {
    const std::string n = std::to_string(i);
    articles.push_back(Article(kBig, "big" + n, "Big group article " + n, "", "Body " + n + ".\r\n"));
  }
  // The flag is set only after Feed returns, so a call that threw is followed by a new attempt.
  server.Feed(articles);
  fed = true;
}

}  // namespace news_fixtures
