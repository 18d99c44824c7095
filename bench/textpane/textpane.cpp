// A message of 60,000 bytes in a writable editor of 720 by 600 pixels with word wrap, laid out
// with the window's font: the time of laying out and painting the whole message, and of one
// keystroke in the middle of it (the new lines and the repainted line shown); the same for one
// paragraph of that size without a line break.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/bench_home.h"
#include "foundation/text_buf.h"
#include "platform/framework/application.h"
#include "platform/win/platform_init.h"
#include "toolkit/big_edit.h"

namespace {

constexpr int kLayouts = 20;
constexpr int kKeystrokes = 400;

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Paragraphs of several hundred bytes each on one line, quoted lines and short lines, as a
// message of today looks; just under the limit, so that typing has room.
std::string MessageText(std::size_t size) {
  static const char* const words[] = {"the", "driver", "question", "about", "news", "server", "configuration",
                                      "it", "works", "when", "I", "restart", "again", "and", "then", "nothing"};
  std::string text = "\r\n";
  unsigned n = 0;
  while (text.size() < size) {
    const unsigned kind = n % 5;
    std::string line = kind == 0 ? "> " : "";
    const unsigned length = kind == 0 ? 70 : (kind == 4 ? 20 : 400 + 37 * (n % 7));
    while (line.size() < length) {
      line += words[(n * 7 + line.size()) % 16];
      line += ' ';
    }
    line.pop_back();
    text += line + "\r\n";
    if (kind == 4) text += "\r\n";
    ++n;
  }
  text.resize(size - 2);
  while (!text.empty() && text.back() == '\r') text.pop_back();
  return text + "\r\n";
}

struct Figures {
  long lines = 0;
  double layout = 0;
  double keystroke = 0;
  double keystrokeP95 = 0;
  double keystrokeMax = 0;
};

Figures Measure(BigEdit& edit, const std::string& message) {
  TextBuf text;
  text.Clear();
  text.Append(message.data(), static_cast<unsigned>(message.size()));
  Figures figures;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kLayouts; ++i) {
    edit.SetTextBuf(&text);
    edit.UpdateWindow();
  }
  figures.layout = Ms(std::chrono::steady_clock::now() - start) / kLayouts;
  figures.lines = edit.GetLineCount();

  // A caret in the middle of the message, shown on the screen.
  edit.SelectRange(static_cast<long>(text.GetLength() / 2), 0);
  edit.ScrollToLine(edit.GetCaret().line - 10);
  edit.UpdateWindow();
  std::vector<double> keystrokes;
  for (int i = 0; i < kKeystrokes; ++i) {
    // Typing and rubbing out in turn keeps the text's size.
    const char c = i % 2 ? '\b' : 'x';
    start = std::chrono::steady_clock::now();
    edit.SendMessage(WM_CHAR, static_cast<unsigned char>(c), 1);
    edit.UpdateWindow();
    keystrokes.push_back(Ms(std::chrono::steady_clock::now() - start));
  }
  std::sort(keystrokes.begin(), keystrokes.end());
  double sum = 0;
  for (double k : keystrokes) sum += k;
  figures.keystroke = sum / static_cast<double>(keystrokes.size());
  figures.keystrokeP95 = keystrokes[keystrokes.size() * 95 / 100];
  figures.keystrokeMax = keystrokes.back();
  edit.SetTextBuf(nullptr);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  PlatformInstance platform(argc, argv, true);
  const std::string dir = OpenBenchHome("textpane");
  if (dir.empty()) return 1;

  TApplication app("kolvi");
  auto* frame = new TWindow(nullptr, "TextPane bench");
  frame->Attr.Style = WS_POPUP | WS_VISIBLE;
  frame->Attr.X = frame->Attr.Y = 0;
  frame->Attr.W = 720;
  frame->Attr.H = 600;
  auto* edit = new BigEdit(frame, false, true, 0, 8, "Courier New, 100, 0, 0, 0,0,0", RGB(0, 0, 0), RGB(0, 0, 160),
                           ">|", "");
  edit->Attr.X = edit->Attr.Y = 0;
  edit->Attr.W = 720;
  edit->Attr.H = 600;
  app.SetMainWindow(frame);
  frame->Create();
  edit->SetFocus();
  PumpWaitingMessages();

  const std::string message = MessageText(BigEdit::kMaxText - 10);
  const Figures usual = Measure(*edit, message);
  std::printf("text_bytes: %zu bytes\n", message.size());
  std::printf("display_lines: %ld lines\n", usual.lines);
  std::printf("layout_ms: %.2f ms\n", usual.layout);
  std::printf("keystroke_ms: %.3f ms\n", usual.keystroke);
  std::printf("keystroke_p95_ms: %.3f ms\n", usual.keystrokeP95);
  std::printf("keystroke_max_ms: %.3f ms\n", usual.keystrokeMax);

  // The same size as one paragraph without a line break, as pasted text can be.
  std::string paragraph;
  for (std::size_t i = 0; paragraph.size() + 12 < BigEdit::kMaxText; ++i) paragraph += i % 9 ? "word " : "longerword ";
  paragraph += "end\r\n";
  const Figures one = Measure(*edit, paragraph);
  std::printf("paragraph_display_lines: %ld lines\n", one.lines);
  std::printf("paragraph_layout_ms: %.2f ms\n", one.layout);
  std::printf("paragraph_keystroke_ms: %.3f ms\n", one.keystroke);
  std::printf("paragraph_keystroke_max_ms: %.3f ms\n", one.keystrokeMax);
  return 0;
}
