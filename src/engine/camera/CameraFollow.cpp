#include "engine/camera/CameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

namespace {

// Radius of the thin sweep used when the full sphere already touches something at the target:
// the camera's centre still never enters what it meets.
constexpr float kThinRadius = 0.02f;

// The target's rotation, turned upright when it leans past the vertical (a pivot under a tumbling
// parent), so the picture never turns upside down or looks straight down by accident.
Quat Upright(const Quat& rotation) {
    const Vec3 up = rotation * kUp;
    if (up.y > 0.05f) return rotation;
    Vec3 heading = rotation * kForward;
    heading.y = 0.f;
    if (glm::length(heading) < 1e-4f) {
        heading = -up;
        heading.y = 0.f;
    }
    if (glm::length(heading) < 1e-4f) heading = kForward;
    return LookRotation(glm::normalize(heading), kUp);
}

}  // namespace

float CameraFollow::ClearDistance(Vec3 origin, Vec3 back, float wanted) const {
    if (avoidLayers.value == 0 || wanted <= 0.f) return wanted;
    RaycastHit hit;
    const float radius = std::max(cameraRadius, 0.f);
    if (!Physics::SphereCast(origin, radius, back, hit, wanted, avoidLayers)) return wanted;
    if (hit.distance > 0.f || radius <= kThinRadius) return std::min(hit.distance, wanted);
    if (!Physics::SphereCast(origin, kThinRadius, back, hit, wanted, avoidLayers)) return wanted;
    return std::min(hit.distance, wanted);
}

void CameraFollow::Place(float seconds, Vec3& position, Quat& rotation) {
    const GameObject* t = target.get();
    if (!t) return;
    const Transform& pivot = t->transform();
    rotation = Upright(pivot.rotation());
    const Vec3 origin = pivot.position() + rotation * shoulderOffset;
    const Vec3 back = -(rotation * kForward);
    const float clear = ClearDistance(origin, back, std::max(cameraDistance, 0.f));
    if (standing_ < 0.f || clear <= standing_ || !std::isfinite(standing_)) {
        standing_ = clear;
    } else {
        standing_ += (clear - standing_) * std::clamp(seconds * easeOutRate, 0.f, 1.f);
    }
    position = origin + back * standing_;
}

}  // namespace eng
