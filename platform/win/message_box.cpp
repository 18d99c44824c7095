/*
 * Shows message boxes in a dialog or, when headless, answers them from a queue filled beforehand.
 * Each headless box is recorded before an answer is sought; with none queued, the handler is told,
 * if one is set, and the result is 0.
 */
#include <QApplication>

#include <deque>
#include <utility>

#include "platform/win/message_box_dialog.h"
#include "platform/win/message_box_test_hook.h"
#include "platform/win/platform_init.h"

namespace {

struct Boxes {
  std::deque<int> answers;
  std::vector<ShownMessageBox> shown;
  UnexpectedMessageBoxHandler unexpected = nullptr;
};

Boxes& TheBoxes() {
  static Boxes boxes;
  return boxes;
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  Boxes& boxes = TheBoxes();
  if (!IsHeadless()) return RunMessageBoxDialog(owner, text, caption, style);
  // Null text or caption is recorded as an empty string.
  boxes.shown.push_back({caption ? caption : "", text ? text : "", style, owner});
  if (boxes.answers.empty()) {
    if (boxes.unexpected) boxes.unexpected(boxes.shown.back());
    return 0;
  }
  int answer = boxes.answers.front();
  boxes.answers.pop_front();
  return answer;
}

int MessageBeep(UINT) {
  if (!IsHeadless()) QApplication::beep();
  return TRUE;
}

void QueueMessageBoxAnswer(int answer) { TheBoxes().answers.push_back(answer); }

// The handler stays set; only answers and records are cleared.
void ResetMessageBoxes() {
  TheBoxes().answers.clear();
  TheBoxes().shown.clear();
}

int QueuedMessageBoxAnswers() { return static_cast<int>(TheBoxes().answers.size()); }

const std::vector<ShownMessageBox>& ShownMessageBoxes() { return TheBoxes().shown; }

// Answers the former handler so that the caller can put it back.
UnexpectedMessageBoxHandler SetUnexpectedMessageBoxHandler(UnexpectedMessageBoxHandler handler) {
  return std::exchange(TheBoxes().unexpected, handler);
}
