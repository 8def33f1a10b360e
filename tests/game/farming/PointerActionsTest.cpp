// Pointer presses on the field with the item in the hand, the sprinkler ghost in both input modes, and
// the information panel next to the pointer.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/farming/FieldActions.h"
#include "game/farming/PointerFixture.h"

namespace test {
namespace {

// Adds nothing to PointerFixture; it gives the tests below their suite name. StartPointer has to
// run before a test points, presses or reads controller and panel, because those pointers stay
// null until it has built the scene.
class PointerActionsTest : public PointerFixture {};

// Both points lie on the ground at y = 0: the first on the bed that accepts planting, the second
// at x = 10 on the bed that is still locked.
const eng::Vec3 kOnOpenBed{0.5f, 0.f, -1.f};
const eng::Vec3 kOnLockedBed{10.f, 0.f, 0.f};

// Both limits belong to the window: 2 frames make 0.25 s and 10 make 1.25 s, and both plant, while
// 1 frame (0.125 s) and 11 (1.375 s) do not. A step of 0.125 s is exact in binary, so the sums
// land on the limits without rounding error; a step of 0.1 s could tip an edge case either way.
TEST_F(PointerActionsTest, ATouchPlantsOnlyWhenItLastsBetweenAQuarterAndOneAndAQuarterSeconds) {
    StartPointer(false);
    HoldSeeds(kCarrotSeed, 10);
    struct Case {
        int heldFrames;  // of 0.125 s
        bool plants;
    };
    const Case cases[] = {{1, false}, {2, true}, {3, true}, {10, true}, {11, false}, {16, false}};
    // The touches run from x = -1.5 to 1.5 in steps of 0.6, so none lands on the spot of an
    // earlier carrot, where the plant would take the press instead of the bed.
    float x = -1.5f;
    size_t planted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldFrames);
        ClickAt({x, 0.f, 1.f}, c.heldFrames, 0.125);
        x += 0.6f;
        // The bool adds 0 or 1, so planted is the running total expected after this case. It ends
        // at 3, which leaves 7 of the 10 seeds and calls for 3 bursts.
        planted += c.plants;
        EXPECT_EQ(saves->plantedVegetables.size(), planted);
    }
    EXPECT_EQ(Held(kCarrotSeed), 10 - static_cast<int>(planted));
    EXPECT_EQ(Count("PlantingBurst"), planted);
}

// The mouse click lasts one frame of 0.1 s, too short for a touch to plant, and still plants: the
// hold window does not apply on the desktop.
TEST_F(PointerActionsTest, ADesktopClickPlantsAtTheHitPointButNotOnAPlantOrALockedBed) {
    StartPointer(true);
    HoldSeeds(kCarrotSeed, 3);
    ClickAt(kOnOpenBed);
    // An assertion that ends the test, because the lines after it index the first record.
    ASSERT_EQ(saves->plantedVegetables.size(), 1u);
    EXPECT_NEAR(saves->plantedVegetables[0]->position.x, kOnOpenBed.x, 1e-3f);
    EXPECT_NEAR(saves->plantedVegetables[0]->position.y, 0.f, 1e-3f);
    EXPECT_NEAR(saves->plantedVegetables[0]->position.z, kOnOpenBed.z, 1e-3f);
    EXPECT_EQ(Held(kCarrotSeed), 2);

    ClickAt(kOnOpenBed + eng::Vec3(0.f, 0.3f, 0.f));  // the new plant takes the click
    ClickAt(kOnLockedBed);
    ClickAt({30.f, 0.f, 0.f});  // nothing there
    // The count and the seeds are checked together, so a refused click may neither plant nor spend
    // a seed.
    EXPECT_EQ(saves->plantedVegetables.size(), 1u);
    EXPECT_EQ(Held(kCarrotSeed), 2);
}

