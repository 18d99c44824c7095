/*
 * Builds the mailbox the mail tests use and hands out their shared POP3 server and SMTP sink.
 * FixtureMailbox sets a head from Head before each body and has Base64Lines encode the attachment;
 * WithCrLf turns such LF text into its wire form.
 */
#include "tests/integration/mail_server_fixture.h"

#include "tests/servers/shared_server.h"

DovecotServer& SharedDovecot() { return StartedOnce<DovecotServer>(); }

SmtpSink& SharedSmtpSink() { return StartedOnce<SmtpSink>(); }

namespace {

// Bytes missing from the last group of three become '=': the single byte "M" (77) gives digits 19
// and 16, so "TQ==".
std::string Base64Lines(const std::string& data) {
  static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out, line;
  for (std::size_t i = 0; i < data.size(); i += 3) {
    std::uint32_t n = static_cast<std::uint8_t>(data[i]) << 16;
    if (i + 1 < data.size()) n |= static_cast<std::uint8_t>(data[i + 1]) << 8;
    if (i + 2 < data.size()) n |= static_cast<std::uint8_t>(data[i + 2]);
    line += digits[n >> 18 & 63];
    line += digits[n >> 12 & 63];
    line += i + 1 < data.size() ? digits[n >> 6 & 63] : '=';
    line += i + 2 < data.size() ? digits[n & 63] : '=';
    // Each group adds 4 characters, so a line meets 76 exactly, after 57 bytes.
    if (line.size() == 76) {
      out += line + "\n";
      line.clear();
    }
  }
  return out + (line.empty() ? "" : line + "\n");
}

// n must be one digit, as it completes the minute "10:0n". Lines in extra need their own LF,
// because the last one here is the empty line that ends the head.
std::string Head(int n, const std::string& subject, const std::string& extra = {}) {
  const std::string k = std::to_string(n);
  return "From: Sender " + k + " <sender" + k + "@kolvi.test>\nTo: user@kolvi.test\nSubject: " + subject +
         "\nDate: Sat, 26 Dec 2026 10:0" + k + ":00 +0000\nMessage-ID: <m" + k + "@kolvi.test>\n" + extra + "\n";
}

}  // namespace

std::vector<std::string> FixtureMailbox() {
  std::string attachment(3 * 1024 * 1024, '\0');
  // The fixed seed makes every call return the same attachment, so a test can build the mailbox
  // again to compare.
  std::uint32_t x = 99;
  for (char& c : attachment) {
    x = x * 1664525 + 1013904223;
    c = static_cast<char>(x >> 24);
  }
  // The literal is split after \xDF because the hex escape would otherwise take the "e" as another
  // digit.
  return {
      Head(1, "Dots") + ".one dot\n..two dots\n.\nthe line above is a single dot\n",
      Head(2, "Eight bits", "MIME-Version: 1.0\nContent-Type: text/plain; charset=ISO-8859-1\nContent-Transfer-Encoding: 8bit\n") +
          "Gr\xFC\xDF" "e aus K\xF6ln, \xE0 bient\xF4t.\n",
      Head(3, "A large attachment",
           "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=\"=-kolvi-=\"\n") +
          "--=-kolvi-=\nContent-Type: text/plain\n\nThree megabytes follow.\n--=-kolvi-=\n"
          "Content-Type: application/octet-stream; name=\"big.bin\"\nContent-Transfer-Encoding: base64\n\n" +
          Base64Lines(attachment) + "--=-kolvi-=--\n",
  };
}

// Expects bare LF: a CR LF already in the text would become CR CR LF.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
