/*
 * Builds a complete INN tree in a temporary directory and runs two servers on it: innd, configured
 * through inn.conf, and an nnrpd with its own port and access file. Start writes the files, has
 * makedbz prepare the history and launches innd, then nnrpd, repeating everything through
 * StartRetryingTakenPorts. Feed and Reader then open their own connections to innd's port, so they
 * need a started server. Stop ends nnrpd first and asks innd to shut down before stopping its
 * process.
 */
#include "tests/servers/inn_server.h"

#include <crypt.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

const std::string kBin = "/usr/lib/news/bin/";
// The number of articles sent before their replies are read.
constexpr std::size_t kFeedBatch = 1000;

// Continues after each inserted text, so a replacement is not searched again. DIR/spool/articles
// with /tmp/x becomes /tmp/x/spool/articles.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Everything under DIR; no mail is sent, no load limit refuses readers on a busy build machine,
// articles of any age and of a few megabytes are taken, and cancels and supersedes are carried
// out at once, in the overview and in storage alike.
const char* const kInnConf = R"(domain: kolvi.test
pathhost: kolvi.test
fromhost: kolvi.test
server: 127.0.0.1
bindaddress: 127.0.0.1
port: PORT
runasuser: news
runasgroup: news
mta: "/bin/true %s"
mailcmd: /bin/true
ovmethod: tradindexed
hismethod: hisv6
enableoverview: true
docancels: all
immediatecancel: true
artcutoff: 0
maxartsize: 4000000
localmaxartsize: 4000000
wireformat: true
nnrpdloadlimit: 0
doinnwatch: false
pgpverify: false
htmlstatus: false
logstatus: false
status: 0
timer: 0
maxconnections: 0
pathnews: /usr/lib/news
pathbin: /usr/lib/news/bin
pathcontrol: /usr/lib/news/bin/control
pathfilter: /etc/news/filter
pathetc: DIR/etc
pathdb: DIR/db
pathspool: DIR/spool
patharticles: DIR/spool/articles
pathoverview: DIR/spool/overview
pathincoming: DIR/spool/incoming
pathtmp: DIR/tmp
pathoutgoing: DIR/spool/outgoing
patharchive: DIR/spool/archive
pathrun: DIR/run
pathlog: DIR/log
pathhttp: DIR/http
)";

// Reading without login on innd's port; nnrpd's own configuration asks everybody for AUTHINFO.
const char* const kReadersConf = R"(auth "all" {
  hosts: "*"
  default: "<reader>"
}
access "all" {
  users: "<reader>"
  newsgroups: "*"
  access: RPA
}
)";
// DIR is replaced here, unlike in kReadersConf, because the ckpasswd helper needs the full path of
// the password file.
const char* const kLoginReadersConf = R"(auth "login" {
  hosts: "*"
  auth: "ckpasswd -f DIR/etc/readers.passwd"
}
access "login" {
  users: "*"
  newsgroups: "*"
  access: RPA
}
)";

// Turns a file that could not be created into a ServerError that names it. The mode is set with
// chmod afterwards, so the umask does not affect it; by default others get no access.
void Write(const std::string& path, const std::string& text, mode_t mode = 0640) {
  WriteWholeFile(path, text);
  if (!PathExists(path)) throw ServerError("cannot write " + path);
  ::chmod(path.c_str(), mode);
}

// Finds the header by exact spelling and needs a line before it, since the search text begins with
// CR LF. That text is 14 characters long, so adding 14 lands on the id: "\r\nMessage-ID:
// <a@b>\r\n" gives <a@b>.
std::string MessageIdOf(const std::string& article) {
  std::size_t at = article.find("\r\nMessage-ID: ");
  if (at == std::string::npos) throw ServerError("a fixture article has no Message-ID:\n" + article.substr(0, 300));
  at += 14;
  return article.substr(at, article.find("\r\n", at) - at);
}

}  // namespace

InnServer::InnServer(std::vector<InnGroup> groups, std::string extraConf)
    : groups_(std::move(groups)), extraConf_(std::move(extraConf)) {}