// A use and a splash go together. Starting from 2 uses, the locked bed takes none, the two clicks
// on open ground leave 1 and then 0, and a further click with the emptied hand must not produce a
// third splash.
TEST_F(PointerActionsTest, TheWateringCanSpendsOneUseASplashOnAnOpenBedAndTheLastEmptiesTheHand) {
    StartPointer(true);
    HoldTool(kWateringCan, 2);
    ClickAt(kOnLockedBed);
    EXPECT_EQ(Held(kWateringCan), 2);
    EXPECT_EQ(Count("Splash"), 0u);

    ClickAt(kOnOpenBed);
    EXPECT_EQ(Held(kWateringCan), 1);
    EXPECT_EQ(Count("Splash"), 1u);
    ClickAt({-1.f, 0.f, 1.f});
    EXPECT_EQ(Held(kWateringCan), 0);
    EXPECT_EQ(Count("Splash"), 2u);
    EXPECT_FALSE(controller->IsHoldingWateringCan());
    ClickAt(kOnOpenBed);
    EXPECT_EQ(Count("Splash"), 2u);
}

TEST_F(PointerActionsTest, TheShovelDigsTheWholePlantOfAClickedFruitAndLeavesTheBedAlone) {
    StartPointer(true);
    // Progress 1 makes the bush fully grown, so that its fruit points carry fruit once the frames
    // below have run.
    game::VegetableBase* bush = Plant(Record(kBush, 1.f, 60.f), {1.f, 0.f, 0.f});
    Frames(2);
    // The fruit is an object with a collider of its own, so the ray meets the fruit and the dig
    // has to find its way from there to the bush that bears it.
    game::VegetableBase* fruit = bush->_vegetableView->fetusPoints[2].fetusBase.get();
    ASSERT_NE(fruit, nullptr);
    HoldTool(kShovel, 1);
    ClickAt({-1.f, 0.f, -1.f});  // the bed itself
    EXPECT_EQ(saves->plantedVegetables.size(), 1u);

    // The middle of the small fruit's body.
    ClickAt(fruit->transform().TransformPoint(fruit->GetComponent<eng::BoxCollider>()->center));
    // The list held one record, the bush's, so an empty list means the whole plant went and not
    // just the fruit. The dig pays back one bush seed, and the shovel stays in the hand because
    // digging does not use it up.
    EXPECT_TRUE(saves->plantedVegetables.empty());
    EXPECT_EQ(Held(kBushSeed), 1);
    EXPECT_TRUE(controller->IsHoldingShovel());
}

// Pressing creates the ghost, moving drags it, and releasing decides. Only the place of the
// release counts: the first drag starts on the open bed and fails on the locked one, the second
// does the reverse and succeeds.
TEST_F(PointerActionsTest, ADesktopGhostFollowsOnlyOpenBedsAndPlacesTheSprinklerWhereItIsReleased) {
    StartPointer(true);
    HoldTool(kSprinklerItem, 2);
    Press(kOnOpenBed);
    Frames(1);
    ASSERT_EQ(Sprinklers(true).size(), 1u);
    // The object is kept so that the same ghost can be checked after the drag; it must not be
    // touched once the release has removed it.
    eng::GameObject* ghost = &Sprinklers(true)[0]->gameObject();
    EXPECT_TRUE(ghost->activeSelf());
    EXPECT_NEAR(eng::Distance(ghost->transform().position(), kOnOpenBed), 0.f, 1e-3f);

    // Dragged over the locked bed: hidden; released there: nothing placed, the ghost goes.
    PointAt(kOnLockedBed);
    Frames(1);
    EXPECT_FALSE(ghost->activeSelf());
    Release();
    Frames(2);
    EXPECT_TRUE(Sprinklers(true).empty());
    EXPECT_TRUE(Sprinklers(false).empty());
    EXPECT_EQ(Held(kSprinklerItem), 2);

    // A spot away from the point of the press, so the position check tells a sprinkler placed at
    // the release from one placed where the drag began.
    const eng::Vec3 spot{-1.2f, 0.f, 0.7f};
    Press(kOnLockedBed);
    Frames(1);
    PointAt(spot);
    Frames(1);
    Release();
    Frames(2);
    ASSERT_EQ(Sprinklers(false).size(), 1u);
    const game::Sprinkler* placed = Sprinklers(false)[0];
    EXPECT_NEAR(eng::Distance(placed->transform().position(), spot), 0.f, 1e-3f);
    ASSERT_NE(placed->sprinklerData, nullptr);
    EXPECT_EQ(placed->sprinklerData->itemId, kSprinklerItem);
    // The lifetime comes from the catalogue item, 125.7 s, and has already run for one step of 0.1
    // s by the time it is read.
    EXPECT_FLOAT_EQ(saves->Save.farmData.sprinklersData.at(0)->lifeTime, 125.7f - 0.1f);
    EXPECT_EQ(Held(kSprinklerItem), 1);
    EXPECT_TRUE(Sprinklers(true).empty());
}

