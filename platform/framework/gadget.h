// Gadgets: the light-weight parts of a gadget window (buttons, texts, separators, controls).
// A gadget has no window of its own; its window places, paints and feeds it the mouse.
#pragma once

#include "platform/framework/geometry.h"
#include "platform/win/windows.h"

class TDC;
class TGadgetWindow;

class TGadget {
 public:
  enum TBorderStyle { None, Plain, Raised, Recessed, Embossed };

  explicit TGadget(int id = 0, TBorderStyle borderStyle = None);
  virtual ~TGadget();
  TGadget(const TGadget&) = delete;
  TGadget& operator=(const TGadget&) = delete;

  int GetId() const { return Id; }
  TGadgetWindow* GetGadgetWindow() const { return Window; }
  const TRect& GetBounds() const { return Bounds; }
  TBorderStyle GetBorderStyle() const { return BorderStyle; }
  void SetBorderStyle(TBorderStyle borderStyle);
  bool GetEnabled() const { return Enabled; }
  virtual void SetEnabled(bool enabled);
  // Takes what is left of the window's width (height, vertically) after the other gadgets.
  bool WideAsPossible = false;

  // The size the gadget wants, borders included.
  virtual void GetDesiredSize(TSize& size);
  // The least it can do with when its window is short of room: its desired size unless it can
  // give some of that back.
  virtual void GetMinimumSize(TSize& size) { GetDesiredSize(size); }
  virtual void SetBounds(const TRect& bounds);
  // The bounds less the border.
  void GetInnerRect(TRect& rect) const;
  int BorderWidth() const;

  virtual void Paint(TDC& dc);
  virtual void PaintBorder(TDC& dc);
  // Repaints the gadget's part of its window (at once with Update).
  void Invalidate(bool erase = true);
  void Update();

  // Idle time: the gadget asks the command's handlers how it should look.
  virtual void CommandEnable();

  // Mouse input, in the window's client coordinates; a gadget that took the capture through
  // its window gets every move until it gives it back.
  virtual void MouseEnter(UINT modKeys, const TPoint& point);
  virtual void MouseLeave(UINT modKeys, const TPoint& point);
  virtual void MouseMove(UINT modKeys, const TPoint& point);
  virtual void LButtonDown(UINT modKeys, const TPoint& point);
  virtual void LButtonUp(UINT modKeys, const TPoint& point);
  // Whether the mouse makes the gadget react (its hint included).
  virtual bool IsHitTarget() const { return Id > 0; }

 protected:
  // The window took the gadget in or let it go.
  virtual void Inserted();
  virtual void Removed();
  friend class TGadgetWindow;

  TGadgetWindow* Window = nullptr;
  TRect Bounds;
  int Id;
  TBorderStyle BorderStyle;
  bool Enabled = true;
};

// An empty gap between gadgets.
class TSeparatorGadget : public TGadget {
 public:
  explicit TSeparatorGadget(int size = 6);
  void GetDesiredSize(TSize& size) override;
  bool IsHitTarget() const override { return false; }

 private:
  int Size;
};
