#include "engine/render/Frustum.h"

namespace eng {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix combined (Gribb and Hartmann): left, right, bottom, top, near, far.
    const Vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : planes_) p /= glm::length(Vec3(p));
}

bool Frustum::Intersects(Vec3 center, float radius) const {
    for (const auto& p : planes_) {
        if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace eng
