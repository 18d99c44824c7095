// The modeless progress dialog of long local operations: a gauge with the percentage over
// weighted stages, a status line, and a Cancel button that only sets a flag which the working
// loop tests between its steps. While it lives its parent is disabled, and every update lets
// the waiting window messages run, so timers, sockets and painting go on during the work.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/f_dialog.h"

class TGauge;

class ProgressDlg : public FDialog {
 public:
  // The template id carries in its high word the message shown as the caption while the dialog
  // is minimized ("Purging: %d%%"); 0 for none. With gauge set, a gauge covers control 22.
  ProgressDlg(TWindow* parent, DWORD templateId, bool gauge);
  ~ProgressDlg() override;

  // Shows the dialog and disables the parent window.
  bool Create() override;
  // Enables the parent window again and closes the dialog.
  void Destroy(int result = IDCANCEL) override;
  void SetupWindow() override;

  // The new stage gets weight percent of what the closed stages left.
  void BeginStage(std::uint16_t weight);
  // Below 1 counts as 1.
  void SetTotal(LONG total);
  void SetDone(LONG done);
  void AddDone(LONG amount);
  void SetProgress(LONG done, LONG total);
  // The gauge's value; 0 without a gauge.
  int GetPercent() const;
  LONG GetDone() const { return done; }

  // The text of one of the dialog's lines (101: the status line).
  virtual void SetItemText(int controlId, const std::string& text);
  std::string GetItemText(int controlId) const;

  // Set to 1 when the user pressed Cancel.
  std::uint16_t cancelled = 0;

 protected:
  // Shows the percentage and lets the waiting messages run.
  virtual void SetPercent(int value);
  DECLARE_RESPONSE_TABLE(ProgressDlg);

 private:
  void CmCancel();
  void EvSize(WPARAM sizeType, LPARAM);
  void EvSysClose();
  void EnableParent(bool enable) const;
  std::string MinimizedCaption(int percent) const;

  TGauge* gauge = nullptr;  // a child window object, deleted with the dialog
  std::int16_t base = 0;
  std::int16_t share = 100;
  LONG done = 0;
  LONG total = 1;
  std::string caption;
  std::uint16_t minimizedCaptionId;
  bool minimized = false;
  bool parentHidden = false;
  static constexpr DWORD kPumpEveryMs = 50;
  bool pumped = false;
  DWORD lastPump = 0;
};
