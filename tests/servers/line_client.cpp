/*
 * A blocking client for line-based protocols in which each wait for the socket is bounded by poll.
 * Send writes raw bytes, ReadLine cuts CR LF lines out of a buffer, and Command, ReadBlock, Block
 * and Text are built on those two. Replies are matched to commands by order alone, so each reply
 * must be read before the next Command or later answers shift by one. Failures and timeouts are
 * thrown as ServerError.
 */
#include "tests/servers/line_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tests/servers/server_process.h"

// The limit applies to each wait for the socket, not to a whole reply, so a long block may take
// longer in total.
LineClient::LineClient(std::uint16_t port, int limitMs) : limitMs_(limitMs) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
    throw ServerError("cannot connect to 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno));
}

LineClient::~LineClient() { ::close(fd_); }

void LineClient::Send(const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, limitMs_) <= 0) throw ServerError("the server took nothing for " + std::to_string(limitMs_) + " ms");
    // send may take just part of the bytes, so the loop goes on from what was accepted.
    // MSG_NOSIGNAL makes a closed connection an error here instead of a SIGPIPE that would end the
    // test program.
    ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno != EINTR && errno != EAGAIN) throw ServerError(std::string("send failed: ") + std::strerror(errno));
    if (n > 0) sent += static_cast<std::size_t>(n);
  }
}

// taken_ marks where the unread part of pending_ begins. With "200 a\r\n201 b\r\n" the first call
// finds the end at 5, returns "200 a" and sets taken_ to 7; the second returns "201 b" without
// touching the socket.
std::string LineClient::ReadLine() {
  std::size_t end;
  while ((end = pending_.find("\r\n", taken_)) == std::string::npos) {
    // Lines taken are dropped only before more is read, so that a long reply costs no more than
    // its length.
    pending_.erase(0, taken_);
    taken_ = 0;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, limitMs_) <= 0) throw ServerError("no reply within " + std::to_string(limitMs_) + " ms after: " + pending_);
    char buffer[65536];
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n == 0) throw ServerError("the server closed the connection after: " + pending_);
    if (n < 0 && errno != EINTR) throw ServerError(std::string("recv failed: ") + std::strerror(errno));
    if (n > 0) pending_.append(buffer, static_cast<std::size_t>(n));
  }
  std::string line = pending_.substr(taken_, end - taken_);
  taken_ = end + 2;
  return line;
}

std::string LineClient::Command(const std::string& command) {
  Send(command + "\r\n");
  return ReadLine();
}

// A lone dot ends the block and is not returned. Other lines lose one leading dot, so "..x" on the
// wire is ".x" here, the reverse of DotStuffed.
std::vector<std::string> LineClient::ReadBlock() {
  std::vector<std::string> lines;
  for (std::string line = ReadLine(); line != "."; line = ReadLine())
    lines.push_back(line.compare(0, 1, ".") == 0 ? line.substr(1) : line);
  return lines;
}

// The code is compared as a prefix. On a mismatch no block is read, since an error reply has none.
std::vector<std::string> LineClient::Block(const std::string& command, const std::string& code) {
  const std::string reply = Command(command);
  if (reply.compare(0, code.size(), code) != 0) throw ServerError(command + " was answered \"" + reply + "\"");
  return ReadBlock();
}

std::string LineClient::Text(const std::string& command, const std::string& code) {
  std::string text;
  for (const std::string& line : Block(command, code)) text += line + "\r\n";
  return text;
}

// Doubles a dot at the start of a line and adds the closing one: ".a\r\n" becomes "..a\r\n.\r\n",
// and an empty article just ".\r\n". The article must end in CR LF for the final dot to stand on
// its own line.
std::string DotStuffed(const std::string& article) {
  std::string out;
  std::size_t start = 0;
  while (start < article.size()) {
    std::size_t end = article.find("\r\n", start);
    end = end == std::string::npos ? article.size() : end + 2;
    if (article[start] == '.') out += '.';
    out.append(article, start, end - start);
    start = end;
  }
  return out + ".\r\n";
}
