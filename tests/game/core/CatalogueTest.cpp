#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/assets/AssetEntry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/Catalogue.h"
#include "game/core/ItemsManager.h"
#include "game/core/Seed.h"
#include "game/core/Session.h"
#include "game/core/SprinklerItem.h"
#include "game/core/Vegetable.h"

using eng::AssetEntry;
using eng::Log;
using eng::LogLevel;
using namespace game;

namespace {

// The file path is made from the id, so id 7 is reported as GameData/Items/7.json. Keys in extra
// replace the defaults whole: passing an itemName of {"en": 3} drops the ru and tr texts as well.
AssetEntry Entry(std::string className, int id, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json fields = {{"id", id}, {"itemName", {{"ru", "р"}, {"en", "e"}, {"tr", "t"}}}};
    fields.update(extra);
    return AssetEntry{std::move(className), "GameData/Items/" + std::to_string(id) + ".json",
                      std::move(fields)};
}

// ids 0..5: a plant, its seed, a fertile plant, its fruit, its seed, a sprinkler.
std::vector<AssetEntry> SmallCatalogue() {
    // The references form loops on purpose: 0 and 1 name each other, as do 2 and 4, while 2 also
    // names its fruit 3. No delivery order can therefore put every target before the entry that
    // names it.
    return {
        Entry("Vegetable", 0, {{"seed", 1}, {"salePrice", 15}}),
        Entry("Seed", 1, {{"vegetable", 0}, {"price", 10}}),
        Entry("Vegetable", 2, {{"isFertile", true}, {"fetus", 3}, {"seed", 4}, {"rareType", 3}}),
        Entry("Vegetable", 3, {{"seed", nullptr}, {"salePrice", 40}}),
        Entry("Seed", 4, {{"vegetable", 2}}),
        Entry("SprinklerItem", 5, {{"lifeTime", 300}, {"prefabInWorld", "Sprinklers/Basic"}}),
    };
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This limits what is printed, not what is kept: tests below still find warnings with
        // Log::Contains.
        Log::SetPrintLevel(LogLevel::Error);
        manager = scene.CreateObject("Items")->AddComponent<ItemsManager>();
    }

    // Ids in stored order, so one comparison shows wrong sorting, lost entries and doubled ones.
    std::vector<int> OrderedIds() const {
        std::vector<int> ids;
        for (const auto& item : manager->allItems) ids.push_back(item->id);
        return ids;
    }

    eng::Scene scene;
    ItemsManager* manager = nullptr;
};

}  // namespace

TEST_F(CatalogueTest, ManagerRegistersWhileItsObjectLives) {
    EXPECT_EQ(manager, Session::Of(scene).Get<ItemsManager>());
    scene.Destroy(&manager->gameObject(), 0);
    scene.Step(0.01);
    EXPECT_EQ(nullptr, Session::Of(scene).Get<ItemsManager>());
    EXPECT_EQ(nullptr, ItemsManager::GetItemById(Session::Of(scene), 0));
}

TEST_F(CatalogueTest, AnyDeliveryOrderGivesTheSameOrderedCatalogue) {
    std::mt19937 shuffle(7);
    for (int round = 0; round < 5; ++round) {
        auto entries = SmallCatalogue();
        std::shuffle(entries.begin(), entries.end(), shuffle);
        manager->InitializationItems(entries);
        EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), OrderedIds()) << "round " << round;
        for (int k = 0; k < 6; ++k) {
            Item* item = ItemsManager::GetItemById(Session::Of(scene), k);
            ASSERT_NE(nullptr, item);
            EXPECT_EQ(k, item->id);
        }
        // References follow the ids, whatever the order the entries came in.
        auto* seed = dynamic_cast<Seed*>(ItemsManager::GetItemById(Session::Of(scene), 1));
        ASSERT_NE(nullptr, seed);
        EXPECT_EQ(ItemsManager::GetItemById(Session::Of(scene), 0), seed->vegetable.get());
    }
}

