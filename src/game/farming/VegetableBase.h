#pragma once
// The growth of one planted vegetable or one fruit: progress from 0 to 1 on frame ticks (twice as fast
// during a boost), the visible stage, the catch-up on time spent with the game closed, the sprinklers'
// chance rolls, fruits on a grown fertile plant, and the harvest when the player uses it once grown.
// The growth record is shared with the farm's planted list (a fruit's with its plant's fetusData), so
// what grows here is what the next save writes.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/core/Object.h"
#include "game/core/VegetableData.h"
#include "game/interaction/Interaction.h"

namespace game {

class FarmGrowth;
class Vegetable;
class VegetableView;
struct FetusPoint;

class VegetableBase : public Interaction {
public:
    // The fields are laid out so that nothing is left between them: a field holds thousands of
    // plants and fruits.
    int32_t currentStageIndex = 0;
    // Bound through SetData only: the farm's growth table keeps the record's address.
    VegetableDataPtr vegetableData;
    // The catalogue entry of the record's itemId; null when that entry is not a Vegetable.
    Vegetable* _vegetable = nullptr;
    VegetableView* _vegetableView = nullptr;
    // A fruit's plant; empty for a planted vegetable.
    eng::Ref<VegetableBase> parent;
    float _fastGrowthTimeLeft = 0.f;
    float _fastGrowthMultiplier = 2.f;

private:
    int stageCount_ = 0;
    int fruitsCreated_ = 0;

public:
    // Set once progress reaches 1; never cleared.
    bool isGrown = false;

    // Binds the record and shows it; runs in the frame the object is created, before it is active.
    // With `deferSavedFruits` the record's saved fruits are grown later, by GrowSavedFruits (the
    // start-up rebuild spreads a big farm's fruits over the first frames); until then the plant
    // bears no new fruits in their places.
    void SetData(VegetableDataPtr _vegetableData, bool deferSavedFruits = false);
    // Creates the saved fruits that SetData deferred, each caught up on the time away.
    void GrowSavedFruits();
    bool savedFruitsPending() const { return savedFruitsPending_; }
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
    // The stage shown at `progress` with `stageCount` stages.
    static int StageIndexOf(float progress, int stageCount) {
        if (stageCount <= 0) return 0;
        const float step = 1.f / static_cast<float>(stageCount - 1);  // infinite with one stage: always 0
        const float raw = std::floor(progress / step);
        if (!(raw > 0.f)) return 0;
        return raw >= float(stageCount - 1) ? stageCount - 1 : static_cast<int>(raw);
    }
    void UpdateVisualStageImmediately();
    // Grows a new fruit on every empty fruit point of a grown fertile plant.
    void CheckSpawnFetus();
    // Creates a fruit for `fetusData` at `fetusPoint`; with `needSave` registers and saves it.
    void SetFetus(const VegetableDataPtr& fetusData, FetusPoint& fetusPoint, bool needSave);
    // Appends a fruit record unless the plant already has as many as it has fruit points.
    void AddFets(const VegetableDataPtr& fetusData);

    // Fruits created on this plant so far; numbers its fruits' object names.
    int fruitsCreated() const { return fruitsCreated_; }

    // No frame tick of its own: the farm grows every plant in one pass (FarmGrowth).
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static constexpr size_t kNoGrowthSlot = SIZE_MAX;

    BOOST_DESCRIBE_CLASS(VegetableBase, (Interaction), (), (), ())

private:
    friend class FarmGrowth;

    // The stage checks read the view's stage count from here, not from the view. Refreshed whenever
    // the view is taken.
    int StageIndexFor(int stageCount) const;
    // Tells the farm's growth table what changed (record, view, grown, boost, running).
    void SyncGrowth();
    // The frame's fruit check of a grown fertile plant, done only while a point may need a fruit.
    void CheckFruitPoints();
    bool harvested_ = false;
    bool savedFruitsPending_ = false;
    // Started once, and started, enabled and on an active object now (when a tick would run).
    bool growthStarted_ = false;
    bool growthRunning_ = false;
    // A fruit point may be empty: the fruit check runs in the next frame.
    bool fruitCheckDue_ = true;
    // The table this plant is in, and its entry there.
    FarmGrowth* growth_ = nullptr;
    size_t growthSlot_ = kNoGrowthSlot;
};

}  // namespace game
