#pragma once
// A field for the sprinkler, growth-boost and plot tests: a physics world, the save store on a
// temporary settings file, the farm, and a two-entry catalogue (a carrot, id 0, and a sprinkler,
// id 1, whose world template is built here). Plants are real VegetableBase objects with a sphere
// collider on the plant layer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/ItemsManager.h"
#include "game/core/SprinklerItem.h"
#include "game/core/Vegetable.h"
#include "game/farming/Farm.h"
#include "game/farming/GroundSprite.h"
#include "game/farming/Radius.h"
#include "game/farming/Sprinkler.h"
#include "game/farming/VegetableBase.h"
#include "game/farming/VegetableView.h"
#include "game/persistence/Saves.h"
#include "game/persistence/ServerTime.h"
#include "support/SceneFixture.h"

namespace game::test {

inline constexpr int kFieldPlantLayer = 8;
inline constexpr int kFieldCarrotId = 0;
inline constexpr int kFieldSprinklerId = 1;

class FieldObjectsFixture : public ::test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        eng::Log::SetDebug(true);  // the rolls are counted by their debug lines
        eng::Random::Seed(7);

        auto carrot = std::make_shared<Vegetable>();
        carrot->id = kFieldCarrotId;
        carrot->minimumDefaultWeight = carrot->maximumDefaultWeight = 0.5f;
        carrot->minimumBigWeight = carrot->maximumBigWeight = 2.f;
        auto sprinkler = std::make_shared<SprinklerItem>();
        sprinkler->id = kFieldSprinklerId;
        sprinkler->lifeTime = 30.f;
        sprinkler->prefabInWorldTemplate = std::make_shared<eng::Template>(
            "Sprinklers/Test", [this](eng::GameObject& root) { BuildSprinkler(root, false); });
        items = {carrot, sprinkler};
    }

    // A new game session on the same store: saves, farm, catalogue (whose readiness makes the farm
    // rebuild what was saved), as the start-up does.
    void Start() {
        NewScene({.physics = true});
        scene->Load([&] {
            saves = AddSaves();
            farm = scene->CreateObject("Farm")->AddComponent<Farm>();
            catalogue = scene->CreateObject("ItemsManager")->AddComponent<ItemsManager>();
        });
        catalogue->allItems = items;
        catalogue->SotringAllItems();
    }

    // What a sprinkler template holds: the sprinkler with its circle (fill and stroke).
    Sprinkler* BuildSprinkler(eng::GameObject& root, bool forPlace) {
        root.SetLayer(kFieldPlantLayer);
        auto* s = root.AddComponent<Sprinkler>();
        s->forPlace = forPlace;
        s->actionDelay = sprinklerDelay;
        s->detectionRadius = sprinklerRadius;
        s->_layer = eng::LayerMask::Layer(kFieldPlantLayer);
        s->goldChance = sprinklerGoldChance;
        eng::GameObject* area = root.scene().CreateObject("Area", &root);
        auto* radius = area->AddComponent<Radius>();
        radius->_fill = root.scene().CreateObject("Fill", area)->AddComponent<GroundSprite>();
        radius->_stroke = root.scene().CreateObject("Stroke", area)->AddComponent<GroundSprite>();
        s->_area = radius;
        return s;
    }

    // A working sprinkler placed the way the placement does it: registered and saved by the farm.
    Sprinkler* Place(eng::Vec3 at, float lifeTime) {
        auto record = std::make_shared<SprinklerData>();
        record->itemId = kFieldSprinklerId;
        record->isNull = false;
        record->lifeTime = lifeTime;
        record->position = at;
        farm->PlaceSprinkler(at, record, true);
        return FindSprinkler(record);
    }

    Sprinkler* FindSprinkler(const SprinklerDataPtr& record) const {
        for (Sprinkler* s : scene->FindObjectsOfType<Sprinkler>(true)) {
            if (s->sprinklerData == record) return s;
        }
        return nullptr;
    }

    // A growing carrot; `colliders` sphere colliders on its own object.
    VegetableBase* AddPlant(const std::string& name, eng::Vec3 at, int layer = kFieldPlantLayer,
                            int colliders = 1) {
        VegetableBase* plant = nullptr;
        scene->Load([&] {
            eng::GameObject* o = scene->CreateObject(name);
            o->SetLayer(layer);
            o->transform().SetPosition(at);
            for (int i = 0; i < colliders; ++i) o->AddComponent<eng::SphereCollider>()->radius = 0.3f;
            o->AddComponent<VegetableView>();
            plant = o->AddComponent<VegetableBase>();
            auto record = std::make_shared<VegetableData>();
            record->itemId = kFieldCarrotId;
            record->totalGrowthTime = 1000.f;
            record->weight = 0.5f;
            plant->SetData(record);
        });
        return plant;
    }

    // Frames of `dt` until `seconds` have passed.
    void Run(double seconds, double dt = 0.25) { Seconds(seconds, dt); }

    // How many rolls the sprinklers gave `plantName` (each roll writes one line).
    static size_t Rolls(const std::string& plantName) {
        size_t n = 0;
        for (const auto& line : eng::Log::Lines()) {
            if (line.text.rfind("Plant found: " + plantName + " ", 0) == 0) ++n;
        }
        return n;
    }

    float sprinklerDelay = 5.f;
    float sprinklerRadius = 5.f;
    float sprinklerGoldChance = 0.f;

    std::vector<std::shared_ptr<Item>> items;
    Saves* saves = nullptr;
    Farm* farm = nullptr;
    ItemsManager* catalogue = nullptr;
};

}  // namespace game::test
