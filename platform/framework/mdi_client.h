// The client window of an MDI frame: it holds the MDI children, knows the active one, places
// maximized, minimized, cascaded and tiled children, lists them in the frame's Window menu and
// has the application-workspace colour.
#pragma once

#include <vector>

#include "platform/framework/window.h"

class TMDIChild;
class TDecoratedMDIFrame;

// Window-menu commands of the framework.
constexpr UINT CM_CASCADECHILDREN = 24361;
constexpr UINT CM_TILECHILDREN = 24362;
constexpr UINT CM_TILECHILDRENHORIZ = 24363;
constexpr UINT CM_ARRANGEICONS = 24364;
constexpr UINT CM_CLOSECHILDREN = 24365;
// The commands of the Window menu's list of children, one per child in order of creation.
constexpr UINT IDW_FIRSTMDICHILD = 0xFF00;
constexpr int kMaxListedMDIChildren = 9;

class TMDIClient : public TWindow {
 public:
  explicit TMDIClient(TModule* module = nullptr);
  ~TMDIClient() override;

  TMDIChild* GetActiveMDIChild() const { return Active; }
  // The children in order of creation.
  const std::vector<TMDIChild*>& GetMDIChildren() const { return MDIChildren; }
  TDecoratedMDIFrame* GetFrame() const;

  // Makes the child the active one: WM_MDIACTIVATE to both, to the top, the focus restored, its
  // menu merged; a maximized active child hands maximization over.
  void ActivateChild(TMDIChild* child);
  void MaximizeChild(TMDIChild& child);
  void RestoreChild(TMDIChild& child);
  void MinimizeChild(TMDIChild& child);
  void CascadeChildren();
  void TileChildren(bool vertical = true);
  void ArrangeIcons();
  // Asks every child and closes them all when all agree.
  bool CloseChildren();
  // Rewrites the list of children at the end of the popup.
  void UpdateWindowMenu(HMENU windowPopup) const;
  // Takes the application-workspace colour again and repaints.
  void UpdateWorkspaceColor();

  void SetupWindow() override;
  // Ctrl+F4 closes the active child, Ctrl+F6 (Shift+Ctrl+F6) moves to the next (previous) one.
  bool PreProcessMsg(MSG& msg) override;
  // Where a maximized child lies: its frame and caption outside the client, its client filling it.
  TRect MaximizedPlace(const TMDIChild& child) const;

 protected:
  void CmCascadeChildren() { CascadeChildren(); }
  void CmTileChildren() { TileChildren(true); }
  void CmTileChildrenHoriz() { TileChildren(false); }
  void CmArrangeIcons() { ArrangeIcons(); }
  void CmCloseChildren() { CloseChildren(); }
  void CeChildren(TCommandEnabler& ce);
  void CmListedChild(UINT id);
  void EvSize(WPARAM wParam, LPARAM lParam);
  LRESULT EvMDIGetActive(WPARAM wParam, LPARAM lParam);
  LRESULT EvMDIActivate(WPARAM wParam, LPARAM lParam);
  LRESULT EvMDIMaximize(WPARAM wParam, LPARAM lParam);
  LRESULT EvMDIRestore(WPARAM wParam, LPARAM lParam);
  LRESULT EvMDINext(WPARAM wParam, LPARAM lParam);
  LRESULT EvMDICascade(WPARAM wParam, LPARAM lParam);
  LRESULT EvMDITile(WPARAM wParam, LPARAM lParam);
  LRESULT EvMDIDestroy(WPARAM wParam, LPARAM lParam);
  DECLARE_RESPONSE_TABLE(TMDIClient);

 private:
  friend class TMDIChild;
  void ChildCreated(TMDIChild& child);
  void ChildGone(TMDIChild& child);
  // Where the child stands now, in client coordinates, as the place it is restored to.
  void RememberNormalRect(TMDIChild& child);
  void ChildrenChanged();
  TRect DefaultPlace() const;
  TMDIChild* ChildOf(HWND hwnd) const;
  std::vector<TMDIChild*> MDIChildren;
  TMDIChild* Active = nullptr;
  int NextCascade = 0;
};
