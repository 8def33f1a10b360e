/*
 * Checks coroutine routines that run on a component and are resumed by Scene::Step. Waiter offers
 * routines that wait for game time, real time, the next frame or another routine, and notes the
 * frame of each resumption plus a count of finished runs. The tests start them, step whole frames
 * of 1/60 s and compare these notes, then cover the ways a routine ends early: stopped, or its
 * object deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {
constexpr double kDt = 1.0 / 60.0;

struct Waiter : Component {
    std::vector<uint64_t> resumedAtFrame;
    int finished = 0;

    Routine WaitGame(float s) {
        co_await GameSeconds{s};
        resumedAtFrame.push_back(Time::frameCount());
        ++finished;
    }
    Routine WaitReal(float s) {
        co_await RealSeconds{s};
        resumedAtFrame.push_back(Time::frameCount());
        ++finished;
    }
    // Notes the frame before it waits, so EveryFrame(3) records three frames and finishes one
    // frame after the last note.
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            resumedAtFrame.push_back(Time::frameCount());
            co_await NextFrame{};
        }
        ++finished;
    }
    Routine Inner() {
        co_await GameSeconds{0.5f};
        resumedAtFrame.push_back(Time::frameCount());
    }
    // Two waits of 0.5 s in a row, 60 frames in total; `finished` counts only the outer routine.
    Routine Outer() {
        co_await Inner();
        co_await Inner();
        ++finished;
    }
};

struct Fixture : ::testing::Test {
    // Must stay above `w`, whose initializer already uses the scene.
    Scene scene;
    Waiter* w = scene.CreateObject("W")->AddComponent<Waiter>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kDt);
    }
};
using RoutineTest = Fixture;
}  // namespace

TEST_F(RoutineTest, GameSecondsResumeInTheFrameTheTimeIsReached) {
    w->StartRoutine(w->WaitGame(1.f));
    // 59 frames are just short of 1 s; the 60th reaches it, and the routine resumes within that
    // same frame.
    Frames(59);
    EXPECT_EQ(0, w->finished);
    Frames(1);
    ASSERT_EQ(1, w->finished);
    EXPECT_EQ(60u, w->resumedAtFrame[0]);
    EXPECT_EQ(0u, scene.runningRoutineCount());
}

TEST_F(RoutineTest, GameSecondsStandStillAtTimeScaleZeroButRealSecondsGoOn) {
    w->StartRoutine(w->WaitGame(0.25f));
    w->StartRoutine(w->WaitReal(0.25f));
    Time::SetTimeScale(0.f);
    // 30 paused frames are 0.5 s of real time, enough for the 0.25 s real wait, while the game
    // wait has not moved. It then needs its full 15 frames at scale 1.
    Frames(30);
    EXPECT_EQ(1, w->finished);  // the real-time one
    Time::SetTimeScale(1.f);
    Frames(15);
    EXPECT_EQ(2, w->finished);
}

TEST_F(RoutineTest, RunsUntilItsFirstWaitWhenStartedAndThenOncePerFrame) {
    w->StartRoutine(w->EveryFrame(3));
    ASSERT_EQ(1u, w->resumedAtFrame.size());
    // Frame 0 means the body ran inside StartRoutine, before any step.
    EXPECT_EQ(0u, w->resumedAtFrame[0]);
    Frames(1);
    Frames(1);
    EXPECT_EQ((std::vector<uint64_t>{0, 1, 2}), w->resumedAtFrame);
    Frames(1);
    EXPECT_EQ(1, w->finished);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEnd) {
    w->StartRoutine(w->Outer());
    Frames(30);
    EXPECT_EQ(1u, w->resumedAtFrame.size());
    // A further 30 frames suffice only if the second Inner starts in the same frame in which the
    // first one ends.
    Frames(30);
    EXPECT_EQ(2u, w->resumedAtFrame.size());
    EXPECT_EQ(1, w->finished);
}

TEST_F(RoutineTest, StopOneOrAll) {
    RoutineHandle a = w->StartRoutine(w->WaitGame(0.1f));
    w->StartRoutine(w->WaitGame(0.1f));
    w->StopRoutine(a);
    // 0.1 s is 6 frames, so 10 are plenty; only the routine that was not stopped finishes.
    Frames(10);
    EXPECT_EQ(1, w->finished);
    w->StartRoutine(w->WaitGame(0.1f));
    w->StartRoutine(w->Outer());
    w->StopAllRoutines();
    // 120 frames are 2 s, well past the 1 s that Outer would need, so the count stays at 1 because
    // both were stopped.
    Frames(120);
    EXPECT_EQ(1, w->finished);
    EXPECT_EQ(0u, scene.runningRoutineCount());
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    w->StartRoutine(w->WaitGame(0.1f));
    w->gameObject().SetActive(false);
    w->gameObject().SetActive(true);  // reactivation does not bring it back
    Frames(10);
    EXPECT_EQ(0, w->finished);

    w->StartRoutine(w->Outer());  // suspended inside a nested routine
    scene.Destroy(&w->gameObject());
    // `w` is destroyed at the end of the first of these frames, so only the scene may be asked
    // afterwards.
    Frames(60);
    EXPECT_EQ(0u, scene.runningRoutineCount());
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    w->gameObject().SetActive(false);
    // The returned handle tests false when nothing was started.
    EXPECT_FALSE(w->StartRoutine(w->WaitGame(0.1f)));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    struct SelfStopper : Component {
        int after = 0;
        Routine Run() {
            co_await NextFrame{};
            // Called from the running body itself: execution goes on to the next co_await, and
            // from there it is never resumed, so `after` stays 0.
            StopAllRoutines();
            co_await NextFrame{};
            ++after;
        }
    };
    auto* s = scene.CreateObject("S")->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    Frames(5);
    EXPECT_EQ(0, s->after);
    EXPECT_EQ(0u, scene.runningRoutineCount());
}
