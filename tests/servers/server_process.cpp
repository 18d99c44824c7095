/*
 * Runs server programs and short tools as child processes and turns their failures into exceptions
 * that carry the end of the output. ServerProcess::Start() spawns the program, polls its port
 * while watching that the child still lives, and at last checks through /proc that the listener
 * belongs to the child's process group. The failures it detects go through Fail(), which stops the
 * child before it throws. A PortTakenError lets StartRetryingTakenPorts() try again, while a plain
 * ServerError ends the attempt. RunTool() shares the same spawning and waiting but takes its input
 * and output through temporary files.
 */
#include "tests/servers/server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The test's environment with the entries given replacing those of the same name.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // The "=" is kept in the name so that only whole names match: an extra "LANGUAGE=de" does not
    // replace an inherited "LANG=C".
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& e : extra) replaced = replaced || e.compare(0, name.size(), name) == 0;
    if (!replaced) merged.push_back(text);
  }
  merged.insert(merged.end(), extra.begin(), extra.end());
  return merged;
}

// Forks and runs the program in a process group of its own, its input from inPath and its output
// and error output appended to outPath. Answers the child's pid, or -1 with errno set.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment, const std::string& inPath,
            const std::string& outPath) {
  // Everything that allocates is done before the fork, because the child of a threaded program may
  // only make async-signal-safe calls until execve. The pointers refer to the strings in argv and
  // env, which must stay unchanged until then.
  std::vector<std::string> env = MergedEnvironment(environment);
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  args.push_back(nullptr);
  envp.push_back(nullptr);
  pid_t pid = ::fork();
  // From here on only the child runs. It makes itself the leader of a new group whose id is its
  // pid, so kill(-pid) also reaches the processes it starts. It leaves by _exit, which skips the
  // exit handlers and stream buffers copied from the test program.
  if (pid != 0) return pid;
  ::setpgid(0, 0);
  int in = ::open(inPath.c_str(), O_RDONLY);
  int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (in < 0 || out < 0) ::_exit(126);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(out, 2);
  ::execve(args[0], args.data(), envp.data());
  ::_exit(127);
}

std::string Describe(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("was killed by signal ") + ::strsignal(WTERMSIG(status));
  return "stopped";
}

bool PortAnswers(std::uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A successful connect only proves that something listens, not which program it is;
  // GroupListensOn() settles that.
  bool answers = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

// The inodes of the sockets listening on the port, over IPv4 and IPv6.
std::set<std::string> ListeningSockets(std::uint16_t port) {
  char wanted[8];
  // The kernel's table writes the port as four upper-case hex digits after the address: 8080
  // becomes ":1F90".
  std::snprintf(wanted, sizeof wanted, ":%04X", port);
  std::set<std::string> inodes;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      // State 0A is a listening socket; connections that merely use the port as their local end
      // have other states and are passed over.
      if (state == "0A" && local.size() > 5 && local.compare(local.size() - 5, 5, wanted) == 0) inodes.insert(inode);
    }
  }
  return inodes;
}

// Whether a process of the group holds a socket listening on the port.
bool GroupListensOn(pid_t group, std::uint16_t port) {
  const std::set<std::string> inodes = ListeningSockets(port);
  if (inodes.empty()) return false;
  for (const auto& process : std::filesystem::directory_iterator("/proc")) {
    // Names in /proc that are not process numbers, such as "meminfo", give 0 and are skipped.
    const pid_t pid = static_cast<pid_t>(std::atoi(process.path().filename().c_str()));
    if (pid <= 0 || ::getpgid(pid) != group) continue;
    // With an error code, an fd directory that cannot be opened, as when the process has just
    // ended, gives an empty range instead of an exception.
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", error)) {
      const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
      // The link reads like "socket:[12345]": 8 characters before the inode and one after, so the
      // length less 9, here 14 - 9 = 5, leaves "12345".
      if (target.compare(0, 8, "socket:[") == 0 && inodes.count(target.substr(8, target.size() - 9))) return true;
    }
  }
  return false;
}

