/*
 * Settles which menus die with their wrapper: loaded resources, new popups and handles passed with
 * AutoDelete.
 */
#include "platform/framework/menu.h"

TMenu::TMenu(HMENU handle, TAutoDelete autoDelete) : handle_(handle), owned_(autoDelete == AutoDelete) {}
TMenu::TMenu(HINSTANCE instance, TResId resId) : handle_(::LoadMenu(instance, resId)), owned_(true) {}

TMenu::~TMenu() {
  if (owned_ && IsMenu(handle_)) DestroyMenu(handle_);
}

TPopupMenu::TPopupMenu() : TMenu(CreatePopupMenu(), AutoDelete) {}
