/*
 * Runs a Python script as an SMTP server and reads back the messages it stored. Start() checks the
 * interpreter, the source tree and the aiosmtpd module before it launches the script on a free
 * port, with a temporary directory as its store. Messages() needs no contact with the process, as
 * it reads only the files there.
 */
#include "tests/servers/smtp_sink.h"

#include <cstdlib>
#include <sstream>

namespace {

const char* const kPython = "/usr/bin/python3";

}  // namespace

SmtpSink::~SmtpSink() { Stop(); }

void SmtpSink::Start() {
  RequireProgram(kPython, "python3");
  const char* source = std::getenv("KOLVI_SOURCE_DIR");
  if (!source) throw ServerError("KOLVI_SOURCE_DIR does not name the source tree, where smtp_sink.py is");
  const std::string script = std::string(source) + "/tests/servers/smtp_sink.py";
  try {
    RunTool({kPython, "-c", "import aiosmtpd"}, {}, 30000);
  } catch (const ServerError& e) {
    throw ServerError(std::string("the Debian package python3-aiosmtpd is not installed: ") + e.what());
  }
  const std::string store = dir_.Path().substr(0, dir_.Path().size() - 1);
  StartRetryingTakenPorts(
      [&] {
        // Chosen inside the retried step, so that each new attempt gets a fresh port.
        port_ = FreeLoopbackPort();
        process_ = std::make_unique<ServerProcess>(
            "the SMTP sink", std::vector<std::string>{kPython, script, std::to_string(port_), store + "/"},
            dir_.File("sink.log"));
        process_->Start(port_);
      },
      [this] { Stop(); });
}

void SmtpSink::Stop() {
  if (process_) process_->Stop();
}

std::vector<SunkMessage> SmtpSink::Messages() const {
  std::vector<SunkMessage> messages;
  // Messages are numbered from 1 without gaps; the first number that has no envelope file ends the
  // list.
  for (int n = 1; PathExists(dir_.File(std::to_string(n) + ".env")); ++n) {
    SunkMessage message;
    std::istringstream envelope(ReadWholeFile(dir_.File(std::to_string(n) + ".env")));
    for (std::string line; std::getline(envelope, line);) {
      if (line.compare(0, 5, "from ") == 0) message.from = line.substr(5);
      if (line.compare(0, 3, "to ") == 0) message.to.push_back(line.substr(3));
    }
    message.data = ReadWholeFile(dir_.File(std::to_string(n) + ".eml"));
    messages.push_back(std::move(message));
  }
  return messages;
}
