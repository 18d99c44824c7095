/*
 * Offers a drag message to the windows under the cursor, walking down from the main window by
 * screen position until one accepts it.
 */
#include "toolkit/drag_drop_info.h"

#include "foundation/app_services.h"
#include "platform/framework/window.h"

bool DragDropInfo::SendToWindowAt(DragDropInfo* payload, UINT message, TWindow* source, TPoint clientPoint, bool copy) {
  source->ClientToScreen(clientPoint);
  payload->x = static_cast<std::int16_t>(clientPoint.x);
  payload->y = static_cast<std::int16_t>(clientPoint.y);
  payload->copy = copy ? 1 : 0;
  TWindow* main = GetMainWindow();
  return main && SendToChildAt(main, message, payload);
}

bool SendToChildAt(TWindow* window, UINT message, DragDropInfo* payload) {
  const TPoint point(payload->x, payload->y);
  for (HWND child = ::GetWindow(window->GetHandle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    TWindow* object = TWindow::GetWindowPtr(child);
    // Windows the framework does not know are passed over, together with their children.
    if (!object) continue;
    RECT r;
    ::GetWindowRect(child, &r);
    if (!TRect(r).Contains(point)) continue;
    if (object->SendMessage(message, 0, reinterpret_cast<LPARAM>(payload)) != 0) return true;
    // The search stays inside this child: siblings that also hold the point are not asked, even if
    // nothing below accepts.
    return SendToChildAt(object, message, payload);
  }
  return false;
}
