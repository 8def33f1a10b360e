// The interaction chooser: which object it offers, its prompt, and using things with the action input.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "game/interaction/ChooserFixture.h"
#include "game/interaction/VegetableRadiusInput.h"

namespace test {
namespace {

class InteractionManagerTest : public ChooserFixture {};

// Two objects and the one that must be offered to a chooser standing at the origin.
struct NearestCase {
    const char* name;
    eng::Vec3 first, second;
    // Applies to the first object; the second keeps the fixture's radius.
    float firstRadius;
    const char* chosen;
};

// Being ahead counts before being near, and distance decides within the same group. The object
// beside the player wins at about 1.58 against one straight behind at 1. Distance runs to the
// origin: a sphere of radius 1.8 at 2 has its surface at 0.2, yet loses to an object at 1.5.
TEST_F(InteractionManagerTest, OffersTheNearestUsableObjectByItsOriginAndTheFirstReportedOfEquals) {
    const NearestCase cases[] = {
        {"nearer second", {0.f, 0.f, 3.f}, {0.f, 0.f, 1.f}, 0.3f, "Second"},
        {"nearer first", {0.f, 0.f, 1.f}, {0.f, 0.f, 3.f}, 0.3f, "First"},
        {"equal distance", {1.f, 0.f, 0.f}, {-1.f, 0.f, 0.f}, 0.3f, "First"},
        {"equal, other side", {0.f, 0.f, 2.f}, {2.f, 0.f, 0.f}, 0.3f, "First"},
        // The player faces where the camera looks (+z): what lies behind loses to what is ahead.
        {"nearer behind", {0.f, 0.f, 3.f}, {0.f, 0.f, -1.f}, 0.3f, "First"},
        {"beside counts as ahead", {0.f, 0.f, -1.f}, {1.5f, 0.f, -0.5f}, 0.3f, "Second"},
        {"only behind", {0.f, 0.f, -2.f}, {0.f, 0.f, -1.f}, 0.3f, "Second"},
        // A large collider whose surface is nearer does not count: its origin is farther.
        {"origin not surface", {0.f, 0.f, 2.f}, {1.5f, 0.f, 0.f}, 1.8f, "Second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scene, since objects left from the last one would join the
        // search.
        SetUp();
        Build();
        // Placed before the second object, which is the order that settles a tie.
        CountingInteraction* first = Usable("First", c.first);
        first->GetComponent<eng::SphereCollider>()->radius = c.firstRadius;
        Usable("Second", c.second);
        Frames(1);
        EXPECT_EQ(Current(), c.chosen);
        // The framework calls this once more after the test, which is harmless because resetting
        // an empty scene pointer does nothing.
        TearDown();
    }
}

// Each object here fails for one reason of its own, and the empty result proves all the reasons
// together.
TEST_F(InteractionManagerTest, NeverOffersWhatIsSwitchedOffOutOfRangeOrOnAnotherLayer) {
    Build();
    CountingInteraction* off = Usable("Off", {0.f, 0.f, 1.f});
    off->canInteraction = false;
    // With a radius of 0.3 even its surface is 5.3 away, beyond the chooser's reach.
    Usable("Far", {0.f, 0.f, 5.6f});
    Usable("OtherLayer", {0.f, 0.f, 2.f})->gameObject().SetLayer(kUsableLayer + 1);
    scene->Load([&] {
        // An interaction on a parent of the collider's object is not the collider's own.
        eng::GameObject* parent = scene->CreateObject("Parent");
        // The interaction has no collider and the child's collider has no interaction. The search
        // must not climb to the parent to join the two.
        parent->AddComponent<CountingInteraction>();
        eng::GameObject* bare = scene->CreateObject("Bare", parent);
        bare->SetLayer(kUsableLayer);
        bare->transform().SetLocalPosition({0.f, 0.f, 0.5f});
        bare->AddComponent<eng::SphereCollider>();
    });
    Frames(1);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(chooser->promptText(), "");

    // The object was left out because of its switch alone, so the next search picks it up without
    // anything else changing.
    off->canInteraction = true;
    Seconds(0.2);
    EXPECT_EQ(Current(), "Off");
}

// Two separate conditions: the player's facing ranks the objects, and the camera decides whether
// they can be offered at all.
TEST_F(InteractionManagerTest, WhatIsAheadFollowsThePlayersFacingAndTheCameraMustShowIt) {
    Build();
    eng::GameObject* player = nullptr;
    scene->Load([&] { player = scene->CreateObject("Player"); });
    // With a facing object set, its direction is used in place of the camera's. It has no rotation
    // yet, so ahead is still +z.
    chooser->_facing = player;
    Usable("North", {0.f, 0.f, 2.f});
    Usable("South", {0.f, 0.f, -1.f});
    Frames(1);
    EXPECT_EQ(Current(), "North");
    // The player turns round: the one now ahead is offered, though the camera still looks north.
    player->transform().SetRotation(eng::Euler(0.f, 180.f, 0.f));
    Seconds(0.2);
    EXPECT_EQ(Current(), "South");
    // The camera turned away shows neither: nothing is offered, and the prompt goes.
    camera->transform().LookAt({0.f, 20.f, -20.f});
    Seconds(0.2);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(chooser->promptText(), "");
    camera->transform().LookAt({0.f, 0.f, 0.f});
    Seconds(0.2);
    // The player still faces south, so the same object returns once the camera shows it again.
    EXPECT_EQ(Current(), "South");
}

// A page hides the prompt without the usual fade and blocks use, but the object stays chosen. That
// is why it gets no exit call, which could close the page it had opened.
TEST_F(InteractionManagerTest, APageOverTheGameHidesThePromptAtOnceAndUsesNothingUntilItCloses) {
    Build();
    CountingInteraction* seller = Usable("Seller", {0.f, 0.f, 2.f}, "Talk");
    // Gives the prompt time to fade in, so that hiding it at once can be told apart from its never
    // having shown.
    Seconds(2.0);
    ASSERT_TRUE(prompt->gameObject().activeSelf());
    chooser->HoldForPage(true);
    // Checked without running a frame, as the prompt must not show over the page even for one.
    EXPECT_FALSE(prompt->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(promptFader->alpha(), 0.f);
    // Searches go on under the page without bringing the prompt back, and E uses nothing.
    input.KeyDown(eng::Key::E);
    Seconds(1.0);
    EXPECT_FALSE(prompt->gameObject().activeSelf());
    EXPECT_EQ(seller->actions, 0);
    EXPECT_EQ(seller->exits, 0) << "the seller keeps the page it opened";
    chooser->HoldForPage(false);
    Seconds(2.0);
    EXPECT_TRUE(prompt->gameObject().activeSelf());
    EXPECT_GT(promptFader->alpha(), 0.9f);
    // The key is still down when the page closes. It has to be released and pressed again, or
    // closing a page would use the object behind it.
    EXPECT_EQ(seller->actions, 0) << "a press made on the page does not carry over";
    input.KeyUp(eng::Key::E);
    Frames(1);
    input.KeyDown(eng::Key::E);
    Frames(2);
    EXPECT_EQ(seller->actions, 1);
}

// Moving from one object straight to another only changes the target. The exit call is kept for
// the moment when nothing is left to offer, and it goes to the object held last.
TEST_F(InteractionManagerTest, RetargetsWithoutExitAndLetsGoWithExitWhenNothingIsNear) {
    Build();
    CountingInteraction* seeds = Usable("SeedSeller", {0.f, 0.f, 2.f}, "Seeds");
    CountingInteraction* gadgets = Usable("GadgetSeller", {0.f, 0.f, 4.f}, "Gadgets", {0.f, 2.5f, 0.f});
    Frames(1);
    ASSERT_EQ(Current(), "SeedSeller");
    EXPECT_EQ(chooser->promptText(), "Seeds");
    EXPECT_TRUE(prompt->gameObject().activeSelf());
    Seconds(2.0);
    EXPECT_FLOAT_EQ(promptFader->alpha(), 1.f);
    EXPECT_EQ(prompt->lookAt.get(), &seeds->gameObject());
    // The prompt stands over the object's origin plus its offset: (0, 0, 2) and (0, 1, 0) give (0,
    // 1, 2).
    const eng::Vec3 overSeeds = camera->WorldToScreenPoint(eng::Vec3{0.f, 1.f, 2.f});
    EXPECT_NEAR(prompt->position().x, overSeeds.x, 1e-3f);
    EXPECT_NEAR(prompt->position().y, overSeeds.y, 1e-3f);

    // Walking on to the other seller, still in range of both.
    MoveTo({0.f, 0.f, 4.f});
    Seconds(0.2);
    EXPECT_EQ(Current(), "GadgetSeller");
    EXPECT_EQ(chooser->promptText(), "Gadgets");
    EXPECT_EQ(seeds->exits, 0);
    EXPECT_EQ(prompt->lookAt.get(), &gadgets->gameObject());
    EXPECT_EQ(prompt->offset, (eng::Vec3{0.f, 2.5f, 0.f}));

    // Walking away from everything: let go within one search, the prompt fades out and goes.
    MoveTo({0.f, 0.f, 40.f});
    Seconds(0.2);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(gadgets->exits, 1);
    EXPECT_EQ(seeds->exits, 0);
    EXPECT_EQ(chooser->promptText(), "");
    // Letting go clears the text at once, but the prompt's object stays until the fade ends, so
    // its switching off is checked after a wait.
    Seconds(3.0);
    EXPECT_FLOAT_EQ(promptFader->alpha(), 0.f);
    EXPECT_FALSE(prompt->gameObject().activeSelf());
    EXPECT_EQ(gadgets->exits, 1);  // told once
}

// A zero offset means that the prompt's present offset is kept, not that it sits at the object's
// origin. An object that wants its own height must set a value other than zero.
TEST_F(InteractionManagerTest, AZeroOffsetKeepsThePromptWhereThePreviousObjectHadIt) {
    Build();
    Usable("Raised", {0.f, 0.f, 1.f}, "Raised", {0.f, 3.f, 0.f});
    Frames(1);
    ASSERT_EQ(Current(), "Raised");
    // The raised object is removed so that the next search has to move to the flat one.
    scene->Destroy(scene->Find("Raised"));
    Usable("Flat", {0.f, 0.f, 2.f}, "Flat", eng::Vec3{0.f});
    Seconds(0.2);
    ASSERT_EQ(Current(), "Flat");
    EXPECT_EQ(prompt->offset, (eng::Vec3{0.f, 3.f, 0.f}));
}

// One held press keeps working: each use takes the nearest object away, and the next search offers
// the one behind it. Searches and uses share a pace, so a row is used up one by one.
TEST_F(InteractionManagerTest, HoldingEUsesARowOfObjectsOnePerSearchNearestFirst) {
    Build();
    std::vector<std::pair<std::string, float>> used;
    // Created from the farthest to the nearest, so the order of use can't come from the order of
    // creation.
    for (int i = 3; i >= 1; --i) {
        CountingInteraction* plant = Usable("Plant" + std::to_string(i), {0.f, 0.f, static_cast<float>(i)});
        plant->goesOnUse = true;
        plant->usedLog = &used;
    }
    Frames(1);
    input.KeyDown(eng::Key::E);
    Seconds(2.0);
    ASSERT_EQ(used.size(), 3u);
    EXPECT_EQ(used[0].first, "Plant1");
    EXPECT_EQ(used[1].first, "Plant2");
    EXPECT_EQ(used[2].first, "Plant3");
    // The small allowance covers rounding in the float times. A shorter gap would mean two uses
    // within one search interval.
    for (size_t i = 1; i < used.size(); ++i) EXPECT_GE(used[i].second - used[i - 1].second, 0.2f - 1e-4f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.f);  // reset by each use
    EXPECT_EQ(Current(), "");
}

// With actions off, a held key still goes through its attempts, and each restarts the delay.
// Switching them on again needs no new press, but the next use keeps to the same rhythm.
TEST_F(InteractionManagerTest, ActionsSwitchedOffDoNothingButStillRestartTheDelay) {
    Build();
    CountingInteraction* seller = Usable("Seller", {0.f, 0.f, 1.f});
    Frames(1);
    chooser->SetCanAction(false);
    input.KeyDown(eng::Key::E);
    Seconds(1.0);
    EXPECT_EQ(seller->actions, 0);
    EXPECT_EQ(Current(), "Seller");
    EXPECT_GT(chooser->_lastDelayAction, 0.8f);  // attempts went on

    chooser->SetCanAction(true);
    Seconds(0.2);
    EXPECT_EQ(seller->actions, 1);
    input.KeyUp(eng::Key::E);
    Frames(1);
    EXPECT_FALSE(chooser->isDown);
}

// The choice can be out of date between two searches, so the switch is checked again at the moment
// of use. A refused use still empties the fill, and the next search lets the object go with its
// exit call.
TEST_F(InteractionManagerTest, AnObjectSwitchedOffAfterBeingChosenIsNotUsedAndStaysUntilTheNextSearch) {
    Build();
    CountingInteraction* seller = Usable("Seller", {0.f, 0.f, 1.f});
    Frames(1);
    ASSERT_EQ(Current(), "Seller");
    seller->canInteraction = false;
    // Partly filled beforehand, otherwise the reset to zero could not be seen.
    fill->SetFillAmount(0.7f);
    chooser->Action();
    EXPECT_EQ(seller->actions, 0);
    EXPECT_EQ(Current(), "Seller");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.f);
    Seconds(0.2);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(seller->exits, 1);
}

TEST_F(InteractionManagerTest, APlainInteractionThatTurnsOffAfterUseIsUsedOnceAndNeverOfferedAgain) {
    Build();
    game::Interaction* once = nullptr;
    scene->Load([&] {
        eng::GameObject* object = scene->CreateObject("Once");
        object->SetLayer(kUsableLayer);
        object->transform().SetPosition({0.f, 0.f, 1.f});
        object->AddComponent<eng::SphereCollider>();
        // The base type itself, without the counting override, because its own use is what
        // switches it off.
        once = object->AddComponent<game::Interaction>();
        once->turnOffAfterUse = true;
    });
    Frames(1);
    ASSERT_EQ(Current(), "Once");
    input.KeyDown(eng::Key::E);
    Seconds(0.3);
    EXPECT_FALSE(once->canInteraction);
    // The key stays down for another second, in which a second use or offer would show.
    Seconds(1.0);
    EXPECT_EQ(Current(), "");
}

TEST_F(InteractionManagerTest, TheTouchModeUsesTheActionButtonNotTheEKey) {
    // Set before the chooser is built, so that it starts in touch mode.
    game::Session::Of(*scene).desktop = false;
    Build();
    CountingInteraction* seller = Usable("Seller", {0.f, 0.f, 1.f});
    Frames(1);
    input.KeyDown(eng::Key::E);
    Seconds(0.5);
    EXPECT_EQ(seller->actions, 0);
    EXPECT_FALSE(chooser->isDown);

    // The held state is set directly here, in place of the key, and works like a held key.
    chooser->SetDownState(true);
    Seconds(0.2);
    EXPECT_EQ(seller->actions, 1);
    chooser->SetDownState(false);
    Seconds(0.5);
    // After the release more than two search intervals pass without another use.
    EXPECT_EQ(seller->actions, 1);
}

// When the last plant leaves the radius the button goes, and a press still held on it must be
// ended as well. A hidden button can't report its release, so the chooser would otherwise go on
// using things.
TEST_F(InteractionManagerTest, TheActionButtonShowsWhilePlantsAreNearAndReleasesAHeldPressWhenItGoes) {
    // Different from the chooser's layer, so the plant counts for the button without being
    // offered.
    constexpr int kPlantLayer = 8;
    Build();
    game::VegetableRadiusInput* radar = nullptr;
    eng::GameObject* button = nullptr;
    scene->Load([&] {
        button = scene->CreateObject("ActionButton");
        button->SetActive(false);
        // Added to the object that carries the chooser, so moving the chooser moves the point from
        // which plants are measured.
        radar = chooser->gameObject().AddComponent<game::VegetableRadiusInput>();
        radar->_inputObject = button;
        radar->_vegetableLayer = eng::LayerMask::Layer(kPlantLayer);
    });
    Usable("Plant", {0.f, 0.f, 4.f})->gameObject().SetLayer(kPlantLayer);
    Frames(1);
    EXPECT_TRUE(button->activeSelf());

    chooser->SetDownState(true);
    MoveTo({0.f, 0.f, -2.f});  // the plant is 6 away
    Frames(1);
    EXPECT_TRUE(button->activeSelf());  // checked only twice a second
    // Half a second is sure to contain the next check.
    Seconds(0.5);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(chooser->isDown);

    // Back to 4 away, the distance at which the button showed at first.
    MoveTo({0.f, 0.f, 0.f});
    Seconds(0.5);
    EXPECT_TRUE(button->activeSelf());
}

// The prompt is kept whole according to its size and pivot. At 280 wide with a centred pivot, x
// stays between 140 and 1140, and at 56 high with the pivot at its foot, y goes up to 720 - 56 =
// 664.
TEST(FollowWorld, ThePromptIsKeptWholeOnTheScreenAndAboveTheQuickSlots) {
    const eng::Vec2 screen{1280.f, 720.f}, size{280.f, 56.f}, pivot{0.5f, 0.f};  // bottom centre
    struct Case {
        const char* name;
        // The third number is the depth in front of the camera. A negative one means behind, where
        // the projection is mirrored: 1100 is turned back to 1280 - 1100 = 180.
        eng::Vec3 projected;
        eng::Vec2 placed;
    };
    // The strip kept free at the bottom, as a share of the screen height: 122.4 units here.
    const float inset = 0.17f * 720.f;
    for (const Case c : {
             Case{"on screen it stands where its point is", {640.f, 400.f, 5.f}, {640.f, 400.f}},
             Case{"off the right edge it keeps whole", {1500.f, 400.f, 5.f}, {1140.f, 400.f}},
             Case{"off the top it hangs from the top", {300.f, 900.f, 5.f}, {300.f, 664.f}},
             Case{"low down it stands above the quick slots", {640.f, 20.f, 5.f}, {640.f, inset}},
             Case{"behind the camera it comes in at the bottom, on the side it lies",
                  {1100.f, 300.f, -3.f},
                  {180.f, inset}},
         }) {
        SCOPED_TRACE(c.name);
        // A static calculation on plain numbers, so no scene or camera has to be built.
        const eng::Vec2 at = game::FollowWorld::KeptOnScreen(c.projected, size, pivot, screen, 0.17f);
        EXPECT_NEAR(c.placed.x, at.x, 1e-3f);
        EXPECT_NEAR(c.placed.y, at.y, 1e-3f);
    }
}

}  // namespace
}  // namespace test
