#pragma once
// A handle to one running tween. Setters chain and take effect from the next frame on; a handle to a
// finished or killed tween is inert. By default a tween runs on game time (it stops while paused);
// SetUnscaled makes it run on real time, as interface motion usually should.
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenState.h"

namespace eng {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    // Seconds before it starts; the start value is read when the delay ends.
    Tween& SetDelay(float seconds);
    Tween& SetUnscaled(bool unscaled = true);
    // The tween stops silently when the target is destroyed and can be killed by target.
    Tween& SetTarget(Object* target);
    Tween& SetId(std::string id);
    // `cycles` in all, -1 for endless.
    Tween& SetLoops(int cycles, LoopType type = LoopType::Restart);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops it where it is; with `complete`, jumps to the end and calls OnComplete first.
    void Kill(bool complete = false);

    bool active() const;
    float elapsed() const;
    float duration() const;

private:
    std::weak_ptr<detail::TweenState> state_;
};

}  // namespace eng
