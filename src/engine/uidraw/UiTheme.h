#pragma once
// The game's own look: warm cream panels framed in dark wood, a leaf-green for actions, gold for
// money, with high-contrast text. Every drawn widget takes its colours from here.
#include <imgui.h>

namespace eng::theme {

constexpr ImU32 Rgba(unsigned hex, unsigned alpha = 255) {
    return IM_COL32((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF, alpha);
}

inline constexpr ImU32 kCream = Rgba(0xF7EBCD);
inline constexpr ImU32 kCreamDeep = Rgba(0xEAD3A2);
inline constexpr ImU32 kCreamShade = Rgba(0xD9BC85);
inline constexpr ImU32 kWood = Rgba(0x6E4526);
inline constexpr ImU32 kWoodDark = Rgba(0x4A2C17);
inline constexpr ImU32 kWoodLight = Rgba(0x9A6739);
inline constexpr ImU32 kLeaf = Rgba(0x5FAE3A);
inline constexpr ImU32 kLeafDark = Rgba(0x3C7D22);
inline constexpr ImU32 kLeafLight = Rgba(0x8BD45E);
inline constexpr ImU32 kGold = Rgba(0xF4B93A);
inline constexpr ImU32 kGoldDark = Rgba(0xC2860F);
inline constexpr ImU32 kGoldLight = Rgba(0xFFE08A);
inline constexpr ImU32 kBerry = Rgba(0xD9483B);
inline constexpr ImU32 kBerryDark = Rgba(0x9E2A22);
inline constexpr ImU32 kSky = Rgba(0x4C9BD6);
inline constexpr ImU32 kSkyDark = Rgba(0x2D6B9E);
inline constexpr ImU32 kInk = Rgba(0x3A2413);
inline constexpr ImU32 kPaper = Rgba(0xFFF9EC);
inline constexpr ImU32 kShadow = Rgba(0x000000, 90);
inline constexpr ImU32 kSlotFill = Rgba(0x3B2717, 190);
inline constexpr ImU32 kOverlay = Rgba(0x1E140C, 215);

// Corner rounding as a fraction of the smaller side of a rectangle, capped in pixels per
// 720 rows of window height.
inline constexpr float kPanelRounding = 28.f;
inline constexpr float kButtonRounding = 16.f;

}  // namespace eng::theme
