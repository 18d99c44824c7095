// What a button paints beside its text, in pixels at 96 DPI, as the dialog templates were laid out
// for: a check box's or radio button's box and the gap before its text, and the room a push
// button's frame takes on each side.
#pragma once

constexpr int kButtonIndicatorSize = 13;
constexpr int kButtonIndicatorGap = 4;
constexpr int kPushButtonTextMargin = 2;
