// Input as the game sees it inside frames: one-frame flags, timed holds, pointer and touches.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/input/SdlInputSource.h"

namespace eng {
namespace {

// A copy of what Input answered in one frame, kept because one-frame flags are gone by the time a
// test looks.
struct Seen {
    bool held, down, up;
    bool button, buttonDown, buttonUp;
    Vec2 mouse;
    float mouseX;
    std::vector<Touch> touches;
};

// Records what a component reads in its tick, frame by frame.
class Probe : public Component {
public:
    Key key = Key::E;
    std::vector<Seen> frames;
    void OnTick() override {
        // The values follow the field order of Seen; two swapped flags would still compile.
        frames.push_back({Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key),
                          Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                          Input::mousePosition(), Input::GetAxisRaw("Mouse X"), Input::touches()});
    }
};

// Wires up the whole path: the scripted source feeds the InputSystem, which brings the static
// Input state up to date for the frame, and the probe reads it in its tick. Many tests step once
// to start the probe and clear its frames, so that frame 0 is the first one after their input.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Input::SetMouseSimulatesTouch(false);
        Input::SetScreenSize({1280.f, 720.f});
        input_ = scene_.AddSystem(std::make_unique<InputSystem>());
        input_->AddSource(&script_);
        probe_ = scene_.CreateObject("probe")->AddComponent<Probe>();
    }
    // Input is static, so what one test leaves behind would reach the next.
    void TearDown() override { Input::Reset(); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) scene_.Step(1.0 / 60.0);
    }
    // Frames (0-based) in which `pick` was true.
    template <class F>
    std::vector<int> FramesWhere(F pick) const {
        std::vector<int> out;
        for (size_t i = 0; i < probe_->frames.size(); ++i) {
            if (pick(probe_->frames[i])) out.push_back(static_cast<int>(i));
        }
        return out;
    }

    Scene scene_;
    InputSystem* input_ = nullptr;
    ScriptedInputSource script_;
    Probe* probe_ = nullptr;
};

using Frames = std::vector<int>;

TEST_F(InputFixture, TapIsHeldForExactlyOneFrameWithDownThenUp) {
    Step();  // the probe starts
    probe_->frames.clear();
    // A tap is press and release together; the release is put off to the next frame, or the tick
    // would not see the key held.
    script_.Tap(Key::E);
    Step(3);
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.held; }), Frames{0});
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.down; }), Frames{0});
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.up; }), Frames{1});
}

TEST_F(InputFixture, TwoTapsInOneFrameAreTwoPresses) {
    Step();
    probe_->frames.clear();
    script_.Tap(Key::E);
    script_.Tap(Key::E);
    // The key changes once per frame: down, up, down, up take frames 0 to 3, with one to spare.
    Step(5);
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.down; }), (Frames{0, 2}));
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.up; }), (Frames{1, 3}));
}

TEST_F(InputFixture, HoldLastsItsSecondsInFrames) {
    Step();
    probe_->frames.clear();
    script_.Hold(Key::E, 1.0);
    // At 60 frames a second, 1.0 s is held in frames 0 to 59 and released in 60; 62 steps leave
    // one frame after that.
    Step(62);
    const auto held = FramesWhere([](const Seen& s) { return s.held; });
    ASSERT_EQ(held.size(), 60u);
    EXPECT_EQ(held.front(), 0);
    EXPECT_EQ(held.back(), 59);
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.down; }), Frames{0});
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.up; }), Frames{60});
    EXPECT_FALSE(script_.holding(Key::E));
}

TEST_F(InputFixture, KeyUpEndsAHoldEarly) {
    Step();
    probe_->frames.clear();
    script_.Hold(Key::E, 5.0);
    Step(3);
    script_.KeyUp(Key::E);
    // Five seconds would end at frame 300; running past it shows that the hold cut short brings no
    // second release.
    Step(400);
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.held; }), (Frames{0, 1, 2}));
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.up; }), Frames{3});
}

