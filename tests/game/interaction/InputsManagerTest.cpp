// The input modes: what the character and camera read from keys and mouse, the control sets shown,
// and the panel that follows the pointer.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/interaction/ChooserFixture.h"
#include "game/interaction/FollowCursor3DWithOffset.h"
#include "game/interaction/InputsManager.h"

namespace test {
namespace {

// Adds a player with both control sets to the chooser's scene. The chooser itself is not built, as
// these tests read the input modes alone.
class InputsManagerTest : public ChooserFixture {
protected:
    // The mode is put in the session before the objects are made, and one frame then lets the
    // component apply it. After the call the right control set is already shown.
    void BuildInputs(bool desktop, bool authoredRun = false) {
        game::Session::Of(*scene).desktop = desktop;
        scene->Load([&] {
            desktopSet = scene->CreateObject("DesktopControls");
            touchSet = scene->CreateObject("TouchControls");
            desktopOnly = scene->CreateObject("DesktopHint");
            touchOnly = scene->CreateObject("Joystick");
            inputs = scene->CreateObject("Player")->AddComponent<game::InputsManager>();
            // Lets this component act on the shared controls. A bot leaves it unset.
            inputs->thisRealPlayer = true;
            inputs->run = authoredRun;
            inputs->_desktopController = desktopSet;
            inputs->_mobileController = touchSet;
            inputs->_desktopObjectActive = {desktopOnly};
            inputs->_mobileObjectActive = {touchOnly};
        });
        Frames(1);
    }

