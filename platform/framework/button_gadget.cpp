/*
 * Draws a tool-bar button and turns mouse input into a command for the frame or dialog that holds
 * the bar. LButtonDown takes the capture, MouseMove lets the pressed look follow the pointer, and
 * LButtonUp releases the capture and calls Activate for a click; a repeating button calls Activate
 * when it goes down and then from RepeatTick. In the other direction, CommandEnable asks the same
 * owner about the command, and the enabler writes the answer into the gadget's enabled flag and
 * state.
 */
#include "platform/framework/button_gadget.h"

#include "platform/framework/dc.h"
#include "platform/framework/dialog.h"
#include "platform/framework/frame_window.h"
#include "platform/framework/gadget_window.h"
#include "platform/framework/module.h"

namespace {

// The room around the glyph: a one-pixel frame, the 3-D edges and a little air.
constexpr int kPadX = 7, kPadY = 7;
constexpr UINT kRepeatDelayMs = 500, kRepeatIntervalMs = 100;

// Whose commands a button stands for: the frame that holds its bar, or the dialog that holds it
// (a dialog's buttons are its own; its parent frame knows nothing of them).
TWindow* CommandOwnerOf(TWindow* w) {
  for (; w; w = w->GetParent())
    if (dynamic_cast<TFrameWindow*>(w) || dynamic_cast<TDialog*>(w)) return w;
  return nullptr;
}

}  // namespace

TButtonGadget::TButtonGadget(TResId glyphResId, int id, TType type, bool enabled, TState state, bool repeat)
    : TGadget(id, None), GlyphResId(glyphResId), Type(type), State(state), Repeat(repeat) {
  Enabled = enabled;
}

TButtonGadget::~TButtonGadget() = default;

void TButtonGadget::LoadGlyph() {
  // The module comes from the window, so nothing loads before the gadget has one. A failed load
  // leaves Glyph null and is tried again at the next size query or paint.
  if (Glyph || !Window) return;
  TModule* module = Window->GetModule();
  HBITMAP bitmap = ::LoadBitmap(module ? module->GetInstance() : nullptr, GlyphResId);
  if (bitmap) Glyph = std::make_unique<TBitmap>(bitmap, AutoDelete);
}

void TButtonGadget::SetGlyph(TResId glyphResId) {
  GlyphResId = glyphResId;
  // LoadGlyph returns early while a glyph is held, so the old one has to go first.
  Glyph.reset();
  LoadGlyph();
  Invalidate(false);
}

void TButtonGadget::SetButtonState(TState state) {
  if (State == state) return;
  State = state;
  Invalidate(false);
}

void TButtonGadget::SetEnabled(bool enabled) {
  // A button greyed while held down lets go of the mouse; its repeat timer is stopped by
  // RepeatTick, which finds it disabled.
  if (!enabled && Pressed) {
    Pressed = false;
    if (Window) Window->GadgetReleaseCapture(*this);
  }
  TGadget::SetEnabled(enabled);
}

void TButtonGadget::GetDesiredSize(TSize& size) {
  LoadGlyph();
  // Without a glyph the size is that of a 16 by 15 one: 23 by 22 with the padding.
  TSize glyph = Glyph ? Glyph->Size() : TSize(16, 15);
  size = TSize(glyph.cx + kPadX, glyph.cy + kPadY);
}

void TButtonGadget::PaintGlyph(TDC& dc, const TRect& inner) {
  if (!Glyph) return;
  TSize glyph = Glyph->Size();
  bool sunk = Pressed || State == Down;
  // A 16-pixel glyph in a 21-pixel inner width starts 2 pixels in, or 3 when sunk.
  int x = inner.left + (inner.Width() - glyph.cx) / 2 + (sunk ? 1 : 0);
  int y = inner.top + (inner.Height() - glyph.cy) / 2 + (sunk ? 1 : 0);
  TMemoryDC memory(dc);
  memory.SelectObject(*Glyph);
  if (Enabled) {
    dc.BitBlt(x, y, glyph.cx, glyph.cy, memory, 0, 0, SRCCOPY);
  } else {
    // A greyed glyph: its dark pixels embossed in the highlight and shadow colours, drawn on a
    // copy of what lies under it that goes back in one transfer; a pixel at a time on the
    // window itself cost a tool bar's repaint tens of milliseconds.
    COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    // One pixel larger than the glyph, because the highlight is drawn one to the right and one
    // down.
    const int width = glyph.cx + 1, height = glyph.cy + 1;
    TBitmap under(dc, width, height);
    TMemoryDC canvas(dc);
    canvas.SelectObject(under);
    canvas.BitBlt(0, 0, width, height, dc, x, y, SRCCOPY);
    // All highlights come before all shadows; in a single pass a pixel's highlight would overwrite
    // the shadow of its lower right neighbour.
    for (int pass = 0; pass < 2; ++pass)
      for (int gy = 0; gy < glyph.cy; ++gy)
        for (int gx = 0; gx < glyph.cx; ++gx) {
          COLORREF c = memory.GetPixel(gx, gy);
          // The weights add up to 100, so the result stays within 0 to 255. Pure red gives 76 and
          // is embossed; pure green gives 150 and is skipped.
          int luminance = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
          if (luminance >= 128) continue;
          if (pass == 0)
            canvas.SetPixel(gx + 1, gy + 1, highlight);
          else
            canvas.SetPixel(gx, gy, shadow);
        }
    dc.BitBlt(x, y, width, height, canvas, 0, 0, SRCCOPY);
    canvas.RestoreBitmap();
  }
  // A bitmap can be selected into only one DC at a time, so the glyph is released for the next
  // paint.
  memory.RestoreBitmap();
}

