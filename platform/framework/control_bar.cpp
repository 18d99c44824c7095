/*
 * Passes its constructor arguments to the gadget window unchanged and adds no behaviour.
 */
#include "platform/framework/control_bar.h"

TControlBar::TControlBar(TWindow* parent, TTileDirection direction, TFont* font, TModule* module)
    : TGadgetWindow(parent, direction, font, module) {}