    game::InputsManager* inputs = nullptr;
    eng::GameObject *desktopSet = nullptr, *touchSet = nullptr, *desktopOnly = nullptr, *touchOnly = nullptr;
};

struct DirectionCase {
    std::vector<eng::Key> held;
    eng::Vec2 direction;
};

// Opposite keys cancel, and two directions together give (1, 1), whose length is about 1.41. Code
// that moves the character must not assume a length of at most 1.
TEST_F(InputsManagerTest, TheDesktopDirectionIsTheRawKeyAxesNeverNormalised) {
    BuildInputs(true);
    const DirectionCase cases[] = {
        {{}, {0.f, 0.f}},
        {{eng::Key::W}, {0.f, 1.f}},
        {{eng::Key::W, eng::Key::D}, {1.f, 1.f}},
        {{eng::Key::S, eng::Key::A}, {-1.f, -1.f}},
        {{eng::Key::A, eng::Key::D}, {0.f, 0.f}},
    };
    for (const auto& c : cases) {
        for (eng::Key k : c.held) input.KeyDown(k);
        Frames(1);
        EXPECT_EQ(inputs->inputDirection, c.direction) << c.held.size() << " keys";
        // Keys are released and a frame is run, so the next case starts with nothing held.
        for (eng::Key k : c.held) input.KeyUp(k);
        Frames(1);
    }
}

// The request is a flag, not a counter: a press sets it, and it stays set until the character
// clears it.
TEST_F(InputsManagerTest, TwoSpacePressesBeforeTheJumpIsHandledAreOneRequest) {
    BuildInputs(true);
    EXPECT_FALSE(inputs->jump);
    input.Tap(eng::Key::Space);
    Frames(2);
    input.Tap(eng::Key::Space);
    Frames(2);
    EXPECT_TRUE(inputs->jump);
    inputs->jump = false;  // the character handles it
    // Three more frames would bring the request back if the second press had been stored
    // separately.
    Frames(3);
    EXPECT_FALSE(inputs->jump);
    inputs->Jump(false);  // the touch button, whatever it passes
    EXPECT_TRUE(inputs->jump);
}

TEST_F(InputsManagerTest, HoldingShiftRunsWhileHeldAndAnAuthoredRunAlwaysRuns) {
    BuildInputs(true);
    Frames(1);
    EXPECT_FALSE(inputs->run);
    input.KeyDown(eng::Key::LeftShift);
    // The run state follows the key as it changes, so it is read after the press and again after
    // the release.
    Frames(2);
    EXPECT_TRUE(inputs->run);
    input.KeyUp(eng::Key::LeftShift);
    Frames(2);
    EXPECT_FALSE(inputs->run);
}

// The run setting from the scene outranks the key. Pressing and releasing shift must not leave the
// player walking, which would happen if the release simply wrote false.
TEST_F(InputsManagerTest, AnAuthoredRunAlwaysRuns) {
    BuildInputs(true, /*authoredRun=*/true);
    Frames(2);
    EXPECT_TRUE(inputs->run);
    input.KeyDown(eng::Key::LeftShift);
    Frames(1);
    input.KeyUp(eng::Key::LeftShift);
    Frames(2);
    EXPECT_TRUE(inputs->run);
}

TEST_F(InputsManagerTest, TheRightButtonClampsTheScreenAndHidesAndLocksTheCursorWhileHeld) {
    BuildInputs(true);
    input.KeyDown(eng::Key::Mouse1);
    Frames(1);
    EXPECT_TRUE(inputs->screenClamped);
    EXPECT_FALSE(eng::Input::cursorVisible());
    EXPECT_EQ(eng::Input::cursorLockState(), eng::CursorLockMode::Locked);
    // Holding must keep the clamp without a new press, so more frames are run before it is checked
    // again.
    Frames(5);
    EXPECT_TRUE(inputs->screenClamped);

    input.KeyUp(eng::Key::Mouse1);
    Frames(1);
    EXPECT_FALSE(inputs->screenClamped);
    EXPECT_TRUE(eng::Input::cursorVisible());
    // On release the cursor is confined to the window rather than set entirely free.
    EXPECT_EQ(eng::Input::cursorLockState(), eng::CursorLockMode::Confined);
}

TEST_F(InputsManagerTest, EachModeShowsItsOwnControlsAndTheTouchModeIgnoresTheRightButton) {
    BuildInputs(true);
    EXPECT_TRUE(desktopSet->activeSelf());
    EXPECT_TRUE(desktopOnly->activeSelf());
    EXPECT_FALSE(touchSet->activeSelf());
    EXPECT_FALSE(touchOnly->activeSelf());

    // Starts again with a new scene for the other mode. BuildInputs then replaces the pointers to
    // the objects of the first one.
    SetUp();
    BuildInputs(false);
    EXPECT_FALSE(desktopSet->activeSelf());
    EXPECT_FALSE(desktopOnly->activeSelf());
    EXPECT_TRUE(touchSet->activeSelf());
    EXPECT_TRUE(touchOnly->activeSelf());

    input.KeyDown(eng::Key::Mouse1);
    // Both desktop inputs are held at once, so one frame shows that the touch mode ignores the
    // button and the key alike.
    input.KeyDown(eng::Key::W);
    Frames(1);
    EXPECT_FALSE(inputs->screenClamped);
    EXPECT_EQ(inputs->inputDirection, eng::Vec2(0.f));  // the keyboard does not move in this mode
    // The joystick reaches the character through named screen axes, and its values pass through
    // unchanged, fractions included.
    eng::Input::SetScreenAxis("Horizontal", -0.5f);
    eng::Input::SetScreenAxis("Vertical", 0.8f);
    Frames(1);
    EXPECT_EQ(inputs->inputDirection, (eng::Vec2{-0.5f, 0.8f}));  // the on-screen joystick does
    // The look pad clamps through the interface, and the cursor is left alone.
    inputs->ScreenClamped(true);
    EXPECT_TRUE(inputs->screenClamped);
    EXPECT_TRUE(eng::Input::cursorVisible());
}

// Desktop mode would hide the touch controls if the real player's component held them. A bot
// holding the same kind of reference must not, or it would switch the controls of the person
// playing.
TEST_F(InputsManagerTest, ABotsInputsLeaveTheControlsAlone) {
    game::Session::Of(*scene).desktop = true;
    eng::GameObject* touchSetOfBot = nullptr;
    scene->Load([&] {
        touchSetOfBot = scene->CreateObject("TouchControls");
        auto* bot = scene->CreateObject("Bot")->AddComponent<game::InputsManager>();
        bot->_mobileController = touchSetOfBot;
    });
    Frames(1);
    EXPECT_TRUE(touchSetOfBot->activeSelf());
}

class FollowCursorTest : public ChooserFixture {
protected:
    // Builds a panel on a stretched canvas. Its anchor is the top-left corner while pointer
    // positions count from the bottom left, so following the pointer needs a conversion that a
    // centred or bottom-left panel could hide.
    game::FollowCursor3DWithOffset* BuildPanel(bool desktop) {
        game::Session::Of(*scene).desktop = desktop;
        eng::UiSystem::Of(*scene).SetScreenSize({1920.f, 1080.f});
        game::FollowCursor3DWithOffset* follow = nullptr;
        scene->Load([&] {
            eng::GameObject* canvas = scene->CreateObject("Canvas");
            canvas->AddComponent<eng::Canvas>();
            canvas->AddComponent<eng::RectTransform>()->Stretch();
            eng::GameObject* panel = scene->CreateObject("Panel", canvas);
            auto* rect = panel->AddComponent<eng::RectTransform>();
            rect->Place({0.f, 1.f}, {10.f, -10.f}, {200.f, 80.f});  // anchored top-left
            follow = panel->AddComponent<game::FollowCursor3DWithOffset>();
        });
        Frames(1);
        return follow;
    }
    // The pivot's place on the canvas, independent of the anchor: a 200 by 80 rectangle starting
    // at (550, 310) with its pivot in the centre gives (650, 350).
    eng::Vec2 PivotOnCanvas(const game::FollowCursor3DWithOffset& follow) const {
        const auto* rect = follow.rectTransform.get();
        const eng::Rect r = rect->canvasRect();
        return r.min + r.size * rect->pivot;
    }
};

// The mode sets the offset, here 50 right and 50 down, so a pointer at (600, 400) puts the pivot
// at (650, 350).
TEST_F(FollowCursorTest, TheDesktopPanelFollowsTheMouseAtItsOffset) {
    game::FollowCursor3DWithOffset* follow = BuildPanel(true);
    ASSERT_NE(follow->rectTransform.get(), nullptr);
    input.MovePointer({600.f, 400.f});
    Frames(1);
    EXPECT_EQ(follow->offset, (eng::Vec2{50.f, -50.f}));
    const eng::Vec2 at = PivotOnCanvas(*follow);
    EXPECT_NEAR(at.x, 650.f, 1e-3f);
    EXPECT_NEAR(at.y, 350.f, 1e-3f);
}

// In touch mode the panel moves when it is told a position, not by watching the pointer. The move
// is immediate: with no frame in between, (300, 200) becomes (300, 250).
TEST_F(FollowCursorTest, TheTouchPanelSitsFiftyUnitsAboveTheFinger) {
    game::FollowCursor3DWithOffset* follow = BuildPanel(false);
    EXPECT_EQ(follow->offset, (eng::Vec2{0.f, 50.f}));
    input.MovePointer({600.f, 400.f});
    Frames(1);
    const eng::Vec2 before = PivotOnCanvas(*follow);
    EXPECT_NE(before, (eng::Vec2{600.f, 450.f}));  // the mouse alone does not move it

    follow->SetPosInMobile({300.f, 200.f});
    const eng::Vec2 at = PivotOnCanvas(*follow);
    EXPECT_NEAR(at.x, 300.f, 1e-3f);
    EXPECT_NEAR(at.y, 250.f, 1e-3f);
}

}  // namespace
}  // namespace test
