/*
 * Sends a key's command through the outermost frame above a window, once that frame's enabler
 * route has allowed it.
 */
#include "browser/browse_key_command.h"

#include "platform/framework/command_enabler.h"
#include "platform/framework/frame_window.h"

void RouteKeyCommand(TWindow& from, UINT id) {
  TFrameWindow* outermost = nullptr;
  // Goes on past inner frames, so the last one found wins.
  for (TWindow* w = &from; w; w = w->GetParent())
    if (auto* frame = dynamic_cast<TFrameWindow*>(w)) outermost = frame;
  if (!outermost || !outermost->HWindow) return;
  TCommandEnabler probe(id, from.HWindow);
  outermost->EvCommandEnable(probe);
  if (probe.IsEnabled()) outermost->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}