TEST_F(CatalogueTest, EqualIdsKeepTheLoadersOrder) {
    // Enough entries that an unstable sort would reorder equal ids.
    std::vector<AssetEntry> entries;
    std::mt19937 draw(11);
    // Sixty entries share the ids 0 to 3, and mainPrice records the place of arrival.
    for (int i = 0; i < 60; ++i)
        entries.push_back(Entry("Item", static_cast<int>(draw() % 4), {{"mainPrice", i}}));
    manager->InitializationItems(entries);
    ASSERT_EQ(60u, manager->allItems.size());
    for (size_t i = 1; i < manager->allItems.size(); ++i) {
        const Item& a = *manager->allItems[i - 1];
        const Item& b = *manager->allItems[i];
        // Where ids are equal, mainPrice must rise. If i = 5 and i = 9 both drew id 2, the entry
        // with price 5 has to stand before the one with 9.
        ASSERT_TRUE(a.id < b.id || (a.id == b.id && a.mainPrice < b.mainPrice)) << i;
    }
    // With repeated ids, position k no longer holds id k, which is what the warning reports.
    EXPECT_TRUE(Log::Contains("not dense", LogLevel::Warning));
}

TEST_F(CatalogueTest, EachClassNameMakesItsKindWithItsFields) {
    manager->InitializationItems(SmallCatalogue());
    auto* carrot = dynamic_cast<Vegetable*>(ItemsManager::GetItemById(Session::Of(scene), 0));
    auto* tree = dynamic_cast<Vegetable*>(ItemsManager::GetItemById(Session::Of(scene), 2));
    auto* fruit = dynamic_cast<Vegetable*>(ItemsManager::GetItemById(Session::Of(scene), 3));
    auto* sprinkler = dynamic_cast<SprinklerItem*>(ItemsManager::GetItemById(Session::Of(scene), 5));
    ASSERT_TRUE(carrot && tree && fruit && sprinkler);
    EXPECT_EQ(15, carrot->salePrice);
    // Vegetable declares its own rareType beside the inherited one; both take the authored value.
    EXPECT_EQ(RareType::Legendary, tree->rareType);
    EXPECT_EQ(RareType::Legendary, static_cast<Item*>(tree)->rareType);
    EXPECT_EQ(1, carrot->seed->id);
    EXPECT_EQ("e", carrot->itemName.en);
    EXPECT_EQ(fruit, tree->fetus.get());
    EXPECT_EQ(4, tree->seed.id);
    EXPECT_EQ(nullptr, fruit->seed.get());
    EXPECT_FALSE(fruit->seed.named());
    EXPECT_FLOAT_EQ(300.f, sprinkler->lifeTime);
    EXPECT_EQ("Sprinklers/Basic", sprinkler->prefabInWorld);
    EXPECT_EQ(nullptr, sprinkler->prefabInWorldTemplate);
    EXPECT_EQ(nullptr, dynamic_cast<Seed*>(ItemsManager::GetItemById(Session::Of(scene), 0)));
}

TEST_F(CatalogueTest, IdsOutsideTheCatalogueGiveNoEntry) {
    manager->InitializationItems(SmallCatalogue());
    for (int id : {-1, 6, 1000}) {
        Log::Clear();
        EXPECT_EQ(nullptr, ItemsManager::GetItemById(Session::Of(scene), id)) << id;
        EXPECT_TRUE(Log::Contains("no catalogue entry with id " + std::to_string(id), LogLevel::Warning));
    }
}

TEST_F(CatalogueTest, AGapGivesNoEntryRatherThanTheWrongOne) {
    manager->InitializationItems({Entry("Item", 0), Entry("Item", 2)});
    EXPECT_NE(nullptr, ItemsManager::GetItemById(Session::Of(scene), 0));
    // Position 1 holds id 2: neither id 1 nor id 2 may be handed out as the other.
    EXPECT_EQ(nullptr, ItemsManager::GetItemById(Session::Of(scene), 1));
    EXPECT_EQ(nullptr, ItemsManager::GetItemById(Session::Of(scene), 2));
    EXPECT_TRUE(Log::Contains("not dense", LogLevel::Warning));
}

