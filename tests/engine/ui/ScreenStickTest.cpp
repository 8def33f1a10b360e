/*
 * Simulates a finger on the on-screen controls and checks what game code would read from the input
 * axes and keys. Events are posted to the static Input state, a scene step processes them, and a
 * probe component records the values its tick sees. Each test thus alternates between posting and
 * stepping a frame. The tests cover the joystick, look pad, jump key and zoom control, including
 * how they let go on release or when hidden.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/ScreenStick.h"
#include "engine/ui/UiInputRouter.h"

using namespace eng;

namespace {

// What the game's ticks read of the on-screen controls during a frame.
struct Seen {
    Vec2 move{0.f};
    Vec2 look{0.f};
    float zoom = 0.f;
    bool jumpHeld = false;
    bool jumpDown = false;
};

// Samples inside a tick because that is where game code reads input; one entry is added per tick.
class Probe : public Component {
public:
    std::vector<Seen> frames;
    void OnTick() override {
        // Filled by position, so the order must match the members of Seen.
        frames.push_back({{Input::GetScreenAxis("Horizontal"), Input::GetScreenAxis("Vertical")},
                          {Input::GetScreenAxis("LookX"), Input::GetScreenAxis("LookY")},
                          Input::GetScreenAxis("ScrollWheel"),
                          Input::GetKey(Key::Space),
                          Input::GetKeyDown(Key::Space)});
    }
};

// The touch controls on a 1920×1080 canvas, tapped with the mouse as finger 0.
struct TouchPad : test::UiScene {
    InputSystem* input;
    Probe* probe;
    // These initialisers call Control, which places a box on the canvas; that works because the
    // UiScene base is built before the members of this struct.
    ScreenStick* stick = Control("Joystick", {100, 100}, {300, 300}, "Stick", "Horizontal", "Vertical");
    ScreenStick* pad = Control("LookPad", {1000, 300}, {500, 300}, "Pad", "LookX", "LookY");
    ScreenStick* jump = Control("Jump", {1700, 100}, {160, 160}, "Key", "", "");
    ScreenStick* zoomIn = Control("ZoomIn", {1780, 900}, {100, 100}, "Zoom", "ScrollWheel", "");

    TouchPad() : input(scene.AddSystem(std::make_unique<InputSystem>())) {
        Input::Reset();
        Input::SetScreenSize({1920.f, 1080.f});
        Input::SetMouseSimulatesTouch(true);
        UiInputRouter::Of(scene);
        probe = scene.CreateObject("Probe")->AddComponent<Probe>();
        jump->key = "Space";
        zoomIn->step = 0.25f;
        pad->sensitivity = 0.1f;
    }
    // Input is shared static state, so it is put back for whichever test runs next.
    ~TouchPad() {
        Input::Reset();
        Input::SetMouseSimulatesTouch(false);
    }
    ScreenStick* Control(const std::string& name, Vec2 min, Vec2 size, const std::string& control,
                         const std::string& x, const std::string& y) {
        auto* c = Box(name, min, size)->AddComponent<ScreenStick>();
        c->control = control;
        c->axisX = x;
        c->axisY = y;
        return c;
    }
    // The reference points into the probe's growing vector. The next call may reallocate it, so
    // read the returned values before stepping again.
    const Seen& Frame() {
        scene.Step(1.0 / 60.0);
        return probe->frames.back();
    }
    void MoveTo(Vec2 p) { Input::Post(InputEvent::PointerMove(p)); }
    // The move comes first so that the button goes down at the wanted point and not where the
    // pointer was last.
    void Press(Vec2 p) {
        MoveTo(p);
        Input::Post(InputEvent::KeyDown(Key::Mouse0));
    }
    void Release() { Input::Post(InputEvent::KeyUp(Key::Mouse0)); }
};

}  // namespace

TEST(ScreenStick, TheJoystickGivesTheFingersOffsetClampedToItsRimAndCentresOnRelease) {
    TouchPad t;
    // The stick's centre is (250, 250) and its radius 150.
    struct Case {
        Vec2 at;
        Vec2 axes;
    };
    // The axes are the offset from the centre divided by the radius: (175, 250) is 75 to the left,
    // and -75 / 150 = -0.5. (550, 250) is 300 to the right, which would be 2 and is clamped to 1.
    for (const Case c : {Case{{250, 400}, {0, 1}}, Case{{175, 250}, {-0.5f, 0}}, Case{{250, 250}, {0, 0}},
                         Case{{550, 250}, {1, 0}}}) {
        t.Press({250, 250});
        t.Frame();
        t.MoveTo(c.at);
        const Seen& held = t.Frame();
        EXPECT_NEAR(held.move.x, c.axes.x, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(held.move.y, c.axes.y, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(t.Frame().move.x, c.axes.x, 1e-4f) << "held without moving, the stick keeps its value";
        t.Release();
        const Seen& released = t.Frame();
        EXPECT_EQ(released.move, Vec2{0.f}) << "released";
    }
    // Dragged far past the rim the value stays on the unit circle.
    t.Press({250, 250});
    t.Frame();
    t.MoveTo({700, 700});
    const Seen& far = t.Frame();
    // The offset is (450, 450), so clamping must shorten the vector as a whole, to about 0.71 on
    // both axes; clamping the axes one by one would give a length of 1.41.
    EXPECT_NEAR(glm::length(far.move), 1.f, 1e-4f);
    EXPECT_GT(far.move.x, 0.f);
    EXPECT_GT(far.move.y, 0.f);
    t.Release();
    t.Frame();
}

TEST(ScreenStick, TheLookPadGivesEachDragsMovementForOneFrameOnly) {
    TouchPad t;
    t.Press({1200, 400});
    EXPECT_EQ(t.Frame().look, Vec2{0.f}) << "a press alone does not turn the camera";
    t.MoveTo({1260, 380});
    const Seen& dragged = t.Frame();
    // The finger moved by (60, -20), and the sensitivity of 0.1 turns that into (6, -2).
    EXPECT_NEAR(dragged.look.x, 6.f, 1e-4f);
    EXPECT_NEAR(dragged.look.y, -2.f, 1e-4f);
    EXPECT_EQ(t.Frame().look, Vec2{0.f}) << "a finger held still looks nowhere";
    EXPECT_EQ(t.Frame().move, Vec2{0.f}) << "the pad does not move the player";
    t.Release();
    t.Frame();
}

TEST(ScreenStick, TheJumpButtonHoldsTheKeyTheKeyboardJumpsWith) {
    TouchPad t;
    t.Press({1780, 180});
    t.Frame();
    // The key is checked on the second frame after the press; the result of the first is
    // discarded. The release below is given the same extra frame.
    const Seen& pressed = t.Frame();
    EXPECT_TRUE(pressed.jumpDown);
    EXPECT_TRUE(pressed.jumpHeld);
    const Seen& held = t.Frame();
    EXPECT_FALSE(held.jumpDown) << "one press is one jump";
    EXPECT_TRUE(held.jumpHeld);
    t.Release();
    t.Frame();
    EXPECT_FALSE(t.Frame().jumpHeld);
}

TEST(ScreenStick, EachTapOfTheZoomControlZoomsOnceAndAControlHiddenWhileHeldLetsGo) {
    TouchPad t;
    t.Press({1830, 950});
    // The tap yields the control's step of 0.25 in one frame and nothing in the next.
    EXPECT_FLOAT_EQ(t.Frame().zoom, 0.25f);
    EXPECT_FLOAT_EQ(t.Frame().zoom, 0.f) << "held, it does not keep zooming";
    t.Release();
    t.Frame();

    // Hidden while held (a page opens over the game), the stick and the button let go.
    t.Press({385, 250});
    t.Frame();
    // The press itself lands off centre: (385 - 250) / 150 = 0.9. The offset is measured from the
    // stick's centre, not from where the finger went down.
    EXPECT_NEAR(t.Frame().move.x, 0.9f, 1e-4f);
    t.stick->gameObject().SetActive(false);
    // The finger is still down here, so the zero comes from hiding the stick and not from a
    // release.
    EXPECT_EQ(t.Frame().move, Vec2{0.f});
    t.Release();
    t.Frame();
    t.Press({1780, 180});
    t.Frame();
    EXPECT_TRUE(t.Frame().jumpHeld);
    t.jump->gameObject().SetActive(false);
    // Like a release, hiding the button is given one frame before the key is checked.
    t.Frame();
    EXPECT_FALSE(t.Frame().jumpHeld);
    t.Release();
    t.Frame();
}
