// The question shown when an empty newsgroup is opened: fetch a sample of its headers, fetch
// them all, change the subscription instead of opening it, or do nothing.
#pragma once

#include <cstdint>

#include "toolkit/f_dialog.h"

class ViewGroupDlg : public FDialog {
 public:
  enum Result : std::uint16_t { kSample = 0, kGetAll = 1, kToggleSubscription = 2, kNothing = 3 };

  // A null parent is the main window.
  ViewGroupDlg(TWindow* parent, std::uint16_t sampleCount, bool subscribed);

  void SetupWindow() override;
  std::uint16_t GetResult() const { return result; }

 protected:
  void CmSample() { Choose(kSample); }
  void CmGetAll() { Choose(kGetAll); }
  void CmSubscribe() { Choose(kToggleSubscription); }
  DECLARE_RESPONSE_TABLE(ViewGroupDlg);

 private:
  void Choose(Result chosen);

  std::uint16_t sampleCount;
  std::uint16_t subscribed;
  std::uint16_t result = kNothing;
};