TEST_F(CatalogueTest, BadEntriesAreSkippedWithTheirFileAndField) {
    struct Case {
        const char* name;
        AssetEntry entry;
        const char* logged;
    };
    // Each row breaks one thing in an entry reported as file 7.json; logged is the word the error
    // must contain, be it a field, a dotted path for a nested field, or a class name.
    const std::vector<Case> cases = {
        {"wrong type", Entry("Seed", 7, {{"price", "cheap"}}), "price"},
        {"fraction for an integer", Entry("Vegetable", 7, {{"salePrice", 1.5}}), "salePrice"},
        {"bad reference", Entry("Seed", 7, {{"vegetable", "carrot"}}), "vegetable"},
        {"nested field", Entry("Item", 7, {{"itemName", {{"en", 3}}}}), "itemName.en"},
        {"no id", AssetEntry{"Item", "GameData/Items/7.json", {{"mainPrice", 3}}}, "id"},
        {"negative id", AssetEntry{"Item", "GameData/Items/7.json", {{"id", -7}}}, "id"},
        {"unknown class", Entry("Tractor", 7), "Tractor"},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // The good entry with id 0 travels along to show that a bad one is dropped alone, without
        // losing the rest.
        auto items = BuildCatalogue({Entry("Item", 0), c.entry});
        ASSERT_EQ(1u, items.size()) << c.name;
        EXPECT_EQ(0, items[0]->id) << c.name;
        EXPECT_TRUE(Log::Contains("GameData/Items/7.json", LogLevel::Error)) << c.name;
        EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error)) << c.name;
    }
}

// Numbers that mean something only within a range are brought into it, each with a warning naming
// the file and the field; the entry stays, so the ids after it keep their places.
TEST_F(CatalogueTest, OutOfRangeNumbersAreClampedWithAWarning) {
    const auto items = BuildCatalogue({
        Entry("Vegetable", 0,
              {{"minGrowthTime", 0},
               {"maxGrowthTime", -5},
               {"salePrice", -3},
               {"minimumDefaultWeight", 0.5},
               {"maximumDefaultWeight", 0.2},
               {"minimumBigWeight", -1},
               {"maximumBigWeight", 2},
               {"chanceBigVegetable", 250}}),
        Entry(
            "Seed", 1,
            {{"price", -10}, {"minAmountInShop", 5}, {"maxAmountInShop", 2}, {"chanceAppearingInShop", -1}}),
        Entry("Vegetable", 2, {{"minGrowthTime", 120}, {"maxGrowthTime", 60}}),
        Entry("SprinklerItem", 3, {{"lifeTime", -300}, {"mainPrice", -1}}),
    });
    ASSERT_EQ(4u, items.size());
    const auto& plant = dynamic_cast<const Vegetable&>(*items[0]);
    EXPECT_GT(plant.minGrowthTime, 0.f);
    EXPECT_GE(plant.maxGrowthTime, plant.minGrowthTime);
    EXPECT_EQ(plant.salePrice, 0);
    EXPECT_FLOAT_EQ(plant.maximumDefaultWeight, 0.5f);
    EXPECT_FLOAT_EQ(plant.minimumBigWeight, 0.f);
    EXPECT_FLOAT_EQ(plant.chanceBigVegetable, 100.f);
    const auto& seed = dynamic_cast<const Seed&>(*items[1]);
    EXPECT_EQ(seed.price, 0);
    EXPECT_EQ(seed.maxAmountInShop, 5);
    EXPECT_FLOAT_EQ(seed.chanceAppearingInShop, 0.f);
    const auto& slow = dynamic_cast<const Vegetable&>(*items[2]);
    EXPECT_FLOAT_EQ(slow.minGrowthTime, 120.f);
    EXPECT_FLOAT_EQ(slow.maxGrowthTime, 120.f);
    EXPECT_FLOAT_EQ(dynamic_cast<const SprinklerItem&>(*items[3]).lifeTime, 0.f);
    EXPECT_EQ(items[3]->mainPrice, 0);
    for (const char* told :
         {"GameData/Items/0.json: Vegetable 0: minGrowthTime",
          "GameData/Items/0.json: Vegetable 0: maxGrowthTime",
          "GameData/Items/0.json: Vegetable 0: salePrice",
          "GameData/Items/0.json: Vegetable 0: maximumDefaultWeight",
          "GameData/Items/0.json: Vegetable 0: chanceBigVegetable", "GameData/Items/1.json: Seed 1: price",
          "GameData/Items/1.json: Seed 1: maxAmountInShop",
          "GameData/Items/2.json: Vegetable 2: maxGrowthTime",
          "GameData/Items/3.json: SprinklerItem 3: lifeTime",
          "GameData/Items/3.json: SprinklerItem 3: mainPrice"}) {
        EXPECT_TRUE(Log::Contains(told, LogLevel::Warning)) << told;
    }
}