// Waits for the child within the limit; false when it is still running then.
bool WaitForExit(pid_t pid, int limitMs, int& status) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  while (true) {
    pid_t done = ::waitpid(pid, &status, WNOHANG);
    // ECHILD means that the child was already reaped, which counts as ended; status then keeps the
    // value the caller gave it.
    if (done == pid || (done < 0 && errno == ECHILD)) return true;
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

ServerProcess::ServerProcess(std::string name, std::vector<std::string> argv, std::string logPath,
                             std::vector<std::string> environment)
    : name_(std::move(name)), argv_(std::move(argv)), logPath_(std::move(logPath)), environment_(std::move(environment)) {}

ServerProcess::~ServerProcess() { Stop(); }

void ServerProcess::Start(std::uint16_t port, int limitMs) {
  const std::string taken = "port " + std::to_string(port) + " on 127.0.0.1 is taken by another program";
  // Tested before the spawn, since a foreign listener would otherwise end the wait below at its
  // first look.
  if (PortAnswers(port)) Fail(taken, true);
  pid_ = Spawn(argv_, environment_, "/dev/null", logPath_);
  if (pid_ < 0) Fail(std::string("cannot fork: ") + std::strerror(errno));
  const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
  while (!PortAnswers(port)) {
    // Looked at in every round, so a program that dies early is reported at once with its status
    // and not after the whole limit.
    CheckRunning();
    if (Clock::now() > deadline) Fail("port " + std::to_string(port) + " did not open within " + std::to_string(limitMs) + " ms");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // What answers may be another program that took the port meanwhile, while this one fails.
  if (!GroupListensOn(pid_, port)) Fail(taken, true);
}

void ServerProcess::Stop() {
  // Makes a second Stop() harmless, and keeps -1 away from kill(), where it would address every
  // process the user may signal.
  if (pid_ <= 0) return;
  int status = 0;
  ::kill(pid_, SIGTERM);
  if (!WaitForExit(pid_, 5000, status)) {
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    // Waited for again after SIGKILL, so that the child is reaped and does not stay behind as a
    // zombie.
    WaitForExit(pid_, 5000, status);
  }
  pid_ = -1;
}

void ServerProcess::CheckRunning() {
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    // The child is reaped and its pid may be given to another process, so it is forgotten before
    // Fail() calls Stop().
    pid_ = -1;
    std::string log = LogTail(logPath_);
    // Lower-cased so that the search finds "Address already in use" in any spelling of case; a hit
    // makes the failure a PortTakenError, which is worth a retry.
    for (char& c : log) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Fail(Describe(status), log.find("already in use") != std::string::npos);
  }
}

void ServerProcess::Fail(const std::string& why, bool portTaken) {
  // Stopped first, so that the log read for the message includes what the program wrote while
  // ending.
  Stop();
  const std::string text = name_ + " (" + argv_[0] + ") could not start: " + why + "\n--- " + logPath_ + ":\n" + LogTail(logPath_);
  if (portTaken) throw PortTakenError(text);
  throw ServerError(text);
}

std::uint16_t FreeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // The port in the address is still 0, which asks the kernel to pick a free one; getsockname then
  // tells which. The socket is closed before the return, so another program can take the port
  // before the server does.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ::close(fd);
    throw ServerError(std::string("no free port on 127.0.0.1: ") + std::strerror(errno));
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

void StartRetryingTakenPorts(const std::function<void()>& start, const std::function<void()>& stop) {
  constexpr int kAttempts = 5;
  for (int attempt = 1;; ++attempt) {
    try {
      start();
      return;
    } catch (const PortTakenError&) {
      // Also runs after the fifth failure, before the exception goes on. Exceptions of other kinds
      // leave at once, without a stop or another try.
      stop();
      if (attempt == kAttempts) throw;
    }
  }
}

void RequireProgram(const std::string& path, const std::string& package) {
  if (::access(path.c_str(), X_OK) != 0)
    throw ServerError(path + " is missing: the Debian package " + package + " is not installed (scripts/install-deps installs it)");
}

std::string RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int limitMs,
                    const std::string& input) {
  char inName[] = "/tmp/kolvi-tool-in-XXXXXX";
  char outName[] = "/tmp/kolvi-tool-out-XXXXXX";
  int inFd = ::mkstemp(inName), outFd = ::mkstemp(outName);
  if (inFd < 0 || outFd < 0) throw ServerError("cannot make temporary files for " + argv[0]);
  if (!input.empty() && ::write(inFd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    throw ServerError("cannot write the input of " + argv[0]);
  ::close(inFd);
  ::close(outFd);
  // Files instead of pipes mean that a tool with much output cannot block on a full pipe while
  // this side only waits for its end.
  pid_t pid = Spawn(argv, environment, inName, outName);
  int status = 0;
  bool ended = pid > 0 && WaitForExit(pid, limitMs, status);
  if (pid > 0 && !ended) {
    ::kill(-pid, SIGKILL);
    WaitForExit(pid, 5000, status);
  }
  std::ifstream in(outName, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  ::unlink(inName);
  ::unlink(outName);
  std::string command;
  for (const std::string& a : argv) command += (command.empty() ? "" : " ") + a;
  if (pid < 0) throw ServerError("cannot run " + command);
  if (!ended) throw ServerError(command + " did not end within " + std::to_string(limitMs) + " ms:\n" + out.str());
  // A tool that could not be executed also ends here, with the status 126 or 127 that the child
  // gives in Spawn().
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw ServerError(command + " " + Describe(status) + ":\n" + out.str());
  return out.str();
}

std::string LogTail(const std::string& path, std::size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  const std::string text = out.str();
  // Cut by bytes, so the text may start in the middle of a line; a file that cannot be opened
  // gives an empty text.
  return text.size() > bytes ? text.substr(text.size() - bytes) : text;
}
