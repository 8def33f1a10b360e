#pragma once
// The data of an animation state machine: parameters, states, transitions between them and named
// events at points of a state. Authored as JSON:
//   {"parameters": [{"name": "Show", "type": "trigger"}, {"name": "isCarry", "type": "bool"}],
//    "states": [{"name": "Hidden", "length": 0, "loop": true}, {"name": "Show", "length": 0.5}],
//    "defaultState": "Hidden",
//    "transitions": [{"from": "*", "to": "Show", "conditions": [{"parameter": "Show", "mode": "trigger"}]},
//                    {"from": "Show", "to": "Hidden", "exitTime": 1}],
//    "events": [{"state": "Show", "time": 1, "name": "Shown"}]}
// "from": "*" is a transition from any state. Condition modes: trigger, true, false, greater, less,
// equals, notEqual (the last four compare a float or int parameter with "threshold").
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "*";

    enum class ParamType { Float, Int, Bool, Trigger };
    enum class Mode { Trigger, True, False, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParamType type = ParamType::Trigger;
        float defaultValue = 0.f;  // bools and ints read it as 0 / non-zero and truncated
    };
    struct State {
        std::string name;
        float length = 1.f;  // seconds at speed 1; 0 ends at once
        bool loop = false;
        float speed = 1.f;
    };
    struct Condition {
        std::string parameter;
        Mode mode = Mode::Trigger;
        float threshold = 0.f;
    };
    struct Transition {
        std::string from;  // a state name or kAnyState
        std::string to;
        std::vector<Condition> conditions;  // all must hold
        std::optional<float> exitTime;      // normalised time of `from` the transition waits for
        bool canTransitionToSelf = false;   // for any-state transitions into the current state
    };
    struct Event {
        std::string state;
        float time = 1.f;  // normalised; 1 is the end of the state
        std::string name;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<Event> events;
    std::string defaultState;  // empty: the first state

    const State* FindState(std::string_view name) const;
    const Parameter* FindParameter(std::string_view name) const;

    // Parses the JSON form above; logs each problem with `source` and returns nullopt when the
    // document cannot be used.
    static std::optional<AnimatorController> FromJson(const nlohmann::json& json, std::string_view source);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace eng
