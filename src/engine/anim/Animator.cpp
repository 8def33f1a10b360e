/*
 * Runs a state machine over a shared, read-only controller, keeping its own parameter values and
 * its own list of the transitions that passed the checks. Advance moves the normalised time, hands
 * the span just covered to FireEvents, and then lets TryTransitions pick a next state. States are
 * entered through Enter, whether by a transition, by Play or by a new controller. Listeners may
 * call back into the animator in the middle of a step, so entries_ is compared before and after
 * they run, and the step is dropped if it moved. state_ points into the controller, so the two
 * must change together.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

namespace {

using Type = AnimatorController::ParamType;
using Mode = AnimatorController::Mode;

const char* TypeName(Type t) {
    switch (t) {
        case Type::Float:
            return "float";
        case Type::Int:
            return "int";
        case Type::Bool:
            return "bool";
        case Type::Trigger:
            return "trigger";
    }
    return "?";
}

// Numeric comparisons fit only float and int parameters. True and False also accept a trigger,
// which is stored as 0 or 1 like a bool.
bool ModeFits(Mode m, Type t) {
    switch (m) {
        case Mode::Trigger:
            return t == Type::Trigger;
        case Mode::True:
        case Mode::False:
            return t == Type::Bool || t == Type::Trigger;
        default:
            return t == Type::Float || t == Type::Int;
    }
}

// currentStateName returns a reference, so the empty name needs an object that outlives the call.
const std::string kNoState;

}  // namespace

void Animator::SetController(AnimatorController controller) {
    SetController(std::make_shared<const AnimatorController>(std::move(controller)));
}

// A null controller leaves the animator idle: setters do nothing, getters give zero or false, and
// Advance returns at once. Listeners are kept across controllers.
void Animator::SetController(AnimatorControllerPtr controller) {
    // Counted here as well as in Enter, because a null controller or one without states never
    // reaches Enter.
    ++entries_;  // listeners running now must stop reading the old controller
    controller_ = std::move(controller);
    transitions_.clear();
    values_.clear();
    state_ = nullptr;
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    // Defaults are brought to the form the setters store: an int of 2.7 becomes 2, a bool of 0.5
    // becomes 1, and a trigger starts unset whatever its default says.
    for (const auto& p : c.parameters) {
        float v = p.defaultValue;
        if (p.type == Type::Int) v = std::trunc(v);
        if (p.type == Type::Bool) v = v != 0.f ? 1.f : 0.f;
        if (p.type == Type::Trigger) v = 0.f;
        values_.push_back({p.name, p.type, v});
    }
    for (const auto& t : c.transitions) {
        const bool fromAny = t.from == AnimatorController::kAnyState;
        // Holds the first problem found; one is enough to leave the transition out. Later code
        // relies on these checks, as TryTransitions dereferences the target state without testing
        // it.
        std::string problem;
        if (!fromAny && !c.FindState(t.from))
            problem = "unknown state '" + t.from + "'";
        else if (!c.FindState(t.to))
            problem = "unknown state '" + t.to + "'";
        else if (t.conditions.empty() && !t.exitTime)
            problem = "no condition and no exit time";
        else if (fromAny && t.conditions.empty())
            problem = "an any-state transition needs a condition";
        for (const auto& cond : t.conditions) {
            if (!problem.empty()) break;
            const auto* p = c.FindParameter(cond.parameter);
            if (!p)
                problem = "unknown parameter '" + cond.parameter + "'";
            else if (!ModeFits(cond.mode, p->type))
                problem = "condition does not fit parameter '" + p->name + "'";
        }
        if (!problem.empty()) {
            Log::Error("Animator: transition {} -> {} left out: {}", t.from, t.to, problem);
            continue;
        }
        transitions_.push_back(t);
    }
    // An empty default name quietly means the first state; an unknown one is logged and then falls
    // back to the first state too.
    const AnimatorController::State* start = c.defaultState.empty() ? nullptr : c.FindState(c.defaultState);
    if (!start && !c.defaultState.empty()) Log::Error("Animator: unknown default state '{}'", c.defaultState);
    if (!start && !c.states.empty()) start = &c.states.front();
    if (start) Enter(*start, 0.f);
}

Animator::Value* Animator::Find(std::string_view name, Type type, const char* op) {
    return const_cast<Value*>(std::as_const(*this).Find(name, type, op));
}

// Gives null for a missing name or a wrong type, so callers must test the result. If a name occurs
// twice, the first entry decides.
const Animator::Value* Animator::Find(std::string_view name, Type type, const char* op) const {
    if (!controller_) return nullptr;  // told once, when the controller could not be loaded
    for (const auto& v : values_) {
        if (v.name != name) continue;
        if (v.type != type) {
            Log::Warning("Animator: {} on '{}', which is a {} parameter", op, name, TypeName(v.type));
            return nullptr;
        }
        return &v;
    }
    Log::Warning("Animator: {} on '{}', which the controller does not have", op, name);
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    if (Value* v = Find(name, Type::Trigger, "SetTrigger")) v->number = 1.f;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = Find(name, Type::Trigger, "ResetTrigger")) v->number = 0.f;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Value* v = Find(name, Type::Trigger, "IsTriggerSet");
    return v && v->number != 0.f;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = Find(name, Type::Bool, "SetBool")) v->number = value ? 1.f : 0.f;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = Find(name, Type::Bool, "GetBool");
    return v && v->number != 0.f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = Find(name, Type::Float, "SetFloat")) v->number = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = Find(name, Type::Float, "GetFloat");
    return v ? v->number : 0.f;
}
// Stored as a float, so whole numbers are exact only up to 16777216 in size.
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = Find(name, Type::Int, "SetInteger")) v->number = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = Find(name, Type::Int, "GetInteger");
    return v ? static_cast<int>(v->number) : 0;
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorController::State* s = controller_ ? controller_->FindState(name) : nullptr;
    if (!s) {
        Log::Warning("Animator on '{}': no state '{}' to play", gameObject().name(), name);
        return false;
    }
    // A looping state may start past 1: 2.5 begins halfway through a cycle with two counted as
    // completed. In other states Enter caps the time at 1.
    Enter(*s, std::max(0.f, normalizedTime));
    return true;
}

const std::string& Animator::currentStateName() const {
    return state_ ? state_->name : kNoState;
}

float Animator::normalizedTime() const {
    if (!state_) return 0.f;
    if (!state_->loop) return std::min(time_, 1.f);
    // A time of 2.25 gives 0.25 here and 2 from loopCount.
    return time_ - std::floor(time_);
}

int Animator::loopCount() const {
    return state_ && state_->loop ? static_cast<int>(std::floor(time_)) : 0;
}

uint64_t Animator::On(std::string name, std::function<void()> listener) {
    // Ids start at 1 and are not reused, so an old id cannot remove a newer listener.
    const uint64_t id = nextListener_++;
    listeners_.push_back({id, std::move(name), std::move(listener)});
    return id;
}

// An unknown id is ignored. A listener removed while an event is being delivered may still get
// that one call, since FireEvents works on a copy of the list.
void Animator::Off(uint64_t listenerId) {
    std::erase_if(listeners_, [listenerId](const Listener& l) { return l.id == listenerId; });
}

// `state` must belong to the current controller, because only its address is kept. Entering the
// same state again restarts it and counts as a new entry.
void Animator::Enter(const AnimatorController::State& state, float normalizedTime) {
    state_ = &state;
    time_ = state.loop ? normalizedTime : std::min(normalizedTime, 1.f);
    fresh_ = true;
    ++entries_;
}

void Animator::OnTick() {
    Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Advance(float seconds) {
    if (!state_) return;
    const float from = time_;
    const float rate = speed * state_->speed;
    // A state without length is finished at once, which also avoids dividing by zero below.
    if (state_->length <= 0.f) {
        time_ = std::max(time_, 1.f);
    } else if (seconds > 0.f && rate > 0.f) {
        // With a length of 2 s, a combined rate of 0.5 and a step of 0.1 s, the time grows by
        // 0.025. A zero or negative rate leaves it where it is.
        time_ += seconds * rate / state_->length;
    }
    if (!state_->loop) time_ = std::min(time_, 1.f);
    // Read and cleared before any listener runs: a listener that enters a state sets fresh_ again,
    // and clearing it afterwards would lose that state's events at its entry time.
    const bool includeFrom = fresh_;
    fresh_ = false;
    const uint64_t entry = entries_;
    FireEvents(from, time_, includeFrom);
    if (entry != entries_) return;  // an event listener changed the state
    // Reached even when no time passed, so a changed parameter can still switch states while the
    // clock stands still.
    TryTransitions();
}

// Covers the span after `from` up to and including `to`, so an event exactly on a step's end is
// not fired again by the next step. includeFrom adds the starting point for a state just entered.
void Animator::FireEvents(float from, float to, bool includeFrom) {
    if (controller_->events.empty() || listeners_.empty()) return;
    struct Due {
        float at;
        const std::string* name;
    };
    std::vector<Due> due;
    // A very short looping state passes many cycles in one step; each event fires at most a few
    // times then, and cycle numbers stay within an int.
    constexpr double kMaxCycles = 1e9, kMaxCyclesPerStep = 4;
    // Going from 0.5 to 10.3 in a looping state, the last cycle is 10 and the first is raised from
    // 0 to 6, so five cycles are looked at. The cap is applied before the casts, since a float too
    // large for an int has no defined conversion.
    const double lastCycleAt = state_->loop ? std::min(std::floor(double(to)), kMaxCycles) : 0.0;
    const double firstCycleAt = state_->loop ? std::max(std::min(std::floor(double(from)), kMaxCycles),
                                                        lastCycleAt - kMaxCyclesPerStep)
                                             : 0.0;
    const int firstCycle = static_cast<int>(firstCycleAt), lastCycle = static_cast<int>(lastCycleAt);
    for (const auto& e : controller_->events) {
        if (e.state != state_->name) continue;
        for (int k = firstCycle; k <= lastCycle; ++k) {
            const float at = static_cast<float>(k) + std::clamp(e.time, 0.f, 1.f);
            // For a step from 0.9 to 1.2 and an event at 0.1, cycle 0 gives 0.1, already past, and
            // cycle 1 gives 1.1, which is due.
            if ((at > from || (includeFrom && at >= from)) && at <= to) due.push_back({at, &e.name});
        }
    }
    // Stable, so that events due at the same moment fire in authored order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    const uint64_t entry = entries_;
    for (const Due& d : due) {
        const std::string name = *d.name;  // listeners may replace the controller
        // Copied because a listener may call On or Off, which would upset a loop over the live
        // list.
        const auto snapshot = listeners_;
        for (const auto& l : snapshot) {
            if (l.event == name) l.fn();
        }
        // The remaining names point into a controller that may be gone by now. Listeners of the
        // current event have all been called before this check.
        if (entry != entries_) return;
    }
}

// Bools and triggers are tested against zero, numbers against the threshold; Equals and NotEqual
// compare floats exactly. An unknown parameter never holds.
bool Animator::Holds(const AnimatorController::Condition& c) const {
    for (const auto& v : values_) {
        if (v.name != c.parameter) continue;
        switch (c.mode) {
            case Mode::Trigger:
            case Mode::True:
                return v.number != 0.f;
            case Mode::False:
                return v.number == 0.f;
            case Mode::Greater:
                return v.number > c.threshold;
            case Mode::Less:
                return v.number < c.threshold;
            case Mode::Equals:
                return v.number == c.threshold;
            case Mode::NotEqual:
                return v.number != c.threshold;
        }
    }
    return false;
}

bool Animator::TryTransitions() {
    auto consider = [&](bool anyState) {
        for (const auto& t : transitions_) {
            const bool fromAny = t.from == AnimatorController::kAnyState;
            if (fromAny != anyState) continue;
            if (!fromAny && t.from != state_->name) continue;
            // Otherwise an any-state transition on a bool that stays true would restart its target
            // on every step.
            if (fromAny && t.to == state_->name && !t.canTransitionToSelf) continue;
            // Compared with the unwrapped time: in a looping state 0.75 stays met after the first
            // pass, and 2.5 waits for the third cycle.
            if (t.exitTime && time_ < *t.exitTime) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                             [&](const auto& c) { return Holds(c); })) {
                continue;
            }
            // Triggers are used up only once all conditions hold, so a transition that fails
            // leaves them set for another. Triggers this transition does not name are untouched.
            for (const auto& c : t.conditions) {
                for (auto& v : values_) {
                    if (v.name == c.parameter && v.type == Type::Trigger) v.number = 0.f;
                }
            }
            Enter(*controller_->FindState(t.to), 0.f);
            return true;
        }
        return false;
    };
    // The second pass runs only if the first took nothing, which keeps it to one transition per
    // call.
    return consider(true) || consider(false);
}

}  // namespace eng
