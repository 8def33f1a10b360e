/*
 * Loads the shipped item catalogue and checks that its entries are complete, agree with each other
 * and keep the ids that code relies on. The fixture gives the scene's session a loader, then has
 * the manager read the items, so every fixture test starts from a filled catalogue. Tests reach
 * entries either by id through the session or by walking allItems and sorting them by dynamic
 * type. The last test builds a small faulty catalogue in a temporary directory and checks what the
 * log says about it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/ItemsManager.h"
#include "game/core/Seed.h"
#include "game/core/Session.h"
#include "game/core/SprinklerItem.h"
#include "game/core/Vegetable.h"

using eng::Log;
using eng::LogLevel;
using namespace game;

namespace {

// True only for a bare Item: the three derived kinds are ruled out by cast. A null pointer gives
// false, so an id that is not in the catalogue fails the expectation as well.
bool IsPlain(const Item* item) {
    return item && !dynamic_cast<const Seed*>(item) && !dynamic_cast<const Vegetable*>(item) &&
           !dynamic_cast<const SprinklerItem*>(item);
}

// The catalogue the game ships, read the way the game reads it.
class ContentCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader goes into the session first, because InitializationItems takes no argument
        // and finds its files through the session.
        Session::Of(scene).assets = &loader;
        manager = scene.CreateObject("Items")->AddComponent<ItemsManager>();
        manager->InitializationItems();
    }
    // Declared before the scene so that it is destroyed after it. The scene's session holds this
    // loader's address, and members are destroyed in reverse order.
    eng::AssetLoader loader{GREENPLOT_CONTENT_DIR};
    eng::Scene scene;
    ItemsManager* manager = nullptr;
};

}  // namespace

TEST_F(ContentCatalogueTest, LoadsCleanlyWithDenseIds) {
    EXPECT_FALSE(Log::Contains("GameData/Items", LogLevel::Error));
    EXPECT_FALSE(Log::Contains("GameData/Items", LogLevel::Warning));
    EXPECT_FALSE(Log::Contains("not dense", LogLevel::Warning));
    // Thirty-one entries with dense ids means 0 to 30, and 30 is the highest id the tests here
    // look up by number.
    ASSERT_GE(manager->allItems.size(), 31u);
    for (size_t k = 0; k < manager->allItems.size(); ++k) {
        // Dense means that each number below the count finds an entry. Comparing the entry's own
        // id with k also catches a lookup that returns a neighbour.
        Item* item = ItemsManager::GetItemById(Session::Of(scene), static_cast<int>(k));
        ASSERT_NE(nullptr, item) << k;
        EXPECT_EQ(static_cast<int>(k), item->id);
        // One empty language is enough to fail, and the streamed k tells which entry it was.
        EXPECT_FALSE(item->itemName.ru.empty() || item->itemName.en.empty() || item->itemName.tr.empty())
            << k;
        EXPECT_FALSE(item->icon.empty()) << k;
    }
}

TEST_F(ContentCatalogueTest, HoldsTheIdsTheGameNames) {
    // Ids 16 and 30 are pinned by kind and by English name, so renumbering the content files fails
    // here even when the ids stay dense.
    EXPECT_TRUE(IsPlain(ItemsManager::GetItemById(Session::Of(scene), 16)));
    EXPECT_EQ("Shovel", ItemsManager::GetItemById(Session::Of(scene), 16)->itemName.en);
    EXPECT_TRUE(IsPlain(ItemsManager::GetItemById(Session::Of(scene), 30)));
    EXPECT_EQ("Watering Can", ItemsManager::GetItemById(Session::Of(scene), 30)->itemName.en);
    for (int id : {1, 5, 10, 13})
        EXPECT_NE(nullptr, dynamic_cast<Seed*>(ItemsManager::GetItemById(Session::Of(scene), id))) << id;
    auto* carrotSeed = dynamic_cast<Seed*>(ItemsManager::GetItemById(Session::Of(scene), 1));
    // An assertion, not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(nullptr, carrotSeed);
    EXPECT_EQ("Морковь", carrotSeed->vegetable->itemName.ru);
}

TEST_F(ContentCatalogueTest, EveryReferenceResolvesAndFitsItsKind) {
    int seeds = 0, fertile = 0, sprinklers = 0;
    // Holds the ids of the fetus entries. A set drops duplicates, so its size equals the fertile
    // count only if no two fertile vegetables share a fetus: three fertile ones with fetus ids 20,
    // 21 and 21 would give 2 against 3.
    std::set<int> fruitKinds;
    for (const auto& item : manager->allItems) {
        if (auto* seed = dynamic_cast<Seed*>(item.get())) {
            ++seeds;
            ASSERT_NE(nullptr, seed->vegetable.get()) << seed->id;
            EXPECT_EQ(seed, seed->vegetable->seed.get())
                << "digging a plant up hands back its own seed: " << seed->id;
            EXPECT_FALSE(seed->vegetable->vegetableView.empty()) << seed->id;
            EXPECT_GT(seed->price, 0) << seed->id;
            EXPECT_LE(seed->minAmountInShop, seed->maxAmountInShop) << seed->id;
        } else if (auto* vegetable = dynamic_cast<Vegetable*>(item.get())) {
            // Minimum and maximum may be equal, which gives a fixed value; only a reversed range
            // fails.
            EXPECT_LE(vegetable->minGrowthTime, vegetable->maxGrowthTime) << vegetable->id;
            EXPECT_LE(vegetable->minimumDefaultWeight, vegetable->maximumDefaultWeight) << vegetable->id;
            EXPECT_LE(vegetable->minimumBigWeight, vegetable->maximumBigWeight) << vegetable->id;
            if (vegetable->isFertile) {
                ++fertile;
                // Must stop the test when null, since the following lines read through it. The
                // fetus may not be fertile itself, so the chain ends after one step.
                ASSERT_NE(nullptr, vegetable->fetus.get()) << vegetable->id;
                EXPECT_FALSE(vegetable->fetus->isFertile) << vegetable->id;
                EXPECT_FALSE(vegetable->fetusPrefab.empty()) << vegetable->id;
                fruitKinds.insert(vegetable->fetus->id);
            } else {
                // Only a vegetable that bears no fetus needs its own sale price and hand prefab; a
                // fertile one is checked for its fetus and fetusPrefab instead.
                EXPECT_GT(vegetable->salePrice, 0) << vegetable->id;
                EXPECT_FALSE(vegetable->handPrefab.empty()) << vegetable->id;
            }
        } else if (auto* sprinkler = dynamic_cast<SprinklerItem*>(item.get())) {
            ++sprinklers;
            EXPECT_GT(sprinkler->lifeTime, 0.f);
            EXPECT_GT(sprinkler->mainPrice, 0);
            EXPECT_FALSE(sprinkler->prefabInWorld.empty() || sprinkler->prefabForPlace.empty());
        }
    }
    // Seeds and sprinklers are counted exactly, so adding one to the content means changing the
    // number here. Fertile vegetables have only a lower bound.
    EXPECT_EQ(11, seeds);  // one per seed-shop row
    EXPECT_GE(fertile, 2);
    EXPECT_EQ(static_cast<size_t>(fertile), fruitKinds.size());
    EXPECT_EQ(3, sprinklers);
}

// The closing check is strict. With a base price of 10 and a least weight of 0.5 the sale brings
// 10 x 1.5 = 15, so the seed would have to cost less than 15.
TEST_F(ContentCatalogueTest, TheFirstCarrotPaysForItselfFromTheStartingCoins) {
    // Written out here and not read from the game, so a change of the starting balance has to be
    // repeated in this test.
    const int startingCoins = 20;
    auto* carrotSeed = dynamic_cast<Seed*>(ItemsManager::GetItemById(Session::Of(scene), 1));
    ASSERT_NE(nullptr, carrotSeed);
    Vegetable& carrot = *carrotSeed->vegetable;
    EXPECT_LE(carrotSeed->price, startingCoins);
    EXPECT_GT(carrotSeed->defaultAmount, 0) << "the tutorial's first step buys it";
    EXPECT_GE(carrotSeed->chanceAppearingInShop, 100.f);
    EXPECT_LE(carrot.maxGrowthTime, 90.f);
    // The lightest carrot sells for more than its seed (price = base x (weight + 1)).
    EXPECT_GT(carrot.salePrice * (carrot.minimumDefaultWeight + 1.f), static_cast<float>(carrotSeed->price));
}

// A catalogue file whose entry has a class the game does not know is named, with the class, where
// the log would otherwise only blame the entries that point at the missing one.
TEST(BrokenCatalogueTest, UnknownClassIsNamedWithItsFile) {
    // A writable array, because mkdtemp replaces the six X characters in place with the name of
    // the directory it creates.
    char pattern[] = "/tmp/greenplot-catalogue-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path root = pattern;
    std::filesystem::create_directories(root / "GameData/Items");
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before the loader reads it.
    std::ofstream(root / "GameData/Items/0_seed.json") << R"({"class":"Seed","id":0,"vegetable":1})";
    std::ofstream(root / "GameData/Items/1_carrot.json") << R"({"class":"Vegtable","id":1})";
    eng::AssetLoader loader{root};
    eng::Scene scene;
    Session::Of(scene).assets = &loader;
    auto* manager = scene.CreateObject("Items")->AddComponent<ItemsManager>();
    // Cleared just before the load, so that the check below can only match a message from this
    // catalogue. Printing is off during the load to keep the expected error out of the test
    // output; the message is still recorded.
    Log::Clear();
    Log::SetPrinting(false);
    manager->InitializationItems();
    Log::SetPrinting(true);
    std::filesystem::remove_all(root);
    // The entry of unknown class is left out while the seed stays, although the vegetable it
    // points at is gone.
    EXPECT_EQ(manager->allItems.size(), 1u);
    EXPECT_TRUE(
        Log::Contains("GameData/Items/1_carrot.json: entry of unknown class 'Vegtable'", LogLevel::Error));
}
