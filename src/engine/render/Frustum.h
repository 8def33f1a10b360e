#pragma once
// The six planes of a camera's view volume, for throwing away what cannot be seen.
#include <array>

#include "engine/core/Math.h"

namespace eng {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool Intersects(Vec3 center, float radius) const;

private:
    std::array<Vec4, 6> planes_{};  // xyz normal pointing inwards, w distance; normalised
};

}  // namespace eng
