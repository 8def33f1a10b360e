/*
 * Forwards each static query to the current scene's PhysicsWorld, which is looked up again on
 * every call, so no pointer to a world outlives a change of scene.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Scene.h"

namespace eng {

PhysicsWorld* Physics::World() {
    Scene* scene = Scene::Current();
    return scene ? scene->GetSystem<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    PhysicsWorld* world = World();
    if (!world) {
        // Cleared as the world's own queries do on a miss, so a caller reusing one RaycastHit
        // can't read the collider of an earlier hit.
        hit = RaycastHit{};
        return false;
    }
    return world->Raycast(ray, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(const Camera& camera, Vec2 screenPoint, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
    // Goes through the ray overload above, which also deals with a missing world.
    return Raycast(camera.ScreenPointToRay(screenPoint), hit, maxDistance, mask, triggers);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                         LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* world = World();
    if (!world) {
        hit = RaycastHit{};
        return false;
    }
    return world->SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    PhysicsWorld* world = World();
    return world ? world->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

int Physics::OverlapSphereNonAlloc(Vec3 center, float radius, Collider** buffer, int capacity, LayerMask mask,
                                   QueryTriggers triggers) {
    PhysicsWorld* world = World();
    // With no world the buffer is left untouched, so only as many entries as the returned count
    // may be read.
    return world ? world->OverlapSphereNonAlloc(center, radius, buffer, capacity, mask, triggers) : 0;
}

}  // namespace eng
