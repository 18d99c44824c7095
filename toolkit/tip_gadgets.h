// The tool bar that shows tips over its buttons, and the status bar that splits each hint into
// the status line's part and the tip's part.
#pragma once

#include <memory>

#include "platform/framework/control_bar.h"
#include "platform/framework/status_bar.h"
#include "toolkit/tool_tip.h"

class TTipControlBar : public TControlBar {
 public:
  TTipControlBar(TWindow* parent = nullptr, TTileDirection direction = Horizontal, TFont* font = nullptr,
                 TModule* module = nullptr, TipTimer& timer = SystemTipTimer());

  // Answers true when the tip was asked for, which happens only while the mouse is over the bar.
  bool ShowTip(const char* text);
  void HideTip();
  TToolTip& GetToolTip() const { return *toolTip; }

 protected:
  void EvMouseMove(WPARAM wParam, LPARAM lParam);
  void EvLButtonDown(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(TTipControlBar);

 private:
  std::unique_ptr<TToolTip> toolTip;
  bool mouseOver = false;
};

class TTipStatusBar : public TStatusBar {
 public:
  TTipStatusBar(TTipControlBar& toolBar, TWindow* parent = nullptr,
                TGadget::TBorderStyle borderStyle = TGadget::Recessed, UINT modeIndicators = 0,
                TFont* font = nullptr, TModule* module = nullptr);

  void SetHintText(const char* text) override;

 private:
  TTipControlBar& toolBar;
};
