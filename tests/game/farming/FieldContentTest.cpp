// The authored field content: the sprinkler and splash templates the catalogue names, and the eight
// garden plots of the main scene.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/authoring/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/farming/BuyGarden.h"
#include "game/farming/DestroyAfter.h"
#include "game/farming/FarmingComponents.h"
#include "game/farming/FieldComponents.h"
#include "game/farming/Garden.h"
#include "game/farming/GardenManager.h"
#include "game/farming/GroundSprite.h"
#include "game/farming/OneTimeFastGrowth.h"
#include "game/farming/Radius.h"
#include "game/farming/Sprinkler.h"

namespace game::test {
namespace {

// A layer index, which LayerMask::Layer turns into the mask the components hold. The authored
// templates must use the same layer, or their effects would not look for plants.
constexpr int kFieldPlantLayer = 8;

// Builds the real content files with the real components, so a test fails when the authored data
// and the code no longer agree.
class FieldContentTest : public ::testing::Test {
protected:
    // The component types are registered before the templates are loaded, because the templates
    // refer to components by name. Loading no template at all stops the test here.
    void SetUp() override {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        eng::RegisterEngineComponents(registry);
        RegisterFarmingComponents(registry);
        RegisterFieldComponents(registry);
        scene.AddSystem(std::make_unique<eng::PhysicsWorld>());
        ASSERT_GT(templates.LoadAll(assets, "Templates/field"), 0u);
    }
    // The print level belongs to the whole process, so it is put back for the tests that run
    // afterwards.
    void TearDown() override { eng::Log::SetPrintLevel(eng::LogLevel::Info); }

    // A clean load says nothing: an error or warning line is an authoring fault (a bad reference, a
    // mistyped key, component or template name).
    static void ExpectNoErrors() {
        for (const auto& line : eng::Log::Lines()) {
            EXPECT_EQ(eng::LogLevel::Info, line.level) << line.text;
        }
    }

    eng::AssetLoader assets{GREENPLOT_CONTENT_DIR};
    eng::ComponentRegistry registry;
    // Holds on to the registry given here, so it is declared after it: members are built in the
    // order of their declaration.
    eng::TemplateLibrary templates{registry};
    eng::Scene scene;
};

TEST_F(FieldContentTest, EverySprinklerEntryHasAWorkingSprinklerAndAGhostOfRisingStrength) {
    const auto entries = assets.LoadAll("GameData/Items", {"SprinklerItem"});
    ASSERT_EQ(3u, entries.size());
    // The map sorts the working sprinklers by life time, whatever order the files were read in.
    // Two entries with the same life time would share a key and fail the size check below.
    std::map<float, Sprinkler*> byLifeTime;
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.file);
        // The catalogue refers to both templates by name; at() throws when an entry lacks the
        // field.
        const auto world = templates.Find(entry.fields.at("prefabInWorld").get<std::string>());
        const auto ghost = templates.Find(entry.fields.at("prefabForPlace").get<std::string>());
        ASSERT_TRUE(world && ghost);

        auto* working = world->Instantiate(scene)->GetComponent<Sprinkler>();
        auto* placing = ghost->Instantiate(scene)->GetComponent<Sprinkler>();
        ASSERT_TRUE(working && placing);
        EXPECT_FALSE(working->forPlace);
        EXPECT_TRUE(placing->forPlace);
        for (Sprinkler* s : {working, placing}) {
            EXPECT_EQ(eng::LayerMask::Layer(kFieldPlantLayer), s->_layer);
            ASSERT_TRUE(s->_area);
            EXPECT_TRUE(s->_area->_fill && s->_area->_stroke);
            EXPECT_GT(s->actionDelay, 0.f);
        }
        // The ghost shows the reach before placing, so its circle must be as large as the one that
        // will work.
        EXPECT_EQ(working->detectionRadius, placing->detectionRadius);
        byLifeTime[entry.fields.at("lifeTime").get<float>()] = working;
    }
    ASSERT_EQ(3u, byLifeTime.size());
    // Null on the first pass, which has nothing to compare with; three entries give two
    // comparisons. A longer life must come with strictly higher chances, so equal values fail too.
    const Sprinkler* weaker = nullptr;
    for (const auto& [lifeTime, s] : byLifeTime) {
        if (weaker) {
            EXPECT_GT(s->chanceBigVegetable, weaker->chanceBigVegetable) << lifeTime;
            EXPECT_GT(s->goldChance, weaker->goldChance) << lifeTime;
            EXPECT_GT(s->rainbowChance, weaker->rainbowChance) << lifeTime;
        }
        weaker = s;
    }
    ExpectNoErrors();
}

