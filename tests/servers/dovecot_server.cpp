/*
 * Runs Dovecot in the foreground from a configuration filled in for each start. Start picks a
 * port, writes the configuration, prepares an empty Maildir and launches the process, and repeats
 * all of it through StartRetryingTakenPorts. Tests then work on the mailbox straight through the
 * file system: SetMailbox and Deliver write message files, and Mailbox reads back what Dovecot has
 * left. The Maildir helpers use the owner ids that WriteConfiguration stores, so they must come
 * after it.
 */
#include "tests/servers/dovecot_server.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace {

const char* const kDovecot = "/usr/sbin/dovecot";

// Plain-text logins without TLS on loopback; the mail user is the system's "mail" when the tests
// run as root, else the user running them.
const char* const kConf = R"(base_dir = DIR/run
state_dir = DIR/state
instance_name = kolvi-test
protocols = pop3
listen = 127.0.0.1
log_path = DIR/dovecot.log
ssl = no
disable_plaintext_auth = no
auth_mechanisms = plain
mail_location = maildir:~/Maildir
first_valid_uid = 1
default_login_user = LOGIN
default_internal_user = INTERNAL
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u DIR/users
}
userdb {
  driver = static
  args = uid=UID gid=GID home=DIR/mail
}
service pop3-login {
  inet_listener pop3 {
    address = 127.0.0.1
    port = PORT
  }
}
service anvil {
  chroot =
}
service stats {
  unix_listener stats-writer {
    mode = 0666
  }
}
)";

// Goes left to right and resumes after the inserted text, so a replacement that contains the
// searched word is not expanded again. Matching is case-sensitive, which is why uid=UID keeps its
// key and only the value changes.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Stops the process before the members are destroyed, while the temporary directory it uses still
// exists.
DovecotServer::~DovecotServer() { Stop(); }

void DovecotServer::OwnByMailUser(const std::string& path) const {
  if (::chown(path.c_str(), mailUid_, mailGid_) != 0) throw ServerError("cannot give " + path + " to the mail user");
}

void DovecotServer::WriteConfiguration() {
  std::string login = "dovenull", internal = "dovecot", user = "mail";
  // Without root Dovecot cannot switch users, so the login, internal and mail users all become the
  // one running the tests.
  if (::geteuid() != 0) {
    const passwd* me = ::getpwuid(::geteuid());
    if (!me) throw ServerError("the user running the tests has no name");
    login = internal = user = me->pw_name;
  }
  const passwd* mail = ::getpwnam(user.c_str());
  if (!mail) throw ServerError("there is no user " + user);
  if (::getpwnam(login.c_str()) == nullptr) throw ServerError("there is no user " + login + ": is dovecot-core installed?");
  mailUid_ = mail->pw_uid;
  mailGid_ = mail->pw_gid;
  // Drops the last character of the path, because the template puts its own slash after DIR.
  const std::string dir = dir_.Path().substr(0, dir_.Path().size() - 1);
  std::string conf = Replaced(kConf, "DIR", dir);
  conf = Replaced(conf, "PORT", std::to_string(port_));
  conf = Replaced(Replaced(conf, "LOGIN", login), "INTERNAL", internal);
  conf = Replaced(Replaced(conf, "UID", std::to_string(mailUid_)), "GID", std::to_string(mailGid_));
  // Written anew on each attempt, since the port is part of the text.
  WriteWholeFile(dir_.File("dovecot.conf"), conf);
  WriteWholeFile(dir_.File("users"), std::string(kUser) + ":{PLAIN}" + kPassword + "\n");
  // Dovecot's own processes run as other users and must reach the directory.
  ::chmod(dir.c_str(), 0755);
  std::filesystem::create_directories(dir_.File("mail"));
  OwnByMailUser(dir_.File("mail"));
}

void DovecotServer::Start() {
  RequireProgram(kDovecot, "dovecot-core");
  RequireProgram("/usr/lib/dovecot/pop3", "dovecot-pop3d");
  StartRetryingTakenPorts(
      [this] {
        // A retry must repeat every step from here: a new port needs a new configuration, and the
        // process must be created after both.
        port_ = FreeLoopbackPort();
        WriteConfiguration();
        SetMailbox({});
        process_ = std::make_unique<ServerProcess>(
            "dovecot", std::vector<std::string>{kDovecot, "-F", "-c", dir_.File("dovecot.conf")}, dir_.File("dovecot.out"));
        process_->Start(port_);
      },
      [this] { Stop(); });
}

// Does nothing before the first Start, so the destructor can call it in any state.
void DovecotServer::Stop() {
  if (process_) process_->Stop();
}

void DovecotServer::SetMailbox(const std::vector<std::string>& messages) {
  std::filesystem::remove_all(MaildirPath());
  // The empty suffix comes first so that the Maildir itself is created and given its owner.
  // Starting with /cur would create the parent silently and leave its owner unset.
  for (const char* sub : {"", "/cur", "/new", "/tmp"}) {
    std::filesystem::create_directories(MaildirPath() + sub);
    OwnByMailUser(MaildirPath() + sub);
  }
  for (const std::string& message : messages) Deliver(message);
}

void DovecotServer::Deliver(const std::string& message) {
  // Maildir names sort in delivery order: a time, a sequence number, a host.
  const unsigned n = delivered_++;
  const std::string name = MaildirPath() + "/new/" + std::to_string(1700000000 + n) + ".M" + std::to_string(n) + ".kolvi";
  WriteWholeFile(name, message);
  OwnByMailUser(name);
}

std::vector<std::string> DovecotServer::Mailbox() const {
  std::vector<std::string> names;
  for (const char* sub : {"/cur", "/new"})
    for (const auto& entry : std::filesystem::directory_iterator(MaildirPath() + sub)) names.push_back(entry.path());
  // The delivery time leads every name, in cur/ and new/ alike.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    // Compares from the last slash on. With full paths, everything in cur/ would sort before
    // everything in new/, whatever its delivery time.
    return a.substr(a.rfind('/')) < b.substr(b.rfind('/'));
  });
  std::vector<std::string> messages;
  for (const std::string& name : names) messages.push_back(ReadWholeFile(name));
  return messages;
}
