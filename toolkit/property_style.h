// The style word of a property dialog, shared by the dialog and its tab control.
#pragma once

#include <cstdint>

namespace PropertyStyle {
constexpr std::uint16_t kTwoLineLabels = 0x0001;
constexpr std::uint16_t kMinimumWidthTabs = 0x0002;
constexpr std::uint16_t kOutlineCurrent = 0x0004;
constexpr std::uint16_t kStateHides = 0x0008;
constexpr std::uint16_t kStretchRows = 0x0010;
constexpr std::uint16_t kSeveralRows = 0x0020;
constexpr std::uint16_t kKeepPageWindows = 0x0040;
constexpr std::uint16_t kLazyPages = 0x0080;
constexpr std::uint16_t kPaddedTabs = 0x0100;
constexpr std::uint16_t kRelayoutOnSize = 0x0200;
constexpr std::uint16_t kButtonsRight = 0x0400;
constexpr std::uint16_t kLightFont = 0x0800;
constexpr std::uint16_t kApplyOnLeave = 0x1000;
constexpr std::uint16_t kNoOkCancel = 0x2000;
constexpr std::uint16_t kTabsHidden = 0x4000;
}  // namespace PropertyStyle
