// A gadget that holds a control window (an edit, a combo box) in a gadget window.
#pragma once

#include "platform/framework/gadget.h"

class TWindow;

class TControlGadget : public TGadget {
 public:
  // The gadget window adopts the control when the gadget is inserted.
  explicit TControlGadget(TWindow& control, TBorderStyle borderStyle = None);
  TWindow* GetControl() const { return Control; }

  void GetDesiredSize(TSize& size) override;
  void SetBounds(const TRect& bounds) override;
  bool IsHitTarget() const override { return false; }

 protected:
  void Inserted() override;
  void Removed() override;

 private:
  TWindow* Control;
};