TEST_F(InputFixture, EachClickIsSeenWhereItWasMade) {
    Step();
    probe_->frames.clear();
    script_.MovePointer({100.f, 200.f});
    script_.Click();
    script_.MovePointer({300.f, 50.f});
    script_.Click();
    // The second move has to wait behind the first click's release, so the first click is seen at
    // (100, 200) from press to release.
    Step(5);
    const auto& f = probe_->frames;
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.buttonDown; }), (Frames{0, 2}));
    EXPECT_EQ(FramesWhere([](const Seen& s) { return s.buttonUp; }), (Frames{1, 3}));
    EXPECT_EQ(f[0].mouse, Vec2(100.f, 200.f));
    EXPECT_EQ(f[1].mouse, Vec2(100.f, 200.f));
    EXPECT_EQ(f[2].mouse, Vec2(300.f, 50.f));
    // "Mouse X" is this frame's movement: 100 px in the first frame, 200 px in the third, none between.
    EXPECT_FLOAT_EQ(f[0].mouseX, 100.f / Input::kMousePixelsPerUnit);
    EXPECT_FLOAT_EQ(f[1].mouseX, 0.f);
    EXPECT_FLOAT_EQ(f[2].mouseX, 200.f / Input::kMousePixelsPerUnit);
}

TEST_F(InputFixture, LockedCursorSitsInTheCentreAndStillReportsMovement) {
    Input::SetCursorLockState(CursorLockMode::Locked);
    Step();
    probe_->frames.clear();
    // The position given does not show while locked; the second argument, the movement, still
    // counts: -30 px reads as -3, at ten pixels to a unit.
    Input::Post(InputEvent::PointerMove({0.f, 0.f}, Vec2{-30.f, 5.f}));
    Step();
    EXPECT_EQ(probe_->frames[0].mouse, Vec2(640.f, 360.f));
    EXPECT_FLOAT_EQ(probe_->frames[0].mouseX, -3.f);
}

TEST_F(InputFixture, ClickActsAsFirstTouchWhenSimulatingTouch) {
    Input::SetMouseSimulatesTouch(true);
    Step();
    probe_->frames.clear();
    script_.MovePointer({50.f, 60.f});
    script_.KeyDown(Key::Mouse0);
    Step();
    script_.MovePointer({70.f, 60.f});
    Step();
    script_.KeyUp(Key::Mouse0);
    // One frame for Ended, which stays listed that long, and one in which the touch is gone.
    Step(2);
    const auto& f = probe_->frames;
    ASSERT_EQ(f[0].touches.size(), 1u);
    EXPECT_EQ(f[0].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].touches[0].position, Vec2(50.f, 60.f));
    ASSERT_EQ(f[1].touches.size(), 1u);
    EXPECT_EQ(f[1].touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f[1].touches[0].deltaPosition, Vec2(20.f, 0.f));
    ASSERT_EQ(f[2].touches.size(), 1u);
    EXPECT_EQ(f[2].touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(f[3].touches.empty());
}

TEST_F(InputFixture, FingerThatBeginsAndEndsInOneFrameIsSeenBegunFirst) {
    Step();
    probe_->frames.clear();
    Input::Post(InputEvent::TouchAt(InputEvent::Type::TouchBegan, 3, {10.f, 10.f}));
    // Applied in the same frame, the end would hide the beginning from the tick, so it is held
    // back to the next frame.
    Input::Post(InputEvent::TouchAt(InputEvent::Type::TouchEnded, 3, {10.f, 10.f}));
    Step(3);
    const auto& f = probe_->frames;
    ASSERT_EQ(f[0].touches.size(), 1u);
    EXPECT_EQ(f[0].touches[0].fingerId, 3);
    EXPECT_EQ(f[0].touches[0].phase, TouchPhase::Began);
    ASSERT_EQ(f[1].touches.size(), 1u);
    EXPECT_EQ(f[1].touches[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(f[2].touches.empty());
    // Asking for a touch that does not exist gives one with phase Canceled.
    EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Canceled);
}

TEST_F(InputFixture, AxesAddOppositeKeysUnnormalised) {
    struct Case {
        std::vector<Key> held;
        float horizontal, vertical;
    };
    // A diagonal stays (1, 1) rather than being scaled to length 1; opposite keys cancel; arrows
    // count like letters, and two keys for one direction still give 1, not 2.
    const Case cases[] = {
        {{Key::W, Key::D}, 1.f, 1.f},
        {{Key::A, Key::D}, 0.f, 0.f},
        {{Key::LeftArrow, Key::S}, -1.f, -1.f},
        {{Key::UpArrow, Key::W}, 0.f, 1.f},
    };
    for (const auto& c : cases) {
        for (Key k : c.held) script_.KeyDown(k);
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        // Nothing may stay held, or the next case would add to this one.
        Input::ReleaseAll();
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.f);
    }
    EXPECT_EQ(Input::GetAxisRaw("NoSuchAxis"), 0.f);
}