TEST_F(FieldContentTest, TheWaterSplashBoostsPlantsAndTakesItselfAway) {
    const auto splash = templates.Find("Field/WaterSplash");
    ASSERT_TRUE(splash);
    eng::GameObject* object = splash->Instantiate(scene);
    auto* boost = object->GetComponent<OneTimeFastGrowth>();
    ASSERT_NE(nullptr, boost);
    EXPECT_GT(boost->time, 0.f);
    EXPECT_EQ(eng::LayerMask::Layer(kFieldPlantLayer), boost->_layer);
    ASSERT_NE(nullptr, object->GetComponent<DestroyAfter>());
    // A Ref turns false once its object is destroyed, where the plain pointer would be left
    // dangling.
    eng::Ref<eng::GameObject> ref = object;
    // Steps for at most 100 x 0.1 = 10 seconds and stops as soon as the splash is gone.
    for (int i = 0; i < 100 && ref; ++i) scene.Step(0.1);
    EXPECT_FALSE(ref);
    ExpectNoErrors();
}

TEST_F(FieldContentTest, TheMainSceneHasEightPlotsWithTheirOwnIdsTriggersAndRisingPrices) {
    const auto doc = assets.LoadJson("Scene/Main/30-gardens");
    ASSERT_TRUE(doc);
    // The loader gets the templates as well, so that the scene document can refer to them.
    eng::SceneLoader loader{assets, registry, &templates};
    ASSERT_TRUE(loader.Load(scene, *doc, "Scene/Main/30-gardens.json"));

    const auto* manager = scene.FindObjectOfType<GardenManager>();
    ASSERT_NE(nullptr, manager);
    ASSERT_EQ(8u, manager->gardens.size());
    std::set<int> ids;
    // Indexed by plot id; -1 marks a plot that was not found.
    std::vector<int> prices(8, -1);
    for (const auto& ref : manager->gardens) {
        Garden* garden = ref.get();
        ASSERT_NE(nullptr, garden);
        SCOPED_TRACE(garden->gameObject().name());
        // Checked before the id is used as an index into the eight prices.
        ASSERT_TRUE(garden->hasValidId());
        ids.insert(garden->gardenId);
        prices[garden->gardenId] = garden->price;
        ASSERT_TRUE(garden->_buyTrigger);
        auto* buy = garden->_buyTrigger->GetComponent<BuyGarden>();
        ASSERT_NE(nullptr, buy);
        // The plot and its trigger refer to each other. A trigger copied from another plot without
        // changing its reference would sell the wrong one.
        EXPECT_EQ(garden, buy->garden.get());
        EXPECT_TRUE(buy->canInteraction);
        EXPECT_FALSE(buy->title.en.empty());
        EXPECT_TRUE(garden->_meshRenderer);
        EXPECT_FALSE(garden->_lockDirt.empty() || garden->_unlockDirt.empty());
        // Unique names, so the console can address every plot and trigger.
        EXPECT_EQ(garden, scene.FindByName(garden->gameObject().name())->GetComponent<Garden>());
        EXPECT_EQ(buy, scene.FindByName(garden->_buyTrigger->name())->GetComponent<BuyGarden>());
    }
    // Eight plots with eight different valid ids mean that no id is used twice or left out.
    EXPECT_EQ(8u, ids.size());
    // Starts at 2 because each price is compared with the one before it. Plot 1 is only required
    // to cost something, and the price of plot 0 is not compared, as that plot is unlocked in a
    // new game.
    for (int i = 2; i < 8; ++i) EXPECT_GT(prices[i], prices[i - 1]) << "plot " << i;
    EXPECT_GT(prices[1], 0);
    ExpectNoErrors();
}

}  // namespace
}  // namespace game::test
