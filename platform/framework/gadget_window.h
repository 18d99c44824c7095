// A window of gadgets in a row (or a column): it lays them out, paints them, passes them the
// mouse, runs their command enablers at idle time and sends their hints to the frame's status
// bar (while a gadget is pressed, or as soon as the mouse enters it).
#pragma once

#include <vector>

#include "platform/framework/gdi_objects.h"
#include "platform/framework/window.h"

class TGadget;

// The gadget windows' default font: the small sans-serif face at a point size.
class TGadgetWindowFont : public TFont {
 public:
  explicit TGadgetWindowFont(int pointSize = 8, bool bold = false, bool italic = false);
};

class TGadgetWindow : public TWindow {
 public:
  enum TTileDirection { Horizontal, Vertical };
  enum THintMode { NoHints, PressHints, EnterHints };
  enum TPlacement { Before, After };

  // The window owns the font (null: a TGadgetWindowFont).
  TGadgetWindow(TWindow* parent = nullptr, TTileDirection direction = Horizontal, TFont* font = nullptr,
                TModule* module = nullptr);
  // Deletes the gadgets.
  ~TGadgetWindow() override;

  // The window owns the gadget (made with new) until it is removed; without a sibling it goes
  // first (Before) or last (After).
  void Insert(TGadget& gadget, TPlacement placement = After, TGadget* sibling = nullptr);
  // The caller owns the gadget again.
  TGadget* Remove(TGadget& gadget);
  const std::vector<TGadget*>& GetGadgets() const { return Gadgets; }
  TGadget* GadgetWithId(int id) const;
  TGadget* GadgetFromPoint(const TPoint& point) const;

  TTileDirection GetDirection() const { return Direction; }
  void SetHintMode(THintMode hintMode) { HintMode = hintMode; }
  THintMode GetHintMode() const { return HintMode; }
  // The hint of the command to the frame's status bar; 0 clears it.
  void SetHintCommand(int id);

  TFont& GetFont() const { return *Font; }
  int GetFontHeight() const;
  int GetFontAveWidth() const;

  // Room for every gadget with the window's margins.
  virtual void GetDesiredSize(TSize& size);
  // Places the gadgets again and repaints; a decorated frame is laid out again when the
  // window's size changes.
  virtual void LayoutSession();
  void GadgetChangedSize(TGadget& gadget);

  // A gadget takes every mouse message until it releases the capture.
  bool GadgetSetCapture(TGadget& gadget);
  void GadgetReleaseCapture(TGadget& gadget);
  // The gadget's repeat timer (one at a time).
  void StartRepeat(TGadget& gadget, UINT delayMs);
  void StopRepeat();

  // At the first idle call after messages, the gadgets' command enablers run.
  bool IdleAction(long idleCount) override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  void SetupWindow() override;

  static constexpr int Margin = 2;    // around the gadgets
  static constexpr int Spacing = 0;   // between two gadgets

 protected:
  // Gives each gadget its bounds inside the client rectangle.
  virtual void PositionGadgets();
  void EvMouseMove(WPARAM wParam, LPARAM lParam);
  void EvLButtonDown(WPARAM wParam, LPARAM lParam);
  void EvLButtonUp(WPARAM wParam, LPARAM lParam);
  void EvTimer(WPARAM wParam, LPARAM lParam);
  void EvSize(WPARAM wParam, LPARAM lParam);
  void EvSysColorChange();
  DECLARE_RESPONSE_TABLE(TGadgetWindow);

  std::vector<TGadget*> Gadgets;
  TTileDirection Direction;

 private:
  void EnterGadget(TGadget* gadget, UINT modKeys, const TPoint& point);
  TFont* Font;
  THintMode HintMode = PressHints;
  TGadget* AtMouse = nullptr;
  TGadget* Capture = nullptr;
  TGadget* Repeating = nullptr;
  bool HintCapture = false;  // the window holds the mouse to see it leave
};
