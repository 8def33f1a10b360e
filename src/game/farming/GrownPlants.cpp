/*
 * Fills garden plots with fully grown plants in one go, without seeds or waiting. UnlockAllPlots
 * opens the plots and returns their centres in gardenId order; Plant takes such centres, spreads
 * the plants over them in a square grid and gives each record to both the save's plant list and
 * the farm. Nothing is written to disk here, so a caller that wants to keep the result must save
 * it.
 */
#include "game/farming/GrownPlants.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "game/core/Session.h"
#include "game/core/VegetableData.h"
#include "game/farming/Farm.h"
#include "game/farming/Garden.h"
#include "game/persistence/Saves.h"

namespace game {

namespace {

constexpr int kTomato = 6;         // the fruit a fertile plant bears
constexpr float kPlotSide = 5.4f;  // the planted square inside a plot's border
constexpr float kGrowthSeconds = 60.f;

}  // namespace

const std::vector<int> GrownPlants::kMixedKinds{0, 2, 7, 12, 14, 20, 25, 4};

namespace {

std::vector<Garden*> PlotsInIdOrder(eng::Scene& scene) {
    std::vector<Garden*> gardens = scene.FindObjectsOfType<Garden>(true);
    std::sort(gardens.begin(), gardens.end(),
              [](const Garden* a, const Garden* b) { return a->gardenId < b->gardenId; });
    return gardens;
}

}  // namespace

std::vector<eng::Vec3> GrownPlants::PlotCentres(eng::Scene& scene) {
    std::vector<eng::Vec3> centres;
    for (const Garden* garden : PlotsInIdOrder(scene)) centres.push_back(garden->transform().position());
    return centres;
}

std::vector<eng::Vec3> GrownPlants::UnlockAllPlots(eng::Scene& scene) {
    Saves* saves = Session::Of(scene).Get<Saves>();
    for (Garden* garden : PlotsInIdOrder(scene)) {
        if (saves) saves->Save.farmData.gardens[garden->gardenId] = true;
        // CheckInformation copies the flag from the save document and switches the plot's look, so
        // it must run after the flag is set.
        garden->CheckInformation();
    }
    return PlotCentres(scene);
}

void GrownPlants::Plant(eng::Scene& scene, int count, const std::vector<int>& kinds,
                        const std::vector<eng::Vec3>& plots, int fruits) {
    Session& session = Session::Of(scene);
    Farm* farm = session.Get<Farm>();
    Saves* saves = session.Get<Saves>();
    // Empty plots would mean a division by zero below, and empty kinds a remainder by zero.
    if (count <= 0 || kinds.empty() || plots.empty() || !farm || !saves) return;
    const int plotCount = static_cast<int>(plots.size());
    // Rounds up so that each plot's grid has room for its share. For 20 plants on 8 plots: (20 +
    // 7) / 8 = 3 per plot, the root of 3 rounds up to a side of 2, and a step is 5.4 / 2 = 2.7.
    const int perPlot = (count + plotCount - 1) / plotCount;
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(perPlot)))));
    const float step = kPlotSide / static_cast<float>(side);
    const float half = kPlotSide / 2.f;
    for (int i = 0; i < count; ++i) {
        // Plants are dealt to the plots in turn, and k is the plant's cell within its plot. With 8
        // plots, plant 9 is cell 1 of plot 1.
        const int plot = i % plotCount, k = i / plotCount;
        const eng::Vec3 c = plots[static_cast<size_t>(plot)];
        // The added 0.5 puts a plant in the middle of its cell: with a side of 2, the columns lie
        // 1.35 to either side of the centre.
        const eng::Vec3 at{c.x - half + step * (static_cast<float>(k % side) + 0.5f), 0.05f,
                           c.z - half + step * (static_cast<float>(k / side) + 0.5f)};
        auto d = std::make_shared<VegetableData>();
        d->itemId = kinds[static_cast<size_t>(i) % kinds.size()];
        d->totalGrowthTime = kGrowthSeconds;
        // Progress 1 means growth is complete; FarmGrowth keeps growing only what is below it.
        d->progress = 1.f;
        // Weights cycle through 0.5, 0.6, 0.7, 0.8 and 0.9.
        d->weight = 0.5f + 0.1f * static_cast<float>(i % 5);
        d->plantedTime = session.clock.Now();
        for (int f = 0; f < fruits; ++f) {
            auto fruit = std::make_shared<VegetableData>();
            fruit->itemId = kTomato;
            fruit->totalGrowthTime = kGrowthSeconds;
            fruit->progress = 1.f;
            fruit->weight = 0.2f;
            fruit->plantedTime = d->plantedTime;
            // Fruits are turned by 0, 120 and 240 degrees; a fourth would get 360 and face as the
            // first does.
            fruit->rotation = {0.f, static_cast<float>(f * 120), 0.f};
            d->fetusData.push_back(fruit);
        }
        saves->plantedVegetables.push_back(d);
        // The farm gets the same record that the save list holds, not a second one. Each plant is
        // turned 37 degrees further than the one before, wrapping at 360: plant 10 gets 370 - 360
        // = 10.
        farm->SetVegetable(d, at, eng::Vec3{0.f, static_cast<float>(i * 37 % 360), 0.f}, false);
    }
}

}  // namespace game
