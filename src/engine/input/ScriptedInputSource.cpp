/*
 * Turns script calls into events posted to Input, the same queue other sources feed. Timed holds
 * are also kept in holds_, which AfterFrame counts down until it posts their release.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace eng {

namespace {
// Frame steps add up with rounding; a hold of 1 s at 1/60 s frames must end after 60 of them.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void ScriptedInputSource::KeyDown(Key key) {
    Input::Post(InputEvent::KeyDown(key));
}

void ScriptedInputSource::KeyUp(Key key) {
    // Forgets a running hold as well, or AfterFrame would later post a second release and could
    // cut short a newer press.
    std::erase_if(holds_, [key](const TimedHold& h) { return h.key == key; });
    Input::Post(InputEvent::KeyUp(key));
}

void ScriptedInputSource::Tap(Key key) {
    Input::Post(InputEvent::KeyDown(key));
    Input::Post(InputEvent::KeyUp(key));
}

void ScriptedInputSource::Hold(Key key, double seconds) {
    // A new hold replaces the old one, keeping one entry per key, so the earlier deadline cannot
    // release it early.
    std::erase_if(holds_, [key](const TimedHold& h) { return h.key == key; });
    Input::Post(InputEvent::KeyDown(key));
    holds_.push_back({key, std::max(seconds, 0.0)});
}

void ScriptedInputSource::MovePointer(Vec2 to) {
    Input::Post(InputEvent::PointerMove(to));
}

void ScriptedInputSource::Click(int button) {
    Tap(MouseButtonKey(button));
}

void ScriptedInputSource::Scroll(float notches) {
    Input::Post(InputEvent::Scroll(notches));
}

bool ScriptedInputSource::holding(Key key) const {
    return std::any_of(holds_.begin(), holds_.end(), [key](const TimedHold& h) { return h.key == key; });
}

void ScriptedInputSource::AfterFrame(double unscaledSeconds) {
    for (auto& h : holds_) h.secondsLeft -= unscaledSeconds;
    // With 0.02 s frames a 0.05 s hold goes 0.03, 0.01, -0.01 and is released after the third.
    std::erase_if(holds_, [](const TimedHold& h) {
        if (h.secondsLeft > kTimeEpsilon) return false;
        Input::Post(InputEvent::KeyUp(h.key));
        return true;
    });
}

}  // namespace eng
