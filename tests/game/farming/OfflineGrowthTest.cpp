// Growth while the game is closed, through the real save store: the time away counts once, at the
// normal rate; a clock set back and a paused game add nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/farming/FarmFixture.h"

namespace test {
namespace {

using game::VegetableBase;

class OfflineGrowthTest : public FarmFixture {
protected:
    // The live record of the first plant, after a start.
    game::VegetableDataPtr First() const { return saves->plantedVegetables.at(0); }
};

// One growing plant is carried through the whole table, so its rows form a single history and
// cannot be reordered or run alone.
TEST_F(OfflineGrowthTest, TimeAwayCountsOnceAtTheNormalRate) {
    // With 1000 s to grow, one second is worth 0.001 progress, and the tolerance of 2e-4 below
    // stands for 0.2 s.
    constexpr float T = 1000.f;
    Start();
    Plant(Record(kCarrot, 0.f, T));
    // A frame of zero length runs with the plant in the field before the table starts, without
    // adding growth.
    Frames(1, 0.0);

    struct Step {
        const char* name;
        std::function<void()> act;
        float expected;
    };
    // The expected values are running totals in seconds over T: 10 played, 100 away makes 110, 5
    // played makes 115. The clock set back adds 0 rather than taking an hour away, and reopening
    // at once must not count the earlier 100 s again.
    const Step steps[] = {
        {"play 10 s", [&] { Seconds(10.0); }, 10.f / T},
        {"reopen 100 s later", [&] { Restart(100.0); }, 110.f / T},
        {"reopen again at once", [&] { Restart(0.0); }, 110.f / T},
        {"play 5 s", [&] { Seconds(5.0); }, 115.f / T},
        {"reopen with the clock set back an hour", [&] { Restart(-3600.0); }, 115.f / T},
        {"play 5 s on that clock", [&] { Seconds(5.0); }, 120.f / T},
        {"reopen again at once", [&] { Restart(0.0); }, 120.f / T},
        {"paused for 20 s, then reopened at once",
         [&] {
             // This row does not set the scale back. The one after it adds only time away, so 120
             // + 200 gives 320.
             eng::Time::SetTimeScale(0.f);
             Seconds(20.0);
             Restart(0.0);
         },
         120.f / T},
        {"reopen 200 s later", [&] { Restart(200.0); }, 320.f / T},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // Real milliseconds pass between the steps; at this growth time they are far below the tolerance.
        EXPECT_NEAR(First()->progress, step.expected, 2e-4f);
    }
}

TEST_F(OfflineGrowthTest, APlantGrownWhileAwayIsHarvestableAndAFertileOneBearsFruit) {
    Start();
    Plant(Record(kCarrot, 0.5f, 100.f));
    Plant(Record(kBush, 0.5f, 100.f));
    // Both plants stand at 0.5 of a 100 s growth, so 60 s away would bring them to 1.1; the
    // surplus must be cut off at 1.
    Restart(60.0);

    const auto plants = Plants();
    ASSERT_EQ(plants.size(), 2u);
    for (VegetableBase* plant : plants) {
        // Compared exactly: a plant that grew past its end holds 1 itself, not a value near it.
        EXPECT_EQ(plant->vegetableData->progress, 1.f);
        EXPECT_TRUE(plant->isGrown);
        EXPECT_EQ(ShownStages(*plant), (std::vector<bool>{true, true, true, true}));
    }
    // A grown carrot can be harvested itself. The bush is grown as well but carries fruits, so the
    // bush itself does not take the interaction.
    EXPECT_TRUE(plants[0]->canInteraction);
    EXPECT_FALSE(plants[1]->canInteraction);
    EXPECT_EQ(plants[1]->vegetableData->fetusData.size(), 3u);
    // A grown record is stamped with the clock itself.
    EXPECT_NEAR(double(plants[0]->vegetableData->plantedTime), double(clock->CurrentServerTime()), 1000.0);
}

TEST_F(OfflineGrowthTest, FruitsCatchUpOnTheirOwn) {
    Start();
    VegetableBase* bush = Plant(Record(kBush, 1.f, 60.f));
    Frames(2);
    ASSERT_EQ(bush->vegetableData->fetusData.size(), 3u);
    // The fruits are set by hand to unequal progress, so one that merely copied its neighbour or
    // the bush would show up. Six seconds of a 30 s growth add 0.2: 0 becomes 0.2 and 0.5 becomes
    // 0.7.
    for (auto& fruit : bush->vegetableData->fetusData) fruit->progress = 0.f;
    bush->vegetableData->fetusData[1]->progress = 0.5f;  // berries grow in 30 s

    Restart(6.0);
    // Read again through the saved record, since `bush` was obtained before the restart.
    const auto& fruits = First()->fetusData;
    ASSERT_EQ(fruits.size(), 3u);
    EXPECT_NEAR(fruits[0]->progress, 0.2f, 1e-3f);
    EXPECT_NEAR(fruits[1]->progress, 0.7f, 1e-3f);
    EXPECT_NEAR(fruits[2]->progress, 0.2f, 1e-3f);
}

TEST_F(OfflineGrowthTest, ASavedFertilePlantIsRebuiltWithItsFruitsOnTheFirstPoints) {
    Start();
    auto record = Record(kBush, 0.5f, 60.f);
    // Two fruits for three points on a half-grown bush: the rebuild has to fill points 0 and 1 in
    // the saved order and leave point 2 empty.
    for (int i = 0; i < 2; ++i) {
        auto fruit = farm->GenerateFetusData(&vegetable(kBerry));
        fruit->plantedTime = clock->CurrentServerTime();
        record->fetusData.push_back(fruit);
    }
    Plant(record);
    Restart();

    const auto plants = Plants();
    ASSERT_EQ(plants.size(), 1u);
    const auto& points = plants[0]->_vegetableView->fetusPoints;
    ASSERT_FALSE(points[0].empty());
    ASSERT_FALSE(points[1].empty());
    EXPECT_TRUE(points[2].empty());  // not grown: no new fruit
    // This compares the record pointers, not their contents. The fruit in the view must use the
    // very record that is in the save, or its growth would not reach the saved data.
    EXPECT_EQ(points[0].fetusBase->vegetableData, First()->fetusData[0]);
    EXPECT_EQ(points[1].fetusBase->vegetableData, First()->fetusData[1]);
}

TEST_F(OfflineGrowthTest, ABigSavedFarmIsRebuiltOverItsFirstFramesNearestFirstWithNothingLost) {
    Start();
    // More plants than are built at once, in a line away from the origin (where the view is without
    // a camera), listed far to near; the farthest is a bush bearing three saved fruits.
    const size_t total = game::Farm::kSavedPlantsAtOnce + 2 * game::Farm::kSavedPlantsPerFrame;
    for (size_t i = 0; i < total; ++i) {
        auto record = Record(i == 0 ? kBush : kCarrot, 0.3f, 600.f);
        if (i == 0) {
            record->progress = 1.f;
            for (int f = 0; f < 3; ++f)
                record->fetusData.push_back(farm->GenerateFetusData(&vegetable(kBerry)));
        }
        saves->plantedVegetables.push_back(record);
        farm->SetVegetable(record, {float(total - i) * 0.5f, 0.f, 0.f}, eng::Vec3(0.f), false);
    }
    Restart();
    const std::vector<game::VegetableDataPtr> saved = saves->plantedVegetables;  // as read back
    ASSERT_EQ(saved.size(), total);

    ASSERT_GT(farm->plantsAwaitingRebuild(), 0u);
    auto built = Plants();
    EXPECT_LT(built.size(), total);
    float farthestBuilt = 0.f;
    for (VegetableBase* plant : built)
        farthestBuilt = std::max(farthestBuilt, plant->transform().position().x);
    for (const auto& record : saves->plantedVegetables) {
        const bool isBuilt = std::any_of(built.begin(), built.end(),
                                         [&](VegetableBase* p) { return p->vegetableData == record; });
        if (!isBuilt) EXPECT_GE(record->position.x, farthestBuilt);
    }
    // Everything stays saved while it is being built.
    EXPECT_EQ(saves->plantedVegetables, saved);
    EXPECT_EQ(saved[0]->fetusData.size(), 3u);

    Frames(40);
    EXPECT_EQ(farm->plantsAwaitingRebuild(), 0u);
    EXPECT_EQ(farm->plantsAwaitingSavedFruits(), 0u);
    built = Plants();
    ASSERT_EQ(built.size(), total);
    EXPECT_EQ(saves->plantedVegetables, saved);
    for (VegetableBase* plant : built) {
        // Named in the saved list's order, whatever order they were built in.
        const size_t index =
            size_t(std::find(saved.begin(), saved.end(), plant->vegetableData) - saved.begin());
        EXPECT_EQ(plant->gameObject().name(), "Plant-" + std::to_string(index + 1));
    }
    // The bush wears its own saved fruits, and none came in their places meanwhile.
    VegetableBase* bush = scene->FindByName("Plant-1")->GetComponent<VegetableBase>();
    ASSERT_EQ(bush->vegetableData->fetusData.size(), 3u);
    for (int f = 0; f < 3; ++f) {
        const auto& point = bush->_vegetableView->fetusPoints[f];
        ASSERT_FALSE(point.empty());
        EXPECT_EQ(point.fetusBase->vegetableData, saved[0]->fetusData[f]);
    }
}

TEST_F(OfflineGrowthTest, ARebuiltPlantIsNotWrittenAgainAndGetsNoPlantingEffect) {
    Start();
    Restart();
    // The baseline is the count after a restart with no plants. Reaching the same count after a
    // restart with two plants shows that rebuilding them added no write.
    const int writesOfAnEmptyField = saves->writeCount();

    Plant(Record(kCarrot, 0.2f, 60.f));
    Plant(Record(kBush, 0.2f, 60.f));
    // The effect does appear when planting, which gives the zero after the restart its meaning.
    EXPECT_EQ(Count("VisualGrowth"), 2u);
    Restart();
    EXPECT_EQ(Plants().size(), 2u);
    EXPECT_EQ(Count("VisualGrowth"), 0u);
    EXPECT_EQ(saves->writeCount(), writesOfAnEmptyField);
    EXPECT_EQ(saves->plantedVegetables.size(), 2u);
}

TEST_F(OfflineGrowthTest, ARecordOfAnUnknownKindStaysSavedButIsNotShown) {
    Start();
    Plant(Record(kCarrot, 0.2f, 60.f));
    // Pushed straight into the saved list instead of going through Plant, because this id has no
    // plant to show.
    saves->plantedVegetables.push_back(Record(kShovel, 0.3f, 60.f));
    Restart();
    EXPECT_EQ(Plants().size(), 1u);
    ASSERT_EQ(saves->plantedVegetables.size(), 2u);
    EXPECT_EQ(saves->plantedVegetables[1]->itemId, kShovel);
    // Saving once more checks that the record is also kept when the live list is written out, not
    // only when it is loaded.
    saves->SaveProgress();
    EXPECT_EQ(saves->Save.farmData.plantedVegetables.size(), 2u);
}

TEST_F(OfflineGrowthTest, APlantFacesTheSameWayAfterARestart) {
    Start();
    VegetableBase* plant = Plant(Record(kCarrot, 0.2f, 60.f));
    const eng::Quat before = plant->transform().rotation();
    // Two restarts in a row, so that an error made by each of them would add up.
    Restart();
    Restart();
    const eng::Quat after = Plants().at(0)->transform().rotation();
    // A quaternion and its negative describe the same rotation, so a dot product of -1 is as good
    // as 1.
    EXPECT_NEAR(std::abs(glm::dot(before, after)), 1.f, 1e-5f);
}

}  // namespace
}  // namespace test