TEST_F(CatalogueTest, ReferencesToMissingOrWrongKindsStayEmptyWithAWarning) {
    // Two different failures: the seed names id 1, which exists but is a plain Item, and the plant
    // names fetus 9, which does not exist. Both entries must still be kept.
    auto items = BuildCatalogue({Entry("Seed", 0, {{"vegetable", 1}}), Entry("Item", 1),
                                 Entry("Vegetable", 2, {{"isFertile", true}, {"fetus", 9}})});
    ASSERT_EQ(3u, items.size());
    auto* seed = dynamic_cast<Seed*>(items[0].get());
    auto* tree = dynamic_cast<Vegetable*>(items[2].get());
    EXPECT_EQ(nullptr, seed->vegetable.get());
    // The authored id survives although nothing was found, so the reference still tells what it
    // was meant to name.
    EXPECT_EQ(1, seed->vegetable.id);
    EXPECT_EQ(nullptr, tree->fetus.get());
    EXPECT_TRUE(Log::Contains("GameData/Items/0.json: item 0: vegetable", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("GameData/Items/2.json: item 2: fetus", LogLevel::Warning));
}

TEST_F(CatalogueTest, TheFarmHookRunsOnceTheOrderedCatalogueIsUsable) {
    std::vector<int> seen;
    Session::Of(*manager).onCatalogueReady = [&] {
        for (int k = 0; k < 6; ++k) seen.push_back(ItemsManager::GetItemById(Session::Of(scene), k) ? k : -1);
    };
    auto entries = SmallCatalogue();
    std::reverse(entries.begin(), entries.end());
    manager->InitializationItems(entries);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5}), seen);
}

TEST_F(CatalogueTest, TemplatesAreLookedUpByNameAndMissingOnesReported) {
    manager->InitializationItems(SmallCatalogue());
    auto basic = std::make_shared<const eng::Template>("Sprinklers/Basic", [](eng::GameObject&) {});
    const int missing = manager->ResolveTemplates([&](std::string_view name) -> eng::TemplatePtr {
        return name == "Sprinklers/Basic" ? basic : nullptr;
    });
    EXPECT_EQ(0, missing);
    EXPECT_EQ(basic, dynamic_cast<SprinklerItem*>(ItemsManager::GetItemById(Session::Of(scene), 5))
                         ->prefabInWorldTemplate);

    dynamic_cast<Vegetable*>(manager->allItems[0].get())->vegetableView = "Vegetables/Nowhere";
    EXPECT_EQ(1, manager->ResolveTemplates([&](std::string_view name) -> eng::TemplatePtr {
        return name == "Sprinklers/Basic" ? basic : nullptr;
    }));
    EXPECT_TRUE(Log::Contains(
        "GameData/Items/0.json: item 0: vegetableView: no template 'Vegetables/Nowhere'", LogLevel::Error));
}
