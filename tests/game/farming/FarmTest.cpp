// The farm registry: the random properties of new plants and fruits, digging up, the periodic save,
// and the harvest's prices and sales.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/farming/FarmFixture.h"

namespace test {
namespace {

using game::VegetableBase;

// Calls the farm and the pricing directly, then reads the outcome from the save document, the
// scene and the wallet. Tests of random properties queue exact draws first; the queue is used up
// in order, so they pin the order of the draws as well as the results. Harvested() makes records
// without growing a plant, which keeps the price and sale tests independent of planting. Each test
// must call Start() before it touches a manager.
class FarmTest : public FarmFixture {
protected:
    game::Seed* seed(int id) { return dynamic_cast<game::Seed*>(catalogue[id].get()); }
    static game::HarvestedVegetablePtr Harvested(int itemId, float weight, bool gold = false,
                                                 bool rainbow = false) {
        auto h = std::make_shared<game::HarvestedVegetable>();
        h->itemId = itemId;
        h->isNull = false;
        h->weight = weight;
        h->isGold = gold;
        h->isRainbow = rainbow;
        return h;
    }
    // Collects the harvest in the inventory's own order, which need not be the order in which
    // records were added.
    std::vector<game::HarvestedVegetablePtr> InventoryHarvest() const {
        std::vector<game::HarvestedVegetablePtr> out;
        for (const auto& item : inventory->items) {
            if (auto h = std::dynamic_pointer_cast<game::HarvestedVegetable>(item)) out.push_back(h);
        }
        return out;
    }
};

TEST_F(FarmTest, PlantingDrawsGrowthTimeBigGoldRainbowWeightAndYawInThatOrder) {
    Start();
    farm->goldChance = 2.f;
    farm->rainbowChance = 50.f;
    // The rainbow draw is used up even though gold has already hit. If it were skipped, the weight
    // would take the 0 and be clamped to 0.4 instead of becoming 0.45.
    for (float draw : {55.f, 50.f, 1.f, 0.f, 0.45f, 90.f}) eng::Random::QueueFloat(draw);
    const int writes = saves->writeCount();
    ASSERT_TRUE(farm->PlaceSeed({1.f, 0.f, 2.f}, seed(kCarrotSeed)));

    ASSERT_EQ(saves->plantedVegetables.size(), 1u);
    const auto& d = *saves->plantedVegetables[0];
    EXPECT_EQ(d.itemId, kCarrot);
    EXPECT_FLOAT_EQ(d.totalGrowthTime, 55.f);
    EXPECT_FALSE(d.isBig);      // 50 > 10
    EXPECT_TRUE(d.isGold);      // 1 <= 2
    EXPECT_FALSE(d.isRainbow);  // hit too, but gold wins
    EXPECT_FLOAT_EQ(d.weight, 0.45f);
    EXPECT_EQ(d.position, eng::Vec3(1.f, 0.f, 2.f));
    EXPECT_NE(d.plantedTime, 0);
    EXPECT_EQ(d.progress, 0.f);
    EXPECT_EQ(saves->writeCount(), writes + 1);

    VegetableBase* plant = Plants().at(0);
    // The plant and the save document share one record, so growth on the plant needs no copying
    // back before a save.
    EXPECT_EQ(plant->vegetableData, saves->plantedVegetables[0]);
    EXPECT_NEAR(plant->transform().eulerAngles().y, 90.f, 1e-3f);
    EXPECT_FLOAT_EQ(plant->transform().localScale().x, 0.45f);
    EXPECT_EQ(plant->_vegetableView->body[0]->material.name(), "Materials/Gold");
    EXPECT_EQ(Count("GoldArea"), 1u);
    EXPECT_EQ(Count("VisualGrowth"), 1u);
    EXPECT_EQ(plant->gameObject().name(), "Plant-1");
}

TEST_F(FarmTest, EveryPlantIsGoldAtAHundredPercentAndNoneRainbow) {
    Start();
    farm->goldChance = 100.f;
    farm->rainbowChance = 100.f;
    // The draws are not queued here, so twenty plants show that a chance of 100 covers whatever is
    // drawn.
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(farm->PlaceSeed({float(i), 0.f, 0.f}, seed(kCarrotSeed)));
    for (const auto& d : saves->plantedVegetables) {
        EXPECT_TRUE(d->isGold);
        EXPECT_FALSE(d->isRainbow);
    }
}

TEST_F(FarmTest, ADrawOfExactlyZeroMakesABigSpecimenEvenAtZeroPercent) {
    Start();
    vegetable(kCarrot).chanceBigVegetable = 0.f;
    // The second value decides the size: the comparison includes equality, so 0 <= 0 hits. The two
    // 100s keep gold and rainbow away, and 1.2 lies in the big range of 1 to 1.5, where the
    // ordinary range would have cut it to 0.6.
    for (float draw : {60.f, 0.f, 100.f, 100.f, 1.2f, 0.f}) eng::Random::QueueFloat(draw);
    ASSERT_TRUE(farm->PlaceSeed({}, seed(kCarrotSeed)));
    const auto& d = *saves->plantedVegetables[0];
    EXPECT_TRUE(d.isBig);
    EXPECT_FLOAT_EQ(d.weight, 1.2f);
}

TEST_F(FarmTest, AFertileKindDrawsNoMarks) {
    Start();
    farm->goldChance = 100.f;
    // The bush's weight is normally pinned to 1. The wider range lets the drawn 0.7 come through
    // unclamped and so show which draw became the weight.
    vegetable(kBush).minimumDefaultWeight = 0.5f;
    vegetable(kBush).maximumDefaultWeight = 1.5f;
    for (float draw : {60.f, 50.f, 0.7f, 0.f}) eng::Random::QueueFloat(draw);
    ASSERT_TRUE(farm->PlaceSeed({}, seed(kBushSeed)));
    const auto& d = *saves->plantedVegetables[0];
    EXPECT_FLOAT_EQ(d.weight, 0.7f);  // the third draw: no gold or rainbow draw came before it
    EXPECT_FALSE(d.isGold);
    EXPECT_FALSE(d.isRainbow);

    eng::Random::ClearQueue();
    // Unlike the fertile plant, a fruit does draw its marks: 25 is the time, the three zeros hit
    // big, gold and rainbow, 0.3 is the weight and 45 the yaw. Clearing the queue first makes sure
    // that 25 is the next value taken.
    for (float draw : {25.f, 0.f, 0.f, 0.f, 0.3f, 45.f}) eng::Random::QueueFloat(draw);
    const auto fruit = farm->GenerateFetusData(&vegetable(kBerry));
    EXPECT_EQ(fruit->itemId, kBerry);
    EXPECT_FLOAT_EQ(fruit->totalGrowthTime, 30.f);  // clamped to the berry's range
    EXPECT_FALSE(fruit->isBig);                     // a fruit records no size, only its weight
    EXPECT_FLOAT_EQ(fruit->weight, 0.4f);           // the big range (0.3 clamped into 0.4 ... 0.4)
    EXPECT_TRUE(fruit->isGold);
    EXPECT_EQ(fruit->rotation, eng::Vec3(0.f, 45.f, 0.f));
    EXPECT_EQ(fruit->plantedTime, 0);
    EXPECT_EQ(saves->plantedVegetables.size(), 1u);  // not registered
}

TEST_F(FarmTest, ASeedThatGrowsNothingPlantsNothing) {
    Start();
    // This seed is not in the catalogue and has no vegetable linked, so the farm has nothing to
    // plant.
    game::Seed orphan;
    orphan.id = 7;
    EXPECT_FALSE(farm->PlaceSeed({}, &orphan));
    EXPECT_FALSE(farm->PlaceSeed({}, nullptr));
    EXPECT_TRUE(saves->plantedVegetables.empty());
    EXPECT_TRUE(Plants().empty());
}

TEST_F(FarmTest, DiggingUpAFruitRemovesTheWholePlantAndGivesOneSeedBack) {
    Start();
    // Planted at progress 1, the bush is already grown, and the two frames below are enough for it
    // to bear fruit on its points.
    VegetableBase* bush = Plant(Record(kBush, 1.f, 60.f));
    VegetableBase* carrot = Plant(Record(kCarrot, 0.3f, 60.f));
    Frames(2);
    VegetableBase* fruit = bush->_vegetableView->fetusPoints[2].fetusBase.get();
    ASSERT_NE(fruit, nullptr);

    const int writes = saves->writeCount();
    farm->RemoveVegetableBase(fruit);
    farm->RemoveVegetableBase(fruit);  // the same plant again in the same frame gives nothing more
    ASSERT_EQ(saves->plantedVegetables.size(), 1u);
    EXPECT_EQ(saves->plantedVegetables[0], carrot->vegetableData);
    EXPECT_EQ(saves->writeCount(), writes + 2);  // the seed's inventory save, then the farm's

    int seeds = 0;
    for (const auto& item : inventory->items) {
        if (auto s = std::dynamic_pointer_cast<game::SeedData>(item)) {
            EXPECT_EQ(s->itemId, kBushSeed);
            // Amounts are summed over all stacks, so a second seed would be noticed whether it
            // joined the first stack or made its own.
            seeds += s->amount;
        }
    }
    EXPECT_EQ(seeds, 1);
    Frames(1);
    EXPECT_EQ(Plants().size(), 1u);
    for (const auto& o : scene->objects()) {
        if (o->alive()) {
            // With a start position of 0, rfind can match only at the beginning, which makes this
            // a prefix test: no living fruit may outlast its bush.
            EXPECT_EQ(o->name().rfind("Fruit-", 0), std::string::npos) << o->name();
        }
    }
}

TEST_F(FarmTest, ThePeriodicSaveWritesAtOnceThenEveryFiveSecondsOfGameTime) {
    Start();
    const int atStart = saves->writeCount();
    EXPECT_GE(atStart, 1);
    Seconds(4.9);
    EXPECT_EQ(saves->writeCount(), atStart);
    // Brings the time played to 5.1 s, just past the interval.
    Seconds(0.2);
    EXPECT_EQ(saves->writeCount(), atStart + 1);
    eng::Time::SetTimeScale(0.f);
    // At time scale 0 these frames add no game time, so the interval does not run on.
    Seconds(20.0);
    EXPECT_EQ(saves->writeCount(), atStart + 1);
}

struct PriceCase {
    const char* name;
    int itemId;
    int32_t salePrice;
    float weight;
    bool gold, rainbow;
    int32_t stockMultiply, multiplySell;
    int32_t expected;
};

TEST_F(FarmTest, PriceIsBaseTimesWeightPlusOneTimesTheFactor) {
    // A gold or rainbow factor takes the place of the weather and bought factors: gold gives 10 *
    // 2 * 5 = 100 despite the bonus of 2, and rainbow 10 * 2 * 10 = 200 despite the bought 3. The
    // halves go to the even neighbour, so 3 * 1.5 = 4.5 gives 4, where rounding up would give 5.
    const PriceCase cases[] = {
        {"base 10, weight 0.5", kCarrot, 10, 0.5f, false, false, 0, 1, 15},
        {"7.5 rounds to the even 8", kCarrot, 5, 0.5f, false, false, 0, 1, 8},
        {"4.5 rounds to the even 4", kCarrot, 3, 0.5f, false, false, 0, 1, 4},
        {"ordinary weather", kCarrot, 10, 1.f, false, false, 0, 1, 20},
        {"blood night", kCarrot, 10, 1.f, false, false, 2, 1, 60},
        {"a bought factor", kCarrot, 10, 1.f, false, false, 0, 2, 40},
        {"gold keeps its factor in a blood night", kCarrot, 10, 1.f, true, false, 2, 1, 100},
        {"rainbow wins over gold", kCarrot, 10, 1.f, true, true, 0, 3, 200},
        {"not a vegetable", kShovel, 10, 1.f, false, false, 0, 1, 0},
        {"no entry", 999, 10, 1.f, false, false, 0, 1, 0},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The price is read from the catalogue entry at each call, so changing the shared carrot
        // between cases is enough.
        vegetable(kCarrot).salePrice = c.salePrice;
        pricing->stockMultiply = c.stockMultiply;
        saves->Save.playerData.purchased.multiplySell = c.multiplySell;
        EXPECT_EQ(pricing->GetPriceHarvest(*Harvested(c.itemId, c.weight, c.gold, c.rainbow)), c.expected);
    }
}

TEST_F(FarmTest, SellingPaysEachRecordAndTakesItOut) {
    Start();
    auto big = Harvested(kCarrot, 1.f);         // 20
    auto small = Harvested(kBerry, 0.5f);       // 7.5 -> 8
    auto gold = Harvested(kBerry, 0.5f, true);  // 5 * 1.5 * 5 = 37.5 -> 38
    for (const auto& h : {small, big, gold}) inventory->AddItem(h, false);
    // Each record is rounded before the sum: 20 + 8 + 38 = 66, whereas the unrounded prices add up
    // to 65.
    EXPECT_EQ(pricing->GetPriceAllHarvests(), 66);

    const int coins = wallet->Balance();
    // The first record here is the carrot worth 20, although the small berry was added before it.
    pricing->SellHarvest(InventoryHarvest().at(0), true);
    EXPECT_EQ(wallet->Balance(), coins + 20);
    EXPECT_EQ(InventoryHarvest().size(), 2u);
    pricing->SellHarvest(nullptr, true);
    EXPECT_EQ(wallet->Balance(), coins + 20);

    const int writes = saves->writeCount();
    pricing->SellAllHarvest();
    // Counted from the balance before both sales: 20 for the carrot, then 8 + 38 for the rest.
    EXPECT_EQ(wallet->Balance(), coins + 66);
    EXPECT_TRUE(InventoryHarvest().empty());
    EXPECT_GT(saves->writeCount(), writes);
    // The saved document must be emptied too, or the sold harvest would return at the next start.
    EXPECT_TRUE(saves->Save.inventory.harvestedVegetables.empty());
}

TEST_F(FarmTest, SellingAllWithNoHarvestStillSavesTheInventory) {
    Start();
    const int coins = wallet->Balance();
    const int writes = saves->writeCount();
    pricing->SellAllHarvest();
    EXPECT_EQ(wallet->Balance(), coins);
    // Exactly one write, although nothing was sold and the balance did not change.
    EXPECT_EQ(saves->writeCount(), writes + 1);
}

}  // namespace
}  // namespace test
