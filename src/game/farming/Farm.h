#pragma once
// The registry of everything that stands on the field. It rebuilds the saved plants and sprinklers
// when the catalogue is ready, creates new plants and sprinklers, draws the random properties of every
// new plant and fruit, digs plants up and saves every 5 seconds of game time. The lists themselves live in
// the save store: Saves::plantedVegetables and the document's farmData.sprinklersData.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/core/SprinklerData.h"
#include "game/core/VegetableData.h"
#include "game/farming/FarmGrowth.h"
#include "game/farming/MaterialRef.h"

namespace eng {
class GameObject;
}

namespace game {

class Seed;
class Vegetable;
class VegetableBase;

class Farm : public eng::Component {
public:
    static constexpr float kSaveInterval = 5.f;
    static constexpr float kGrowthParticleSeconds = 3.f;

    // Created where a seed has just been planted.
    eng::TemplatePtr _visualGrowth;
    // Percent: base chances that a new non-fertile specimen is gold or rainbow.
    float goldChance = 0.f;
    float rainbowChance = 0.f;
    MaterialRef goldMaterial;
    MaterialRef rainbowMaterial;
    // Attached to gold and rainbow specimens.
    eng::TemplatePtr goldArea;
    eng::TemplatePtr rainbowArea;
    // Shown where a plant or fruit has been harvested.
    eng::TemplatePtr _growthParticle;

    // Called by the catalogue once it is ready: rebuilds plants and sprinklers, starts the periodic save.
    void InitializationVegetablesPlanted();
    void InitializationSprinklersPlaced();
    // Creates one plant object for a record; null when its entry is missing or not a Vegetable.
    eng::GameObject* SetVegetable(const VegetableDataPtr& vegetableData, eng::Vec3 position,
                                  eng::Vec3 rotation, bool needSave);
    // A new plant of the seed's kind at `point`, registered and saved; false (nothing made) when the
    // seed names no plant kind the farm can show. The caller spends the seed only on true.
    bool PlaceSeed(eng::Vec3 point, Seed* seed);
    // A new fruit record of kind `vegetable`, not registered.
    VegetableDataPtr GenerateFetusData(Vegetable* vegetable);
    void PlaceSprinkler(eng::Vec3 point, const SprinklerDataPtr& sprinklerData, bool needSave);
    // Unregisters a planted record (by identity) and writes the document; a fruit's record only writes.
    void RemoveVegetable(const VegetableDataPtr& vegetableData);
    // Digs out the whole plant (a fruit's plant), hands its seed back.
    void RemoveVegetableBase(VegetableBase* vegetableBase);
    void RemoveSprinkler(const SprinklerDataPtr& sprinklerData);
    void CreateGrowthParticle(eng::Vec3 position);
    eng::Routine ExecuteEvery5Seconds();

    // The unique object names of the next plant ("Plant-1", "Plant-2", ...) and sprinkler.
    std::string NextPlantName();
    std::string NextSprinklerName();

    // The rotation of a plant from its saved x, y, z (see SetVegetable), and the x, y, z to save.
    static eng::Quat PlantRotationFromSaved(eng::Vec3 saved);
    static eng::Vec3 PlantRotationToSaved(eng::Quat rotation);

    // The frame's growth of every plant and fruit, in one pass.
    FarmGrowth& growth() { return growth_; }
    // A big saved farm is rebuilt over its first frames, so its start does not wait for all of it:
    // the plants nearest the view at once, the others this many a frame, nearest first; then the
    // saved fruits, this many plants' worth a frame.
    static constexpr size_t kSavedPlantsAtOnce = 500;
    static constexpr size_t kSavedPlantsPerFrame = 250;
    static constexpr size_t kSavedFruitPlantsPerFrame = 50;
    // Saved plants not built yet, and built plants whose saved fruits are not made yet.
    size_t plantsAwaitingRebuild() const { return plantQueue_.size() - plantQueueNext_; }
    size_t plantsAwaitingSavedFruits() const { return savedFruitQueue_.size() - savedFruitNext_; }

    void OnCreate() override;
    void OnTick() override;
    void OnDestroy() override;

    BOOST_DESCRIBE_CLASS(Farm, (eng::Component),
                         (_visualGrowth, goldChance, rainbowChance, goldMaterial, rainbowMaterial, goldArea,
                          rainbowArea, _growthParticle),
                         (), ())

private:
    struct QueuedPlant {
        VegetableDataPtr record;
        std::string name;
    };
    eng::GameObject* CreatePlant(const VegetableDataPtr& vegetableData, eng::Vec3 position,
                                 eng::Vec3 rotation, bool needSave, const std::string& name);
    void BuildQueuedPlants(size_t plants);
    void GrowQueuedSavedFruits(size_t plants);

    std::vector<QueuedPlant> plantQueue_;
    size_t plantQueueNext_ = 0;

    FarmGrowth growth_;
    std::vector<eng::Ref<VegetableBase>> savedFruitQueue_;
    size_t savedFruitNext_ = 0;
    bool rebuilding_ = false;
    int plantsNamed_ = 0;
    int sprinklersNamed_ = 0;
};

}  // namespace game
