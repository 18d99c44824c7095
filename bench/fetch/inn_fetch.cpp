/*
 * Measures fetching one group's overview from a local INN, first over a bare connection and then
 * through the program. FetchFromInn turns the overview lines into articles, feeds them to a
 * private server, and then in each run times WireMs just before the program's own fetch, so the
 * two figures can be compared. The server must be started and fed before a run, since both
 * readings expect every article in place. The first failure ends the runs with its reason in the
 * result.
 */
#include "bench/fetch/inn_fetch.h"

#include <exception>

#include "bench/fetch/plain_client.h"
#include "foundation/resource_string.h"
#include "tests/servers/inn_server.h"

namespace {

constexpr char kGroup[] = "alt.bench.inn";

// Splits at tabs and keeps empty fields, so positions stay fixed: "7\tHi\t\tMon" gives "7", "Hi",
// "" and "Mon".
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from = tab + 1))
    fields.push_back(line.substr(from, tab - from));
  // The text after the last tab, or the whole line when it has none, so there is always at least
  // one field.
  fields.push_back(line.substr(from));
  return fields;
}

// Needs at least six fields: f[0], the number, is not used, and f[5] is read even when it is
// empty.
std::string ArticleOf(const std::string& overviewLine) {
  const std::vector<std::string> f = Fields(overviewLine);
  std::string text = "Path: bench.example!not-for-mail\r\nFrom: " + f[2] + "\r\nNewsgroups: " + kGroup +
                     "\r\nSubject: " + f[1] + "\r\nDate: " + f[3] + "\r\nMessage-ID: " + f[4] + "\r\n";
  if (!f[5].empty()) text += "References: " + f[5] + "\r\n";
  return text + "\r\nA body of one line.\r\n";
}

// The overview of the whole group read by a plain client and thrown away, or a negative time.
double WireMs(std::uint16_t port, std::uint32_t articles) {
  PlainClient client(port);
  // The greeting must be read first, or each later reply would be taken for the one before it.
  if (!client.ReadLine() || !client.Ask("MODE READER", false) || !client.Ask(std::string("GROUP ") + kGroup, false))
    return -1;
  // Connecting and selecting the group stay outside the time; only the XOVER exchange is measured.
  const Clock::time_point start = Clock::now();
  const bool read = client.Ask(FormatString("XOVER 1-%lu", static_cast<unsigned long>(articles)), true);
  const double ms = Ms(start, Clock::now());
  return read && client.Ask("QUIT", false) ? ms : -1;
}

}  // namespace

InnFetch FetchFromInn(Program& program, const std::vector<std::string>& overview, int runs) {
  InnFetch result;
  try {
    // The overview as a server with its spool on fast storage lists it: without looking up each
    // article first, which would make the server, not the link or the program, the measure.
    InnServer server({{kGroup, true}}, "nnrpdcheckart: false\n");
    server.Start();
    result.started = true;
    std::vector<std::string> articles;
    articles.reserve(overview.size());
    for (const std::string& line : overview) articles.push_back(ArticleOf(line));
    const Clock::time_point start = Clock::now();
    server.Feed(articles);
    result.feedMs = Ms(start, Clock::now());
    result.articles = static_cast<std::uint32_t>(articles.size());
    for (int run = 0; run < runs; ++run) {
      result.wireMs.push_back(WireMs(server.Port(), result.articles));
      if (result.wireMs.back() < 0) {
        result.failure = "the plain client could not read the group's overview";
        return result;
      }
      // A later run must start without the headers of the one before; the last run's stay, as
      // nothing forgets them afterwards.
      if (run > 0) program.Forget(kGroup);
      result.fetch.push_back(program.Fetch(kGroup, program.Subscribe(kGroup), server.Port()));
      // The timing is already stored at this point, so a failed fetch remains as the last entry. A
      // fetch that reports success but stores too few headers fails as well.
      if (!result.fetch.back().ok || result.fetch.back().stored != result.articles) {
        result.failure = "the program's fetch failed";
        return result;
      }
    }
  } catch (const std::exception& e) {
    // If Start threw, started is still false; a later exception leaves it true, with the figures
    // gathered so far.
    result.failure = e.what();
  }
  return result;
}
