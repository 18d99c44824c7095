// "Get new headers" end to end over loopback: a scripted news server on 127.0.0.1 serves the
// intake benchmark's group; the program connects, logs in, sends "GROUP" and "XOVER", takes the reply
// into the group's new-header buffer and merges it into a fresh article database. Beside it: the
// same reply read and thrown away by a plain socket loop (the wire), a group of 100,000 articles
// with default properties, 1,000 new headers for the full database, and 1,000 bodies of 2 KB
// beside a plain client that asks for them one at a time. Last, when INN is installed, the same
// group's fetch from a real server beside a plain client's read of its overview.
//
// KOLVI_BENCH_FETCH_REPEAT=scripted:N (or inn:N) runs only that server's fetch of the full group,
// N times into an empty database, and prints the medians: a profiler then sees the intake, not
// the rest of the benchmark.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_home.h"
#include "bench/common/overview_data.h"
#include "bench/fetch/bench_program.h"
#include "bench/fetch/inn_fetch.h"
#include "bench/fetch/plain_client.h"
#include "foundation/resource_string.h"
#include "platform/win/platform_init.h"
#include "tests/support/scripted_peer.h"

namespace {

constexpr char kGroup[] = "alt.bench";

void AppendReplyLine(std::string& reply, const std::string& line) { reply += (line[0] == '.' ? "." : "") + line + "\r\n"; }

std::string XoverReply(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::string reply = "224 overview follows\r\n";
  for (std::size_t i = from; i < to; ++i) AppendReplyLine(reply, lines[i]);
  return reply + ".\r\n";
}

unsigned long NumberOf(const std::string& line) { return std::stoul(line); }

// The peer answers "XOVER" of any part of the lines from .. to, in one command or in pieces, as
// a server would; the command that reaches the last line ends the serving. The reply texts are
// laid out beforehand, so that answering costs little more than sending.
void ServeXover(ScriptedPeer& peer, const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  struct Texts {
    std::string lines;
    std::vector<std::size_t> at;  // where each line starts, and the end
    std::vector<unsigned long> numbers;
  };
  auto texts = std::make_shared<Texts>();
  for (std::size_t i = from; i < to; ++i) {
    texts->at.push_back(texts->lines.size());
    texts->numbers.push_back(NumberOf(lines[i]));
    AppendReplyLine(texts->lines, lines[i]);
  }
  texts->at.push_back(texts->lines.size());
  peer.Serve([texts](const std::string& line, std::string& answer) {
    unsigned long low = 0, high = 0;
    if (std::sscanf(line.c_str(), "XOVER %lu-%lu", &low, &high) != 2) {
      answer = "500 what?\r\n";
      return false;
    }
    const std::vector<unsigned long>& numbers = texts->numbers;
    const std::size_t begin = std::lower_bound(numbers.begin(), numbers.end(), low) - numbers.begin();
    const std::size_t end = std::upper_bound(numbers.begin(), numbers.end(), high) - numbers.begin();
    answer = "224 overview follows\r\n";
    answer.append(texts->lines, texts->at[begin], texts->at[end] - texts->at[begin]);
    answer += ".\r\n";
    return high < numbers.back();
  });
}

// An article of about 2 KB: a few header lines and a body of text lines.
std::string ArticleText(unsigned long number) {
  std::string text = FormatString("Subject: bench %lu\r\nFrom: bench@example.org\r\nMessage-ID: <%lu@bench>\r\n\r\n",
                                  number, number);
  while (text.size() < 2048) text += "All work and no play makes a body of text for the benchmark to fetch.\r\n";
  return text;
}

// The peer answers "ARTICLE n" with the article, until "QUIT".
void ServeArticles(ScriptedPeer& peer) {
  peer.Serve([](const std::string& line, std::string& answer) {
    if (line == "QUIT") {
      answer = "205 bye\r\n";
      return false;
    }
    unsigned long number = 0;
    if (std::sscanf(line.c_str(), "ARTICLE %lu", &number) != 1) {
      answer = "500 what?\r\n";
      return true;
    }
    answer = FormatString("220 %lu <%lu@bench>\r\n", number, number) + ArticleText(number) + ".\r\n";
    return true;
  });
}

// Bodies per second of a plain client asking for the articles one at a time.
double PlainBodiesPerSecond(unsigned long first, std::uint32_t count) {
  ScriptedPeer peer(120000);
  ServeArticles(peer);
  peer.Start();
  PlainClient client(peer.Port());
  const Clock::time_point start = Clock::now();
  bool read = true;
  for (std::uint32_t i = 0; read && i < count; ++i) read = client.Ask(FormatString("ARTICLE %lu", first + i), true);
  const double ms = Ms(start, Clock::now());
  read = read && client.Ask("QUIT", false);
  return read && peer.Wait() ? count / (ms / 1000) : -1;
}

// The reply read by a plain client, thrown away.
double WireMs(const std::string& command, const std::string& reply) {
  ScriptedPeer peer(120000);
  peer.Expect(command).Send(reply).ExpectClosed();
  peer.Start();
  const Clock::time_point start = Clock::now();
  const bool read = PlainClient(peer.Port()).Ask(command, true);
  const double ms = Ms(start, Clock::now());
  peer.Wait();
  return read ? ms : -1;
}

// The server's greeting and its answer to GROUP for the group it holds.
void GreetInGroup(ScriptedPeer& peer, const char* group, unsigned long count, unsigned long first, unsigned long last) {
  peer.Line("200 news").Expect("MODE READER").Line("200 ok");
  peer.Expect(std::string("GROUP ") + group).Line(FormatString("211 %lu %lu %lu %s", count, first, last, group));
}

// The full group's fetch from the scripted server into an empty database, beside the same reply
// read by a plain client.
struct FullFetch {
  Program::Timing fetch;
  double wireMs = -1;
};

FullFetch FetchFullGroup(Program& program, LONG record, const std::vector<std::string>& lines, std::size_t from,
                         std::size_t to, const std::string& reply) {
  const unsigned long first = NumberOf(lines[from]), last = NumberOf(lines[to - 1]);
  ScriptedPeer peer(120000);
  GreetInGroup(peer, kGroup, static_cast<unsigned long>(to - from), first, last);
  ServeXover(peer, lines, from, to);
  FullFetch result;
  result.fetch = program.Fetch(kGroup, record, peer);
  result.wireMs = WireMs(FormatString("XOVER %lu-%lu", first, last), reply);
  return result;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

template <class T, class F>
double MedianOf(const std::vector<T>& runs, F value) {
  std::vector<double> values;
  for (const T& run : runs) values.push_back(value(run));
  return Median(values);
}

// KOLVI_BENCH_FETCH_REPEAT's runs; the answer is the program's exit code.
int RunRepeated(Program& program, const std::string& server, int runs, const std::vector<std::string>& overview) {
  const std::size_t full = bench_data::kArticles;
  if (server == "inn") {
    const InnFetch inn = FetchFromInn(program, std::vector<std::string>(overview.begin() + 1, overview.begin() + full), runs);
    if (!inn.failure.empty()) {
      std::fprintf(stderr, "the fetch from INN failed: %s\n", inn.failure.c_str());
      return 1;
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < inn.fetch.size(); ++i) ratios.push_back(inn.fetch[i].rangeMs / inn.wireMs[i]);
    std::printf("inn_wire_ms: %.1f ms\n", Median(inn.wireMs));
    std::printf("inn_fetch_ms: %.1f ms\n", MedianOf(inn.fetch, [](const Program::Timing& t) { return t.rangeMs; }));
    std::printf("inn_merge_ms: %.1f ms\n", MedianOf(inn.fetch, [](const Program::Timing& t) { return t.mergeMs; }));
    std::printf("inn_fetch_over_wire: %.2f x\n", Median(ratios));
    return 0;
  }
  if (server != "scripted") {
    std::fprintf(stderr, "KOLVI_BENCH_FETCH_REPEAT names scripted or inn, not %s\n", server.c_str());
    return 1;
  }
  const std::string reply = XoverReply(overview, 1, full);
  std::vector<FullFetch> fetches;
  for (int run = 0; run < runs; ++run) {
    if (run > 0) program.Forget(kGroup);
    fetches.push_back(FetchFullGroup(program, program.Subscribe(kGroup), overview, 1, full, reply));
    if (!fetches.back().fetch.ok || fetches.back().fetch.stored != full - 1 || fetches.back().wireMs < 0) return 1;
  }
  std::printf("fetch_ms: %.1f ms\n", MedianOf(fetches, [](const FullFetch& f) { return f.fetch.fetchMs; }));
  std::printf("receive_and_intake_ms: %.1f ms\n", MedianOf(fetches, [](const FullFetch& f) { return f.fetch.intakeMs; }));
  std::printf("merge_ms: %.1f ms\n", MedianOf(fetches, [](const FullFetch& f) { return f.fetch.mergeMs; }));
  std::printf("wire_ms: %.1f ms\n", MedianOf(fetches, [](const FullFetch& f) { return f.wireMs; }));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dir = OpenBenchHome("fetch");
  if (dir.empty()) return 1;
  PlatformInstance platform(argc, argv, true);
  constexpr std::uint32_t kNew = 1000;
  constexpr std::uint32_t kBigGroup = 100000;
  constexpr std::uint32_t kBodies = 1000;
  // A database holds at most 31,999 articles beside its header record: the first one is
  // already expired on the server, as in the intake benchmark's full merge. 1,000 more come later.
  const std::vector<std::string> overview = bench_data::MakeOverview(bench_data::kArticles + kNew);
  const std::size_t full = bench_data::kArticles;
  const std::uint32_t count = full - 1;
  const unsigned long first = NumberOf(overview[1]), last = NumberOf(overview[full - 1]);
  int result = 1;
  if (const char* repeat = std::getenv("KOLVI_BENCH_FETCH_REPEAT")) {
    const std::string text = repeat;
    const std::size_t colon = text.find(':');
    const int runs = colon == std::string::npos ? 1 : std::max(1, std::atoi(text.c_str() + colon + 1));
    {
      Program program;
      result = RunRepeated(program, text.substr(0, colon), runs, overview);
    }
    std::filesystem::remove_all(dir);
    return result;
  }
  const std::string fullReply = XoverReply(overview, 1, full);
  {
    Program program;
    const LONG record = program.Subscribe(kGroup);
    const FullFetch fullFetch = FetchFullGroup(program, record, overview, 1, full, fullReply);
    const Program::Timing& fetch = fullFetch.fetch;
    const double wireMs = fullFetch.wireMs;

    // 1,000 new headers for the full database: the stored range's numbers are listed.
    const unsigned long newLast = NumberOf(overview.back());
    ScriptedPeer more(120000);
    GreetInGroup(more, kGroup, count + kNew, first, newLast);
    more.Expect(FormatString("XOVER %lu-%lu", last + 1, newLast)).Send(XoverReply(overview, full, overview.size()));
    std::string numbers = "211 list follows\r\n";
    for (unsigned long n = first; n <= last; ++n) numbers += std::to_string(n) + "\r\n";
    more.Expect(FormatString("LISTGROUP %s %lu-%lu", kGroup, first, last)).Send(numbers + ".\r\n");
    const Program::Timing incremental = program.Fetch(kGroup, record, more);

    // A group of 100,000 with default properties: its newest headers that fit.
    const std::vector<std::string> big = bench_data::MakeOverview(kBigGroup);
    const char* const kBig = "alt.bench.big";
    const LONG bigRecord = program.Subscribe(kBig);
    const unsigned long bigFirst = NumberOf(big.front()), bigLast = NumberOf(big.back());
    ScriptedPeer bigPeer(120000);
    GreetInGroup(bigPeer, kBig, kBigGroup, bigFirst, bigLast);
    ServeXover(bigPeer, big, big.size() - count, big.size());
    const Program::Timing bigFetch = program.Fetch(kBig, bigRecord, bigPeer);

    // 1,000 bodies of 2 KB: their headers first, then every article marked.
    const std::vector<std::string> few = bench_data::MakeOverview(kBodies);
    const char* const kFew = "alt.bench.bodies";
    const LONG fewRecord = program.Subscribe(kFew);
    const unsigned long fewFirst = NumberOf(few.front()), fewLast = NumberOf(few.back());
    ScriptedPeer fewPeer(120000);
    GreetInGroup(fewPeer, kFew, kBodies, fewFirst, fewLast);
    fewPeer.Expect(FormatString("XOVER %lu-%lu", fewFirst, fewLast)).Send(XoverReply(few, 0, few.size()));
    const Program::Timing fewFetch = program.Fetch(kFew, fewRecord, fewPeer);
    ScriptedPeer bodyPeer(120000);
    GreetInGroup(bodyPeer, kFew, kBodies, fewFirst, fewLast);
    ServeArticles(bodyPeer);
    bodyPeer.ExpectClosed();
    std::uint32_t bodies = 0;
    const double bodiesMs = fewFetch.ok ? program.Bodies(fewRecord, bodyPeer, bodies) : -1;
    const double plainBodies = PlainBodiesPerSecond(fewFirst, kBodies);

    if (fetch.ok && incremental.ok && bigFetch.ok && bodiesMs > 0 && plainBodies > 0) {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      std::printf("headers: %u headers\n", fetch.stored);
      std::printf("reply_bytes: %zu bytes\n", fullReply.size());
      std::printf("fetch_ms: %.1f ms\n", fetch.fetchMs);
      std::printf("receive_and_intake_ms: %.1f ms\n", fetch.intakeMs);
      std::printf("merge_ms: %.1f ms\n", fetch.mergeMs);
      std::printf("wire_ms: %.1f ms\n", wireMs);
      std::printf("fetch_over_wire: %.2f x\n", fetch.fetchMs / wireMs);
      std::printf("fetch_headers_per_s: %.0f /s\n", fetch.stored / (fetch.fetchMs / 1000));
      std::printf("incremental_ms: %.1f ms\n", incremental.fetchMs);
      std::printf("big_group_headers: %u headers\n", bigFetch.stored);
      std::printf("big_group_ms: %.1f ms\n", bigFetch.fetchMs);
      std::printf("bodies: %u bodies\n", bodies);
      std::printf("bodies_per_s: %.0f /s\n", bodies / (bodiesMs / 1000));
      std::printf("plain_bodies_per_s: %.0f /s\n", plainBodies);
      std::printf("peak_rss_mb: %.1f MB\n", usage.ru_maxrss / 1024.0);
      result = fetch.stored == count && incremental.stored == count && bigFetch.stored == count && bodies == kBodies ? 0 : 1;
    }

    // The same group from INN: all but its first article, so that it fits as above.
    const InnFetch inn = FetchFromInn(program, std::vector<std::string>(overview.begin() + 1, overview.begin() + full));
    if (!inn.started) {
      std::fprintf(stderr, "no figures from INN: %s\n", inn.failure.c_str());
    } else if (!inn.failure.empty()) {
      std::fprintf(stderr, "the fetch from INN failed: %s\n", inn.failure.c_str());
      result = 1;
    } else {
      const Program::Timing& innFetch = inn.fetch.front();
      std::printf("inn_headers: %u headers\n", innFetch.stored);
      std::printf("inn_feed_ms: %.0f ms\n", inn.feedMs);
      std::printf("inn_wire_ms: %.1f ms\n", inn.wireMs.front());
      std::printf("inn_fetch_ms: %.1f ms\n", innFetch.rangeMs);
      std::printf("inn_merge_ms: %.1f ms\n", innFetch.mergeMs);
      std::printf("inn_fetch_over_wire: %.2f x\n", innFetch.rangeMs / inn.wireMs.front());
    }
  }
  std::filesystem::remove_all(dir);
  return result;
}