// Lifting the finger does not place the sprinkler as a mouse release does: it leaves the ghost
// standing and opens the page, and one of the two Mobile calls on the controller then ends the
// placement. The item is spent on placing, never on cancelling, so the count goes 2, 2, 1.
TEST_F(PointerActionsTest, ATouchPlacementWaitsOnTheAcceptPageWhichCancelsOrPlaces) {
    StartPointer(false);
    HoldTool(kSprinklerItem, 2);
    // Three frames of 0.1 s hold the touch for 0.3 s, past the quarter second that a touch on the
    // field needs.
    ClickAt(kOnLockedBed, 3);
    EXPECT_TRUE(Sprinklers(true).empty());  // released where it cannot stand
    EXPECT_TRUE(pageManager->OpenPageNames().empty());

    ClickAt(kOnOpenBed, 3);
    ASSERT_EQ(pageManager->OpenPageNames(), std::vector<std::string>{"SprinklerAccept"});
    EXPECT_EQ(acceptIcon->sprite.name, "Icons/Sprinkler");
    EXPECT_EQ(acceptName->text(), "en27");
    // This flag is raised while the page is open, and both the ghost and the page must be gone
    // when it drops again after the cancel.
    EXPECT_TRUE(controller->mobileOpenAcceptPage);
    ASSERT_EQ(Sprinklers(true).size(), 1u);
    eng::GameObject* ghost = &Sprinklers(true)[0]->gameObject();
    // While the page waits the ghost stays and a new press starts nothing.
    ClickAt({-1.f, 0.f, 1.f}, 3);
    EXPECT_EQ(Sprinklers(true).size(), 1u);
    // The ghost is still at the first point, so the second touch neither made another ghost nor
    // moved this one.
    EXPECT_NEAR(eng::Distance(ghost->transform().position(), kOnOpenBed), 0.f, 1e-3f);

    controller->MobileClearSprinklerPlacement();
    Frames(1);
    EXPECT_TRUE(Sprinklers(true).empty());
    EXPECT_TRUE(pageManager->OpenPageNames().empty());
    EXPECT_FALSE(controller->mobileOpenAcceptPage);
    EXPECT_EQ(Held(kSprinklerItem), 2);

    // A second placement after the cancel also shows that cancelling leaves nothing behind that
    // would block the next touch.
    ClickAt(kOnOpenBed, 3);
    controller->MobilePlacementSprinkler();
    Frames(1);
    ASSERT_EQ(Sprinklers(false).size(), 1u);
    EXPECT_NEAR(eng::Distance(Sprinklers(false)[0]->transform().position(), kOnOpenBed), 0.f, 1e-3f);
    EXPECT_EQ(Held(kSprinklerItem), 1);
    EXPECT_TRUE(pageManager->OpenPageNames().empty());
}

TEST_F(PointerActionsTest, ReleasingWithoutASprinklerInTheHandAnyMorePlacesNothing) {
    StartPointer(true);
    HoldTool(kSprinklerItem, 1);
    Press(kOnOpenBed);
    Frames(2);
    ASSERT_EQ(Sprinklers(true).size(), 1u);
    // The hand changes between press and release, while the ghost is already out. The release has
    // to look at the hand again: it may not place the sprinkler from the start of the drag, nor
    // plant the carrot seed now held over an open bed.
    HoldSeeds(kCarrotSeed, 1);
    Release();
    Frames(2);
    EXPECT_TRUE(Sprinklers(true).empty());
    EXPECT_TRUE(Sprinklers(false).empty());
    EXPECT_TRUE(saves->plantedVegetables.empty());  // the release is not a click either
}

