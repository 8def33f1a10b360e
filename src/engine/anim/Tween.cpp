/*
 * Configures and controls a tween through a weak pointer to its state. Each method locks the
 * pointer first; once the state is gone, setters do nothing and queries return false or 0. Changes
 * are written straight into the state that TweenSystem::Step reads.
 */
#include "engine/anim/Tween.h"

namespace eng {

Tween& Tween::SetEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored after the start, because Step no longer reads the delay then. Negative values become
    // 0.
    if (auto s = state_.lock(); s && !s->started) s->delayLeft = seconds > 0.f ? seconds : 0.f;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = state_.lock()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto s = state_.lock()) {
        s->target = Ref<Object>(target);
        // Remembers that a target was given, so an empty reference later means it was destroyed.
        s->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (auto s = state_.lock()) s->id = std::move(id);
    return *this;
}

Tween& Tween::SetLoops(int cycles, LoopType type) {
    if (auto s = state_.lock()) {
        // -5 is stored as -1 and 0 as 1.
        s->loops = cycles < 0 ? -1 : (cycles == 0 ? 1 : cycles);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = state_.lock()) s->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = state_.lock()) s->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    auto s = state_.lock();
    if (!s || s->dead) return;
    // With a destroyed target, completing turns into a silent stop and OnComplete is not called.
    if (complete && (!s->hasTarget || s->target)) {
        s->Finish();
    } else {
        s->dead = true;
    }
}

bool Tween::active() const {
    auto s = state_.lock();
    return s && !s->dead;
}

float Tween::elapsed() const {
    auto s = state_.lock();
    return s ? s->elapsed : 0.f;
}

float Tween::duration() const {
    auto s = state_.lock();
    return s ? s->duration : 0.f;
}

}  // namespace eng
