// The command enabler of a menu item: what the handlers answer shows on the item.
#pragma once

#include "platform/framework/command_enabler.h"
#include "platform/win/win_menu.h"

class TMenuItemEnabler : public TCommandEnabler {
 public:
  TMenuItemEnabler(HMENU menu, UINT id, HWND receiver, int position)
      : TCommandEnabler(id, receiver), Menu(menu), Position(position) {}
  void Enable(bool enable = true) override;
  void SetText(const char* text) override;
  void SetCheck(int state) override;
  HMENU GetMenu() const { return Menu; }
  int GetPosition() const { return Position; }

 private:
  HMENU Menu;
  int Position;
};
