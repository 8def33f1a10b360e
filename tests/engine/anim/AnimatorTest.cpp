/*
 * Checks an animation state machine by stepping it by hand and reading where it stands. Controller
 * data is parsed from inline JSON or filled in directly, then given to an Animator on an object in
 * a Scene; setting parameters or playing a state changes nothing in time until a step follows.
 * Steps come from Advance with exact seconds, or from Scene::Step where the choice between game
 * time and unscaled time matters. Results are read from the state name, the normalised time and
 * counts of fired events. The log and the time scale are static and shared between tests, so a
 * test that looks for a message clears the log first.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {

// The pop-up of a reward or a message: hidden, "Show" plays the show clip and holds, "Hide" plays
// the hide clip, whose end calls HideText.
const char* kPopup = R"({
    "parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"},
                   {"name": "isCarry", "type": "bool"}, {"name": "Speed", "type": "float"}],
    "states": [{"name": "Hidden", "length": 1, "loop": true}, {"name": "Show", "length": 0.5},
               {"name": "Shown", "length": 2, "loop": true}, {"name": "Hide", "length": 0.5},
               {"name": "Carry", "length": 1, "loop": true}, {"name": "Run", "length": 1, "loop": true}],
    "defaultState": "Hidden",
    "transitions": [
        {"from": "*", "to": "Show", "conditions": [{"parameter": "Show", "mode": "trigger"}]},
        {"from": "Show", "to": "Shown", "exitTime": 1},
        {"from": "Shown", "to": "Hide", "conditions": [{"parameter": "Hide", "mode": "trigger"}]},
        {"from": "Hidden", "to": "Carry", "conditions": [{"parameter": "isCarry", "mode": "true"}]},
        {"from": "Carry", "to": "Hidden", "conditions": [{"parameter": "isCarry", "mode": "false"}]},
        {"from": "Hidden", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}
    ],
    "events": [{"state": "Show", "time": 0, "name": "ShowStarted"}, {"state": "Hide", "time": 1, "name": "HideText"},
               {"state": "Shown", "time": 0.5, "name": "Blink"}]
})";

// A scene with one animator running the popup controller, plus a count for each event name. The
// callbacks hold this object's address, so a Popup must stay where it was built. An event that
// never fired reads as 0, because the map creates the missing entry.
struct Popup {
    Scene scene;
    Animator* animator;
    std::map<std::string, int> fired;
    Popup() {
        auto controller = AnimatorController::FromJson(nlohmann::json::parse(kPopup), "popup");
        animator = scene.CreateObject("Reward")->AddComponent<Animator>();
        animator->SetController(*controller);
        for (const char* e : {"ShowStarted", "HideText", "Blink"}) animator->On(e, [this, e] { ++fired[e]; });
    }
};

}  // namespace

TEST(Animator, TriggerMovesToItsStateOnceAndIsConsumed) {
    Popup p;
    EXPECT_EQ("Hidden", p.animator->currentStateName());
    p.animator->SetTrigger("Show");
    EXPECT_TRUE(p.animator->IsTriggerSet("Show"));
    // This step is spent on taking the transition: Show is entered at time 0 and gets none of the
    // 0.1 s. The two steps after it give 0.2 s of a 0.5 s clip, hence 0.4 below; a trigger left
    // set would re-enter Show through the "*" transition and keep the time near 0.
    p.animator->Advance(0.1f);
    EXPECT_EQ("Show", p.animator->currentStateName());
    EXPECT_FALSE(p.animator->IsTriggerSet("Show"));
    p.animator->Advance(0.1f);
    p.animator->Advance(0.1f);
    EXPECT_NEAR(0.4f, p.animator->normalizedTime(), 1e-5f) << "entered once, not restarted every frame";
    EXPECT_EQ(1, p.fired["ShowStarted"]);
    // Brings Show to 0.2 + 0.3 = 0.5 s, its full length, so the exit time of 1 is reached within
    // this same step.
    p.animator->Advance(0.3f);
    EXPECT_EQ("Shown", p.animator->currentStateName()) << "the exit-time transition after the clip";

    p.animator->SetTrigger("Hide");
    p.animator->ResetTrigger("Hide");
    p.animator->Advance(0.1f);
    EXPECT_EQ("Shown", p.animator->currentStateName()) << "a reset trigger moves nothing";
}

TEST(Animator, BoolAndFloatConditionsDriveTransitions) {
    Popup p;
    p.animator->SetBool("isCarry", true);
    // A step of zero seconds still evaluates the transitions, so the state can change without any
    // time passing.
    p.animator->Advance(0.f);
    EXPECT_EQ("Carry", p.animator->currentStateName());
    p.animator->Advance(0.5f);
    EXPECT_EQ("Carry", p.animator->currentStateName()) << "a bool holds; it is not used up";
    EXPECT_TRUE(p.animator->GetBool("isCarry"));
    p.animator->SetBool("isCarry", false);
    p.animator->Advance(0.f);
    EXPECT_EQ("Hidden", p.animator->currentStateName());

    // Below the threshold of 0.1, so "greater" fails; 3 passes it further down.
    p.animator->SetFloat("Speed", 0.05f);
    p.animator->Advance(0.1f);
    EXPECT_EQ("Hidden", p.animator->currentStateName());
    p.animator->SetFloat("Speed", 3.f);
    p.animator->Advance(0.1f);
    EXPECT_EQ("Run", p.animator->currentStateName());
}

TEST(Animator, EndEventOfANonLoopingStateFiresOnceAndLoopingEventsEachCycle) {
    Popup p;
    p.animator->Play("Hide");
    // Two seconds in all, four times the length of Hide. The event sits at the very end of the
    // clip, where the state then rests, so a check that only asked whether the time had reached it
    // would fire on each later step.
    for (int i = 0; i < 20; ++i) p.animator->Advance(0.1f);
    EXPECT_EQ(1, p.fired["HideText"]);
    EXPECT_EQ("Hide", p.animator->currentStateName()) << "holds at its end";
    EXPECT_EQ(1.f, p.animator->normalizedTime());
    // Playing the state already current restarts it and rearms its end event. Unlike a transition,
    // Play leaves the whole next step to the clip, so 0.5 s reaches the end.
    p.animator->Play("Hide");
    p.animator->Advance(0.5f);
    EXPECT_EQ(2, p.fired["HideText"]) << "played again, ends again";

    p.animator->Play("Shown");
    // Blink sits at half of the 2 s cycle, so it falls due at 1, 3 and 5 s; the last lands exactly
    // on the end of the step and still counts. Two full cycles leave 1 s, which is 0.5 of the
    // third.
    p.animator->Advance(5.f);  // two and a half cycles of 2 s in one step
    EXPECT_EQ(3, p.fired["Blink"]);
    EXPECT_EQ(2, p.animator->loopCount());
    EXPECT_NEAR(0.5f, p.animator->normalizedTime(), 1e-5f);
}

TEST(Animator, RunsOnGameTimeUnlessToldAndRejectsWhatItDoesNotKnow) {
    Popup p;
    Log::Clear();
    // Keeps the warnings provoked below off the output; they are still recorded for Contains. The
    // level goes back to Info at the end.
    Log::SetPrintLevel(LogLevel::Error);
    p.animator->Play("Show");
    Time::SetTimeScale(0.f);
    p.scene.Step(0.25);
    EXPECT_EQ(0.f, p.animator->normalizedTime()) << "paused";
    p.animator->unscaledTime = true;
    // The scale is still 0, yet 0.25 s of the 0.5 s clip now passes.
    p.scene.Step(0.25);
    EXPECT_FLOAT_EQ(0.5f, p.animator->normalizedTime());

    p.animator->SetTrigger("Sohw");
    EXPECT_TRUE(Log::Contains("Sohw", LogLevel::Warning));
    p.animator->SetBool("Show", true);  // a trigger, not a bool
    EXPECT_FALSE(p.animator->IsTriggerSet("Show"));
    // An unknown name returns false and leaves the current state as it was.
    EXPECT_FALSE(p.animator->Play("Nowhere"));
    EXPECT_EQ("Show", p.animator->currentStateName());

    AnimatorController bad;
    bad.states = {{"A"}, {"B"}};
    // Three ways to be unusable: neither a condition nor an exit time, a target that is not among
    // the states, and a "*" source with only an exit time. If the first or last were kept, the
    // long step below could move the animator to B.
    bad.transitions = {{"A", "B", {}, std::nullopt}, {"A", "C", {}, 0.5f}, {"*", "B", {}, 1.f}};
    p.animator->SetController(bad);
    p.animator->Advance(10.f);
    EXPECT_EQ("A", p.animator->currentStateName()) << "every transition was unusable and left out";
    EXPECT_TRUE(Log::Contains("unknown state 'C'", LogLevel::Error));
    Log::SetPrintLevel(LogLevel::Info);
}

// A damaged controller file is told field by field; what cannot be used leaves the animator without
// a controller, which still answers every call (with nothing) instead of failing.
TEST(Animator, DamagedControllersNameTheFieldAndLeaveAnAnimatorThatStillAnswers) {
    // One damaged input, a piece of the message it must log, and whether a controller still comes
    // back.
    struct Case {
        const char* json;
        const char* told;
        bool usable;
    };
    // Without a single usable state there is no controller. Damage to parameters, transitions,
    // events or a state's length is reported, and the rest is still used.
    const Case cases[] = {
        {R"({"states": 5})", "Anim.json: animator controller: states: expected an array, found number",
         false},
        {R"({"states": [{"name": 3}]})", "states[0]", false},
        {R"({"parameters": 7, "states": [{"name": "A"}]})", "parameters: expected an array", true},
        {R"({"parameters": [{"name": "x", "type": "colour"}], "states": [{"name": "A"}]})", "parameters[0]",
         true},
        {R"({"states": [{"name": "A", "length": 1e300}]})", "states[0].length: ", true},
        {R"({"states": [{"name": "A", "length": -2, "loop": "yes"}]})", "states[0].length: -2 is below 0",
         true},
        {R"({"states": [{"name": "A"}], "transitions": [5, {"from": "A", "to": "A", "conditions": 3}]})",
         "transitions[0]", true},
        {R"({"states": [{"name": "A"}], "events": {"name": "x"}})", "events: expected an array", true},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // Silences the expected complaints during parsing only; Contains can still find them
        // afterwards.
        Log::SetPrinting(false);
        auto controller = AnimatorController::FromJson(nlohmann::json::parse(c.json), "Anim.json");
        Log::SetPrinting(true);
        EXPECT_TRUE(Log::Contains(c.told)) << c.json;
        EXPECT_EQ(controller.has_value(), c.usable) << c.json;
        Scene scene;
        Animator* animator = scene.CreateObject("A")->AddComponent<Animator>();
        if (controller) animator->SetController(*controller);
        // None of these three parameters is declared in any case, so the calls must be harmless
        // both with a controller and without one.
        animator->SetFloat("Magnitude", 2.f);
        animator->SetTrigger("Jump");
        EXPECT_FALSE(animator->GetBool("isGrounded"));
        for (int i = 0; i < 10; ++i) animator->Advance(1.f / 60.f);
        // Guards the division by a state's length against the 1e300 and -2 given above.
        EXPECT_TRUE(std::isfinite(animator->normalizedTime())) << c.json;
    }
}

// A looping state far shorter than a frame passes many cycles in one step: its events fire a few
// times, not once for every cycle.
TEST(Animator, AVeryShortLoopingStateFiresItsEventsAFewTimesAStep) {
    auto controller = AnimatorController::FromJson(
        nlohmann::json::parse(R"({"states": [{"name": "Spin", "length": 1e-9, "loop": true}],
                                  "events": [{"state": "Spin", "time": 0.5, "name": "Tick"}]})"),
        "spin");
    Scene scene;
    Animator* animator = scene.CreateObject("A")->AddComponent<Animator>();
    animator->SetController(*controller);
    int ticks = 0;
    animator->On("Tick", [&ticks] { ++ticks; });
    // One second is about a billion cycles of this state, so the step must not loop over them one
    // by one; the bounds below accept from one to five calls.
    animator->Advance(1.f);
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, 5);
}
