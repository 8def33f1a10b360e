// Planting the held seed and digging with the shovel: the checks and what is spent.
#include <gtest/gtest.h>

#include "game/core/Session.h"
#include "game/farming/FieldActions.h"
#include "game/farming/FieldFixture.h"

namespace test {
namespace {

using Outcome = game::FieldActions::Outcome;
using game::FieldActions;
using game::Session;

class FieldActionsTest : public FieldFixture {
protected:
    // Adds up the amounts of all stacks with this seed id, so it does not matter how the inventory
    // splits them. The result is 0 when no such stack is left.
    int SeedsLeft(int seedId) const {
        int n = 0;
        for (const auto& item : inventory->items) {
            // The cast gives null for items that are not seeds, such as a shovel, and the id is
            // then not read.
            if (auto s = std::dynamic_pointer_cast<game::SeedData>(item); s && s->itemId == seedId)
                n += s->amount;
        }
        return n;
    }
};

// The refusals come first and the plantings after them on the same field, so the counts in between
// show that a refusal neither plants nor spends.
TEST_F(FieldActionsTest, PlantingNeedsASeedInTheHandAndAnUnlockedPlot) {
    StartField();
    const eng::Vec3 onOpenPlot{0.5f, 0.f, -1.f};
    EXPECT_EQ(FieldActions::TryPlantAt(Session::Of(*scene), onOpenPlot, plots[0]), Outcome::NoSeedHeld);

    HoldSeeds(kCarrotSeed, 2);
    EXPECT_EQ(FieldActions::TryPlantAt(Session::Of(*scene), {10.f, 0.f, 0.f}, plots[1]),
              Outcome::NotUnlockedPlot);
    EXPECT_EQ(FieldActions::TryPlantAt(Session::Of(*scene), onOpenPlot, nullptr), Outcome::NotUnlockedPlot);
    // An object from the inventory view gets the same answer as a locked plot or no plot at all.
    EXPECT_EQ(FieldActions::TryPlantAt(Session::Of(*scene), onOpenPlot,
                                       inventoryView->slots[0]->gameObject().parent()),
              Outcome::NotUnlockedPlot);
    EXPECT_TRUE(saves->plantedVegetables.empty());
    EXPECT_EQ(SeedsLeft(kCarrotSeed), 2);

    // The template builds an empty object; its name is enough for Count to find it after the
    // planting. The later calls leave this argument out.
    auto particle = std::make_shared<eng::Template>("ParticleGrowth", [](eng::GameObject&) {});
    EXPECT_EQ(FieldActions::TryPlantAt(Session::Of(*scene), onOpenPlot, plots[0], particle), Outcome::Done);
    ASSERT_EQ(saves->plantedVegetables.size(), 1u);
    EXPECT_EQ(saves->plantedVegetables[0]->position, onOpenPlot);
    EXPECT_EQ(SeedsLeft(kCarrotSeed), 1);
    EXPECT_EQ(Count("ParticleGrowth"), 1u);

    // The second planting takes the stack from 1 to 0, which must also clear the hand, so the
    // attempt after it reports NoSeedHeld rather than a plot problem.
    EXPECT_EQ(FieldActions::TryPlantAt(Session::Of(*scene), {-1.f, 0.f, 1.f}, plots[0]), Outcome::Done);
    EXPECT_EQ(SeedsLeft(kCarrotSeed), 0);
    EXPECT_EQ(FieldActions::HeldItemData(Session::Of(*scene)), nullptr);  // the last seed empties the hand
    EXPECT_EQ(FieldActions::TryPlantAt(Session::Of(*scene), {1.f, 0.f, 1.f}, plots[0]), Outcome::NoSeedHeld);
    EXPECT_EQ(saves->plantedVegetables.size(), 2u);
}

// The item is a plain ItemData and the plot is unlocked, so the refusal can come only from what is
// in the hand.
TEST_F(FieldActionsTest, AnyOtherHeldItemPlantsNothing) {
    StartField();
    auto can = std::make_shared<game::ItemData>();
    can->itemId = 5;
    can->isNull = false;
    Hold(can);
    EXPECT_EQ(FieldActions::TryPlantAt(Session::Of(*scene), {}, plots[0]), Outcome::NoSeedHeld);
    EXPECT_TRUE(saves->plantedVegetables.empty());
}

TEST_F(FieldActionsTest, TheShovelDigsOutTheWholePlantOfAnythingHitOnIt) {
    StartField();
    game::VegetableBase* bush = Plant(Record(kBush, 1.f, 60.f));
    // The bush starts fully grown but needs frames to bear its fruits; the fruit at point 1 is
    // read right after this.
    Frames(2);
    game::VegetableBase* fruit = bush->_vegetableView->fetusPoints[1].fetusBase.get();
    ASSERT_NE(fruit, nullptr);

    // The target is a real plant here, so this outcome shows that the tool is asked for as well.
    EXPECT_EQ(FieldActions::TryDigAt(Session::Of(*scene), &fruit->gameObject()), Outcome::NoShovelHeld);
    auto shovel = std::make_shared<game::ItemData>();
    shovel->itemId = kShovel;
    shovel->isNull = false;
    Hold(shovel);
    ASSERT_TRUE(FieldActions::IsHoldingShovel(Session::Of(*scene)));

    EXPECT_EQ(FieldActions::TryDigAt(Session::Of(*scene), plots[0]), Outcome::NoPlant);  // the bed itself
    EXPECT_EQ(FieldActions::TryDigAt(Session::Of(*scene), nullptr), Outcome::NoPlant);
    EXPECT_EQ(saves->plantedVegetables.size(), 1u);

    // A part of the fruit: found through its parents.
    EXPECT_EQ(FieldActions::TryDigAt(Session::Of(*scene), fruit->_vegetableView->growthStages[0].get()),
              Outcome::Done);
    // The hit was on a fruit, yet the record of the bush itself is gone, and one bush seed comes
    // back for it.
    EXPECT_TRUE(saves->plantedVegetables.empty());
    EXPECT_EQ(SeedsLeft(kBushSeed), 1);
    EXPECT_TRUE(FieldActions::IsHoldingShovel(Session::Of(*scene)));  // not used up
    // The saved record goes at once, while the objects in the scene are looked for only after a
    // frame.
    Frames(1);
    EXPECT_TRUE(Plants().empty());
}

}  // namespace
}  // namespace test
