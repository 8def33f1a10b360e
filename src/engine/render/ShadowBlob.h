#pragma once
// A soft round shadow on the ground under something drawn.
#include "engine/core/Math.h"

namespace eng {

struct ShadowBlob {
    static constexpr int kSides = 8;  // a fan of this many triangles, soft-edged
    Vec3 position;                    // on the ground
    float radius;
};

}  // namespace eng
