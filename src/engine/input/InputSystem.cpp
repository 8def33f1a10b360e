#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace eng {

// A scene starts with nothing held from the previous one.
InputSystem::InputSystem() : lastUnscaledTime_(Time::unscaledTimeAsDouble()) {
    Input::Reset();
}
InputSystem::~InputSystem() = default;

void InputSystem::AddSource(InputSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void InputSystem::RemoveSource(InputSource* source) {
    std::erase(sources_, source);
}

void InputSystem::BeforeTick(Scene&) {
    for (InputSource* s : sources_) s->BeforeFrame();
    Input::BeginFrame();
}

void InputSystem::AfterLateTick(Scene&) {
    Input::EndFrame();
    // In double precision, so a script's holds and waits count the same frames.
    const double now = Time::unscaledTimeAsDouble();
    const double frameSeconds = now > lastUnscaledTime_ ? now - lastUnscaledTime_ : 0.0;
    lastUnscaledTime_ = now;
    for (InputSource* s : sources_) s->AfterFrame(frameSeconds);
}

}  // namespace eng
