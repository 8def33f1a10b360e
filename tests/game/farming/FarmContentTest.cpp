// The authored farm: every plant and fruit kind of the catalogue has a template that grows, the
// fertile ones have fruit points, and the farm's scene object finds its effects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/Catalogue.h"
#include "game/core/Session.h"
#include "game/core/Vegetable.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmingComponents.h"
#include "game/farming/FieldComponents.h"
#include "game/farming/VegetableBase.h"
#include "game/farming/VegetableView.h"
#include "game/interaction/InteractionComponents.h"

namespace test {
namespace {

// Checks the content under GREENPLOT_CONTENT_DIR against the component types that the game code
// registers. The constructor registers those types, and each test then loads the templates before
// it builds anything from them. One test walks the catalogue and instantiates every plant kind
// together with its fruit; the other loads the farm scene and inspects its Farm component.
class FarmContentTest : public ::testing::Test {
protected:
    FarmContentTest() : assets(GREENPLOT_CONTENT_DIR), templates(registry) {
        game::RegisterFarmingComponents(registry);
        game::RegisterFieldComponents(registry);
        game::RegisterInteractionComponents(registry);
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
    }
    ~FarmContentTest() override { eng::Log::SetPrintLevel(eng::LogLevel::Info); }

    eng::AssetLoader assets;
    // Must stay declared before `templates`: members are initialised in declaration order, and the
    // library's constructor receives this registry.
    eng::ComponentRegistry registry;
    eng::TemplateLibrary templates;
};

TEST_F(FarmContentTest, EveryPlantAndFruitKindHasATemplateThatGrows) {
    templates.LoadAll(assets);
    auto catalogue = game::BuildCatalogue(assets.LoadAll("GameData/Items", game::CatalogueClassNames()));
    eng::Scene scene;
    int kinds = 0;
    for (const auto& item : catalogue) {
        auto* v = dynamic_cast<game::Vegetable*>(item.get());
        if (!v) continue;
        const bool isFruit = v->vegetableView.empty();
        // An empty view name marks a kind without a plant of its own. Its template is reached
        // below through the `fetusPrefab` of the plant that bears it.
        if (isFruit) continue;  // checked through its plant
        ++kinds;
        SCOPED_TRACE(v->vegetableView);
        for (const std::string& name : {v->vegetableView, v->fetusPrefab}) {
            if (name.empty()) continue;
            SCOPED_TRACE(name);
            const auto t = templates.Find(name);
            // ASSERT leaves the whole test body, so the first missing template also ends the check
            // of the remaining kinds; the EXPECT lines below let it go on.
            ASSERT_NE(t, nullptr);
            eng::GameObject* object = t->Instantiate(scene, {}, eng::Quat(1.f, 0.f, 0.f, 0.f));
            auto* base = object->GetComponent<game::VegetableBase>();
            auto* view = object->GetComponent<game::VegetableView>();
            ASSERT_NE(base, nullptr);
            ASSERT_NE(view, nullptr);
            EXPECT_GE(view->stageCount(), 2);
            for (const auto& stage : view->growthStages) EXPECT_TRUE(stage);
            EXPECT_FALSE(view->body.empty());
            for (const auto& part : view->body) EXPECT_TRUE(part);
            const bool plantOfFertile = v->isFertile && name == v->vegetableView;
            // Only the plant of a fertile kind may have points. Its fruit has another template
            // name, so `plantOfFertile` is false there and the list must be empty, as for an
            // infertile plant.
            EXPECT_EQ(view->fetusPoints.empty(), !plantOfFertile);
            for (const auto& point : view->fetusPoints) {
                EXPECT_TRUE(point.point);
                EXPECT_TRUE(point.empty());
            }
            EXPECT_FALSE(base->title.en.empty());
        }
        if (v->isFertile) {
            EXPECT_FALSE(v->fetusPrefab.empty());
        }
    }
    // Without this the test would pass on a catalogue that holds no plants, since the loop would
    // check nothing.
    EXPECT_GT(kinds, 0);
}

TEST_F(FarmContentTest, TheFarmObjectFindsItsEffects) {
    templates.LoadAll(assets);
    eng::SceneLoader loader(assets, registry, &templates);
    eng::Scene scene;
    const auto doc = assets.LoadJson("Scene/Main/20-farm");
    ASSERT_TRUE(doc.has_value());
    ASSERT_TRUE(loader.Load(scene, *doc, "Scene/Main/20-farm.json"));
    auto* farm = scene.FindObjectOfType<game::Farm>();
    ASSERT_NE(farm, nullptr);
    // Nothing here attaches the farm to the session, so loading the scene must have done it.
    EXPECT_EQ(game::Session::Of(scene).Get<game::Farm>(), farm);
    EXPECT_TRUE(farm->goldArea);
    EXPECT_TRUE(farm->rainbowArea);
    EXPECT_TRUE(farm->_visualGrowth);
    EXPECT_TRUE(farm->_growthParticle);
    EXPECT_FALSE(farm->goldMaterial.empty());
    EXPECT_FALSE(farm->rainbowMaterial.empty());
}

}  // namespace
}  // namespace test
