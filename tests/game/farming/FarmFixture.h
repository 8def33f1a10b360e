/*
 * Gives the farm tests a small world whose parts have two lifetimes. SetUp() makes the lasting
 * part once per test: the random seed, the held clock, the catalogue and the templates. Start()
 * builds the managers in a new scene and gives them that catalogue; tests then plant with Plant(),
 * fill the hand with Hold() and let time pass with Frames() or Seconds(). Restart() and NewGame()
 * drop the scene and call Start() again, so a pointer to a plant or manager taken earlier must not
 * be used after them.
 */
#pragma once
// A small field: the save store on a temporary settings file, the clock, a catalogue built in code
// (a carrot, a fertile bush bearing berries, their seeds, the shovel) with plant templates of four
// stages, the farm and the inventory. Start() is one start of the game; Restart() closes it (after
// a last write) and starts again on the same store.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/Item.h"
#include "game/core/ItemsManager.h"
#include "game/core/Seed.h"
#include "game/core/SeedData.h"
#include "game/core/Vegetable.h"
#include "game/economy/HarvestPricing.h"
#include "game/economy/ValueSystem.h"
#include "game/farming/BodyPart.h"
#include "game/farming/Farm.h"
#include "game/farming/FetusPoint.h"
#include "game/farming/VegetableBase.h"
#include "game/farming/VegetableView.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Slot.h"
#include "game/persistence/Saves.h"
#include "game/persistence/ServerTime.h"
#include "support/SceneFixture.h"

