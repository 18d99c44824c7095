// Real server programs run for the integration tests: each one started from its Debian package's
// binary with its output in a log file, waited for until its port answers, and stopped by its
// process id. A server that cannot start throws ServerError with the reason, so that the test
// fails saying why instead of being skipped.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

class ServerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Another program took a port chosen for the server before the server could listen on it: test
// runs at the same time on one machine race for ports.
class PortTakenError : public ServerError {
 public:
  using ServerError::ServerError;
};

class ServerProcess {
 public:
  // argv[0] is the program's full path; `environment` adds NAME=value entries to the test's own.
  ServerProcess(std::string name, std::vector<std::string> argv, std::string logPath,
                std::vector<std::string> environment = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // Starts the program and waits until it accepts connections on 127.0.0.1:port. Throws
  // PortTakenError when the port is found taken by a program outside its process group.
  void Start(std::uint16_t port, int limitMs = 15000);
  // SIGTERM, then SIGKILL to the process and its group if it has not ended within a few seconds.
  void Stop();
  pid_t Pid() const { return pid_; }

 private:
  // Throws when the process has ended, with its exit status and the end of its log.
  void CheckRunning();
  [[noreturn]] void Fail(const std::string& why, bool portTaken = false);

  std::string name_;
  std::vector<std::string> argv_;
  std::string logPath_;
  std::vector<std::string> environment_;
  pid_t pid_ = -1;
};

// A port on 127.0.0.1 that nothing listens on at the moment.
std::uint16_t FreeLoopbackPort();
// Runs the start, which chooses its ports afresh each time, again after a stop while another
// program took one of them, a few times at most; the last PortTakenError goes to the caller.
void StartRetryingTakenPorts(const std::function<void()>& start, const std::function<void()>& stop);
// Throws unless the program is installed, naming the package that brings it.
void RequireProgram(const std::string& path, const std::string& package);
// Runs a tool to its end within the limit; its output and error output. Throws when it cannot
// run, exits non-zero or overruns.
std::string RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
                    int limitMs = 60000, const std::string& input = {});
// The last lines of a log file, for error reports.
std::string LogTail(const std::string& path, std::size_t bytes = 2000);
