/*
 * Steps a field by hand and checks what sprinklers and water splashes do to the plants around
 * them. A placed sprinkler ties together a scene object, a record shared with the save document,
 * and a circle that shows its reach; the tests follow all three through pulses, pause, restart and
 * expiry. Effects on plants are read as a count of rolls per plant name, or as the boost time left
 * on the plant. Each test calls Start before it adds plants or sprinklers, and a test that stops
 * the time scale sets it back, since that setting is static.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/farming/FieldObjectsFixture.h"
#include "game/farming/OneTimeFastGrowth.h"
#include "game/persistence/ServerTime.h"

namespace game::test {
namespace {

class SprinklerTest : public FieldObjectsFixture {};

TEST_F(SprinklerTest, PulsesAtOnceThenEveryDelayAndGoesWhenItsLifetimeRunsOut) {
    sprinklerGoldChance = 100.f;
    Start();
    VegetableBase* plant = AddPlant("Carrot", {2.f, 0.f, 0.f});
    Sprinkler* sprinkler = Place({0.f, 0.f, 0.f}, 30.f);
    ASSERT_NE(nullptr, sprinkler);
    const SprinklerDataPtr record = sprinkler->sprinklerData;
    ASSERT_EQ(1u, saves->Save.farmData.sprinklersData.size());
    // A reference that turns false when the object is destroyed. The plain sprinkler pointer must
    // not be used after that, whereas the shared record can still be read.
    eng::Ref<eng::GameObject> object = &sprinkler->gameObject();

    // Frames of 0.25 s: the lifetime of 30 s runs out in frame 120.
    std::vector<int> pulseFrames;
    size_t seen = 0;
    int goneAfter = 0;
    for (int frame = 1; frame <= 140 && !goneAfter; ++frame) {
        scene->Step(0.25);
        // The roll count only grows, so a rise since the last frame marks a pulse in this one.
        if (Rolls("Carrot") > seen) pulseFrames.push_back(frame);
        seen = Rolls("Carrot");
        if (!object) goneAfter = frame;
    }
    // Pulses come 20 frames apart, which is 5 s at 0.25 s a frame. The next would fall in frame
    // 121, one frame after the sprinkler has gone.
    EXPECT_EQ((std::vector<int>{1, 21, 41, 61, 81, 101}), pulseFrames);
    EXPECT_EQ(120, goneAfter);
    EXPECT_LE(record->lifeTime, 0.f);
    // The pulse's roll is the plant's own: a 100 % gold chance makes it gold.
    EXPECT_TRUE(plant->vegetableData->isGold);

    // Unregistered and written.
    EXPECT_TRUE(saves->Save.farmData.sprinklersData.empty());
    // The store is read only after pending saves have finished, or it could still hold the older
    // document.
    ASSERT_TRUE(saves->WaitForSaves());
    const auto stored = nlohmann::json::parse(*store.GetString(Saves::PlayerDataKey));
    EXPECT_TRUE(stored["farmData"]["sprinklersData"].empty());
}

TEST_F(SprinklerTest, LifetimeCountsGameTimeOnlyAndSurvivesARestart) {
    Start();
    AddPlant("Carrot", {1.f, 0.f, 0.f});
    Sprinkler* sprinkler = Place({0.f, 0.f, 0.f}, 13.f);
    ASSERT_NE(nullptr, sprinkler);
    Run(0.5);
    EXPECT_FLOAT_EQ(12.5f, sprinkler->sprinklerData->lifeTime);

    // Paused: neither the lifetime nor the pulses move.
    const size_t rolls = Rolls("Carrot");
    eng::Time::SetTimeScale(0.f);
    // The 20 s would cover four pulses if time were running.
    Run(20.0);
    EXPECT_FLOAT_EQ(12.5f, sprinkler->sprinklerData->lifeTime);
    EXPECT_EQ(rolls, Rolls("Carrot"));
    eng::Time::SetTimeScale(1.f);
    ASSERT_TRUE(saves->SaveProgress());

    // An hour later the rebuilt sprinkler has what it had, shares the document's record and pulses
    // in its first frame.
    gameClock.offsetMilliseconds += 3'600'000;
    Start();
    gameClock.offsetMilliseconds -= 3'600'000;
    Session::Of(*scene).clock = gameClock;
    ASSERT_EQ(1u, saves->Save.farmData.sprinklersData.size());
    const SprinklerDataPtr saved = saves->Save.farmData.sprinklersData[0];
    Sprinkler* rebuilt = FindSprinkler(saved);
    ASSERT_NE(nullptr, rebuilt);
    EXPECT_FLOAT_EQ(12.5f, saved->lifeTime);
    AddPlant("Carrot", {1.f, 0.f, 0.f});
    // Clears the earlier rolls, so the count below covers just the first frame after the restart.
    eng::Log::Clear();
    scene->Step(0.25);
    EXPECT_EQ(1u, Rolls("Carrot"));
    EXPECT_FLOAT_EQ(12.25f, saved->lifeTime);
}

TEST_F(SprinklerTest, EveryPlantColliderInReachRollsOncePerSprinklerPulse) {
    Start();
    // Two sprinklers 6 m apart, each reaching 5 m.
    Place({0.f, 0.f, 0.f}, 100.f);
    Place({6.f, 0.f, 0.f}, 100.f);
    AddPlant("Shared", {3.f, 0.f, 0.f});                       // in both circles
    AddPlant("Near", {-2.f, 0.f, 0.f});                        // only in the first
    AddPlant("Far", {-8.f, 0.f, 0.f});                         // in neither
    AddPlant("Twice", {-1.f, 0.f, 1.f}, kFieldPlantLayer, 2);  // two colliders on its own object
    AddPlant("OtherLayer", {1.f, 0.f, 0.f}, kFieldPlantLayer + 1);
    // A collider on the plant layer with no plant on its object is passed over.
    scene->Load([&] {
        eng::GameObject* stone = scene->CreateObject("Stone");
        stone->SetLayer(kFieldPlantLayer);
        stone->AddComponent<eng::SphereCollider>();
    });

    struct Case {
        const char* plant;
        size_t perPulse;
    };
    // Shared stands 3 m from both sprinklers and gets two rolls. Twice is about 1.4 m from the
    // first and 7.1 m from the second, so its two rolls come from its two colliders: hits are
    // counted per collider, not per plant. OtherLayer is near enough but outside the layer mask.
    const Case cases[] = {{"Shared", 2}, {"Near", 1}, {"Far", 0}, {"Twice", 2}, {"OtherLayer", 0}};
    scene->Step(0.25);
    for (const Case& c : cases) EXPECT_EQ(c.perPulse, Rolls(c.plant)) << c.plant << " after the first pulse";
    // Five more seconds bring exactly one further pulse from each sprinkler, so every count
    // doubles.
    Run(5.0);
    for (const Case& c : cases)
        EXPECT_EQ(2 * c.perPulse, Rolls(c.plant)) << c.plant << " after the second pulse";
}

TEST_F(SprinklerTest, HidingDuringTheShowAnimationGoesSmoothlyBackToZero) {
    Start();
    Sprinkler* sprinkler = Place({0.f, 0.f, 0.f}, 100.f);
    ASSERT_NE(nullptr, sprinkler);
    Radius* circle = sprinkler->_area.get();
    ASSERT_NE(nullptr, circle);
    const double dt = 0.05;
    scene->Step(dt);
    // The circle of a placed sprinkler starts closed and opens only on ShowRadius.
    EXPECT_EQ(0.f, circle->currentRadius);

    sprinkler->ShowRadius();
    EXPECT_TRUE(sprinkler->isRadiusActive);
    Run(0.1, dt);
    const float reached = circle->currentRadius;
    EXPECT_GT(reached, 0.f);
    EXPECT_LT(reached, sprinkler->detectionRadius);

    sprinkler->HideRadius();
    EXPECT_FALSE(sprinkler->isRadiusActive);
    // The hide starts from where the show had got to, and never jumps or turns back.
    EXPECT_FLOAT_EQ(reached, circle->currentRadius);
    // The largest step allowed if the way from the reached radius to zero is spread evenly over
    // the animation time, with a little room for rounding. A hide that started from the full
    // radius would break this bound.
    const float maxStep = reached * float(dt) / Sprinkler::kRadiusAnimationSeconds + 1e-4f;
    float last = circle->currentRadius;
    // Eight steps make 0.4 s, by which time the circle must be fully closed.
    for (int i = 0; i < 8; ++i) {
        scene->Step(dt);
        EXPECT_LE(circle->currentRadius, last);
        EXPECT_LE(last - circle->currentRadius, maxStep);
        last = circle->currentRadius;
    }
    EXPECT_EQ(0.f, circle->currentRadius);
    EXPECT_EQ(0.f, sprinkler->currentRadius);
    EXPECT_EQ(eng::Vec2(0.f), circle->_fill->size);
    EXPECT_EQ(eng::Vec2(0.f), circle->_stroke->size);

    // Shown in full: exactly the detection radius on both sprites.
    sprinkler->ShowRadius();
    Run(0.5, dt);
    // Compared without tolerance: the animation has to end on the target value itself, not merely
    // close to it.
    EXPECT_EQ(sprinkler->detectionRadius, circle->currentRadius);
    EXPECT_EQ(eng::Vec2(sprinkler->detectionRadius), circle->_fill->size);
    EXPECT_EQ(eng::Vec2(sprinkler->detectionRadius), circle->_stroke->size);
}

TEST_F(SprinklerTest, ThePlacementGhostShowsItsFullCircleAndNothingElse) {
    Start();
    AddPlant("Carrot", {1.f, 0.f, 0.f});
    Sprinkler* ghost = nullptr;
    scene->Load([&] { ghost = BuildSprinkler(*scene->CreateObject("Ghost"), true); });
    Run(1.0);
    EXPECT_EQ(sprinklerRadius, ghost->_area->currentRadius);
    // Hiding has no effect on a ghost, whose circle stays at full size a second later.
    ghost->HideRadius();
    Run(1.0);
    EXPECT_EQ(sprinklerRadius, ghost->_area->currentRadius);
    EXPECT_EQ(0u, Rolls("Carrot"));
    EXPECT_TRUE(ghost->gameObject().alive());
}

TEST_F(SprinklerTest, WaterSplashBoostsOnlyGrowingUnboostedPlantsInReachOnce) {
    Start();
    VegetableBase* fresh = AddPlant("Fresh", {1.f, 0.f, 0.f});
    VegetableBase* boosted = AddPlant("Boosted", {0.f, 0.f, 1.f});
    VegetableBase* grown = AddPlant("Grown", {-1.f, 0.f, 0.f});
    VegetableBase* far = AddPlant("Far", {4.f, 0.f, 0.f});
    VegetableBase* otherLayer = AddPlant("OtherLayer", {0.f, 0.f, -1.f}, kFieldPlantLayer + 1);
    // The boost is given before the splash, so the plant must keep its 3 s: neither replaced by 10
    // nor raised to 13.
    boosted->AddFastGrowth(3.f);
    grown->isGrown = true;
    scene->Load([&] {
        auto* splash = scene->CreateObject("Splash")->AddComponent<OneTimeFastGrowth>();
        splash->time = 10.f;
        // Fresh, Boosted, Grown and OtherLayer all stand 1 m away, inside the 1.5 m, so what
        // separates them is their state or layer; only Far, at 4 m, is out of reach.
        splash->detectionRadius = 1.5f;
        splash->_layer = eng::LayerMask::Layer(kFieldPlantLayer);
    });
    // Paused, so the boosts stand as given.
    eng::Time::SetTimeScale(0.f);
    scene->Step(0.25);

    struct Case {
        VegetableBase* plant;
        float timeLeft;
    };
    const Case cases[] = {{fresh, 10.f}, {boosted, 3.f}, {grown, 0.f}, {far, 0.f}, {otherLayer, 0.f}};
    for (const Case& c : cases)
        EXPECT_EQ(c.timeLeft, c.plant->_fastGrowthTimeLeft) << c.plant->gameObject().name();

    // Once only: a plant that comes later gets nothing.
    VegetableBase* late = AddPlant("Late", {0.5f, 0.f, 0.f});
    Run(1.0);
    EXPECT_EQ(0.f, late->_fastGrowthTimeLeft);
    eng::Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace game::test
