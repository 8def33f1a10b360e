#pragma once
// A field built from the authored content (catalogue and templates), without the save store's
// writes: plants are added as a rebuild adds them, so building a large field writes nothing.
#include <memory>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Scene.h"
#include "game/core/Item.h"
#include "game/core/VegetableData.h"

namespace game {
class Farm;
class Saves;
}  // namespace game

namespace bench {

inline constexpr int kCarrot = 0, kTomatoBush = 4, kTomato = 6;

class FarmBenchWorld {
public:
    // With colliders every plant carries its colliders in a physics world, as in the game.
    explicit FarmBenchWorld(bool withColliders = false);
    ~FarmBenchWorld();

    // A growing plant of `itemId` that will not finish during a run.
    game::VegetableDataPtr GrowingRecord(int itemId) const;
    // A grown fertile plant with a growing fruit on each of its `fruits` points.
    game::VegetableDataPtr BearingRecord(int fruits) const;
    // Registers the record and creates its object as the start-up rebuild does.
    void Add(const game::VegetableDataPtr& record, float x);
    // `n` plants, every fifth one a tomato bush bearing three fruits, then one frame so all are active.
    void Populate(int n);

    eng::Scene& scene() { return *scene_; }

private:
    eng::AssetLoader assets_;
    eng::ComponentRegistry registry_;
    eng::TemplateLibrary templates_;
    std::vector<std::shared_ptr<game::Item>> catalogue_;
    std::unique_ptr<eng::Scene> scene_;
    game::Farm* farm_ = nullptr;
    game::Saves* saves_ = nullptr;
};

}  // namespace bench
