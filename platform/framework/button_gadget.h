// A tool-bar button: a glyph bitmap from the resources, a command it sends to the frame, and
// its look: up, down or indeterminate, enabled or greyed, pressed while the mouse holds it.
#pragma once

#include <memory>

#include "platform/framework/command_enabler.h"
#include "platform/framework/gadget.h"
#include "platform/framework/res_id.h"

class TBitmap;

class TButtonGadget : public TGadget {
 public:
  enum TType { Command, Exclusive, NonExclusive };
  enum TState { Up, Down, Indeterminate };

  TButtonGadget(TResId glyphResId, int id, TType type = Command, bool enabled = false, TState state = Up,
                bool repeat = false);
  ~TButtonGadget() override;

  TType GetButtonType() const { return Type; }
  TState GetButtonState() const { return State; }
  void SetButtonState(TState state);
  bool IsPressed() const { return Pressed; }
  bool GetRepeat() const { return Repeat; }
  // Shows another glyph of the resources.
  void SetGlyph(TResId glyphResId);
  TResId GetGlyph() const { return GlyphResId; }

  void SetEnabled(bool enabled) override;
  void GetDesiredSize(TSize& size) override;
  void Paint(TDC& dc) override;
  void CommandEnable() override;
  void MouseMove(UINT modKeys, const TPoint& point) override;
  void LButtonDown(UINT modKeys, const TPoint& point) override;
  void LButtonUp(UINT modKeys, const TPoint& point) override;
  // A repeating button held down sends its command again on each tick of its window's timer.
  void RepeatTick();

 protected:
  // The button was clicked: change the state as the type says and send the command.
  virtual void Activate();

 private:
  void LoadGlyph();
  void PaintGlyph(TDC& dc, const TRect& inner);
  TResId GlyphResId;
  std::unique_ptr<TBitmap> Glyph;
  TType Type;
  TState State;
  bool Repeat;
  bool Pressed = false;
  bool Tracking = false;
};

// The enabler that shows a handler's answer on a button gadget.
class TButtonGadgetEnabler : public TCommandEnabler {
 public:
  TButtonGadgetEnabler(HWND receiver, TButtonGadget& gadget)
      : TCommandEnabler(static_cast<UINT>(gadget.GetId()), receiver), Gadget(gadget) {}
  void Enable(bool enable = true) override;
  void SetCheck(int state) override;

 private:
  TButtonGadget& Gadget;
};
