#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eng {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs the loop as a platform would: a pass, then sleep for the wait it asks (or until `inputAt`
// brings an event), for `seconds`. Counts what the passes did.
struct Tally {
    int passes = 0, steps = 0, draws = 0, checks = 0;
    double steppedSeconds = 0.0;
};

Tally RunFor(FramePacer& pacer, double& now, double seconds, const LoopState& state, double inputAt = -1.0,
             bool interfaceChanges = false) {
    Tally t;
    const double end = now + seconds;
    double lastStep = now;
    bool pending = inputAt >= 0.0;
    while (now < end) {
        const bool input = pending && now >= inputAt;
        if (input) pending = false;
        const FramePacer::Pass pass = pacer.Begin(now, state, input);
        ++t.passes;
        if (pass.step) {
            ++t.steps;
            t.steppedSeconds += std::min(now - lastStep, pass.maxStepSeconds);
            lastStep = now;
        }
        if (pass.draw) ++t.draws;
        if (pass.drawIfChanged) {
            ++t.checks;
            if (interfaceChanges) {
                ++t.draws;
                pacer.InterfaceChanged(now);
            }
        }
        double wait = pacer.WaitSeconds(now);
        // An event wakes the loop early.
        if (pending && inputAt < now + wait) wait = inputAt - now;
        now += wait > 0.0 ? wait : 1e-4;
    }
    return t;
}

TEST(FramePacerTest, EachStateStepsAndDrawsAtItsOwnRate) {
    struct Case {
        const char* name;
        LoopState state;
        double stepSeconds;
        bool draws;
    };
    const Case cases[] = {
        {"running", {true, true, false, false}, kFrame, true},
        {"busy while hidden", {false, false, true, true}, kFrame, true},
        {"hidden", {false, true, false, false}, FramePacer::kBackgroundTickSeconds, false},
        {"unfocused", {true, false, false, false}, FramePacer::kBackgroundTickSeconds, false},
        {"unfocused and paused", {true, false, true, false}, FramePacer::kPausedBackgroundTickSeconds, false},
        {"paused and quiet", {true, true, true, false}, FramePacer::kPausedTickSeconds, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramePacer pacer(kFrame);
        double now = 100.0;
        const Tally t = RunFor(pacer, now, 2.0, c.state);
        const double steps = 2.0 / c.stepSeconds;
        EXPECT_GE(t.steps, steps - 1);
        EXPECT_LE(t.steps, steps + 1);
        EXPECT_EQ(t.draws, c.draws ? t.steps : 0);
        // Sleeping, not spinning: a pass is a step, apart from the odd wake-up.
        EXPECT_LE(t.passes, t.steps + 2);
        // The game's time goes on in every state, whatever the step rate.
        EXPECT_NEAR(t.steppedSeconds, 2.0, c.stepSeconds + 1e-6);
    }
}

TEST(FramePacerTest, PausedGameDrawsAfterInputThenSettles) {
    FramePacer pacer(kFrame);
    double now = 0.0;
    const LoopState paused{true, true, true, false};
    RunFor(pacer, now, 2.0, paused);
    ASSERT_EQ(pacer.mode(), FramePacer::Mode::PausedQuiet);

    // A key between two quiet ticks is answered at once, not at the next tick.
    const FramePacer::Pass key = pacer.Begin(now + 0.1, paused, true);
    EXPECT_TRUE(key.step);
    EXPECT_TRUE(key.draw);
    now += 0.1;
    // Then a picture per frame for the settle time, and nothing once it is over.
    const Tally lively = RunFor(pacer, now, 2.0, paused);
    const double settleFrames = FramePacer::kInputSettleSeconds / kFrame;
    EXPECT_GE(lively.draws, settleFrames - 2);
    EXPECT_LE(lively.draws, settleFrames + 1);
    EXPECT_EQ(pacer.mode(), FramePacer::Mode::PausedQuiet);
    const Tally quiet = RunFor(pacer, now, 2.0, paused);
    EXPECT_EQ(quiet.draws, 0);
    EXPECT_GE(quiet.checks, 2.0 / FramePacer::kPausedTickSeconds - 1);  // the interface is still looked at
}

TEST(FramePacerTest, PausedInterfaceThatKeepsChangingIsDrawnEveryFrame) {
    FramePacer pacer(kFrame);
    double now = 0.0;
    const LoopState paused{true, true, true, false};
    RunFor(pacer, now, 2.0, paused);
    const Tally t = RunFor(pacer, now, 1.0, paused, -1.0, /*interfaceChanges=*/true);
    // Seen at the next quiet tick at the latest, then it plays smoothly, not at the quiet tick.
    EXPECT_GE(t.draws, (1.0 - FramePacer::kPausedTickSeconds) / kFrame - 2);
    EXPECT_GE(t.draws, t.steps - 1);
}

TEST(FramePacerTest, RunningKeepsFrameDeadlinesAndNeverRushesAfterAStall) {
    FramePacer pacer(kFrame);
    const LoopState running;
    ASSERT_TRUE(pacer.Begin(0.0, running, false).step);
    // Woken early by an event: not due, nothing done, and the wait runs to the same deadline.
    const FramePacer::Pass early = pacer.Begin(0.005, running, true);
    EXPECT_FALSE(early.step);
    EXPECT_FALSE(early.draw);
    EXPECT_NEAR(pacer.WaitSeconds(0.005), kFrame - 0.005, 1e-9);
    // A frame that took 10 ms leaves the deadline where the cadence put it.
    ASSERT_TRUE(pacer.Begin(kFrame, running, false).step);
    EXPECT_NEAR(pacer.WaitSeconds(kFrame + 0.010), kFrame - 0.010, 1e-9);
    // After a half-second stall: one pass, then a fresh frame's wait, not a burst of late frames.
    ASSERT_TRUE(pacer.Begin(0.5, running, false).step);
    EXPECT_NEAR(pacer.WaitSeconds(0.5), kFrame, 1e-9);
    EXPECT_EQ(pacer.Begin(0.5, running, false).step, false);
}

TEST(FramePacerTest, ComingBackIsDrawnAtOnce) {
    FramePacer pacer(kFrame);
    ASSERT_TRUE(pacer.Begin(0.0, {false, false, false, false}, false).step);
    const double now = 0.1;
    ASSERT_GT(pacer.WaitSeconds(now), 0.1);
    // Regaining focus in the middle of a background tick does not wait for the tick.
    const FramePacer::Pass back = pacer.Begin(now, {true, true, false, false}, true);
    EXPECT_TRUE(back.step);
    EXPECT_TRUE(back.draw);
    EXPECT_EQ(back.maxStepSeconds, FramePacer::kMaxFrameStepSeconds);
}

}  // namespace
}  // namespace eng
