/*
 * Keeps a scene's tweens and advances them once per frame. Creation ends in Add, which stores the
 * shared state and returns a weak handle; BeforeTick feeds the frame times to Step, which runs
 * delays, start values, progress and callbacks. Killing just marks a state dead, and Step drops
 * dead states after its loop, so callbacks can kill or add tweens while the list is being walked.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {

TweenSystem& TweenSystem::Of(Scene& scene) {
    if (auto* s = scene.GetSystem<TweenSystem>()) return *s;
    return *scene.AddSystem(std::make_unique<TweenSystem>());
}

Tween TweenSystem::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    return FromTo<float>(from, to, duration, [fn = std::move(onValue)](const float& v) { fn(v); });
}

// The state has zero duration and no apply function, so it finishes in the step in which the delay
// runs out.
Tween TweenSystem::DelayedCall(float seconds, std::function<void()> done) {
    auto s = std::make_shared<detail::TweenState>();
    s->delayLeft = seconds > 0.f ? seconds : 0.f;
    s->onComplete = std::move(done);
    return Add(std::move(s));
}

Tween TweenSystem::Add(std::shared_ptr<detail::TweenState> state) {
    Tween handle{std::weak_ptr<detail::TweenState>(state)};
    tweens_.push_back(std::move(state));
    return handle;
}

template <class Pred>
int TweenSystem::KillWhere(Pred pred, bool complete) {
    int killed = 0;
    // Completion callbacks may start or kill tweens: walk a snapshot.
    const auto snapshot = tweens_;
    for (const auto& s : snapshot) {
        // Checked at each turn because an earlier completion callback may have killed this one
        // already; it is then not counted.
        if (s->dead || !pred(*s)) continue;
        ++killed;
        if (complete && (!s->hasTarget || s->target)) {
            s->Finish();
        } else {
            s->dead = true;
        }
    }
    return killed;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere(
        [target](const detail::TweenState& s) { return s.hasTarget && s.target.get() == target; }, complete);
}

int TweenSystem::Kill(std::string_view id, bool complete) {
    // An empty id matches nothing, so tweens without an id are left alone.
    return KillWhere([id](const detail::TweenState& s) { return !s.id.empty() && s.id == id; }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const detail::TweenState&) { return true; }, complete);
}

bool TweenSystem::IsTweening(const Object* target) const {
    return target && std::any_of(tweens_.begin(), tweens_.end(), [target](const auto& s) {
               return !s->dead && s->hasTarget && s->target.get() == target;
           });
}

size_t TweenSystem::activeCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->dead; }));
}

void TweenSystem::BeforeTick(Scene&) {
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenSystem::Step(float scaledDelta, float unscaledDelta) {
    // Tweens started by callbacks during this step wait for the next one.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, not a reference: a callback that starts a tween may reallocate the vector.
        std::shared_ptr<detail::TweenState> s = tweens_[i];
        if (s->dead) continue;
        if (s->hasTarget && !s->target) {
            s->dead = true;  // its target is gone: nothing left to move
            continue;
        }
        float dt = s->unscaled ? unscaledDelta : scaledDelta;
        if (!s->started) {
            s->delayLeft -= dt;
            if (s->delayLeft > 0.f) continue;
            // With 0.010 s of delay left and a frame of 0.016 s, delayLeft becomes -0.006 and the
            // tween starts 0.006 s in.
            dt = -s->delayLeft;  // the rest of the frame after the delay
            s->delayLeft = 0.f;
            s->started = true;
            if (s->begin) s->begin();
        }
        s->elapsed += dt;
        bool finished = false;
        if (s->duration <= 0.f) {
            finished = true;
        } else {
            // A long frame can cross several cycles. With duration 0.5, 3 loops and elapsed 1.2,
            // two turns leave elapsed 0.2 in cycle 2, a linear progress of 0.4.
            while (s->elapsed >= s->duration) {
                if (s->loops >= 0 && s->cycle + 1 >= s->loops) {
                    finished = true;
                    break;
                }
                s->elapsed -= s->duration;
                ++s->cycle;
            }
        }
        if (finished) {
            s->elapsed = s->duration;
            // No cycles were counted above, so the last one is set here: a yoyo of 2 loops gets
            // cycle 1 and ends on its start value.
            if (s->duration <= 0.f) s->cycle = std::max(0, s->loops - 1);
        }
        // Zero durations count as finished, so they do not reach the division.
        const float linear = finished ? 1.f : s->elapsed / s->duration;
        if (s->apply) s->apply(s->Progress(linear));
        if (s->onUpdate && !s->dead) s->onUpdate();
        // The setter or onUpdate may have killed the tween, and then onComplete is skipped.
        // Marking it dead before the callback makes a Kill from inside it do nothing.
        if (finished && !s->dead) {
            s->dead = true;
            if (s->onComplete) s->onComplete();
        }
    }
    std::erase_if(tweens_, [](const auto& s) { return s->dead; });
}

}  // namespace eng