// The percentage is rounded to the nearest whole number, so 0.426 reads 43%. At progress 1 the
// title stays, but the line is emptied and its object switched off, while the panel hides
// altogether only when the pointer leaves the plant.
TEST_F(PointerActionsTest, ThePanelNamesAGrowingPlantWithAWholePercentageAndDropsItWhenGrown) {
    StartPointer(true);
    game::VegetableBase* carrot = Plant(Record(kCarrot, 0.426f, 1000.f), {1.f, 0.f, 0.f});
    Frames(1);
    PointAt({1.f, 0.3f, 0.f});
    Frames(1);
    EXPECT_TRUE(controller->panelShown());
    EXPECT_FLOAT_EQ(panel->alpha(), 1.f);
    EXPECT_EQ(controller->panelTitle(), "en0");
    EXPECT_EQ(controller->panelLine(), "43%");

    // The record is changed directly while the pointer rests, so the panel has to read the
    // progress afresh each frame instead of only when the pointer moves onto a plant.
    carrot->vegetableData->progress = 1.f;
    Frames(1);
    EXPECT_EQ(controller->panelTitle(), "en0");
    EXPECT_EQ(controller->panelLine(), "");
    EXPECT_FALSE(panelLine->gameObject().activeSelf());

    PointAt({-1.f, 0.f, -1.f});
    Frames(1);
    EXPECT_FALSE(controller->panelShown());
    EXPECT_FLOAT_EQ(panel->alpha(), 0.f);
}

TEST_F(PointerActionsTest, ThePanelShowsASprinklersLifetimeAndItsRadiusOnceAndNeverAGhost) {
    StartPointer(true);
    auto record = std::make_shared<game::SprinklerData>();
    record->itemId = kSprinklerItem;
    record->lifeTime = 125.7f;
    farm->PlaceSprinkler({1.f, 0.f, 1.f}, record, false);
    Frames(1);
    game::Sprinkler* sprinkler = Sprinklers(false).at(0);
    // The circle is switched off first, so that finding it active later can only come from
    // pointing at the sprinkler.
    sprinkler->HideRadius();
    PointAt({1.f, 0.2f, 1.f});
    Frames(1);
    EXPECT_EQ(controller->panelTitle(), "en27");
    // The lifetime runs down as frames pass, so the expected text is formatted from the live
    // record and not from the starting 125.7.
    EXPECT_EQ(controller->panelLine(), game::RaycastController::FormatTime(record->lifeTime));
    EXPECT_TRUE(sprinkler->isRadiusActive);
    EXPECT_TRUE(controller->showRadius);

    PointAt({-1.f, 0.f, -1.f});
    Frames(1);
    EXPECT_FALSE(sprinkler->isRadiusActive);
    EXPECT_FALSE(controller->panelShown());

    // A ghost with a body of its own under the pointer is not a sprinkler to show.
    scene->Load([&] {
        eng::GameObject* ghost =
            ghostTemplate->Instantiate(*scene, {-1.f, 0.f, 1.f}, eng::Quat(1.f, 0.f, 0.f, 0.f));
        // The template gives a ghost neither this layer nor a collider, so the pointer would miss
        // it and the check would prove nothing. With both added, and with the same record as the
        // real sprinkler, forPlace is what sets it apart.
        ghost->SetLayer(kPlantLayer);
        ghost->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.4f);
        ghost->GetComponent<game::Sprinkler>()->SetData(record);
    });
    PointAt({-1.f, 0.2f, 1.f});
    Frames(1);
    EXPECT_FALSE(controller->panelShown());
}

