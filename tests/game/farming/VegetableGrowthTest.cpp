// Growth of one plant or fruit: play-time growth and boosts, stages, chance rolls, fruits, harvest.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmFixture.h"
#include "game/farming/VegetableBase.h"
#include "game/farming/VegetableView.h"

namespace test {
namespace {

using game::VegetableBase;

// Tests plant records built in code, step the scene by frames or seconds of play time, and then
// read the plant's public state. A plant is stepped once with no time passing before its growth is
// measured, so the measured span starts from the progress in its record.
class VegetableGrowthTest : public FarmFixture {};

// One growth run of a plant that needs 60 s. The expected progress also picks the check: below 1
// the value is compared, while 1 means the moment of growing up is tested.
struct GrowthCase {
    const char* name;
    // Zero means no boost is given at all, rather than a boost of no length.
    float boostSeconds;
    double playSeconds;
    float expected;
};

// A boost doubles growth for as long as it lasts. With 10 s of boost, 30 s of play count as 10 * 2
// + 20 = 40 s, which is 40 / 60 of the way; 50 s count as 10 * 2 + 40 = 60 s, so the plant is
// grown 10 s early.
TEST_F(VegetableGrowthTest, GrowsAtTheNormalRateAndTwiceAsFastDuringABoost) {
    const GrowthCase cases[] = {
        {"half after 30 s", 0.f, 30.0, 0.5f},
        {"grown after 60 s", 0.f, 60.0, 1.f},
        {"a 10 s boost makes 30 s grow 40 s", 10.f, 30.0, 40.f / 60.f},
        {"a 10 s boost grows it in 50 s", 10.f, 50.0, 1.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case keeps plants and boosts of the previous one out of the result.
        NewGame();
        VegetableBase* plant = Plant(Record(kCarrot, 0.f, 60.f));
        ASSERT_NE(plant, nullptr);
        Frames(1, 0.0);  // becomes active: the catch-up runs with no time gone
        EXPECT_FALSE(plant->canInteraction);
        if (c.boostSeconds > 0.f) plant->AddFastGrowth(c.boostSeconds);
        if (c.expected < 1.f) {
            Seconds(c.playSeconds);
            // The tolerance of 0.002 is 0.12 s of growth on a 60 s plant, enough for the rounding
            // of whole frames but far less than the effect of a boost.
            EXPECT_NEAR(plant->vegetableData->progress, c.expected, 2e-3f);
            EXPECT_FALSE(plant->isGrown);
            continue;
        }
        // Grown at the given second: not a few frames before, and by a few frames after.
        Seconds(c.playSeconds - 0.3);
        EXPECT_FALSE(plant->isGrown);
        EXPECT_FALSE(plant->canInteraction);
        // This crosses the moment of growing up. In the unboosted case the plant goes from 59.7 s,
        // or 0.995, to 60.3 s.
        Seconds(0.6);
        // An exact comparison, because progress must stop at 1 rather than run on to 60.3 / 60 =
        // 1.005. The stage index and the grown state build on that upper limit.
        EXPECT_EQ(plant->vegetableData->progress, 1.f);
        EXPECT_TRUE(plant->isGrown);
        EXPECT_TRUE(plant->canInteraction);
    }
}

// Neither growth nor the boost clock may run on real time. If the 20 s counted, progress would
// reach 0.25 + (10 * 2 + 10) / 60 = 0.75 and the boost would be used up.
TEST_F(VegetableGrowthTest, APausedGameGrowsNothing) {
    Start();
    VegetableBase* plant = Plant(Record(kCarrot, 0.25f, 60.f));
    Frames(1, 0.0);
    // The boost is given before the pause so that its remaining time can be checked as well as the
    // growth.
    plant->AddFastGrowth(10.f);
    eng::Time::SetTimeScale(0.f);
    Seconds(20.0);
    EXPECT_NEAR(plant->vegetableData->progress, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(plant->_fastGrowthTimeLeft, 10.f);
}

// A boost is accepted when the plant is still growing and no other boost is running. A refused one
// changes nothing, so a caller can't tell from the call itself that it had no effect.
TEST_F(VegetableGrowthTest, BoostsNeitherStackNorExtendNorReachAGrownPlant) {
    Start();
    VegetableBase* growing = Plant(Record(kCarrot, 0.f, 60.f));
    VegetableBase* grown = Plant(Record(kCarrot, 1.f, 60.f));
    Frames(1, 0.0);
    ASSERT_TRUE(grown->isGrown);

    growing->AddFastGrowth(10.f);
    Seconds(2.0);
    // Two seconds into the first boost, 8 s must remain. Restarting would give 10 s, and stacking
    // would give 18 s.
    growing->AddFastGrowth(10.f);
    EXPECT_NEAR(growing->_fastGrowthTimeLeft, 8.f, 1e-3f);
    grown->AddFastGrowth(10.f);
    EXPECT_EQ(grown->_fastGrowthTimeLeft, 0.f);

    Seconds(8.0);
    // The remaining time ends at exactly zero. A small negative or positive rest would leave it
    // unclear whether the next boost may start.
    EXPECT_EQ(growing->_fastGrowthTimeLeft, 0.f);
    growing->AddFastGrowth(5.f);  // a new one once the last has run out
    EXPECT_FLOAT_EQ(growing->_fastGrowthTimeLeft, 5.f);
}

// Reaching a stage leaves the earlier ones visible. With four stages the steps lie at thirds of
// the growth: 0.33 * 3 = 0.99 still shows one, 0.34 * 3 = 1.02 shows two, 0.67 * 3 = 2.01 shows
// three, and the last appears at exactly 1.
TEST_F(VegetableGrowthTest, StagesAreCumulative) {
    struct Case {
        float progress;
        std::vector<bool> shown;
    } const cases[] = {
        {0.f, {true, false, false, false}},  {0.33f, {true, false, false, false}},
        {0.34f, {true, true, false, false}}, {0.5f, {true, true, false, false}},
        {0.67f, {true, true, true, false}},  {0.99f, {true, true, true, false}},
        {1.f, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        NewGame();
        VegetableBase* plant = Plant(Record(kCarrot, c.progress, 60.f));
        // No frame has run since planting, so a plant restored from a record must show its stages
        // at once, not after its first update.
        EXPECT_EQ(ShownStages(*plant), c.shown);
    }
}

// The index must stay usable when there is nothing to divide the growth into. It is 0 both for a
// single stage and for an empty list, so 0 alone does not prove that a stage exists to be indexed.
TEST_F(VegetableGrowthTest, StageIndexWithOneOrNoStages) {
    Start();
    VegetableBase* plant = Plant(Record(kCarrot, 0.7f, 60.f));
    // A reference to the view's own list, so that resizing it here changes what the index
    // calculation sees.
    auto& stages = plant->_vegetableView->growthStages;
    stages.resize(1);
    EXPECT_EQ(plant->CalculateCurrentStageIndex(), 0);
    // Full growth selects the last stage, which with a single one is still index 0.
    plant->vegetableData->progress = 1.f;
    EXPECT_EQ(plant->CalculateCurrentStageIndex(), 0);
    stages.clear();
    EXPECT_EQ(plant->CalculateCurrentStageIndex(), 0);
}

// Stages must also move on while the plant grows, not just when it is planted. This plant needs 30
// s, so 11 s give 0.367, past the first third, and 31 s in total take it beyond full growth.
TEST_F(VegetableGrowthTest, StagesFollowGrowthFrameByFrame) {
    Start();
    VegetableBase* plant = Plant(Record(kCarrot, 0.f, 30.f));
    Frames(1, 0.0);
    Seconds(11.0);  // 0.367: the second stage
    EXPECT_EQ(plant->currentStageIndex, 1);
    EXPECT_EQ(ShownStages(*plant), (std::vector<bool>{true, true, false, false}));
    Seconds(20.0);
    EXPECT_TRUE(plant->isGrown);
    // The last of four stages, counted from zero.
    EXPECT_EQ(plant->currentStageIndex, 3);
    EXPECT_EQ(ShownStages(*plant), (std::vector<bool>{true, true, true, true}));
}

// The two numbers drawn and the outcome they must give, with both chances at 50.
struct ChanceCase {
    const char* name;
    // A draw hits when it is not above the chance: 50 hits a chance of 50, and 90 misses.
    float goldDraw, rainbowDraw;
    bool gold, rainbow;
};

// Gold and rainbow are rolled separately and exclude each other. When both hit, neither is given,
// so the double hit costs the player the prize rather than choosing one.
TEST_F(VegetableGrowthTest, AChanceRollMakesGoldOrRainbowButNeverBoth) {
    const ChanceCase cases[] = {
        {"gold alone", 10.f, 90.f, true, false},
        {"rainbow alone", 90.f, 10.f, false, true},
        {"both hit: nothing", 10.f, 10.f, false, false},
        {"neither", 90.f, 90.f, false, false},
        {"exactly the chance hits", 50.f, 100.f, true, false},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh plant, because one that is already gold or rainbow would carry
        // its state into the next roll.
        VegetableBase* plant = Plant(Record(kCarrot, 0.f, 60.f));
        const float weight = plant->vegetableData->weight;
        // Queued numbers replace random ones in the order they are drawn. Gold comes first and
        // rainbow second, so swapping these two lines would swap the expected results.
        eng::Random::QueueFloat(c.goldDraw);
        eng::Random::QueueFloat(c.rainbowDraw);
        plant->UpdateChanceModify(0.f, 50.f, 50.f);
        EXPECT_EQ(plant->vegetableData->isGold, c.gold);
        EXPECT_EQ(plant->vegetableData->isRainbow, c.rainbow);
        EXPECT_FALSE(plant->vegetableData->isBig);
        // Gold and rainbow change the look and the flags but not the weight. With a big chance of
        // 0 the weight has to stay as it was planted.
        EXPECT_EQ(plant->vegetableData->weight, weight);
        // The flag must be visible too, so the material on the first body part is compared with
        // the one that belongs to the outcome.
        const auto& material = plant->_vegetableView->body[0]->material.name();
        EXPECT_EQ(material, c.gold ? "Materials/Gold" : c.rainbow ? "Materials/Rainbow" : "Materials/Plain");
        // A draw left unused would otherwise be taken as the first one of the next case.
        eng::Random::ClearQueue();
    }
}

// A later roll does not replace what an earlier one gave. The first roll hits gold alone and the
// second rainbow alone, which on a plain plant would make it rainbow.
TEST_F(VegetableGrowthTest, AGoldSpecimenStaysGoldOnALaterRainbowHit) {
    Start();
    VegetableBase* plant = Plant(Record(kCarrot, 0.f, 60.f));
    eng::Random::QueueFloat(10.f);
    eng::Random::QueueFloat(90.f);
    plant->UpdateChanceModify(0.f, 50.f, 50.f);
    ASSERT_TRUE(plant->vegetableData->isGold);
    eng::Random::QueueFloat(90.f);
    eng::Random::QueueFloat(10.f);
    plant->UpdateChanceModify(0.f, 50.f, 50.f);
    EXPECT_TRUE(plant->vegetableData->isGold);
    EXPECT_FALSE(plant->vegetableData->isRainbow);
    // The effect objects in the scene must agree with the flags: the second roll adds no rainbow
    // area and does not double the gold one.
    EXPECT_EQ(Count("GoldArea"), 1u);
    EXPECT_EQ(Count("RainbowArea"), 0u);
}

// For a plant that bears fruit, gold and rainbow stay off whatever is rolled, and being big is the
// one change left.
TEST_F(VegetableGrowthTest, AFertilePlantOnlyEverTurnsBig) {
    Start();
    VegetableBase* bush = Plant(Record(kBush, 0.f, 60.f));
    eng::Random::QueueFloat(10.f);
    eng::Random::QueueFloat(10.f);
    bush->UpdateChanceModify(0.f, 50.f, 50.f);
    EXPECT_FALSE(bush->vegetableData->isGold);
    EXPECT_FALSE(bush->vegetableData->isRainbow);
    EXPECT_FALSE(bush->vegetableData->isBig);

    // Drops any draw the first roll did not use, so that the number queued next is the one the big
    // roll takes.
    eng::Random::ClearQueue();
    eng::Random::QueueFloat(100.f);  // the big draw: 100 >= 100
    bush->UpdateChanceModify(100.f, 100.f, 0.f);
    EXPECT_TRUE(bush->vegetableData->isBig);
    // Being big shows in two places that must agree: the weight kept in the record and the scale
    // of the object.
    EXPECT_FLOAT_EQ(bush->vegetableData->weight, 1.2f);
    EXPECT_FLOAT_EQ(bush->transform().localScale().x, 1.2f);
    EXPECT_FALSE(bush->vegetableData->isGold);
}

// Growing up and bearing fruit happen in separate frames. The frame in which the plant becomes
// grown leaves its fruit list empty, and the next one fills all three points together.
TEST_F(VegetableGrowthTest, AGrownFertilePlantBearsAFruitOnEveryPointAndSavesEach) {
    Start();
    VegetableBase* bush = Plant(Record(kBush, 0.99f, 60.f));
    Frames(1, 0.0);
    EXPECT_FALSE(bush->canInteraction);
    // From 0.99 of 60 s about 0.6 s are left. Stepping frame by frame stops at the very frame of
    // growing up, before any fruit appears, and the limit of 100 ends the wait if the plant never
    // grows.
    int frames = 0;
    while (!bush->isGrown && frames++ < 100) Frames(1);
    ASSERT_TRUE(bush->isGrown);
    EXPECT_FALSE(bush->canInteraction);  // its fruits are harvested instead
    EXPECT_TRUE(bush->vegetableData->fetusData.empty());

    // Counted just before the fruits appear, so the difference is theirs alone: one write for each
    // of three fruits.
    const int writes = saves->writeCount();
    Frames(1);
    ASSERT_EQ(bush->vegetableData->fetusData.size(), 3u);
    EXPECT_EQ(saves->writeCount() - writes, 3);
    const auto& points = bush->_vegetableView->fetusPoints;
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        VegetableBase* fruit = points[i].fetusBase.get();
        ASSERT_NE(fruit, nullptr);
        EXPECT_EQ(fruit->parent.get(), bush);
        // The fruit works on the same record that its plant stores, so progress made by the fruit
        // is what gets saved with the plant. The order of the records matches the order of the
        // points here.
        EXPECT_EQ(fruit->vegetableData, bush->vegetableData->fetusData[i]);
        EXPECT_EQ(fruit->vegetableData->itemId, kBerry);
        // The fruit hangs under its point with no local offset, so it moves with the plant and
        // sits exactly on the point.
        EXPECT_EQ(fruit->gameObject().parent(), points[i].point.get());
        EXPECT_EQ(fruit->transform().localPosition(), eng::Vec3(0.f));
        // The fruit's name joins the plant's number and the point's number counted from one: the
        // second fruit of Plant-4 is Fruit-4-2.
        const std::string plantNumber = bush->gameObject().name().substr(std::string("Plant-").size());
        EXPECT_EQ(fruit->gameObject().name(), "Fruit-" + plantNumber + "-" + std::to_string(i + 1));
    }
    Frames(3);
    EXPECT_EQ(bush->vegetableData->fetusData.size(), 3u);  // no point is empty any more
}

// Picks the harvested vegetables out of an inventory that can also hold tools, whose cast fails
// and leaves them out. The result shares the items with the inventory instead of copying them.
std::vector<game::HarvestedVegetablePtr> Harvest(const game::Inventory& inventory) {
    std::vector<game::HarvestedVegetablePtr> out;
    for (const auto& item : inventory.items) {
        if (auto h = std::dynamic_pointer_cast<game::HarvestedVegetable>(item)) out.push_back(h);
    }
    return out;
}

// A harvest changes the inventory and the saved field at once, while the plant's object lives on
// until the frame ends. That gap is why a second use has to be harmless.
TEST_F(VegetableGrowthTest, HarvestingAGrownPlantMovesItIntoTheInventory) {
    Start();
    auto record = Record(kCarrot, 1.f, 60.f);
    // A weight and a flag set by hand, so that their arrival in the harvested item shows they were
    // carried over from the record.
    record->weight = 0.7f;
    record->isRainbow = true;
    VegetableBase* plant = Plant(record, {2.f, 0.f, 3.f});
    Frames(1);
    ASSERT_TRUE(plant->canInteraction);

    plant->Action();
    plant->Action();  // a second use before the object is gone gives nothing more
    const auto harvest = Harvest(*inventory);
    ASSERT_EQ(harvest.size(), 1u);
    EXPECT_EQ(harvest[0]->itemId, kCarrot);
    EXPECT_EQ(harvest[0]->amount, 1);
    EXPECT_FALSE(harvest[0]->isNull);
    EXPECT_FLOAT_EQ(harvest[0]->weight, 0.7f);
    EXPECT_FALSE(harvest[0]->isGold);
    EXPECT_TRUE(harvest[0]->isRainbow);
    EXPECT_TRUE(saves->plantedVegetables.empty());
    // Pending writes must be finished before the store is read, or the text could still be the
    // state from before the harvest.
    ASSERT_TRUE(saves->WaitForSaves());
    const std::string written = *store.GetString(game::Saves::PlayerDataKey);
    // The check relies on the key names and compact layout of the written text, so a change to the
    // save format has to be followed here.
    EXPECT_NE(written.find("\"plantedVegetables\":[]"), std::string::npos);
    EXPECT_NE(written.find("\"harvestedVegetables\":[{"), std::string::npos);

    // The particle is separate from the plant and outlives it. The plant is gone after one frame,
    // the particle within about three seconds.
    EXPECT_EQ(Count("GrowthParticle"), 1u);
    Frames(1);
    EXPECT_TRUE(Plants().empty());
    Seconds(3.1);
    EXPECT_EQ(Count("GrowthParticle"), 0u);
}

TEST_F(VegetableGrowthTest, NoHarvestBeforeGrownOrWithAFullInventory) {
    Start();
    VegetableBase* growing = Plant(Record(kCarrot, 0.5f, 60.f));
    VegetableBase* grown = Plant(Record(kCarrot, 1.f, 60.f));
    Frames(1);
    growing->Action();
    EXPECT_TRUE(Harvest(*inventory).empty());

    // Fills the inventory with tools to the last slot. The loop ends only because each added tool
    // raises the item count.
    while (inventory->items.size() < game::Inventory::kCapacity) {
        auto tool = std::make_shared<game::ItemData>();
        tool->itemId = 5;
        tool->isNull = false;
        inventory->AddItem(tool, false);
    }
    grown->Action();
    EXPECT_TRUE(Harvest(*inventory).empty());
    // A refused harvest must lose nothing: both records stay in the saves and, a frame later, both
    // objects are still on the field.
    EXPECT_EQ(saves->plantedVegetables.size(), 2u);
    Frames(1);
    EXPECT_EQ(Plants().size(), 2u);
}

// The fruit's record goes at once, but its point stays taken until the object is destroyed. Only
// then does a new fruit grow there, so two fruits never share the point.
TEST_F(VegetableGrowthTest, AHarvestedFruitLeavesItsPointEmptyUntilItsObjectIsGone) {
    Start();
    VegetableBase* bush = Plant(Record(kBush, 1.f, 60.f));
    Frames(2);
    auto& points = bush->_vegetableView->fetusPoints;
    ASSERT_EQ(bush->vegetableData->fetusData.size(), 3u);
    VegetableBase* fruit = points[1].fetusBase.get();
    ASSERT_NE(fruit, nullptr);
    // Ripens the fruit directly through its record. Its usable state follows in the next update,
    // hence the frame before the check.
    fruit->vegetableData->progress = 1.f;
    Frames(1);
    ASSERT_TRUE(fruit->canInteraction);

    // Keeps the record alive for the comparisons below, since the fruit itself must not be touched
    // once its object has gone.
    const auto fruitRecord = fruit->vegetableData;
    fruit->Action();
    ASSERT_EQ(Harvest(*inventory).size(), 1u);
    EXPECT_EQ(Harvest(*inventory)[0]->itemId, kBerry);
    EXPECT_EQ(bush->vegetableData->fetusData.size(), 2u);
    EXPECT_EQ(
        std::count(bush->vegetableData->fetusData.begin(), bush->vegetableData->fetusData.end(), fruitRecord),
        0);
    EXPECT_EQ(saves->plantedVegetables.size(), 1u);  // the plant stays

    Frames(1);  // the fruit's object goes at the end of this frame
    EXPECT_TRUE(points[1].empty());
    Frames(1);  // and a new one grows there in the next
    ASSERT_FALSE(points[1].empty());
    // Another record, not the old one put back: the replacement starts as a fruit of its own.
    EXPECT_NE(points[1].fetusBase->vegetableData, fruitRecord);
    EXPECT_EQ(bush->vegetableData->fetusData.size(), 3u);
}

}  // namespace
}  // namespace test
