#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <deque>
#include <utility>

#include "platform/win/message_box_test_hook.h"
#include "platform/win/message_queue_internal.h"
#include "platform/win/platform_init.h"
#include "platform/win/text_codec.h"
#include "platform/win/window_record.h"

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

QString Show(const char* text) { return QString::fromStdString(ProgramTextToUtf8(text ? text : "")); }

struct ButtonSpec {
  QMessageBox::StandardButton button;
  int result;
};

std::vector<ButtonSpec> ButtonsOf(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
      return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
      return {{QMessageBox::Ok, IDOK}};
  }
}

QMessageBox::Icon IconOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

int ShowOnDesktop(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  WindowRecord* record = FindWindowRecord(owner);
  auto* parent = record && record->host ? static_cast<QWidget*>(record->host->Widget()) : nullptr;
  QMessageBox box(IconOf(style), Show(caption ? caption : "Error"), Show(text), QMessageBox::NoButton, parent);
  auto buttons = ButtonsOf(style);
  std::size_t defaultIndex = ((style & MB_DEFMASK) >> 8);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    QPushButton* b = box.addButton(buttons[i].button);
    if (i == defaultIndex) box.setDefaultButton(b);
  }
  bool hasCancel = std::any_of(buttons.begin(), buttons.end(), [](const ButtonSpec& b) { return b.result == IDCANCEL; });
  if (buttons.size() == 1) hasCancel = true;  // Esc closes a box with one button
  if (hasCancel) box.setEscapeButton(box.button(buttons.size() == 1 ? buttons[0].button : QMessageBox::Cancel));
  if (owner && IsWindow(owner)) EnableWindow(owner, FALSE);
  QMessageBox::StandardButton chosen = static_cast<QMessageBox::StandardButton>(box.exec());
  if (owner && IsWindow(owner)) EnableWindow(owner, TRUE);
  NoteMessageActivity();
  for (const ButtonSpec& b : buttons)
    if (b.button == chosen) return b.result;
  return hasCancel ? IDCANCEL : buttons.front().result;
}

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  Boxes& boxes = TheBoxes();
  if (!IsHeadless()) return ShowOnDesktop(owner, text, caption, style);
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

void ResetMessageBoxes() {
  TheBoxes().answers.clear();
  TheBoxes().shown.clear();
}

int QueuedMessageBoxAnswers() { return static_cast<int>(TheBoxes().answers.size()); }

const std::vector<ShownMessageBox>& ShownMessageBoxes() { return TheBoxes().shown; }

UnexpectedMessageBoxHandler SetUnexpectedMessageBoxHandler(UnexpectedMessageBoxHandler handler) {
  return std::exchange(TheBoxes().unexpected, handler);
}
