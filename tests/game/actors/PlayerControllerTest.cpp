/*
 * Drives the player controller through scripted keys, gamepad and pointer events and checks
 * walking, jumping, looking, climbing, being pushed and footsteps. Input set before a Step is
 * picked up during that step, so many tests run an extra frame before they measure. Expected
 * distances come from speed times stepped time, with 60 steps to the second. Tests set controller
 * and state fields directly where a situation would be slow to reach by play. Sounds are counted
 * by clip name on the null audio device.
 */
#include <cmath>

#include "ActorsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/actors/Footsteps.h"

using eng::Key;
using eng::Vec3;

namespace {

class Controller : public test::ActorsFixture {
protected:
    // Horizontal distance only, so settling on the ground does not count as walking.
    float Flat(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }
};

TEST_F(Controller, WalksAtThreeAndRunsAtSixTimesTheSpeedFactor) {
    struct Case {
        float factor;
        bool onlyRun;
        float unitsPerSecond;
    };
    // The expected speed is the factor times 3 for walking or 6 for running: 0.5 with only running
    // gives 3, the same as a plain walk at 1.
    const Case cases[] = {{1.f, false, 3.f}, {1.f, true, 6.f}, {2.f, false, 6.f}, {0.5f, true, 3.f}};
    BuildWorld();
    for (const Case& c : cases) {
        // Back to the start for each case, so the distances covered do not add up towards the
        // ground's edge.
        root->transform().SetPosition({0, 0.92f, 0});
        controller->OnlyRun = c.onlyRun;
        movement->SetSpeed(c.factor);
        keys.KeyDown(Key::W);
        Step(2);  // the key is read, the first step taken
        const Vec3 from = Position();
        Step(60);
        keys.KeyUp(Key::W);
        Step(2);
        // Sixty steps are one second, so the distance equals the speed. The tolerance leaves room
        // for one extra frame at the highest speed, 6 / 60 = 0.1.
        EXPECT_NEAR(Flat(Position(), from), c.unitsPerSecond, 0.12f)
            << c.factor << (c.onlyRun ? " only run" : "");
        EXPECT_NEAR(Position().y, 0.92f, 0.03f);
    }
}

TEST_F(Controller, AGamepadMovesRunsAndJumps) {
    BuildWorld();
    eng::Input::SetGamepadConnected(true);
    // Posted once and not released, so the stick stays pushed forward through the steps below.
    eng::Input::Post(eng::InputEvent::Stick(eng::GamepadStick::LeftY, 1.f));
    eng::Input::Post(eng::InputEvent::KeyDown(Key::GamepadLeftStick));
    Step(2);
    const Vec3 from = Position();
    Step(30);
    // Thirty steps are half a second, so 6 units a second cover 3 units; a walk would cover 1.5.
    EXPECT_NEAR(Flat(Position(), from), 3.f, 0.1f) << "running: 6 units a second";
    EXPECT_TRUE(state->isRunning);
    eng::Input::Post(eng::InputEvent::KeyDown(Key::GamepadNorth));
    Step();
    EXPECT_GT(controller->velocity.y, 0.f);
}

TEST_F(Controller, WalksTheWayTheCameraLooksAndTurnsToIt) {
    BuildWorld();
    camera->transform().SetEulerAngles({20, 90, 0});  // looking along +x
    // The controller's own yaw is set along with the camera, so that the view it keeps agrees with
    // the heading under test.
    controller->_yRotation = 90.f;
    keys.KeyDown(Key::W);
    Step(31);
    keys.KeyUp(Key::W);
    Step(2);
    // One frame reads the key and about thirty walk at 0.05 units each, roughly 1.5 units along x.
    EXPECT_GT(Position().x, 1.3f);
    EXPECT_NEAR(Position().z, 0.f, 0.05f);
    EXPECT_NEAR(root->transform().eulerAngles().y, 90.f, 1.f);
    EXPECT_FALSE(state->isWalking);
}

TEST_F(Controller, JumpStartsAtTheSquareRootOfGravityTimesStrength) {
    BuildWorld(20.f);
    ASSERT_TRUE(state->isGrounded);
    keys.Tap(Key::Space);
    Step(2);
    // One frame of gravity has already been taken off (it falls once airborne).
    EXPECT_NEAR(controller->velocity.y, std::sqrt(200.f) - 20.f * float(test::kDt), 0.02f);
    float top = 0.f;
    // The flight lasts 2 x 14.14 / 20, about 1.4 seconds, so three seconds cover both the top and
    // the landing.
    for (int i = 0; i < 180; ++i) {
        Step();
        top = std::max(top, Position().y - 0.92f);
    }
    EXPECT_NEAR(top, 5.f, 0.3f) << "strength 10 lifts v^2 / 2g = 5 units";
    EXPECT_TRUE(state->isGrounded);
    EXPECT_EQ(null->Plays("jump").size(), 1u) << "a single jump plays its sound";
}

TEST_F(Controller, MultiJumpSpendsItsJumpsQuietlyThenWithSoundAndParticle) {
    BuildWorld();
    eng::GameObject* puff = scene->CreateObject("Puff");
    controller->_jumpParticle = puff;
    controller->SetJumpCount(2);
    // The count left is set as well, so the test starts with both jumps in hand and does not
    // depend on a landing to fill them.
    controller->currentJumpCount = 2;
    struct Press {
        int jumpsLeft;
        size_t sounds;
        int particles;
    };
    // The presses come in the air, so the ground does not give the jumps back in between.
    const Press presses[] = {{1, 0, 0}, {0, 1, 1}, {0, 1, 1}};
    // The first press takes the count from 2 to 1 in silence, the second from 1 to 0 with sound
    // and particle, and the third finds none left and changes nothing. The sound and particle
    // numbers are running totals, not per press.
    for (const Press& p : presses) {
        keys.Tap(Key::Space);
        Step(3);
        EXPECT_EQ(controller->currentJumpCount, p.jumpsLeft);
        EXPECT_EQ(null->Plays("jump").size(), p.sounds);
        EXPECT_EQ(controller->jumpParticlePlays(), p.particles);
        // A press left set would fire by itself as soon as landing restored the jumps.
        EXPECT_FALSE(inputs->jump) << "the press is consumed even with no jump left";
    }
    StepSeconds(3.0);
    EXPECT_EQ(controller->currentJumpCount, 2) << "landing gives the jumps back";
}

TEST_F(Controller, PitchStaysWithinItsClampHoweverLongTheLookIsHeld) {
    BuildWorld();
    struct Case {
        float pointerDy;
        float expected;
    };
    // Pointer motion with positive y lowers the pitch, down to -30, and negative y raises it, up
    // to 70.
    for (const Case c : {Case{400.f, -30.f}, Case{-400.f, 70.f}}) {
        keys.KeyDown(Key::Mouse1);  // right button: looking around
        // The button goes down a frame before the first motion, because motion in the same frame
        // as the press does not turn the view.
        Step();
        for (int i = 0; i < 120; ++i) {
            eng::Input::Post(eng::InputEvent::PointerMove({640, 360}, eng::Vec2{0, c.pointerDy}));
            Step();
            // Checked on every frame, so a pitch that overshoots and is pulled back later would
            // fail too.
            ASSERT_GE(controller->_xRotation, -30.f);
            ASSERT_LE(controller->_xRotation, 70.f);
        }
        EXPECT_FLOAT_EQ(controller->_xRotation, c.expected);
        // The clamped pitch must also reach the pivot, which the camera follows, and not just the
        // stored angle.
        EXPECT_LT(
            eng::Angle(pivot->transform().rotation(), eng::Euler(c.expected, controller->_yRotation, 0)),
            0.01f);
        keys.KeyUp(Key::Mouse1);
        Step();
    }
    // Without the button the mouse does not turn the view.
    const float yaw = controller->_yRotation;
    const float pitch = controller->_xRotation;
    eng::Input::Post(eng::InputEvent::PointerMove({700, 360}, eng::Vec2{300, 0}));
    Step(2);
    EXPECT_FLOAT_EQ(controller->_yRotation, yaw);
    // Nor does the pointer's way to a right press made in the same frame: the drag begins after it.
    eng::Input::Post(eng::InputEvent::PointerMove({300, 100}, eng::Vec2{-400, 260}));
    keys.KeyDown(Key::Mouse1);
    Step();
    EXPECT_FLOAT_EQ(controller->_yRotation, yaw);
    EXPECT_FLOAT_EQ(controller->_xRotation, pitch);
    keys.KeyUp(Key::Mouse1);
    Step();
}

TEST_F(Controller, SensitivityFromTheSettingsScalesTheLook) {
    BuildWorld();
    tuning->SetCameraSensitivity(400.f);
    keys.KeyDown(Key::Mouse1);
    Step();
    const float before = controller->_yRotation;
    eng::Input::Post(eng::InputEvent::PointerMove({650, 360}, eng::Vec2{10, 0}));  // one unit of "Mouse X"
    Step();
    // 400 times 1/60 is about 6.67 degrees for one unit of motion.
    EXPECT_NEAR(controller->_yRotation - before, 400.f * float(test::kDt), 1e-3f);
    // A slow frame (a hitch, software drawing) turns the same motion no further.
    const float slowBefore = controller->_yRotation;
    eng::Input::Post(eng::InputEvent::PointerMove({660, 360}, eng::Vec2{10, 0}));
    // This frame is six times as long as a normal one; scaling by its real length would turn the
    // view 40 degrees instead of 6.67.
    Frames(1, 0.1);
    EXPECT_NEAR(controller->_yRotation - slowBefore, 400.f * float(test::kDt), 1e-3f);
}

// The ladder box spans y from 0 to 5 and z from 0.65 to 0.95. It is a trigger on the ladder layer,
// so the controller can find it but the player's collider is not blocked by it.
class Ladder : public test::ActorsFixture {
protected:
    // A ladder's trigger in front of the player (the player faces +z), standing on the ground.
    void Extra() override { ladder = Box("Ladder", {0, 2.5f, 0.8f}, {0.9f, 5.f, 0.3f}, test::kLadder, true); }
    eng::BoxCollider* ladder = nullptr;
};

TEST_F(Ladder, ForwardClimbsItAndBackOnTheGroundWalksAway) {
    BuildWorld();
    eng::GameObject* eye = scene->CreateObject("Eye", root);
    // A child of the player, 0.4 above its centre and 0.3 ahead, so it rises along with the climb.
    // The jump test below leaves _ladderEye unset.
    eye->transform().SetLocalPosition({0, 0.4f, 0.3f});
    controller->_ladderEye = eye;
    Step();
    ASSERT_TRUE(state->onLadder);

    keys.KeyDown(Key::W);
    // One frame to read the key and thirty to climb: half a second at 4 units a second is 2 units.
    Step(31);
    keys.KeyUp(Key::W);
    Step();
    EXPECT_NEAR(Position().y - 0.92f, 4.f * 0.5f, 0.15f) << "4 units a second";
    EXPECT_TRUE(state->onLadder);
    // The same key walks forward on the ground, so z must stay put while climbing uses it.
    EXPECT_NEAR(Position().z, 0.f, 0.01f) << "climbing does not walk";

    // Back on the ground in front of it, holding back.
    root->transform().SetPosition({0, 0.92f, 0});
    // Lets the controller find the ground and the ladder again from the new position before the
    // key goes down.
    Step(2);
    keys.KeyDown(Key::S);
    Step(60);
    keys.KeyUp(Key::S);
    EXPECT_LT(Position().z, -1.f) << "walked away from the ladder";
    EXPECT_FALSE(state->onLadder);
}

TEST_F(Ladder, JumpingOffTheLadderGoesUpAndBack) {
    BuildWorld();
    Step();
    ASSERT_TRUE(state->onLadder);
    for (int i = 0; i < 30; ++i) Step();  // turned to face the ladder
    const float z = Position().z;
    keys.Tap(Key::Space);
    Step();
    EXPECT_GT(controller->velocity.y, 0.f);
    EXPECT_LT(controller->velocity.z, 0.f) << "away from the ladder in front";
    EXPECT_EQ(controller->currentJumpCount, controller->defaultJumpCount) << "a ladder jump spends nothing";
    // Half a second in the air is enough to clear the ladder; z is compared with the value before
    // the jump.
    Step(30);
    EXPECT_LT(Position().z, z - 0.5f);
    EXPECT_FALSE(state->onLadder);
}

TEST_F(Controller, APushKnocksBackAndDecaysAtHalfGravity) {
    BuildWorld(20.f);
    // The last argument is the point the push comes from, on the side the player is thrown away
    // from.
    controller->PushPlayer({1, 0, 0}, 10.f, {-5, 0.92f, 0});
    EXPECT_TRUE(state->isPushed);
    EXPECT_FLOAT_EQ(controller->velocity.x, 10.f);
    // A push of 10 along x also lifts the player at 5, so it leaves the ground.
    EXPECT_FLOAT_EQ(controller->velocity.y, 5.f);
    // A second push while pushed is ignored.
    controller->PushPlayer({0, 0, 1}, 50.f, {0, 0, 0});
    EXPECT_FLOAT_EQ(controller->velocity.z, 0.f);

    int frames = 0;
    // The frame cap ends the loop if the pushed state does not clear, and the time check below
    // then fails.
    while (state->isPushed && frames < 600) {
        keys.Tap(Key::Space);  // jumping is skipped during a push
        Step();
        ++frames;
    }
    // 10 units/s lost at 0.5 x 20 per second: about one second.
    EXPECT_NEAR(frames * test::kDt, 1.0, 0.1);
    EXPECT_EQ(controller->velocity.x, 0.f);
    // Slowing evenly from 10 to 0 in one second covers about 5 units.
    EXPECT_GT(Position().x, 4.f);
    // The push point lies towards -x, which is yaw 270 where +x is 90.
    EXPECT_NEAR(root->transform().eulerAngles().y, 270.f, 2.f) << "turned to face the push point";
    EXPECT_EQ(null->Plays("jump").size(), 0u);
}

TEST_F(Controller, WhileDyingNothingMovesAndWhileLimpOnlyVelocity) {
    BuildWorld();
    const Vec3 where = Position();
    state->isDeath = true;
    // Set by hand to show that dying clears the ladder state as well.
    state->onLadder = true;
    // Held through both halves of the test, so that the limp player has a walk to ignore.
    keys.KeyDown(Key::W);
    Step(30);
    EXPECT_EQ(Position(), where);
    EXPECT_FALSE(state->onLadder);
    state->isDeath = false;
    state->isRagdoll = true;
    controller->velocity = {2, 0, 0};
    Step(30);
    // 2 units a second, lost at 0.5 x 20 per second: 0.2 units.
    EXPECT_NEAR(Position().x, 0.2f, 0.03f) << "the velocity still moves it";
    EXPECT_NEAR(Position().z, 0.f, 1e-3f) << "walking does not";
}

TEST_F(Controller, FootstepsFollowTheWalkAndNotThePause) {
    BuildWorld();
    auto* steps = root->AddComponent<game::Footsteps>();
    steps->_defaultClips = {eng::test::ToneClip("step", 0.05)};
    keys.KeyDown(Key::W);
    StepSeconds(2.0);
    // Walking at speed 1: a step every half second.
    EXPECT_NEAR(static_cast<double>(null->Plays("step").size()), 4.0, 1.0);
    // The walk key is still down, so the frozen time scale alone has to silence the steps.
    eng::Time::SetTimeScale(0.f);
    const size_t before = null->Plays("step").size();
    StepSeconds(2.0);
    EXPECT_EQ(null->Plays("step").size(), before);
}

}  // namespace
