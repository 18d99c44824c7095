// A blocking line-protocol client for the integration tests' own talk with a real server: feeding
// articles, asking for the server's view (OVER, ARTICLE, LIST) to compare the program's with.
// Every wait is bounded; a timeout or a closed connection throws ServerError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LineClient {
 public:
  explicit LineClient(std::uint16_t port, int limitMs = 30000);
  ~LineClient();
  LineClient(const LineClient&) = delete;
  LineClient& operator=(const LineClient&) = delete;

  void Send(const std::string& bytes);
  // One line without its CR LF.
  std::string ReadLine();
  // Sends the command with CR LF; the reply line.
  std::string Command(const std::string& command);
  // The lines of a multi-line reply up to its "." line, each unstuffed and without CR LF.
  std::vector<std::string> ReadBlock();
  // The command's multi-line reply, which must start with the expected code.
  std::vector<std::string> Block(const std::string& command, const std::string& code);
  // The same, as the bytes it stands for: every line followed by CR LF.
  std::string Text(const std::string& command, const std::string& code);

 private:
  int fd_ = -1;
  int limitMs_;
  std::string pending_;
  std::size_t taken_ = 0;  // where the next line of pending_ starts
};

// What a POST, IHAVE or TAKETHIS sends for the article: lines with a leading "." doubled, the
// terminating dot line added. The article is text with CR LF line ends.
std::string DotStuffed(const std::string& article);
