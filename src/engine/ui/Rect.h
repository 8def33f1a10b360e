#pragma once
// An axis-aligned rectangle: lower-left corner and size, y up (screen pixels from the bottom-left,
// or canvas units).
#include "engine/core/Math.h"

namespace eng {

struct Rect {
    Vec2 min{0.f};
    Vec2 size{0.f};

    Vec2 max() const { return min + size; }
    Vec2 center() const { return min + size * 0.5f; }
    // Inclusive of the lower-left edges, exclusive of the upper-right ones, so adjacent rectangles
    // never both contain a point.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    // Whether the two share any area, or come within `margin` of each other.
    bool Overlaps(const Rect& o, float margin = 0.f) const {
        return min.x - margin < o.max().x && o.min.x - margin < max().x && min.y - margin < o.max().y &&
               o.min.y - margin < max().y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng
