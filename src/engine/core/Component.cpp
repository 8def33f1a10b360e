/*
 * Resolves a component's lookups, enabled state and routines through its owner object and scene.
 * Both hierarchy searches start at the component's own object and return the first living match.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace eng {

const std::vector<std::unique_ptr<Component>>& Component::ownerComponents() const {
    return owner_->components();
}

Component* Component::FindInParent(Match match) const {
    // Inactive ancestors are searched too, unlike the default search downwards.
    for (const GameObject* o = owner_; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->alive() && match(*c)) return c.get();
        }
    }
    return nullptr;
}

namespace {
Component* FindBelow(const GameObject& o, bool (*match)(const Component&), bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy()) return nullptr;
    for (const auto& c : o.components()) {
        if (c->alive() && match(*c)) return c.get();
    }
    // Goes depth first: a match deep under the first child wins over one directly on the second.
    for (const GameObject* child : o.children()) {
        if (Component* found = FindBelow(*child, match, includeInactive)) return found;
    }
    return nullptr;
}
}  // namespace

Component* Component::FindInChildren(Match match, bool includeInactive) const {
    return FindBelow(*owner_, match, includeInactive);
}

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
bool Component::isActiveAndEnabled() const {
    // The owner is tested before use, so a component without one reads as inactive.
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before OnCreate, or on an inactive object, only the flag changes and the scene is not asked
    // to enable or disable anything.
    if (!alive() || !created_ || !owner_->activeInHierarchy()) {
        RefreshRunning();
        return;
    }
    if (enabled) {
        scene().EnableComponent(*this);
    } else {
        scene().DisableComponent(*this);
    }
}

void Component::RefreshRunning() {
    // The flags come first, so the owner is not read for a component that was never created.
    running_ = alive() && created_ && started_ && enabled_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return scene().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    scene().StopRoutine(*this, handle);
}
void Component::StopAllRoutines() {
    scene().StopAllRoutines(*this);
}

}  // namespace eng
