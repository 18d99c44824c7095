/*
 * Keeps observers in an intrusive linked list and calls them from its head; an observer created
 * during a broadcast joins at the head and waits for the next one.
 */
#include "foundation/win_change.h"

namespace {
WinChange*& Head() {
  static WinChange* head = nullptr;
  return head;
}
}  // namespace

WinChange::WinChange() : next(Head()) { Head() = this; }

WinChange::~WinChange() {
  // Walking the links rather than the nodes lets the head and inner entries be unlinked alike.
  for (WinChange** link = &Head(); *link; link = &(*link)->next) {
    if (*link == this) {
      *link = next;
      break;
    }
  }
}

void WinChange::WinIniChange(const char*) {}
void WinChange::Changed() {}

void BroadcastWinIniChange(const char* section) {
  for (WinChange* w = Head(); w; w = w->next) w->WinIniChange(section);
}

void BroadcastChanged() {
  for (WinChange* w = Head(); w; w = w->next) w->Changed();
}
