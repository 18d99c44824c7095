/*
 * Divides a hint between the tool bar's tip and the status line. SetHintText of the status bar
 * splits the text at the first newline and offers the second part to the tool bar. The tool bar
 * accepts only while it is inside its own mouse-move handling, and then the status line is left as
 * it was; otherwise the first part goes to the status line.
 */
#include "toolkit/tip_gadgets.h"

#include <string>

DEFINE_RESPONSE_TABLE(TTipControlBar, TControlBar,
                      Response::Message<&TTipControlBar::EvMouseMove>(WM_MOUSEMOVE),
                      Response::Message<&TTipControlBar::EvLButtonDown>(WM_LBUTTONDOWN))

TTipControlBar::TTipControlBar(TWindow* parent, TTileDirection direction, TFont* font, TModule* module,
                               TipTimer& timer)
    : TControlBar(parent, direction, font, module), toolTip(std::make_unique<TToolTip>(timer)) {
  SetHintMode(EnterHints);
}

bool TTipControlBar::ShowTip(const char* text) {
  if (!text) {
    // Hide, unlike Reset, keeps the tip's memory of a recent request, so the next tip uses
    // kNextDelayMs.
    toolTip->Hide();
    return false;
  }
  if (!mouseOver) return false;
  toolTip->SetTip(text);
  return true;
}

void TTipControlBar::HideTip() { toolTip->Reset(); }

void TTipControlBar::EvMouseMove(WPARAM wParam, LPARAM lParam) {
  // The gadget window reports the mouse leaving the bar as a move to (-1, -1).
  if (LOWORD(static_cast<DWORD>(lParam)) == 0xFFFF && HIWORD(static_cast<DWORD>(lParam)) == 0xFFFF) toolTip->Reset();
  // The flag is set only around the base call, so a hint raised from within it counts as coming
  // from the mouse, while one raised at another time goes to the status line.
  mouseOver = true;
  TControlBar::EvMouseMove(wParam, lParam);
  mouseOver = false;
}

void TTipControlBar::EvLButtonDown(WPARAM wParam, LPARAM lParam) {
  toolTip->Reset();
  TControlBar::EvLButtonDown(wParam, lParam);
}

TTipStatusBar::TTipStatusBar(TTipControlBar& toolBar, TWindow* parent, TGadget::TBorderStyle borderStyle,
                             UINT modeIndicators, TFont* font, TModule* module)
    : TStatusBar(parent, borderStyle, modeIndicators, font, module), toolBar(toolBar) {}

void TTipStatusBar::SetHintText(const char* text) {
  if (!text) {
    toolBar.ShowTip(nullptr);
    TStatusBar::SetHintText(nullptr);
    return;
  }
  // Split without a fixed buffer, so that a long hint keeps its tip part.
  std::string hint = text;
  std::string tip;
  // "Save\nSaves the file" gives the hint "Save" and the tip "Saves the file". Without a newline
  // the tip is empty but not null, so ShowTip still decides by the mouse.
  if (auto newline = hint.find('\n'); newline != std::string::npos) {
    tip = hint.substr(newline + 1);
    hint.erase(newline);
  }
  if (!toolBar.ShowTip(tip.c_str())) TStatusBar::SetHintText(hint.c_str());
}