namespace test {

// The ids double as indexes: BuildCatalogue() pushes one item per id from 0 to kShovel, so
// `catalogue[id]` has that id, and ids 5 to 15 are plain items. kShovel bounds that loop and must
// stay the largest.
inline constexpr int kCarrot = 0, kCarrotSeed = 1, kBush = 2, kBerry = 3, kBushSeed = 4, kShovel = 16;
inline constexpr int kPlantLayer = 8;

class FarmFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        eng::Random::Seed(7);
        // The system time is read once here. Time away is then added through `offsetMilliseconds`
        // in Restart(), so it does not depend on how long the test takes to run.
        gameClock.heldDeviceMilliseconds = game::GameClock::SystemMilliseconds();
        BuildCatalogue();
    }

    // One start of the game: the managers are created, then the catalogue becomes usable, which
    // rebuilds the saved field. `beforeCatalogue` may change the loaded document first.
    void Start(const std::function<void()>& beforeCatalogue = {}) {
        NewScene({.physics = true});
        scene->Load([&] {
            eng::GameObject* managers = scene->CreateObject("Managers");
            saves = AddSaves(managers);
            clock = managers->AddComponent<game::ServerTime>();
            items = managers->AddComponent<game::ItemsManager>();
            farm = managers->AddComponent<game::Farm>();
            wallet = managers->AddComponent<game::ValueSystem>();
            // The effect templates and, below, the price factors are filled in by the same
            // callback that creates their components, before the first frame runs.
            farm->goldMaterial = {"Materials/Gold"};
            farm->rainbowMaterial = {"Materials/Rainbow"};
            farm->goldArea = goldArea;
            farm->rainbowArea = rainbowArea;
            farm->_visualGrowth = visualGrowth;
            farm->_growthParticle = growthParticle;
            pricing = managers->AddComponent<game::HarvestPricing>();
            pricing->multiplySalePrice_gold = 5;
            pricing->multiplySalePrice_rainbow = 10;
            BuildInventory(*scene);
        });
        if (beforeCatalogue) beforeCatalogue();
        items->allItems = catalogue;
        items->SotringAllItems();
        Frames(1, 0.0);  // everything becomes active; the inventory loads, the plants catch up
    }

    // A start on an empty store.
    void NewGame() {
        // The scene goes first, so whatever its closing may write to the store is deleted along
        // with the two keys.
        scene.reset();
        store.DeleteKey(game::Saves::PlayerDataKey);
        store.DeleteKey(game::Saves::PreviousDataKey);
        Start();
    }

    // A last write, the game closed, and a new start `awaySeconds` later by the clock.
    void Restart(double awaySeconds = 0.0, const std::function<void()>& beforeCatalogue = {}) {
        // Has to come before the reset, because `saves` is a component of the scene that the reset
        // destroys.
        saves->SaveProgress();
        scene.reset();
        // Moved between closing and starting, so the new managers find the gap already there: 1.5
        // s away adds 1500 ms.
        gameClock.offsetMilliseconds += static_cast<int64_t>(awaySeconds * 1000.0);
        Start(beforeCatalogue);
    }

    // Passes on to the base with a default step of 0.1 s, so Frames(2) plays 0.2 s, while
    // Frames(1, 0.0) runs one frame without any game time passing.
    void Frames(int n, double dt = 0.1) { SceneFixture::Frames(n, dt); }
    void Seconds(double seconds, double dt = 0.1) { SceneFixture::Seconds(seconds, dt); }

    // A registered plant record at `position`, as planted (stamped, saved) but with chosen values.
    game::VegetableDataPtr Record(int itemId, float progress, float totalGrowthTime) {
        // Nothing is registered yet; the record joins the field when Plant() hands it to the farm.
        // The fixed weight of 0.5 spares the tests a random one.
        auto d = std::make_shared<game::VegetableData>();
        d->itemId = itemId;
        d->progress = progress;
        d->totalGrowthTime = totalGrowthTime;
        d->weight = 0.5f;
        return d;
    }
    // Goes straight to SetVegetable(), bypassing PlaceSeed() and its random draws. The result is
    // null when the farm makes no object.
    game::VegetableBase* Plant(const game::VegetableDataPtr& d, eng::Vec3 position = eng::Vec3(0.f)) {
        eng::GameObject* object = farm->SetVegetable(d, position, eng::Vec3(0.f), true);
        return object ? object->GetComponent<game::VegetableBase>() : nullptr;
    }
    // The plants of the scene (not fruits) in creation order.
    std::vector<game::VegetableBase*> Plants() const {
        std::vector<game::VegetableBase*> out;
        for (auto* b : scene->FindObjectsOfType<game::VegetableBase>(true)) {
            // A set `parent` marks a fruit, and alive() leaves out objects that were destroyed but
            // that the scene still lists.
            if (!b->parent && b->gameObject().alive()) out.push_back(b);
        }
        return out;
    }
    size_t Count(std::string_view objectName) const {
        size_t n = 0;
        // && binds tighter than +=, so each object adds 1 when it is alive and has exactly this
        // name, otherwise 0.
        for (const auto& o : scene->objects()) n += o->alive() && o->name() == objectName;
        return n;
    }
    // One flag per stage, in stage order. Stages add up rather than replace each other, so a plant
    // at index 1 of four gives true, true, false, false.
    static std::vector<bool> ShownStages(const game::VegetableBase& b) {
        std::vector<bool> shown;
        for (const auto& stage : b._vegetableView->growthStages) shown.push_back(stage->activeSelf());
        return shown;
    }

    // Puts a stack into the inventory and into the hand (as a quick slot selection).
    void Hold(const game::ItemDataPtr& record) {
        inventory->AddItem(record, true);
        const auto& list = inventory->items;
        for (size_t i = 0; i < list.size(); ++i) {
            // The stack is searched for because the inventory keeps its own order and need not put
            // it last. Comparing the dynamic class as well as the id avoids picking another kind
            // of record with the same id.
            if (list[i]->itemId == record->itemId && typeid(*list[i]) == typeid(*record)) {
                inventory->SelectSlot(static_cast<int32_t>(i));
                return;
            }
        }
        // FAIL returns from this helper only; the calling test goes on with whatever the hand held
        // before.
        FAIL() << "the stack did not reach the inventory";
    }
    game::ItemDataPtr HoldSeeds(int seedId, int amount) {
        auto seeds = std::make_shared<game::SeedData>();
        seeds->itemId = seedId;
        seeds->amount = amount;
        seeds->isNull = false;
        Hold(seeds);
        // Returns what the hand really holds, which need not be the object created above, or null
        // when the hand is empty.
        return inventory->Held() ? inventory->Held()->itemData : nullptr;
    }

    // Valid only for kCarrot, kBush and kBerry; any other id makes the cast null and the
    // dereference undefined. The game's item list shares these objects, so a test can change a
    // value after Start() and the game sees it, also after a Restart().
    game::Vegetable& vegetable(int id) { return *std::dynamic_pointer_cast<game::Vegetable>(catalogue[id]); }

    // These point into the current scene, which owns the objects. They are null before the first
    // Start(), and each Start() sets them anew.
    game::Saves* saves = nullptr;
    game::ServerTime* clock = nullptr;
    game::ItemsManager* items = nullptr;
    game::Farm* farm = nullptr;
    game::InventoryView* inventoryView = nullptr;
    game::Inventory* inventory = nullptr;
    game::HarvestPricing* pricing = nullptr;
    game::ValueSystem* wallet = nullptr;

    std::vector<std::shared_ptr<game::Item>> catalogue;
    eng::TemplatePtr carrotTemplate, bushTemplate, berryTemplate;
    eng::TemplatePtr goldArea, rainbowArea, visualGrowth, growthParticle;

