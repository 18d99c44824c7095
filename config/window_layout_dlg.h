// The Window Layout dialog: two rows of six picture buttons, the upper one for the arrangement
// of a browser window's panes, the lower one for their order; the lower row's pictures follow
// the arrangement chosen above. The caller applies the choice to its own window.
#pragma once

#include <array>
#include <cstdint>

#include "platform/framework/button_gadget.h"
#include "platform/framework/tool_box.h"
#include "toolkit/f_dialog.h"

constexpr int kLayoutPictureCount = 6;
using LayoutPictures = std::array<WORD, kLayoutPictureCount>;

// A row of exclusive picture buttons, one down; Left and Right move the choice round the row.
class LayoutButtons : public TToolBox {
 public:
  class MyButton : public TButtonGadget {
   public:
    MyButton(LayoutButtons& strip, WORD picture, int id, bool down);

   protected:
    void Activate() override;

   private:
    LayoutButtons& strip;
  };

  static constexpr int kFirstButtonId = 100;

  LayoutButtons(TWindow* parentDialog, int count, const LayoutPictures& pictures, int selected);

  void Select(int gadgetId);
  void SetBitmaps(const LayoutPictures& pictures);
  MyButton* GetButton(int index) const;
  int GetSelected() const { return selected; }
  virtual void SelectionChanged(int index);

 protected:
  void EvKeyDown(WPARAM key, LPARAM);
  LRESULT EvGetDlgCode(WPARAM, LPARAM);
  DECLARE_RESPONSE_TABLE(LayoutButtons);

 private:
  std::uint16_t count;
  std::uint16_t selected;
};

class BrowserLayoutDlg;

// The arrangement row: a new arrangement changes the pictures of the pane-order row.
class ArrangementButtons : public LayoutButtons {
 public:
  ArrangementButtons(BrowserLayoutDlg& dialog, const LayoutPictures& pictures, int selected);
  void SelectionChanged(int index) override;

 private:
  BrowserLayoutDlg& dialog;
};

class BrowserLayoutDlg : public FDialog {
 public:
  BrowserLayoutDlg(TWindow* parent, std::uint16_t* arrangement, std::uint16_t* paneOrder);

  void SetupWindow() override;
  bool CanClose() override;
  // The pane-order pictures of that arrangement; the selected order keeps its index.
  void SetArrangement(int arrangement);

  LayoutButtons& GetArrangementStrip() const { return *arrangementStrip; }
  LayoutButtons& GetPaneOrderStrip() const { return *paneOrderStrip; }

  // The pictures of the arrangements, and of the pane orders of each arrangement.
  static const LayoutPictures& ArrangementPictures();
  static const LayoutPictures& PaneOrderPictures(int arrangement);

 private:
  std::uint16_t* arrangement;
  std::uint16_t* paneOrder;
  ArrangementButtons* arrangementStrip;
  LayoutButtons* paneOrderStrip;
};

// Runs the dialog over the caller's values: true on OK (both values then hold the choice),
// false otherwise (both unchanged).
bool RunBrowserLayoutDlg(TWindow* parent, std::uint16_t* arrangement, std::uint16_t* paneOrder);