TEST_F(PointerActionsTest, AClickOnTheInterfaceNeverActsOnTheFieldBehindIt) {
    StartPointer(true);
    HoldSeeds(kCarrotSeed, 2);
    const eng::Vec2 over = Screen(kOnOpenBed);
    scene->Load([&] {
        eng::GameObject* canvas = scene->CreateObject("Hud");
        canvas->AddComponent<eng::Canvas>();
        canvas->AddComponent<eng::RectTransform>()->Stretch();
        eng::GameObject* button = scene->CreateObject("Button", canvas);
        const float scale = canvas->GetComponent<eng::Canvas>()->scaleFactor();
        // The pixel position is divided by the canvas scale to get canvas units, and taking 40
        // from each axis centres the 80 by 80 button on the point that will be clicked.
        button->AddComponent<eng::RectTransform>()->Place({0.f, 0.f}, over / scale - eng::Vec2(40.f),
                                                          {80.f, 80.f});
        button->AddComponent<eng::Image>();
        button->AddComponent<eng::Button>();
    });
    Frames(1);
    ClickAt(kOnOpenBed);
    EXPECT_TRUE(saves->plantedVegetables.empty());
    // A click clear of the button does plant, which shows that the first one was stopped by the
    // button and not by the hand or the field.
    ClickAt({-1.f, 0.f, 1.5f});
    EXPECT_EQ(saves->plantedVegetables.size(), 1u);
}

TEST_F(PointerActionsTest, WhileRaysAreOffNothingOnTheFieldAnswersThePointer) {
    StartPointer(true);
    HoldSeeds(kCarrotSeed, 2);
    Plant(Record(kCarrot, 0.5f, 1000.f), {1.f, 0.f, 0.f});
    PointAt({1.f, 0.3f, 0.f});
    Frames(2);
    ASSERT_TRUE(controller->panelShown());
    // The panel is already showing the carrot at this point. With rays off the click must not
    // plant, so the one record left is the carrot set up above, and moving to bare ground must not
    // close the panel.
    controller->SetRayState(false);
    ClickAt(kOnOpenBed);
    PointAt({-1.f, 0.f, -1.f});
    Frames(2);
    EXPECT_EQ(saves->plantedVegetables.size(), 1u);
    EXPECT_TRUE(controller->panelShown());  // keeps its last state
}

