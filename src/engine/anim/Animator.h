#pragma once
// Plays an AnimatorController on an object: keeps the parameters, the current state and its
// normalised time, follows transitions and fires named events. Each frame it advances the state
// (game time, or real time with `unscaledTime`), fires the events the time passed, then takes at most
// one transition: any-state transitions first, then those from the current state, in authored order.
// A trigger stays set until a transition uses it or it is reset. A non-looping state holds at its end.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace eng {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }

    bool unscaledTime = false;
    float speed = 1.f;
    // The root bone of a character's rig (its hips), for code that realigns the body to it.
    Ref<GameObject> hipsBone;

    // Checks the data (bad transitions are logged and left out), resets every parameter to its
    // default and enters the default state.
    void SetController(AnimatorControllerPtr controller);
    void SetController(AnimatorController controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Jumps to a state at a normalised time (0 = its start); false, with a log line, when there is none.
    bool Play(std::string_view state, float normalizedTime = 0.f);

    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // 0..1 within the current state (within the current cycle of a looping one).
    float normalizedTime() const;
    // Completed cycles of a looping state.
    int loopCount() const;

    // Listeners of a named event of the controller; several may listen to one name.
    uint64_t On(std::string name, std::function<void()> listener);
    void Off(uint64_t listenerId);

    // One step of `seconds` (OnTick calls it with the frame's time).
    void Advance(float seconds);
    void OnTick() override;

private:
    struct Value {
        std::string name;
        AnimatorController::ParamType type;
        float number = 0.f;  // float, int (whole) or bool / trigger (0 or 1)
    };
    struct Listener {
        uint64_t id;
        std::string event;
        std::function<void()> fn;
    };

    Value* Find(std::string_view name, AnimatorController::ParamType type, const char* op);
    const Value* Find(std::string_view name, AnimatorController::ParamType type, const char* op) const;
    void Enter(const AnimatorController::State& state, float normalizedTime);
    void FireEvents(float from, float to, bool includeFrom);
    bool Holds(const AnimatorController::Condition& c) const;
    bool TryTransitions();

    AnimatorControllerPtr controller_;
    std::vector<AnimatorController::Transition> transitions_;  // the usable ones
    std::vector<Value> values_;
    const AnimatorController::State* state_ = nullptr;
    float time_ = 0.f;      // normalised; grows past 1 in a looping state
    bool fresh_ = false;    // entered and not yet advanced: events at the entry time still fire
    uint64_t entries_ = 0;  // counts state entries, so events can tell a state change in their callbacks
    std::vector<Listener> listeners_;
    uint64_t nextListener_ = 1;
};

}  // namespace eng
