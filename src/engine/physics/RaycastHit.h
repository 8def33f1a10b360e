#pragma once
// What a ray struck first.
#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};  // unit surface normal at `point`, facing the ray
    float distance = 0.f;
    Collider* collider = nullptr;  // valid until the end of the frame

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace eng
