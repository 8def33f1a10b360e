/*
 * Works out a camera placement from the target's current transform, leaving the caller's position
 * and rotation untouched when there is no target.
 */
#include "engine/camera/CameraFollow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

void CameraFollow::Place(Vec3& position, Quat& rotation) const {
    const GameObject* t = target.get();
    if (!t) return;
    const Transform& pivot = t->transform();
    rotation = pivot.rotation();
    const Vec3 origin = pivot.position() + rotation * shoulderOffset;
    const Vec3 back = -(rotation * kForward);
    float distance = std::max(cameraDistance, 0.f);
    if (avoidLayers.value != 0 && distance > 0.f) {
        RaycastHit hit;
        // The ray reaches one radius past the camera: with distance 5 and radius 0.2 it is 5.2
        // long, and a hit at 3 puts the camera at 2.8.
        if (Physics::Raycast(Ray{origin, back}, hit, distance + cameraRadius, avoidLayers))
            distance = std::max(hit.distance - cameraRadius, 0.f);
    }
    position = origin + back * distance;
}

}  // namespace eng
