#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace eng {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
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
