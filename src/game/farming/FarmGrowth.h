#pragma once
// The frame's growth of every plant and fruit on the field, in one pass over a dense table instead of
// one tick per object: a large field's objects are spread over the heap, and visiting each of them
// every frame costs far more than the growth itself. An entry keeps what the common frame needs (the
// record, the stage shown, the stage count); the plant's objects are touched only when its stage
// changes, its growth completes, a boost runs, or (a grown fertile plant) it checks its fruit points.
// Entries are kept in the order the plants started, which is the order they used to tick in.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class VegetableBase;
struct VegetableData;

class FarmGrowth {
public:
    FarmGrowth() = default;
    FarmGrowth(const FarmGrowth&) = delete;
    FarmGrowth& operator=(const FarmGrowth&) = delete;
    ~FarmGrowth();

    // Brings the plant's entry up to date with it (record, stages, grown, boost, running), adding a
    // started plant that has none; drops it once nothing is left to do per frame (a grown plant that
    // bears no fruits, a plant without record, entry or view).
    void Sync(VegetableBase& base);
    void Remove(VegetableBase& base);
    // Forgets every entry (the farm goes); the plants keep growing only once added to another table.
    void Clear();

    // One frame: grows every running plant by `deltaTime`, shows stage changes, completes the grown
    // ones and lets grown fertile plants check their fruit points.
    void Tick(float deltaTime);

    size_t size() const { return entries_.size() - holes_; }

private:
    enum Flags : uint8_t {
        kRunning = 1,     // ticks this frame (started, enabled, on an active object)
        kBoosting = 2,    // a boost is running: the plant's own growth step counts it down
        kBearing = 4,     // grown and fertile: only the fruit check remains
        kFruitCheck = 8,  // a bearing plant's fruit point may be empty
    };
    struct Entry {
        VegetableBase* base = nullptr;  // null: a hole, closed up after the frame
        VegetableData* record = nullptr;
        int32_t stage = 0;       // the plant's currentStageIndex
        int16_t stageCount = 0;  // the view's number of growth stages
        uint8_t flags = 0;
    };

    Entry* Find(VegetableBase& base);
    void Fill(Entry& e, VegetableBase& base);
    void Drop(size_t index);
    void Compact();

    std::vector<Entry> entries_;
    size_t holes_ = 0;
};

}  // namespace game
