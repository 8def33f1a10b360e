/*
 * Builds a small farm scene from the authored content and fills it with made-up plant records for
 * benchmarks to step or measure. The constructor registers component types, loads templates,
 * resolves the catalogue against them, then creates the scene with its manager components. Records
 * come from the two record builders and enter the scene through Add, which Populate calls in a
 * loop.
 */
#include "FarmBenchWorld.h"

#include <algorithm>

#include "engine/authoring/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Catalogue.h"
#include "game/core/ItemsManager.h"
#include "game/core/Session.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmingComponents.h"
#include "game/farming/FieldComponents.h"
#include "game/interaction/InteractionComponents.h"
#include "game/persistence/Saves.h"
#include "game/persistence/ServerTime.h"

namespace bench {

FarmBenchWorld::FarmBenchWorld(bool withColliders) : assets_(GREENPLOT_CONTENT_DIR), templates_(registry_) {
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    if (withColliders) eng::RegisterEngineComponents(registry_);
    game::RegisterFarmingComponents(registry_);
    game::RegisterFieldComponents(registry_);
    game::RegisterInteractionComponents(registry_);
    templates_.LoadAll(assets_);
    catalogue_ = game::BuildCatalogue(assets_.LoadAll("GameData/Items", game::CatalogueClassNames()));
    // Lookups index by id, as the catalogue's own ordering leaves them.
    std::stable_sort(catalogue_.begin(), catalogue_.end(),
                     [](const auto& a, const auto& b) { return a->id < b->id; });
    for (const auto& item : catalogue_)
        item->ResolveTemplates([this](std::string_view n) { return templates_.Find(n); });

    scene_ = std::make_unique<eng::Scene>();  // with no store: nothing is written
    if (withColliders) scene_->AddSystem(std::make_unique<eng::PhysicsWorld>());
    // saves_ and farm_ are raw pointers to components of the scene, so they are valid only while
    // scene_ lives.
    scene_->Load([&] {
        eng::GameObject* managers = scene_->CreateObject("Managers");
        saves_ = managers->AddComponent<game::Saves>();
        managers->AddComponent<game::ServerTime>();
        auto* items = managers->AddComponent<game::ItemsManager>();
        items->allItems = catalogue_;
        farm_ = managers->AddComponent<game::Farm>();
    });
    game::Session::Of(*scene_).onCatalogueReady = nullptr;  // no periodic save: the frame alone is measured
}

FarmBenchWorld::~FarmBenchWorld() {
    // The scene goes first, so its teardown still runs at the Error print level.
    scene_.reset();
    eng::Log::SetPrintLevel(eng::LogLevel::Info);
}

// The numbers agree with each other: 0.1 of 1e6 is the 100000 taken from the clock.
game::VegetableDataPtr FarmBenchWorld::GrowingRecord(int itemId) const {
    auto d = std::make_shared<game::VegetableData>();
    d->itemId = itemId;
    d->totalGrowthTime = 1e6f;
    d->progress = 0.1f;
    d->weight = 0.5f;
    d->plantedTime = game::Session::Of(*scene_).clock.Now() - 100000;
    return d;
}

game::VegetableDataPtr FarmBenchWorld::BearingRecord(int fruits) const {
    auto d = GrowingRecord(kTomatoBush);
    d->progress = 1.f;
    // Each fruit gets a record of its own; a count of zero or less leaves the plant bare.
    for (int i = 0; i < fruits; ++i) d->fetusData.push_back(GrowingRecord(kTomato));
    return d;
}

void FarmBenchWorld::Add(const game::VegetableDataPtr& record, float x) {
    // The planted list and the farm receive the same shared record.
    saves_->plantedVegetables.push_back(record);
    farm_->SetVegetable(record, {x, 0.f, 0.f}, eng::Vec3(0.f), false);
}

void FarmBenchWorld::Populate(int n) {
    // With n = 10, i = 4 and i = 9 become bushes, giving 8 carrots and 6 fruits.
    for (int i = 0; i < n; ++i) Add(i % 5 == 4 ? BearingRecord(3) : GrowingRecord(kCarrot), float(i));
    scene_->Step(0.0);
}

}  // namespace bench
