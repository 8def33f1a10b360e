/*
 * Drives a button with posted mouse and touch events and checks who owns the pointer: the
 * interface or the world behind it. A test posts events, calls Frame to step the scene, then reads
 * the click count, the hovered object and the recorded ownership. Input is static state shared
 * between tests, so the fixture resets it on the way in and out.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInputRouter.h"

using namespace eng;

namespace {

// The window's frame order: input applied, the pointer routed to the interface, then the ticks.
struct Routed : test::UiScene {
    InputSystem* input;
    GameObject* buyObject = Box("Buy", {100, 100}, {200, 100});
    Button* buy = buyObject->AddComponent<Button>();
    int clicks = 0;
    // What a field action would have seen during each frame's ticks.
    std::vector<bool> onInterface;

    Routed() : input(scene.AddSystem(std::make_unique<InputSystem>())) {
        Input::Reset();
        Input::SetScreenSize({1920.f, 1080.f});
        UiInputRouter::Of(scene);
        // The handler keeps a pointer to this fixture, so a Routed must stay where it was built.
        buy->onClick.Add([this] { ++clicks; });
    }
    ~Routed() {
        Input::Reset();
        Input::SetMouseSimulatesTouch(false);
    }
    void Frame() {
        scene.Step(1.0 / 60.0);
        onInterface.push_back(ui.PointerOnInterface());
    }
    // Posted events wait for the next Frame; a move and a press posted together are handled in the
    // same one.
    void MoveTo(Vec2 p) { Input::Post(InputEvent::PointerMove(p)); }
    void Press() { Input::Post(InputEvent::KeyDown(Key::Mouse0)); }
    void Release() { Input::Post(InputEvent::KeyUp(Key::Mouse0)); }
};

}  // namespace

TEST(UiPointerRouting, AMouseClickOnAButtonPressesItAndTheWorldSeesThePointerOnTheInterface) {
    Routed r;
    r.MoveTo({150, 150});
    r.Press();
    r.Frame();
    EXPECT_TRUE(r.onInterface.back()) << "the press frame belongs to the interface";
    EXPECT_EQ(0, r.clicks) << "a click happens on release";
    r.Release();
    r.Frame();
    EXPECT_EQ(1, r.clicks);
    EXPECT_EQ(r.buyObject, r.ui.hoveredObject());

    // The same click beside the button reaches nothing on the interface.
    r.MoveTo({900, 900});
    r.Frame();
    r.Press();
    r.Frame();
    EXPECT_FALSE(r.onInterface.back());
    r.Release();
    r.Frame();
    EXPECT_EQ(1, r.clicks);
}

TEST(UiPointerRouting, APressThatLeavesTheButtonIsNoClickButStaysTheInterfacesUntilReleased) {
    Routed r;
    r.MoveTo({150, 150});
    r.Press();
    r.Frame();
    r.MoveTo({900, 900});
    r.Frame();
    EXPECT_FALSE(r.ui.pointerOverUi());
    // Being over a widget and belonging to the interface are separate answers: the first follows
    // the position, the second holds from the press until the release.
    EXPECT_TRUE(r.ui.PointerOnInterface()) << "a drag that began on a button must not act on the world";
    r.Release();
    r.Frame();
    EXPECT_EQ(0, r.clicks) << "released off the button";
    EXPECT_FALSE(r.ui.PointerOnInterface());
}

TEST(UiPointerRouting, ALockedCursorReachesNoWidget) {
    Routed r;
    r.MoveTo({150, 150});
    r.Frame();
    // Something must be hovered first, or the null check after locking would prove nothing.
    ASSERT_EQ(r.buyObject, r.ui.hoveredObject());
    Input::SetCursorLockState(CursorLockMode::Locked);
    r.Press();
    r.Frame();
    r.Release();
    r.Frame();
    EXPECT_EQ(0, r.clicks);
    EXPECT_EQ(nullptr, r.ui.hoveredObject()) << "nothing is hovered under a hidden cursor";
    Input::SetCursorLockState(CursorLockMode::None);
}

TEST(UiPointerRouting, FingersPressButtonsLikeTheMouse) {
    struct Case {
        const char* name;
        bool mouseAsFinger;
        // A negative value means no touch is posted and the mouse events drive the case.
        int finger;
    };
    for (const Case c :
         {Case{"touch mode, the mouse as finger 0", true, -1}, Case{"a real finger", false, 3}}) {
        SCOPED_TRACE(c.name);
        Routed r;
        Input::SetMouseSimulatesTouch(c.mouseAsFinger);
        if (c.finger < 0) {
            r.MoveTo({150, 150});
            r.Press();
            r.Frame();
            r.Release();
        } else {
            Input::Post(InputEvent::TouchAt(InputEvent::Type::TouchBegan, c.finger, {150, 150}));
            r.Frame();
            Input::Post(InputEvent::TouchAt(InputEvent::Type::TouchEnded, c.finger, {150, 150}));
        }
        // Delivers the release posted by either branch; without it no click would be counted.
        r.Frame();
        EXPECT_EQ(1, r.clicks);
    }
}

TEST(UiPointerRouting, TheInterfaceFollowsTheWindowSizeAndScale) {
    Routed r;
    Input::SetScreenSize({1280.f, 720.f});
    // The new window size reaches the interface during a frame, so the check has to follow one.
    r.Frame();
    EXPECT_EQ(Vec2(1280.f, 720.f), r.ui.screenSize());
    // The button sits at canvas (100..300, 100..200); at 1280×720 a canvas unit is 2/3 pixel.
    r.MoveTo({150.f * 2.f / 3.f, 150.f * 2.f / 3.f});
    // Canvas point 150 is pixel 150 × 2/3 = 100, which is inside the button once the pointer is
    // converted with the new scale.
    r.Press();
    r.Frame();
    r.Release();
    r.Frame();
    EXPECT_EQ(1, r.clicks);

    r.ui.SetUiScale(1.5f);
    // The user's scale multiplies the one from the window: 1.5 × 2/3 = 1. It applies at once, with
    // no frame in between.
    EXPECT_FLOAT_EQ(1.5f * 2.f / 3.f, r.canvas->scaleFactor());
    r.ui.SetUiScale(9.f);
    EXPECT_FLOAT_EQ(2.f, r.ui.uiScale()) << "kept within 0.5 .. 2";
}
