// The modeless progress dialog of long local operations: a percentage over weighted stages,
// and a Cancel button whose flag the working loop tests between its steps. Every update lets
// the waiting window messages run.
//
// The dialog kit is not built yet: this stands in for the dialog without a window, keeping
// its counters, its line texts and its flag, so that the operations that report through it
// run as they will with the dialog. Its updates are virtual so that a test can stand in for
// the user at the Cancel button.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/win/windows.h"

class TWindow;

class ProgressDlg {
 public:
  // The template id may carry a caption message id in its high word.
  ProgressDlg(TWindow* parent, DWORD templateId, bool gauge);
  virtual ~ProgressDlg();
  ProgressDlg(const ProgressDlg&) = delete;
  ProgressDlg& operator=(const ProgressDlg&) = delete;

  // Shows the dialog and disables the parent window.
  virtual bool Create();
  // Enables the parent window again and closes the dialog.
  virtual void Destroy(int result);

  // The new stage gets weight percent of what the earlier stages left.
  void BeginStage(std::uint16_t weight);
  void SetTotal(LONG total);
  void SetDone(LONG done);
  void AddDone(LONG amount);
  void SetProgress(LONG done, LONG total);
  int GetPercent() const { return percent; }
  LONG GetDone() const { return done; }

  // The text of one of the dialog's static lines.
  virtual void SetItemText(int controlId, const std::string& text);
  std::string GetItemText(int controlId) const;

  // Set when the user pressed Cancel.
  std::uint16_t cancelled = 0;

 protected:
  // Shows the percentage and lets the waiting messages run.
  virtual void SetPercent(int value);

 private:
  TWindow* parent;
  bool gauge;
  int base = 0;
  int share = 100;
  LONG total = 1;
  LONG done = 0;
  int percent = 0;
  std::map<int, std::string> lines;
};