// Runs while the temporary directory still exists, so the servers go before their files do.
InnServer::~InnServer() { Stop(); }

// INNCONF points INN's programs at this tree's inn.conf instead of the system's. Each program
// started here gets it, or it would work on the wrong databases.
std::vector<std::string> InnServer::Environment() const { return {"INNCONF=" + dir_.File("etc/inn.conf")}; }

// The order matters: directories first, then the files in them, then ownership of the whole tree,
// and makedbz last.
void InnServer::WriteConfiguration() {
  for (const char* sub : {"etc", "db", "spool/articles", "spool/overview", "spool/incoming", "spool/outgoing",
                          "spool/archive", "tmp", "run", "log", "http"})
    std::filesystem::create_directories(dir_.File(sub));
  const std::string dir = dir_.Path().substr(0, dir_.Path().size() - 1);
  // extraConf_ is added after the replacements, so DIR and PORT inside it stay as written.
  Write(dir_.File("etc/inn.conf"), Replaced(Replaced(kInnConf, "DIR", dir), "PORT", std::to_string(port_)) + extraConf_,
        0644);
  // timecaf keeps many articles in few files, which start and remove quickly.
  Write(dir_.File("etc/storage.conf"), "method timecaf {\n  newsgroups: *\n  class: 0\n}\n");
  // ME is the only entry, so innd has no other site to pass articles on to.
  Write(dir_.File("etc/newsfeeds"), "ME:!*/!local::\n");
  Write(dir_.File("etc/incoming.conf"), "streaming: true\nmax-connections: 8\npeer ME {\n  hostname: \"127.0.0.1\"\n}\n");
  Write(dir_.File("etc/readers.conf"), kReadersConf);
  Write(dir_.File("etc/readers-login.conf"), Replaced(kLoginReadersConf, "DIR", dir));
  // The $6$ prefix selects SHA-512. On failure crypt returns null or a string starting with '*',
  // and either would leave a login that cannot succeed.
  const char* hash = ::crypt(kPassword, "$6$kolvitest$");
  if (!hash || *hash == '*') throw ServerError("crypt() cannot hash the test password");
  Write(dir_.File("etc/readers.passwd"), std::string(kUser) + ":" + hash + "\n");
  Write(dir_.File("etc/expire.ctl"), "/remember/:11\n*:A:1:90:never\n");
  Write(dir_.File("etc/inn-secrets.conf"), "");
  std::string active = "control 0000000000 0000000001 n\ncontrol.cancel 0000000000 0000000001 n\n"
                       "junk 0000000000 0000000001 n\n";
  // Each line holds the name, the highest and lowest article numbers and the posting flag. High 0
  // with low 1 marks an empty group, so {"a.b", true} becomes "a.b 0000000000 0000000001 y".
  for (const InnGroup& g : groups_) active += g.name + " 0000000000 0000000001 " + (g.posting ? "y" : "n") + "\n";
  Write(dir_.File("db/active"), active, 0644);
  Write(dir_.File("db/newsgroups"), "", 0644);
  Write(dir_.File("db/active.times"), "", 0644);
  Write(dir_.File("db/history"), "", 0644);
  // innd, nnrpd and makedbz give up root for the news user, who must own the whole tree.
  const passwd* news = ::getpwnam("news");
  const group* newsGroup = ::getgrnam("news");
  if (!news || !newsGroup) throw ServerError("there is no user news: the Debian package inn2 is not installed");
  ::chown(dir.c_str(), news->pw_uid, newsGroup->gr_gid);
  // The iterator yields what lies below the directory but not the directory itself, which is why
  // that is changed separately above.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    ::chown(entry.path().c_str(), news->pw_uid, newsGroup->gr_gid);
  // Has to follow the change of owner, because makedbz runs as news and writes its index files
  // beside the empty history.
  RunTool({kBin + "makedbz", "-i", "-o"}, Environment());
}

