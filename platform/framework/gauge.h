// The framework's gauge: a control that shows a value of its range as a filled bar with the
// value as text, formatted with its title ("%d%%").
#pragma once

#include "platform/framework/control.h"

class TGauge : public TControl {
 public:
  TGauge(TWindow* parent, const char* title, int id, int x, int y, int w, int h, bool isHorizontal = true,
         int margin = 1, TModule* module = nullptr);

  void SetRange(int min, int max);
  // Clamped into the range; repaints when it changes.
  void SetValue(int value);
  int GetValue() const { return Value; }
  const char* GetClassName() override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;

 private:
  int Min = 0;
  int Max = 100;
  int Value = 0;
  bool IsHorizontal;
  int Margin;
};