TEST_F(InputFixture, WheelIsOneFrame) {
    Step();
    script_.Scroll(2.f);
    float seen = -1.f;
    struct Wheel : Component {
        float* out;
        void OnTick() override { *out = Input::GetAxisRaw("Mouse ScrollWheel"); }
    };
    auto* w = scene_.CreateObject("wheel")->AddComponent<Wheel>();
    // Must be set before the Step, since the tick writes through it.
    w->out = &seen;
    Step();  // starts the reader; the wheel is applied in this frame
    EXPECT_FLOAT_EQ(seen, 2.f * Input::kScrollUnitsPerNotch);
    Step();
    EXPECT_FLOAT_EQ(seen, 0.f);
}

TEST_F(InputFixture, SdlKeysAreReadByPositionAndRepeatsIgnored) {
    SdlInputSource sdl(nullptr);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_KP_1;
    ASSERT_TRUE(sdl.HandleEvent(e));
    Step();
    EXPECT_TRUE(Input::GetKey(Key::Keypad1));
    // The repeat and the release fall in one frame; the key must be up after it, so the repeat may
    // not keep it held.
    e.key.repeat = 1;
    sdl.HandleEvent(e);
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    sdl.HandleEvent(e);
    Step();
    EXPECT_FALSE(Input::GetKey(Key::Keypad1));

    // SDL numbers the digit row 1 to 9 and then 0, so 0 is checked as well as the end of the run,
    // and likewise on the keypad.
    EXPECT_EQ(SdlInputSource::KeyFromScancode(SDL_SCANCODE_0), Key::Alpha0);
    EXPECT_EQ(SdlInputSource::KeyFromScancode(SDL_SCANCODE_9), Key::Alpha9);
    EXPECT_EQ(SdlInputSource::KeyFromScancode(SDL_SCANCODE_KP_0), Key::Keypad0);
    EXPECT_EQ(SdlInputSource::KeyFromScancode(SDL_SCANCODE_GRAVE), Key::Backquote);
    EXPECT_FALSE(SdlInputSource::KeyFromScancode(SDL_SCANCODE_F13));
}

TEST_F(InputFixture, TheCursorWarpOfLockingTheMouseDoesNotTurnTheView) {
    SdlInputSource sdl(nullptr);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    Step();  // the probe starts
    auto move = [&](int dx) {
        e.motion.xrel = dx;
        sdl.HandleEvent(e);
        Step();
        return probe_->frames.back().mouseX;
    };
    EXPECT_GT(move(10), 0.f) << "unlocked, motion looks";
    // Holding the look button locks the cursor: the jump back to the window's middle arrives as
    // one huge motion, which once threw the view to its pitch limit.
    Input::SetCursorLockState(CursorLockMode::Locked);
    // Called by hand, as this source is not added to the InputSystem. It comes between the lock
    // change and the motion, so that the jump that follows is dropped and the motion after it is
    // kept.
    sdl.BeforeFrame();
    EXPECT_EQ(move(600), 0.f);
    EXPECT_GT(move(10), 0.f) << "the hand's own motion after it counts";
    Input::SetCursorLockState(CursorLockMode::None);
    sdl.BeforeFrame();
    // Unlocking brings a jump too, and it is dropped in the same way.
    EXPECT_EQ(move(-600), 0.f);
}

