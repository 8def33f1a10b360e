#pragma once
// The Bullet side of one collider in a PhysicsWorld: its collision object and shape, the placement
// it was last synced to, and its place in the world's work lists. Internal to the physics library.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderShape.h"

namespace eng {

class Collider;

namespace detail {

// An index into one of the world's work lists; kNotListed when the body is not in it.
inline constexpr size_t kNotListed = SIZE_MAX;

struct ColliderBody final : TransformWatcher {
    // What a sync found changed.
    enum Change : unsigned { None = 0, Placement = 1, Trigger = 2, Shape = 4 };

    // What every query reads of a candidate, side by side ahead of the Bullet object: a crowded
    // query then costs a cache line or two per collider, not one for each object it points at.
    Collider* collider = nullptr;
    uint64_t id = 0;  // join order; never reused, so pair keys cannot alias
    int layer = 0;    // the object's, as of the last sync (a layer change queues one)
    ColliderShape shapeDesc;
    Vec3 position{0.f};
    Quat rotation = Identity();
    Quat inverseRotation = Identity();  // into the shape's own frame, worked out once per move

    size_t index = 0;  // in the world's list
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    bool isTrigger = false;     // as of the last sync
    bool inBroadphase = false;  // joins the tree at the first sync after it joined the world
    bool warnedBadPose = false;

    // The world's lists this body is on, so leaving costs no search.
    std::vector<ColliderBody*>* dirtyList = nullptr;
    size_t dirtyIndex = kNotListed;       // to be synced before the next frame or query
    size_t checkIndex = kNotListed;       // to have its trigger contacts checked this frame
    size_t triggerIndex = kNotListed;     // in the world's triggers
    std::vector<ColliderBody*> touching;  // the other side of each pair touching now

    // Takes the collider's current world placement, size, layer and trigger flag and says what changed
    // (a changed placement or size needs the broadphase bounds refreshed). A non-finite placement
    // is refused once with a warning and the last good one kept.
    unsigned Sync();
    // Gives the object a shape even if the first sync was refused.
    void EnsureShape();

    // Queues a sync: called by the object's transform whenever it may have moved or its layer changed.
    void OnTransformChanged() override { MarkDirty(); }
    void MarkDirty() {
        if (dirtyIndex != kNotListed || !dirtyList) return;
        dirtyIndex = dirtyList->size();
        dirtyList->push_back(this);
    }
};

// Removes `body` from `list` by swapping the last one into its place; `slot` is the member that
// holds each body's index in that list.
inline void Unlist(std::vector<ColliderBody*>& list, ColliderBody& body, size_t ColliderBody::*slot) {
    const size_t i = body.*slot;
    if (i == kNotListed) return;
    list[i] = list.back();
    list[i]->*slot = i;
    list.pop_back();
    body.*slot = kNotListed;
}

inline void List(std::vector<ColliderBody*>& list, ColliderBody& body, size_t ColliderBody::*slot) {
    if (body.*slot != kNotListed) return;
    body.*slot = list.size();
    list.push_back(&body);
}

}  // namespace detail
}  // namespace eng
