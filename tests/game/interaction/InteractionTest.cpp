// The interactable base: a plain object used once with turnOffAfterUse; plants offered only when grown.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/farming/FarmFixture.h"
#include "game/interaction/Interaction.h"

namespace test {
namespace {

TEST(InteractionTest, APlainInteractionTurnsItselfOffOnlyWhenAsked) {
    eng::Scene scene;
    auto* once = scene.CreateObject("Once")->AddComponent<game::Interaction>();
    once->turnOffAfterUse = true;
    auto* always = scene.CreateObject("Always")->AddComponent<game::Interaction>();
    EXPECT_TRUE(once->canInteraction);

    once->Action();
    always->Action();
    always->Action();
    EXPECT_FALSE(once->canInteraction);
    EXPECT_TRUE(always->canInteraction);

    // Leaving the object and ending its dialog do not switch it back on, so a single use lasts
    // through both calls.
    once->Exit();
    once->DialogEnd();
    EXPECT_FALSE(once->canInteraction);
}

class PlantInteractionTest : public FarmFixture {};

TEST_F(PlantInteractionTest, AFertilePlantIsNeverOfferedButItsGrownFruitsAre) {
    Start();
    game::VegetableBase* bush = Plant(Record(kBush, 0.9f, 60.f));
    game::VegetableBase* carrot = Plant(Record(kCarrot, 0.9f, 60.f));
    EXPECT_TRUE(bush->canInteraction);  // a new object, not yet active
    // A frame of zero length activates the plants without adding growing time, so the change to
    // false comes from activation alone.
    Frames(1, 0.0);
    EXPECT_FALSE(bush->canInteraction);  // switched off when it becomes active
    EXPECT_FALSE(carrot->canInteraction);

    // Both plants are grown after these 7 seconds, yet just the carrot is offered. The bush is
    // fertile, and its produce is picked from its fruits instead.
    Seconds(7.0);
    ASSERT_TRUE(bush->isGrown);
    ASSERT_TRUE(carrot->isGrown);
    EXPECT_FALSE(bush->canInteraction);
    EXPECT_TRUE(carrot->canInteraction);

    game::VegetableBase* fruit = bush->_vegetableView->fetusPoints[0].fetusBase.get();
    ASSERT_NE(fruit, nullptr);
    EXPECT_FALSE(fruit->canInteraction);
    // The fruit ripens on its own clock: it already existed at 7 seconds but is offered only after
    // 31 more, while the bush stays off.
    Seconds(31.0);
    EXPECT_TRUE(fruit->canInteraction);
    EXPECT_FALSE(bush->canInteraction);
}

}  // namespace
}  // namespace test