void TButtonGadget::Paint(TDC& dc) {
  LoadGlyph();
  TRect r = Bounds;
  if (r.Width() <= 2 || r.Height() <= 2) return;
  TBrush face(::GetSysColor(COLOR_BTNFACE));
  dc.FillRect(r, face);
  TBrush frame(::GetSysColor(COLOR_WINDOWFRAME));
  dc.FrameRect(r, frame);
  TRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
  bool sunk = Pressed || State == Down;
  COLORREF topLeft = ::GetSysColor(sunk ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  COLORREF bottomRight = ::GetSysColor(sunk ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
  {
    // LineTo leaves out its end point, hence the last line's end at inner.left - 1. RestorePen
    // must run before the pens are destroyed at the end of the block.
    TPen light(topLeft), dark(bottomRight);
    dc.SelectObject(light);
    dc.MoveTo(inner.left, inner.bottom - 1);
    dc.LineTo(inner.left, inner.top);
    dc.LineTo(inner.right, inner.top);
    dc.SelectObject(dark);
    dc.MoveTo(inner.right - 1, inner.top);
    dc.LineTo(inner.right - 1, inner.bottom - 1);
    dc.LineTo(inner.left - 1, inner.bottom - 1);
    dc.RestorePen();
  }
  if (State == Indeterminate && !Pressed) {
    TBrush hatch(::GetSysColor(COLOR_BTNHIGHLIGHT), HS_DIAGCROSS);
    dc.FillRect(TRect(inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1), hatch);
  }
  PaintGlyph(dc, inner);
}

void TButtonGadget::CommandEnable() {
  if (!Window || !Window->HWindow || Id <= 0) return;
  TWindow* owner = CommandOwnerOf(Window->GetParent());
  if (!owner || !owner->HWindow) return;
  // The owner's handler answers through this enabler, which changes the gadget during the call.
  TButtonGadgetEnabler enabler(owner->HWindow, *this);
  owner->EvCommandEnable(enabler);
}

void TButtonGadget::LButtonDown(UINT, const TPoint&) {
  if (!Enabled || !Window) return;
  Pressed = true;
  // Tracking lasts until the button is released, while Pressed drops whenever the pointer leaves
  // the bounds.
  Tracking = true;
  Window->GadgetSetCapture(*this);
  Invalidate(false);
  Update();
  // The first command goes out at once, the second after 500 ms and later ones every 100 ms.
  if (Repeat) {
    Activate();
    Window->StartRepeat(*this, kRepeatDelayMs);
  }
}

void TButtonGadget::MouseMove(UINT, const TPoint& point) {
  if (!Tracking) return;
  bool inside = Bounds.Contains(point);
  if (inside == Pressed) return;
  Pressed = inside;
  Invalidate(false);
}

void TButtonGadget::LButtonUp(UINT, const TPoint& point) {
  if (!Tracking || !Window) return;
  Tracking = false;
  Window->StopRepeat();
  Window->GadgetReleaseCapture(*this);
  // Pressed has to be read before it is cleared below.
  bool clicked = Pressed && Bounds.Contains(point);
  Pressed = false;
  Invalidate(false);
  // A repeating button sent its command when it went down.
  if (clicked && Enabled && !Repeat) Activate();
}

void TButtonGadget::RepeatTick() {
  if (!Window) return;
  if (!Tracking || !Enabled) {
    Window->StopRepeat();
    return;
  }
  // With the pointer off the button no command is sent, but the timer goes on, so repeating
  // resumes when the pointer returns.
  if (Pressed) Activate();
  Window->StartRepeat(*this, kRepeatIntervalMs);
}

void TButtonGadget::Activate() {
  // An indeterminate button goes down, as an up one does.
  if (Type == NonExclusive) SetButtonState(State == Down ? Up : Down);
  if (Type == Exclusive && Window) {
    // The buttons of one exclusive group stand side by side.
    const auto& all = Window->GetGadgets();
    std::size_t at = 0;
    while (at < all.size() && all[at] != this) ++at;
    // Answers false at the first gadget that is not an exclusive button, which ends the group.
    // With two exclusive buttons, a separator and a third, a click on the second releases only the
    // first.
    auto release = [&](std::size_t i) {
      auto* b = dynamic_cast<TButtonGadget*>(all[i]);
      if (!b || b->Type != Exclusive) return false;
      b->SetButtonState(Up);
      return true;
    };
    // The test comes before the decrement, so a button at index 0 looks at nothing on its left.
    for (std::size_t i = at; i-- > 0 && release(i);) {}
    for (std::size_t i = at + 1; i < all.size() && release(i); ++i) {}
    SetButtonState(Down);
  }
  // Posted rather than sent, so the handler runs only after this mouse or timer message is done.
  if (TWindow* owner = Window ? CommandOwnerOf(Window->GetParent()) : nullptr; owner && owner->HWindow)
    owner->PostMessage(WM_COMMAND, static_cast<WPARAM>(Id), 0);
}

void TButtonGadgetEnabler::Enable(bool enable) {
  // The base call records the answer and marks the question as handled.
  TCommandEnabler::Enable(enable);
  Gadget.SetEnabled(enable);
}

void TButtonGadgetEnabler::SetCheck(int state) {
  TCommandEnabler::SetCheck(state);
  Gadget.SetButtonState(state == Checked ? TButtonGadget::Down
                                         : state == Indeterminate ? TButtonGadget::Indeterminate : TButtonGadget::Up);
}
