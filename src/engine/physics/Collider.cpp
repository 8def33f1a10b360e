#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// Removed quietly here: by now the object may be half torn down, so no exit events are sent.
Collider::~Collider() {
    Leave(false);
}

detail::ColliderBody* detail::BodyOf(const Collider& collider) {
    return collider.body_;
}

void Collider::Refresh() {
    if (body_) body_->MarkDirty();
}

int Collider::layer() const {
    return gameObject().layer();
}

void Collider::OnEnable() {
    if (body_) return;
    PhysicsWorld* world = scene().GetSystem<PhysicsWorld>();
    if (!world) {
        // Once per run: a scene without physics would otherwise repeat this for every collider.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning("collider on '{}' does nothing: the scene has no PhysicsWorld", gameObject().name());
        }
        return;
    }
    world->Add(*this);
}

void Collider::OnDisable() {
    Leave(true);
}

void Collider::OnDestroy() {
    Leave(true);
}

void Collider::Leave(bool notify) {
    // A scene being unloaded sends no trigger exits: the objects on the other side are going too.
    if (world_) world_->Remove(*this, notify && !scene().tearingDown());
}

}  // namespace eng
