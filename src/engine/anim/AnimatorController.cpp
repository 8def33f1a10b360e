/*
 * Turns a parsed JSON document into the data of an animation state machine and looks up its states
 * and parameters by name. FromJson reads parameters, states, the default state, transitions and
 * events in that order, and one ContentCheck carries the source name through all the reports. A
 * bad element costs only itself: it is reported with its index and skipped. Only a document that
 * is not an object, or one left without a single usable state, yields nullopt. State and parameter
 * names inside transitions, conditions and events are kept as written.
 */
#include "engine/anim/AnimatorController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentCheck.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// The match is exact and case-sensitive, so "Float" gives nullopt just as an empty name does, and
// the caller then skips the parameter.
std::optional<AnimatorController::ParamType> ParamTypeFromName(std::string_view n) {
    using T = AnimatorController::ParamType;
    if (n == "float") return T::Float;
    if (n == "int") return T::Int;
    if (n == "bool") return T::Bool;
    if (n == "trigger") return T::Trigger;
    return std::nullopt;
}

// Maps the authored condition mode to the enum; nullopt makes the caller leave out the whole
// transition.
std::optional<AnimatorController::Mode> ModeFromName(std::string_view n) {
    using M = AnimatorController::Mode;
    if (n == "trigger") return M::Trigger;
    if (n == "true") return M::True;
    if (n == "false") return M::False;
    if (n == "greater") return M::Greater;
    if (n == "less") return M::Less;
    if (n == "equals") return M::Equals;
    if (n == "notEqual") return M::NotEqual;
    return std::nullopt;
}

// Beyond any animation the game needs; a state's length and speed outside 0 .. these are clamped.
constexpr float kMaxLength = 3600.f;
constexpr float kMaxSpeed = 100.f;
// A state that lasts at all lasts at least this long (0 still means "ends at once").
constexpr float kShortestLength = 1e-3f;

}  // namespace

// Linear search in file order, so the first of two states with one name wins. The pointer leads
// into the states vector and is good only until that vector changes or the controller is
// destroyed.
const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

// Same rules as FindState: first match in order, null when absent, and a pointer that lives no
// longer than the vector's present contents.
const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::optional<AnimatorController> AnimatorController::FromJson(const Json& json, std::string_view source) {
    if (!json.is_object()) {
        Log::Error("{}: an animator controller must be a JSON object, found {}", source, json.type_name());
        return std::nullopt;
    }
    ContentCheck check(std::string(source), "animator controller");
    AnimatorController c;
    const Json& parameters = check.Array(json, "parameters");
    for (size_t i = 0; i < parameters.size(); ++i) {
        const Json& p = parameters[i];
        const std::string field = fmt::format("parameters[{}]", i);
        const std::string typeName = check.Text(p, "type", field);
        auto type = ParamTypeFromName(typeName);
        const std::string name = check.Text(p, "name", field);
        if (!p.is_object() || !type || name.empty()) {
            check.Error(
                field, "skipped: a parameter needs a \"name\" and a \"type\" of float, int, bool or trigger");
            continue;
        }
        c.parameters.push_back({name, *type, check.Number(p, "default", 0.f, field)});
    }
    const Json& states = check.Array(json, "states");
    for (size_t i = 0; i < states.size(); ++i) {
        const Json& s = states[i];
        const std::string field = fmt::format("states[{}]", i);
        const std::string name = check.Text(s, "name", field);
        if (!s.is_object() || name.empty()) {
            check.Error(field, "skipped: a state needs a \"name\"");
            continue;
        }
        State state{name, check.Number(s, "length", 1.f, field), check.Flag(s, "loop", false, field),
                    check.Number(s, "speed", 1.f, field)};
        check.Within(state.length, 0.f, kMaxLength, field + ".length");
        // Runs after the clamp to 0, so a negative length has become 0 and stays there, ending at
        // once. Only a positive one is raised: 0.0002 becomes 0.001.
        if (state.length > 0.f) check.AtLeast(state.length, kShortestLength, field + ".length");
        check.Within(state.speed, 0.f, kMaxSpeed, field + ".speed");
        c.states.push_back(std::move(state));
    }
    // Counts the states that survived the checks above, so a list holding only nameless states
    // ends here too.
    if (c.states.empty()) {
        check.Error("states", "an animator controller needs at least one state; the animation is off");
        return std::nullopt;
    }
    c.defaultState = check.Text(json, "defaultState");
    const Json& transitions = check.Array(json, "transitions");
    for (size_t i = 0; i < transitions.size(); ++i) {
        const Json& t = transitions[i];
        const std::string field = fmt::format("transitions[{}]", i);
        if (!t.is_object()) {
            check.Error(field, "skipped: a transition must be an object");
            continue;
        }
        // The initialisers follow the field order of Transition: from, to, conditions, exitTime,
        // canTransitionToSelf. Reordering the struct means reordering these.
        Transition tr{check.Text(t, "from", field),
                      check.Text(t, "to", field),
                      {},
                      std::nullopt,
                      check.Flag(t, "canTransitionToSelf", false, field)};
        // The key is tested first because an absent exitTime must stay nullopt, meaning no wait,
        // which differs from an authored 1, the end of the state.
        if (t.contains("exitTime")) tr.exitTime = check.Number(t, "exitTime", 1.f, field);
        bool ok = true;
        const Json& conditions = check.Array(t, "conditions", field);
        for (const auto& cond : conditions) {
            auto mode = ModeFromName(check.Text(cond, "mode", field));
            if (!mode) {
                // All conditions of a transition must hold, so dropping just the unreadable one
                // would let the transition fire more easily than authored. The whole transition
                // goes instead.
                check.Error(field,
                            fmt::format("transition {} -> {} left out: a condition with an unknown mode",
                                        tr.from, tr.to));
                ok = false;
                break;
            }
            tr.conditions.push_back(
                {check.Text(cond, "parameter", field), *mode, check.Number(cond, "threshold", 0.f, field)});
        }
        if (ok) c.transitions.push_back(std::move(tr));
    }
    const Json& events = check.Array(json, "events");
    for (size_t i = 0; i < events.size(); ++i) {
        const Json& e = events[i];
        const std::string field = fmt::format("events[{}]", i);
        if (!e.is_object()) {
            check.Error(field, "skipped: an event must be an object");
            continue;
        }
        // An event without a time gets 1, which is the end of its state.
        c.events.push_back({check.Text(e, "state", field), check.Number(e, "time", 1.f, field),
                            check.Text(e, "name", field)});
    }
    return c;
}

}  // namespace eng
