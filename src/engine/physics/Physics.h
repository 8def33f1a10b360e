#pragma once
// Short call sites for the game's queries: they run in the PhysicsWorld of the current scene
// (Scene::Current()). With no scene or no world they find nothing. Rules of each query are
// those of the PhysicsWorld member of the same name.
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;

class Physics {
public:
    static constexpr float kInfinity = PhysicsWorld::kMaxRayDistance;

    // The current scene's world, or null.
    static PhysicsWorld* World();

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Ignore);
    // From `camera` through a screen point (pixels from the bottom-left corner).
    static bool Raycast(const Camera& camera, Vec2 screenPoint, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                        QueryTriggers triggers = QueryTriggers::Ignore);

    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                           QueryTriggers triggers = QueryTriggers::Ignore);

    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = LayerMask::All(),
                                                QueryTriggers triggers = QueryTriggers::Collide);
    static int OverlapSphereNonAlloc(Vec3 center, float radius, Collider** buffer, int capacity,
                                     LayerMask mask = LayerMask::All(),
                                     QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace eng
