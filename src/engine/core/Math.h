#pragma once
// Vector and rotation types of the engine. The world is Y-up with +Z forward and +X right;
// Euler angles are degrees (x = pitch, y = yaw, z = roll), composed yaw * pitch * roll.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};

inline Quat Identity() {
    return Quat(1.f, 0.f, 0.f, 0.f);
}

// Rotation from Euler degrees: roll about Z first, then pitch about X, then yaw about Y.
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) {
    return Euler(Vec3{x, y, z});
}
// The Euler degrees of a rotation, each in [0, 360).
Vec3 EulerAngles(const Quat& q);
// Rotation whose forward (+Z) points along `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
// Shortest rotation that turns direction `from` onto direction `to`.
Quat FromToRotation(Vec3 from, Vec3 to);
// Spherical interpolation, t clamped to [0, 1].
Quat Slerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

float Distance(Vec3 a, Vec3 b);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
float Lerp(float a, float b, float t);
float Clamp01(float v);
// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

}  // namespace eng
