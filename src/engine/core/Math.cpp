/*
 * Builds and takes apart rotations and moves values in bounded steps, on top of glm. Callers work
 * in degrees and glm in radians, so angles are converted at the edge through kDeg. Euler and
 * EulerAngles must keep the same yaw * pitch * roll order, or a round trip would change the
 * rotation. Directions of almost no length give the identity, since normalizing them would divide
 * by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.f;

float Wrap360(float degrees) {
    // fmod keeps the sign: -90 stays -90 and then becomes 270, while 725 gives 5.
    float w = std::fmod(degrees, 360.f);
    if (w < 0.f) w += 360.f;
    if (w >= 360.f) w -= 360.f;  // fmod of a value just below 0 can round up to 360
    return w;
}
}  // namespace

Quat Euler(Vec3 d) {
    const Quat yaw = glm::angleAxis(d.y * kDeg, kUp);
    const Quat pitch = glm::angleAxis(d.x * kDeg, kRight);
    const Quat roll = glm::angleAxis(d.z * kDeg, kForward);
    return yaw * pitch * roll;
}

Vec3 EulerAngles(const Quat& q) {
    // For R = Ry * Rx * Rz the entry (row 1, col 2) is -sin(pitch); glm indexes [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the entry just past 1, where asin gives NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.f, 1.f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    // Within about 0.26 degrees of vertical cos(pitch) nears zero, and these atan2 calls would
    // work on rounding noise.
    if (std::abs(sinPitch) < 0.99999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis, keep it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.f;
    }
    return {Wrap360(pitch / kDeg), Wrap360(yaw / kDeg), Wrap360(roll / kDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) return Identity();
    const Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // `up` is parallel to `forward`: any perpendicular will do.
        x = glm::cross(std::abs(z.y) < 0.9f ? kUp : kRight, z);
    }
    // The cross product need not have unit length. Once z and x are unit and perpendicular, y
    // needs no scaling.
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    if (glm::length(from) < 1e-6f || glm::length(to) < 1e-6f) return Identity();
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence abs; min keeps acos off NaN. The dot is the cosine of
    // half the angle: 0.7071 gives 45, doubled to 90.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return 2.f * std::acos(d) / kDeg;
}

float Distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Prevents overshoot: from 8 to 10 by 3 gives exactly 10.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

}  // namespace eng
