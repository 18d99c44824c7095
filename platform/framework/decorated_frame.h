// A frame with decorations (tool bars, status bars, any child window) along its edges; the
// client window takes what they leave. With menu-selection tracking on, the hint of the menu
// item under the mouse goes to the status bar, as the hint of a gadget does.
#pragma once

#include <vector>

#include "platform/framework/frame_window.h"

class TStatusBar;

class TDecoratedFrame : public TFrameWindow {
 public:
  enum TLocation { Top, Bottom, Left, Right };

  TDecoratedFrame(TWindow* parent, const char* title, TWindow* clientWnd, bool trackMenuSelection = false,
                  TModule* module = nullptr);

  // Puts a child window into the layout at an edge, after those already there; the frame
  // adopts and shows it.
  void Insert(TWindow& decoration, TLocation location = Top);
  // Takes the window out of the layout and hides it; it stays the frame's child.
  bool Remove(TWindow& decoration);
  bool IsInserted(const TWindow& decoration) const;
  // Places the decorations inside the client rectangle and gives the rest to the client window.
  virtual void Layout();
  // The rectangle that Layout gave the client window.
  TRect GetClientArea() const { return ClientArea; }

  // The hint of a command (its STRING) to the status bar's hint handling; 0 clears the hint.
  void SetHintCommand(int id);
  // The status bar among the decorations (inserted or not), or null.
  TStatusBar* GetStatusBar() const;

  TWindow* SetClientWindow(TWindow* clientWnd) override;
  void SetupWindow() override;

 protected:
  void EvSize(WPARAM wParam, LPARAM lParam);
  void EvMenuSelect(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(TDecoratedFrame);

 private:
  struct Decoration {
    TWindow* Window;
    TLocation Location;
  };
  std::vector<Decoration> Decorations;
  std::vector<TWindow*> Known;  // every window ever inserted, for GetStatusBar
  bool TrackMenuSelection;
  TRect ClientArea;
};
