#pragma once
// The running state of one tween, shared by the tween system and the handles that name it.
#include <functional>
#include <string>

#include "engine/anim/Ease.h"
#include "engine/core/Object.h"

namespace eng {

enum class LoopType { Restart, Yoyo };

namespace detail {

struct TweenState {
    std::function<void()> begin;       // reads the start value when the tween starts
    std::function<void(float)> apply;  // eased progress; 0 and 1 give the exact start and end
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    Ref<Object> target;
    bool hasTarget = false;
    std::string id;
    Ease ease = Ease::Linear;
    float duration = 0.f;
    float delayLeft = 0.f;
    float elapsed = 0.f;
    int loops = 1;  // cycles in all; -1 repeats until killed
    int cycle = 0;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;
    bool dead = false;

    // The eased progress of the current moment, with the direction of a yoyo cycle.
    float Progress(float linear) const {
        const bool back = loopType == LoopType::Yoyo && cycle % 2 == 1;
        return ApplyEase(ease, back ? 1.f - linear : linear);
    }
    // Jumps to the end (the start for a yoyo with an even number of cycles) and completes.
    void Finish() {
        if (dead) return;
        if (!started) {
            started = true;
            if (begin) begin();
        }
        const bool backAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
        dead = true;
        if (apply) apply(backAtStart ? 0.f : 1.f);
        if (onComplete) onComplete();
    }
};

}  // namespace detail
}  // namespace eng
