// How tests answer message boxes: the layer never shows a box headless; it takes the next queued
// answer instead. A box with no answer queued goes to the unexpected-box handler (the test
// main makes that a test failure that names the box's text).
#pragma once

#include <string>
#include <vector>

#include "platform/win/windows.h"

struct ShownMessageBox {
  std::string caption;
  std::string text;
  UINT style = 0;
  HWND owner = nullptr;
};

// Queues the answer (IDOK, IDYES, IDNO ...) for the next box.
void QueueMessageBoxAnswer(int answer);
// Forgets unused answers and the boxes shown so far.
void ResetMessageBoxes();
int QueuedMessageBoxAnswers();
// The boxes shown since the last reset, answered or not, oldest first.
const std::vector<ShownMessageBox>& ShownMessageBoxes();

using UnexpectedMessageBoxHandler = void (*)(const ShownMessageBox& box);
UnexpectedMessageBoxHandler SetUnexpectedMessageBoxHandler(UnexpectedMessageBoxHandler handler);
