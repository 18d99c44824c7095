// The MDI frame with decorations: its client is a TMDIClient, its menu bar is its menu
// descriptor merged with the active child's.
#pragma once

#include "platform/framework/decorated_frame.h"
#include "platform/framework/menu_descr.h"

class TMDIClient;

class TDecoratedMDIFrame : public TDecoratedFrame {
 public:
  TDecoratedMDIFrame(const char* title, TResId menuResId, TMDIClient& clientWnd, bool trackMenuSelection = false,
                     TModule* module = nullptr);
  ~TDecoratedMDIFrame() override;

  TMDIClient* GetMDIClient() const;
  void SetMenuDescr(const TMenuDescr& menuDescr);
  const TMenuDescr& GetMenuDescr() const { return MenuDescr; }
  // Builds the menu bar from the frame's descriptor and the child's (null: the frame's alone).
  void MergeMenu(const TMenuDescr* childMenuDescr);
  // The Window popup of the menu bar that shows now.
  HMENU GetWindowPopup() const;

  // Commands go to the focus window, else to the active child, else to the client.
  HWND GetCommandTarget() override;
  bool AssignMenu(TResId menuResId) override;
  void SetupWindow() override;
  // The menu bar goes before the window: its popups belong to the descriptors.
  void CleanupWindow() override;

 protected:
  void EvInitMenuPopup(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(TDecoratedMDIFrame);

 private:
  TMenuDescr MenuDescr;
  const TMenuDescr* MergedChild = nullptr;
  HMENU MergedBar = nullptr;
};
