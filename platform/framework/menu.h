// The framework's menus over HMENU.
#pragma once

#include "platform/framework/gdi_objects.h"
#include "platform/framework/res_id.h"
#include "platform/win/win_menu.h"

// Forwards to the Windows functions of the same names, with the handle filled in. Ownership is
// settled at construction and does not change afterwards.
class TMenu {
 public:
  // Borrows a menu, or owns it when asked.
  explicit TMenu(HMENU handle, TAutoDelete autoDelete = NoAutoDelete);
  // A copy of a menu resource, owned.
  TMenu(HINSTANCE instance, TResId resId);
  // Two copies of an owning wrapper would both destroy the same handle.
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;
  virtual ~TMenu();
  // Lends the handle to API calls; ownership stays as it was.
  operator HMENU() const { return handle_; }
  HMENU GetHandle() const { return handle_; }
  // False for a null handle and for a menu already destroyed.
  bool IsOK() const { return IsMenu(handle_); }

  int GetMenuItemCount() const { return ::GetMenuItemCount(handle_); }
  // An item that opens a submenu has no id and gives -1 as a UINT.
  UINT GetMenuItemID(int position) const { return ::GetMenuItemID(handle_, position); }
  HMENU GetSubMenu(int position) const { return ::GetSubMenu(handle_, position); }
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(handle_, item, flags); }
  // The size counts the closing zero, so a buffer of 32 holds 31 characters.
  int GetMenuString(UINT item, char* buffer, int size, UINT flags) const { return ::GetMenuString(handle_, item, buffer, size, flags); }
  // With MF_POPUP, idOrPopup is a menu handle, and that popup is then destroyed along with this
  // menu. The popup's own wrapper should therefore not own it.
  bool AppendMenu(UINT flags, std::uintptr_t idOrPopup = 0, const char* text = nullptr) { return ::AppendMenu(handle_, flags, idOrPopup, text); }
  bool InsertMenu(UINT item, UINT flags, std::uintptr_t idOrPopup = 0, const char* text = nullptr) { return ::InsertMenu(handle_, item, flags, idOrPopup, text); }
  bool ModifyMenu(UINT item, UINT flags, std::uintptr_t idOrPopup = 0, const char* text = nullptr) { return ::ModifyMenu(handle_, item, flags, idOrPopup, text); }
  // Destroys a submenu opened by the item, whereas RemoveMenu only detaches it and leaves its
  // handle valid.
  bool DeleteMenu(UINT item, UINT flags) { return ::DeleteMenu(handle_, item, flags); }
  bool RemoveMenu(UINT item, UINT flags) { return ::RemoveMenu(handle_, item, flags); }
  // Answers the previous check state, or -1 as a DWORD when the item does not exist.
  DWORD CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(handle_, item, check); }
  UINT EnableMenuItem(UINT item, UINT enable) { return ::EnableMenuItem(handle_, item, enable); }

 private:
  HMENU handle_;
  bool owned_;
};

// A popup menu of its own, for context menus.
class TPopupMenu : public TMenu {
 public:
  TPopupMenu();
  explicit TPopupMenu(HMENU handle, TAutoDelete autoDelete = NoAutoDelete) : TMenu(handle, autoDelete) {}
  // The position is in screen coordinates.
  bool TrackPopupMenu(UINT flags, int x, int y, int reserved, HWND owner, const TRect* rect = nullptr) {
    return ::TrackPopupMenu(GetHandle(), flags, x, y, reserved, owner, rect);
  }
  bool TrackPopupMenu(UINT flags, const TPoint& point, int reserved, HWND owner, const TRect* rect = nullptr) {
    return TrackPopupMenu(flags, point.x, point.y, reserved, owner, rect);
  }
};