// Seconds are cut off, not rounded: 125.7 gives 02:05 and 59.99 stays at 00:59. Minutes run past
// 59 without turning into hours, so 6000 s is 100:00. Percentages round to the nearest instead,
// 0.426 to 43% and 0.004 to 0%.
TEST(FieldTextsTest, TimesAreMinutesAndSecondsAndProgressIsAWholePercent) {
    const std::pair<float, const char*> times[] = {
        {125.7f, "02:05"}, {6000.f, "100:00"}, {0.f, "00:00"}, {59.99f, "00:59"}, {60.f, "01:00"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(game::RaycastController::FormatTime(seconds), text);
    const std::pair<float, const char*> progress[] = {
        {0.426f, "43%"}, {0.f, "0%"}, {0.994f, "99%"}, {0.5f, "50%"}, {0.004f, "0%"}};
    for (const auto& [p, text] : progress) EXPECT_EQ(game::RaycastController::FormatProgress(p), text);
}

TEST_F(PointerActionsTest, ARingUnderAPlantingFingerFillsToTheShortestTouchThenShowsTheWindowShut) {
    StartPointer(false);
    HoldSeeds(kCarrotSeed, 5);
    Press(kOnOpenBed);
    // This frame starts the touch at an age of zero, so held below counts only the frames that
    // come after it.
    Frames(1, 0.125);  // the touch begins
    struct Case {
        int frames;  // more frames of 0.125 s
        bool shown;
        float fill;
        const char* look;  // "filling", "ready" or "late"
    };
    // The frame counts add up from case to case, giving ages of 0, 0.125, 0.25, 1.25, 1.5 and 2 s.
    // The fill is the age divided by 0.25 and stops at 1, so 0.125 s gives 0.5; the ring is still
    // ready at exactly 1.25 s, late at 1.5 s and gone by 2 s.
    const Case cases[] = {{0, true, 0.f, "filling"}, {1, true, 0.5f, "filling"}, {1, true, 1.f, "ready"},
                          {8, true, 1.f, "ready"},   {2, true, 1.f, "late"},     {4, false, 0.f, ""}};
    float held = 0.f;
    for (const Case& c : cases) {
        Frames(c.frames, 0.125);
        held += 0.125f * static_cast<float>(c.frames);
        SCOPED_TRACE(held);
        ASSERT_EQ(c.shown, controller->holdRingShown());
        if (!c.shown) continue;
        EXPECT_NEAR(c.fill, controller->holdRingFill(), 1e-3f);
        const eng::Color k = holdRing->color();
        // The look is read from the colour in this order: more green than red is filling,
        // otherwise green above 0.5 is ready, and what remains is late.
        const std::string look = k.g > k.r ? "filling" : k.g > 0.5f ? "ready" : "late";
        EXPECT_EQ(c.look, look);
        if (look == "late") EXPECT_LT(k.a, 0.9f) << "a late ring fades";
    }
    Release();
    Frames(1, 0.125);
    EXPECT_TRUE(saves->plantedVegetables.empty()) << "held too long";

    // A touch that plants: the ring was full when the finger lifted, and goes with it.
    Press(kOnOpenBed);
    // The first of the three frames starts the touch, so it is 0.25 s old here and the ring has
    // just filled.
    Frames(3, 0.125);
    EXPECT_TRUE(controller->holdRingShown());
    Release();
    Frames(1, 0.125);
    EXPECT_FALSE(controller->holdRingShown());
    EXPECT_EQ(1u, saves->plantedVegetables.size());

    // No ring where the touch cannot plant: a locked bed, or no seed in the hand.
    Press(kOnLockedBed);
    Frames(2, 0.125);
    EXPECT_FALSE(controller->holdRingShown()) << "locked bed";
    Release();
    Frames(1, 0.125);
    HoldTool(kWateringCan, 3);
    // One unit to the side of the carrot planted above, so the missing ring is due to the watering
    // can and not to a plant under the finger.
    Press(kOnOpenBed + eng::Vec3(1.f, 0.f, 0.f));
    Frames(2, 0.125);
    EXPECT_FALSE(controller->holdRingShown()) << "watering can";
    Release();
    Frames(1, 0.125);
}

TEST_F(PointerActionsTest, AGamepadPlantsWatersAndDigsAtTheReticleInFrontOfTheCharacter) {
    StartPointer(true);
    eng::Input::SetGamepadConnected(true);
    eng::Transform& body = controller->transform();
    // The aim point lies _padReach ahead of the body, so standing that far back from the target
    // along the forward direction puts the reticle on it.
    body.SetPosition(kOnOpenBed - body.forward() * controller->_padReach);
    HoldSeeds(kCarrotSeed, 2);
    Frames(1);
    ASSERT_TRUE(padReticle->gameObject().activeSelf()) << "a field tool in the hand shows where it acts";
    const eng::Vec3 aim = controller->PadAimPoint();
    EXPECT_NEAR(aim.x, kOnOpenBed.x, 1e-3f);
    EXPECT_NEAR(aim.z, kOnOpenBed.z, 1e-3f);

    input.KeyDown(eng::Key::GamepadWest);
    Frames(1);
    input.KeyUp(eng::Key::GamepadWest);
    Frames(1);
    ASSERT_EQ(1u, saves->plantedVegetables.size()) << "one press plants at once, no hold window";
    // The planted carrot is compared with the aim read before the press, within 0.05, so the
    // button acts where the reticle showed and not at the mouse pointer.
    EXPECT_NEAR(saves->plantedVegetables[0]->position.x, aim.x, 0.05f);
    EXPECT_NEAR(saves->plantedVegetables[0]->position.z, aim.z, 0.05f);
    EXPECT_EQ(1, Held(kCarrotSeed));

    // The shovel digs the plant the reticle stands on; an empty hand hides the reticle.
    HoldTool(game::FieldActions::kShovelId, 1);
    input.KeyDown(eng::Key::GamepadWest);
    Frames(1);
    input.KeyUp(eng::Key::GamepadWest);
    Frames(1);
    EXPECT_TRUE(saves->plantedVegetables.empty());
    // A slot of -1 means nothing is in the hand.
    inventory->currentSlot = -1;
    Frames(1);
    EXPECT_FALSE(padReticle->gameObject().activeSelf());
    eng::Input::SetGamepadConnected(false);
    Frames(1);
}

}  // namespace
}  // namespace test
