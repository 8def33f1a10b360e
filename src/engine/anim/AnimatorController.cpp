/*
 * Reads a controller from JSON leniently and looks up its states and parameters by name. The small
 * readers return a fallback for a missing or mistyped key, so FromJson can skip bad entries and go
 * on; it gives up only when the root is not an object or no named state remains. Whether
 * transitions name existing states and parameters is not checked here: Animator::SetController
 * does that.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// Matching is exact, so "Float" counts as unknown.
std::optional<AnimatorController::ParamType> ParamTypeFromName(std::string_view n) {
    using T = AnimatorController::ParamType;
    if (n == "float") return T::Float;
    if (n == "int") return T::Int;
    if (n == "bool") return T::Bool;
    if (n == "trigger") return T::Trigger;
    return std::nullopt;
}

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

std::string String(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Also takes true and false as 1 and 0, so a bool parameter can write its default that way; a
// string gives the fallback.
float Number(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    if (it->is_boolean()) return it->get<bool>() ? 1.f : 0.f;
    return fallback;
}

// Stricter than Number: a 1 is not taken as true but gives the fallback.
bool Flag(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

const Json& Array(const Json& j, const char* key) {
    // Static because a reference to it is returned. A found array is returned from inside j, which
    // must outlive its use.
    static const Json empty = Json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

}  // namespace

// The first of several states with one name wins. The pointer leads into states, so it holds only
// while that vector lives unchanged.
const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::optional<AnimatorController> AnimatorController::FromJson(const Json& json, std::string_view source) {
    if (!json.is_object()) {
        Log::Error("{}: an animator controller must be a JSON object", source);
        return std::nullopt;
    }
    AnimatorController c;
    for (const auto& p : Array(json, "parameters")) {
        auto type = p.is_object() ? ParamTypeFromName(String(p, "type")) : std::nullopt;
        const std::string name = p.is_object() ? String(p, "name") : std::string{};
        if (!type || name.empty()) {
            Log::Error("{}: skipped a parameter without a name or with an unknown type", source);
            continue;
        }
        c.parameters.push_back({name, *type, Number(p, "default", 0.f)});
    }
    for (const auto& s : Array(json, "states")) {
        const std::string name = s.is_object() ? String(s, "name") : std::string{};
        if (name.empty()) {
            Log::Error("{}: skipped a state without a name", source);
            continue;
        }
        c.states.push_back({name, Number(s, "length", 1.f), Flag(s, "loop", false), Number(s, "speed", 1.f)});
    }
    // Counted after the skipping, so a list of nameless states fails too.
    if (c.states.empty()) {
        Log::Error("{}: an animator controller needs at least one state", source);
        return std::nullopt;
    }
    c.defaultState = String(json, "defaultState");
    for (const auto& t : Array(json, "transitions")) {
        if (!t.is_object()) continue;
        Transition tr{
            String(t, "from"), String(t, "to"), {}, std::nullopt, Flag(t, "canTransitionToSelf", false)};
        // No key means no exit time, while a key with an unreadable value means 1, the end of the
        // state's first pass.
        if (t.contains("exitTime")) tr.exitTime = Number(t, "exitTime", 1.f);
        bool ok = true;
        for (const auto& cond : Array(t, "conditions")) {
            auto mode = cond.is_object() ? ModeFromName(String(cond, "mode")) : std::nullopt;
            if (!mode) {
                Log::Error("{}: transition {} -> {} has a condition with an unknown mode", source, tr.from,
                           tr.to);
                // One unreadable condition drops the whole transition, since the remaining ones
                // alone would be easier to meet.
                ok = false;
                break;
            }
            // A missing parameter name stays empty here and makes SetController leave the
            // transition out.
            tr.conditions.push_back({String(cond, "parameter"), *mode, Number(cond, "threshold", 0.f)});
        }
        if (ok) c.transitions.push_back(std::move(tr));
    }
    for (const auto& e : Array(json, "events")) {
        if (!e.is_object()) continue;
        // Without a time the event sits at the end of the state. An event for an unknown state is
        // kept but never matches in FireEvents.
        c.events.push_back({String(e, "state"), Number(e, "time", 1.f), String(e, "name")});
    }
    return c;
}

}  // namespace eng
