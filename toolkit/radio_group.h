// A light handle on a run of radio buttons with consecutive ids in a dialog or page: button i
// has the id first + i. It owns nothing.
#pragma once

#include <cstdint>

class TWindow;

class RadioGroup {
 public:
  RadioGroup(TWindow* window, int firstId, std::uint16_t count);

  // A negative index unchecks every button; an index past the end checks the last one.
  void SetSelection(int index) const;
  // The first checked button in id order, -1 when none is.
  int GetSelection() const;
  void EnableButton(int index, bool enable) const;
  void Enable(bool enable) const;
  bool HasFocus() const;

 private:
  TWindow* window;
  int firstId;
  std::uint16_t count;
};
