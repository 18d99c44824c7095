/*
 * Shows a message box after settling its owner window, its title and its formatted text. The
 * resource forms first turn ids into texts, and each path ends in ShowMessageBoxV, which picks the
 * owner before the title because the title may be read from that window.
 */
#include "foundation/message_box.h"

#include <string>

#include "foundation/product.h"
#include "foundation/resource_string.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"

namespace {

constexpr int kCaptionMax = 255;

TWindow* MessageBoxOwner() {
  TWindow* owner = TWindow::GetWindowPtr(GetActiveWindow());
  if (!owner) {
    TApplication* app = GetApplicationObject();
    TWindow* main = app ? app->GetMainWindow() : nullptr;
    if (main) {
      TWindow* popup = TWindow::GetWindowPtr(GetLastActivePopup(main->GetHandle()));
      owner = popup ? popup : main;
    }
  }
  // A window object may still exist when its handle no longer names a window; the box is then
  // shown without an owner.
  return owner && ::IsWindow(owner->GetHandle()) ? owner : nullptr;
}

}  // namespace

int ShowMessageBoxV(UINT flags, UINT, const char* caption, const char* format, std::va_list args) {
  TWindow* owner = MessageBoxOwner();
  std::string title;
  if (caption) {
    title = caption;
  } else if ((flags & MB_OWNERCAPTION) && owner) {
    char buffer[kCaptionMax + 1] = "";
    owner->GetWindowText(buffer, sizeof buffer);
    title = buffer;
  } else {
    title = kProductWord;
  }
  std::string text = FormatStringV(format, args);
  // The private bit has done its work by now and must not reach the platform call.
  UINT style = flags & ~MB_OWNERCAPTION;
  return owner ? owner->MessageBox(text.c_str(), title.c_str(), style)
               : ::MessageBox(nullptr, text.c_str(), title.c_str(), style);
}

int FormatMessageBox(UINT flags, UINT helpId, const char* caption, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  int result = ShowMessageBoxV(flags, helpId, caption, format, args);
  va_end(args);
  return result;
}

int ResourceMessageBoxV(UINT flags, UINT helpId, UINT captionId, UINT textId, std::va_list args) {
  std::string caption = captionId ? ResourceString(captionId) : std::string();
  std::string format = ResourceString(textId);
  // Caption id 0 is passed on as null, not as an empty string: ShowMessageBoxV falls back to
  // another title only for null, and an empty text would give a blank one.
  return ShowMessageBoxV(flags, helpId ? helpId : textId, captionId ? caption.c_str() : nullptr, format.c_str(), args);
}

int ResourceMessageBox(UINT flags, UINT helpId, UINT captionId, UINT textId, ...) {
  std::va_list args;
  va_start(args, textId);
  int result = ResourceMessageBoxV(flags, helpId, captionId, textId, args);
  va_end(args);
  return result;
}