TEST_F(InputFixture, TheGamepadsLeftStickAddsToTheMoveAxesAndItsRightStickLooks) {
    struct Case {
        float stickX, stickY;
        bool keyD;
        float horizontal, vertical;
    };
    // Past the dead zone the value is passed on as it is, 0.6 as 0.6; with D held, 1 + 0.6 is cut
    // to 1.
    const Case cases[] = {
        {0.f, 0.f, false, 0.f, 0.f},
        {0.15f, -0.1f, false, 0.f, 0.f},  // inside the dead zone
        {0.6f, -1.f, false, 0.6f, -1.f},
        {0.6f, 0.f, true, 1.f, 0.f},  // key and stick together stay within -1..1
    };
    for (const Case& c : cases) {
        // Stick and key states last until changed, so each case posts all three anew.
        Input::Post(InputEvent::Stick(GamepadStick::LeftX, c.stickX));
        Input::Post(InputEvent::Stick(GamepadStick::LeftY, c.stickY));
        Input::Post(c.keyD ? InputEvent::KeyDown(Key::D) : InputEvent::KeyUp(Key::D));
        Step();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << c.stickX;
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.stickY;
    }
    Input::Post(InputEvent::Stick(GamepadStick::RightX, -0.5f));
    Input::Post(InputEvent::Stick(GamepadStick::RightY, 0.9f));
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Gamepad Look X"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Gamepad Look Y"), 0.9f);
}

TEST_F(InputFixture, PullingOutTheGamepadReleasesItsButtonsAndSticks) {
    Input::SetGamepadConnected(true);
    Input::Post(InputEvent::KeyDown(Key::GamepadSouth));
    Input::Post(InputEvent::KeyDown(Key::GamepadDpadRight));
    Input::Post(InputEvent::Stick(GamepadStick::LeftY, 1.f));
    Step();
    // Without this, the checks after the unplugging could pass with nothing ever pressed.
    ASSERT_TRUE(Input::GetKey(Key::GamepadSouth));
    // No release is posted: the disconnection itself must let go of keys and sticks, since the
    // gamepad can no longer send their release.
    Input::SetGamepadConnected(false);
    Step();
    EXPECT_FALSE(Input::GetKey(Key::GamepadSouth));
    EXPECT_FALSE(Input::GetKey(Key::GamepadDpadRight)) << "the d-pad too";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.f);

    // Buttons are named by place, not by label: SDL's A is the bottom one and X the left one.
    EXPECT_EQ(SdlInputSource::KeyFromGamepadButton(SDL_CONTROLLER_BUTTON_A), Key::GamepadSouth);
    EXPECT_EQ(SdlInputSource::KeyFromGamepadButton(SDL_CONTROLLER_BUTTON_X), Key::GamepadWest);
    EXPECT_EQ(SdlInputSource::KeyFromGamepadButton(SDL_CONTROLLER_BUTTON_DPAD_UP), Key::GamepadDpadUp);
    EXPECT_FALSE(SdlInputSource::KeyFromGamepadButton(SDL_CONTROLLER_BUTTON_GUIDE));
    EXPECT_EQ(KeyFromName("gamepadsouth"), Key::GamepadSouth);
}

TEST_F(InputFixture, OnScreenJoystickHoldsWhileLookAndZoomLastOneFrame) {
    float look = -1.f, joystick = -1.f;
    struct Reader : Component {
        float* look;
        float* joystick;
        void OnTick() override {
            *look = Input::GetScreenAxis("LookX");
            *joystick = Input::GetScreenAxis("Vertical");
        }
    };
    auto* reader = scene_.CreateObject("reader")->AddComponent<Reader>();
    reader->look = &look;
    reader->joystick = &joystick;
    Input::SetScreenAxis("Vertical", 3.f);
    Input::SetScreenAxis("LookX", 12.f);
    Step();
    EXPECT_FLOAT_EQ(joystick, 1.f) << "the joystick is clamped to -1..1";
    EXPECT_FLOAT_EQ(look, 12.f);
    // Nothing is set again before this frame: the joystick keeps its value, while the look is back
    // at 0.
    Step();
    EXPECT_FLOAT_EQ(joystick, 1.f);
    EXPECT_FLOAT_EQ(look, 0.f);

    // An unknown axis name is ignored and reads as 0.
    Input::SetScreenAxis("Sideways", 1.f);
    EXPECT_FLOAT_EQ(Input::GetScreenAxis("Sideways"), 0.f);
}

}  // namespace
}  // namespace eng
