#pragma once
// Four corner colours laid over a text block (a gold or rainbow caption).
#include "engine/ui/Color.h"

namespace eng {

struct ColorGradient {
    Color topLeft, topRight, bottomLeft, bottomRight;

    static ColorGradient Solid(Color c) { return {c, c, c, c}; }
    // The colour at (u, v) of the block: u from left (0) to right (1), v from bottom (0) to top (1).
    Color At(float u, float v) const {
        return Color::Lerp(Color::Lerp(bottomLeft, bottomRight, u), Color::Lerp(topLeft, topRight, u), v);
    }
    friend bool operator==(const ColorGradient&, const ColorGradient&) = default;
};

}  // namespace eng
