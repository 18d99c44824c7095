// The framework's control: a child window of a standard or registered control class, made at
// run time or bound to a control of its dialog's template by id. Controls take part in their
// dialog's data transfer and draw the items of their owner-drawn lists.
#pragma once

#include "platform/framework/window.h"

enum TTransferDirection { tdGetData = 0, tdSetData = 1, tdSizeData = 2 };

class TControl : public TWindow {
 public:
  TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module = nullptr);
  // Bound to the control of that id of the parent's dialog template when the parent is set up.
  TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

  // From a template: takes over the control's handle; otherwise makes the window. Either way
  // SetupWindow follows.
  bool Create() override;
  void SetupWindow() override;
  bool IsFromResource() const { return FromResource; }

  // Data transfer with a buffer, in the dialog's child order; answers the bytes the control uses
  // in the buffer. Controls with no data answer 0.
  virtual UINT Transfer(void* buffer, TTransferDirection direction);
  void EnableTransfer() { TransferEnabled = true; }
  void DisableTransfer() { TransferEnabled = false; }
  bool IsTransferEnabled() const { return TransferEnabled; }

  // The owner-draw hooks, called by the dialog for WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM
  // and WM_DELETEITEM of this control. The draw hook calls ODADrawEntire, ODAFocus or ODASelect
  // by the item's action.
  virtual void DrawItem(DRAWITEMSTRUCT& drawInfo);
  virtual void MeasureItem(MEASUREITEMSTRUCT& measureInfo);
  virtual int CompareItem(COMPAREITEMSTRUCT& compareInfo);
  virtual void DeleteItem(DELETEITEMSTRUCT& deleteInfo);
  virtual void ODADrawEntire(DRAWITEMSTRUCT& drawInfo);
  virtual void ODAFocus(DRAWITEMSTRUCT& drawInfo);
  virtual void ODASelect(DRAWITEMSTRUCT& drawInfo);

 private:
  bool FromResource = false;
  bool TransferEnabled = false;
  bool SetUp = false;
};