private:
    // The builder adds nothing, so an instance is a bare named object, which is enough for Count()
    // to find an effect by its name.
    static eng::TemplatePtr Empty(const std::string& name) {
        return std::make_shared<eng::Template>(name, [](eng::GameObject&) {});
    }

    // A plant or fruit: a collider on the plant layer, the growth behaviour, `stages` stage objects
    // (only the first shown), one body part and `fruitPoints` fruit anchors.
    static eng::TemplatePtr PlantTemplate(const std::string& name, int stages, int fruitPoints) {
        // The builder runs at each instantiation, long after this function has returned, so it
        // must capture the counts by copy.
        return std::make_shared<eng::Template>(name, [=](eng::GameObject& root) {
            eng::Scene& s = root.scene();
            root.SetLayer(kPlantLayer);
            auto* collider = root.AddComponent<eng::BoxCollider>();
            collider->size = eng::Vec3(0.6f);
            collider->center = eng::Vec3(0.f, 0.3f, 0.f);
            root.AddComponent<game::VegetableBase>();
            auto* view = root.AddComponent<game::VegetableView>();
            for (int i = 0; i < stages; ++i) {
                eng::GameObject* stage = s.CreateObject("Stage" + std::to_string(i), &root);
                stage->SetActive(i == 0);
                view->growthStages.emplace_back(stage);
            }
            auto* body = s.CreateObject("Body", &root)->AddComponent<game::BodyPart>();
            // A plain starting material lets a test see that a gold plant has had it replaced.
            body->material = {"Materials/Plain"};
            view->body.emplace_back(body);
            for (int k = 0; k < fruitPoints; ++k) {
                eng::GameObject* point = s.CreateObject("FruitPoint" + std::to_string(k), &root);
                // Three points stand at x = 0, 0.3 and 0.6, all at height 1; the null beside each
                // anchor means that no fruit hangs there yet.
                point->transform().SetLocalPosition({0.3f * float(k), 1.f, 0.f});
                view->fetusPoints.push_back(game::FetusPoint{point, nullptr});
            }
        });
    }

    void BuildCatalogue() {
        carrotTemplate = PlantTemplate("Carrot", 4, 0);
        bushTemplate = PlantTemplate("Bush", 4, 3);
        berryTemplate = PlantTemplate("Berry", 3, 0);
        goldArea = Empty("GoldArea");
        rainbowArea = Empty("RainbowArea");
        visualGrowth = Empty("VisualGrowth");
        growthParticle = Empty("GrowthParticle");

        catalogue.clear();
        // Every item must exist before the first Link() below, because Link() looks its target up
        // by index: the carrot at 0 already refers to the seed at 1.
        for (int id = 0; id <= kShovel; ++id) {
            std::shared_ptr<game::Item> item;
            if (id == kCarrot || id == kBush || id == kBerry) {
                item = std::make_shared<game::Vegetable>();
            } else if (id == kCarrotSeed || id == kBushSeed) {
                item = std::make_shared<game::Seed>();
            } else {
                item = std::make_shared<game::Item>();
            }
            item->id = id;
            item->itemName = {"ru" + std::to_string(id), "en" + std::to_string(id),
                              "tr" + std::to_string(id)};
            catalogue.push_back(item);
        }
        auto& carrot = vegetable(kCarrot);
        carrot.vegetableViewTemplate = carrotTemplate;
        carrot.minGrowthTime = 50.f;
        carrot.maxGrowthTime = 70.f;
        carrot.salePrice = 10;
        carrot.minimumDefaultWeight = 0.4f;
        carrot.maximumDefaultWeight = 0.6f;
        carrot.chanceBigVegetable = 10.f;
        // The big range starts above the ordinary maximum of 0.6, so a weight alone tells which
        // range it was drawn from.
        carrot.minimumBigWeight = 1.f;
        carrot.maximumBigWeight = 1.5f;
        Link(carrot.seed, kCarrotSeed);

        auto& bush = vegetable(kBush);
        bush.vegetableViewTemplate = bushTemplate;
        bush.fetusPrefabTemplate = berryTemplate;
        bush.isFertile = true;
        // Equal bounds pin the value whatever is drawn, so the bush always needs 60 s.
        bush.minGrowthTime = bush.maxGrowthTime = 60.f;
        bush.minimumDefaultWeight = bush.maximumDefaultWeight = 1.f;
        bush.minimumBigWeight = bush.maximumBigWeight = 1.2f;
        Link(bush.fetus, kBerry);
        Link(bush.seed, kBushSeed);

        auto& berry = vegetable(kBerry);
        // The berry gets no view template of its own; its objects come from the bush's
        // `fetusPrefabTemplate`.
        berry.minGrowthTime = berry.maxGrowthTime = 30.f;
        berry.salePrice = 5;
        berry.minimumDefaultWeight = berry.maximumDefaultWeight = 0.2f;
        berry.minimumBigWeight = berry.maximumBigWeight = 0.4f;

        // The links run both ways because both are followed: planting goes from seed to vegetable,
        // and digging up from vegetable to seed.
        Link(std::dynamic_pointer_cast<game::Seed>(catalogue[kCarrotSeed])->vegetable, kCarrot);
        Link(std::dynamic_pointer_cast<game::Seed>(catalogue[kBushSeed])->vegetable, kBush);
    }

    template <class T>
    void Link(game::EntryRef<T>& ref, int id) {
        ref.id = id;
        // The entry points into an object that `catalogue` keeps alive. It becomes null if the
        // item is not of class T, so the id and the type of the reference must agree.
        ref.entry = dynamic_cast<T*>(catalogue[id].get());
    }

    // The inventory with a quick row of nine slots, as the interface has.
    void BuildInventory(eng::Scene& s) {
        eng::GameObject* object = s.CreateObject("Inventory");
        inventoryView = object->AddComponent<game::InventoryView>();
        // The model belongs to the view, so this pointer lasts only as long as the view does.
        inventory = &inventoryView->model();
        for (int i = 0; i < 9; ++i) {
            auto* slot = s.CreateObject("Slot" + std::to_string(i), object)->AddComponent<game::Slot>();
            slot->slotId = i;
            inventoryView->slots.emplace_back(slot);
        }
    }
};

}  // namespace test