void InnServer::Start() {
  RequireProgram(kBin + "innd", "inn2");
  // Checked before anything is written, since giving the tree to news needs root as well.
  if (::geteuid() != 0) throw ServerError("innd must be started as root to become the news user");
  StartRetryingTakenPorts(
      [this] {
        // Both ports are renewed on each attempt. Only port_ goes into inn.conf; authPort_ reaches
        // nnrpd on its command line, so the two servers can share one configuration.
        port_ = FreeLoopbackPort();
        authPort_ = FreeLoopbackPort();
        WriteConfiguration();
        innd_ = std::make_unique<ServerProcess>("innd", std::vector<std::string>{kBin + "innd", "-f"},
                                                dir_.File("log/innd.out"), Environment());
        innd_->Start(port_);
        nnrpd_ = std::make_unique<ServerProcess>(
            "nnrpd", std::vector<std::string>{kBin + "nnrpd", "-D", "-f", "-n", "-b", "127.0.0.1", "-p",
                                              std::to_string(authPort_), "-c", "readers-login.conf"},
            dir_.File("log/nnrpd.out"), Environment());
        nnrpd_->Start(authPort_);
      },
      [this] { Stop(); });
}

void InnServer::Stop() {
  if (nnrpd_) nnrpd_->Stop();
  // Without a running innd there is nobody for ctlinnd to talk to. This also makes a second Stop,
  // such as the destructor's, harmless.
  if (!innd_ || innd_->Pid() <= 0) return;
  // innd reads a signal only when its main loop wakes; the control channel wakes it at once.
  try {
    // A failed or slow shutdown request is ignored, because the Stop below ends the process in
    // either case.
    RunTool({kBin + "ctlinnd", "-s", "-t", "10", "shutdown", "tests done"}, Environment(), 15000);
  } catch (const ServerError&) {
  }
  innd_->Stop();
}

// Streams with TAKETHIS, which needs no permission per article. An empty list still opens the
// connection, checks both greetings and quits.
void InnServer::Feed(const std::vector<std::string>& articles) {
  LineClient feed(port_);
  const std::string greeting = feed.ReadLine();
  if (greeting.compare(0, 3, "200") != 0) throw ServerError("innd greets the feed with \"" + greeting + "\"");
  const std::string stream = feed.Command("MODE STREAM");
  if (stream.compare(0, 3, "203") != 0) throw ServerError("innd refuses streaming: \"" + stream + "\"");
  // 2500 articles go out as 1000, 1000 and 500. Sending without waiting for each reply saves round
  // trips, while the limit keeps unread replies from piling up until both sides block on full
  // buffers.
  for (std::size_t first = 0; first < articles.size(); first += kFeedBatch) {
    const std::size_t end = std::min(articles.size(), first + kFeedBatch);
    std::string batch;
    for (std::size_t i = first; i < end; ++i) batch += "TAKETHIS " + MessageIdOf(articles[i]) + "\r\n" + DotStuffed(articles[i]);
    feed.Send(batch);
    // Replies come in the order of the articles, so the i-th reply belongs to articles[i]. Code
    // 239 means accepted; for anything else the end of innd's log is added to the error.
    for (std::size_t i = first; i < end; ++i) {
      const std::string reply = feed.ReadLine();
      if (reply.compare(0, 3, "239") != 0)
        throw ServerError("innd did not take " + MessageIdOf(articles[i]) + ": \"" + reply + "\"\n" +
                          LogTail(dir_.File("log/news.notice")));
    }
  }
  feed.Command("QUIT");
}

std::unique_ptr<LineClient> InnServer::Reader() {
  auto reader = std::make_unique<LineClient>(port_);
  // The greeting has to be read first, or it would be taken for the answer to MODE READER.
  reader->ReadLine();
  const std::string mode = reader->Command("MODE READER");
  // 200 allows posting and 201 does not; both are good for reading.
  if (mode.compare(0, 3, "200") != 0 && mode.compare(0, 3, "201") != 0)
    throw ServerError("innd refuses MODE READER: \"" + mode + "\"");
  return reader;
}
