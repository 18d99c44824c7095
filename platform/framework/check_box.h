// The framework's check box and radio button: a check state of BF_UNCHECKED, BF_CHECKED or
// BF_GRAYED that the dialog's data transfer moves as a WORD.
#pragma once

#include "platform/framework/control.h"

class TGroupBox;

constexpr UINT BF_UNCHECKED = BST_UNCHECKED;
constexpr UINT BF_CHECKED = BST_CHECKED;
constexpr UINT BF_GRAYED = BST_INDETERMINATE;

class TCheckBox : public TControl {
 public:
  TCheckBox(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TGroupBox* group = nullptr,
            TModule* module = nullptr);
  TCheckBox(TWindow* parent, int resourceId, TGroupBox* group = nullptr, TModule* module = nullptr);
  const char* GetClassName() override;

  UINT GetCheck() const { return static_cast<UINT>(SendMessage(BM_GETCHECK)); }
  void SetCheck(UINT check) const { SendMessage(BM_SETCHECK, check); }
  void Check() const { SetCheck(BF_CHECKED); }
  void Uncheck() const { SetCheck(BF_UNCHECKED); }
  // Unchecked to checked to grayed (three-state boxes) to unchecked.
  void Toggle() const;
  void SetStyle(DWORD style, bool redraw = true) const { SendMessage(BM_SETSTYLE, style, redraw); }
  UINT Transfer(void* buffer, TTransferDirection direction) override;

  TGroupBox* Group;
};

class TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TGroupBox* group = nullptr,
               TModule* module = nullptr);
  TRadioButton(TWindow* parent, int resourceId, TGroupBox* group = nullptr, TModule* module = nullptr);
};

// A frame with a title around a group of controls.
class TGroupBox : public TControl {
 public:
  TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h, TModule* module = nullptr);
  TGroupBox(TWindow* parent, int resourceId, TModule* module = nullptr);
  const char* GetClassName() override;
};
