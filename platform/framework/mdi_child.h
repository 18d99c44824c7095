// A document window inside the MDI client: a child frame with a caption, its own client window
// and a menu descriptor that the frame merges into its menu bar while the child is active.
#pragma once

#include <memory>

#include "platform/framework/frame_window.h"
#include "platform/framework/menu_descr.h"

class TMDIClient;

class TMDIChild : public TFrameWindow {
 public:
  TMDIChild(TMDIClient& parent, const char* title = nullptr, TWindow* clientWnd = nullptr, TModule* module = nullptr);
  ~TMDIChild() override;

  // Opens maximized when the active child is maximized (or when WS_MAXIMIZE is in the style),
  // else at the given or a cascaded default place; the new child becomes the active one.
  bool Create() override;
  // Maximizing, minimizing and restoring go through the MDI client, which places the child.
  bool Show(int cmdShow);

  void SetMenuDescr(const TMenuDescr& menuDescr);
  const TMenuDescr* GetMenuDescr() const { return MenuDescr.get(); }
  TMDIClient* GetMDIClient() const;

  // Any button press inside the child makes it the active one.
  bool PreProcessMsg(MSG& msg) override;
  void CleanupWindow() override;

 protected:
  void EvMDIActivate(WPARAM wParam, LPARAM lParam);
  void EvSysCommand(WPARAM wParam, LPARAM lParam);
  void EvChildSetFocus(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(TMDIChild);

 private:
  friend class TMDIClient;
  std::unique_ptr<TMenuDescr> MenuDescr;
  TRect NormalRect;  // where a restored child goes
  bool HasNormalRect = false;
};
