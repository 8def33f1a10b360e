#pragma once
// The growth of one planted vegetable or one fruit: progress from 0 to 1 on frame ticks (twice as fast
// during a boost), the visible stage, the catch-up on time spent with the game closed, the sprinklers'
// chance rolls, fruits on a grown fertile plant, and the harvest when the player uses it once grown.
// The growth record is shared with the farm's planted list (a fruit's with its plant's fetusData), so
// what grows here is what the next save writes.
#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/core/Object.h"
#include "game/core/VegetableData.h"
#include "game/interaction/Interaction.h"

namespace game {

class Vegetable;
class VegetableView;
struct FetusPoint;

class VegetableBase : public Interaction {
public:
    VegetableDataPtr vegetableData;
    // The catalogue entry of the record's itemId; null when that entry is not a Vegetable.
    Vegetable* _vegetable = nullptr;
    VegetableView* _vegetableView = nullptr;
    int32_t currentStageIndex = 0;
    // A fruit's plant; empty for a planted vegetable.
    eng::Ref<VegetableBase> parent;
    // Set once progress reaches 1; never cleared.
    bool isGrown = false;
    float _fastGrowthTimeLeft = 0.f;
    float _fastGrowthMultiplier = 2.f;

    // Binds the record and shows it; runs in the frame the object is created, before it is active.
    void SetData(VegetableDataPtr _vegetableData);
    // Starts a boost of `time` seconds unless one is running or the plant has grown.
    void AddFastGrowth(float time);
    // One roll of the sprinkler's chances (percent) to make the specimen big, gold or rainbow.
    void UpdateChanceModify(float chanceBigVegetable, float goldChance, float rainbowChance);
    // The harvest.
    void Action() override;
    // Drops a harvested fruit's record from this plant's fruits.
    void RemoveFetus(const VegetableDataPtr& _vegetableData);

    // Adds the growth of the time that passed since the record's stamp (the game was closed), once;
    // running it again adds only the time since.
    void CheckOfflineGrowth();
    // The catch-up of a rebuilt plant and of every fruit on it.
    void CatchUpWithFruits();
    void UpdateGrowthProgress();
    void HandleGrowthStages();
    void CheckGrowthCompletion();
    int CalculateCurrentStageIndex() const;
    void UpdateVisualStageImmediately();
    // Grows a new fruit on every empty fruit point of a grown fertile plant.
    void CheckSpawnFetus();
    // Creates a fruit for `fetusData` at `fetusPoint`; with `needSave` registers and saves it.
    void SetFetus(const VegetableDataPtr& fetusData, FetusPoint& fetusPoint, bool needSave);
    // Appends a fruit record unless the plant already has as many as it has fruit points.
    void AddFets(const VegetableDataPtr& fetusData);

    // Fruits created on this plant so far; numbers its fruits' object names.
    int fruitsCreated() const { return fruitsCreated_; }

    void OnStart() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(VegetableBase, (Interaction), (), (), ())

private:
    // The frame's stage check reads the view's stage count from here, not from the view: one memory
    // access less per plant and frame on a large field. Refreshed whenever the view is taken.
    int StageIndexFor(int stageCount) const;
    int stageCount_ = 0;
    int fruitsCreated_ = 0;
    bool harvested_ = false;
};

}  // namespace game
