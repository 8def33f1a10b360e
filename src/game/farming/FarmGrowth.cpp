#include "game/farming/FarmGrowth.h"

#include <algorithm>
#include <limits>

#include "game/core/GrowthRules.h"
#include "game/core/Vegetable.h"
#include "game/core/VegetableData.h"
#include "game/farming/VegetableBase.h"

namespace game {

namespace {

constexpr size_t kNoSlot = VegetableBase::kNoGrowthSlot;

}  // namespace

FarmGrowth::~FarmGrowth() {
    Clear();
}

FarmGrowth::Entry* FarmGrowth::Find(VegetableBase& base) {
    const size_t slot = base.growthSlot_;
    if (slot >= entries_.size() || entries_[slot].base != &base) return nullptr;
    return &entries_[slot];
}

void FarmGrowth::Fill(Entry& e, VegetableBase& base) {
    e.record = base.vegetableData.get();
    e.stage = base.currentStageIndex;
    e.stageCount =
        static_cast<int16_t>(std::clamp(base.stageCount_, 0, int(std::numeric_limits<int16_t>::max())));
    uint8_t flags = 0;
    if (base.growthRunning_) flags |= kRunning;
    if (base._fastGrowthTimeLeft > 0.f) flags |= kBoosting;
    if (base.isGrown) flags |= kBearing;
    if (base.isGrown && base.fruitCheckDue_) flags |= kFruitCheck;
    e.flags = flags;
}

void FarmGrowth::Sync(VegetableBase& base) {
    // What the old per-object tick did at all: grow a plant that has its record, entry and view, or
    // check the fruit points of a grown fertile one.
    const bool hasParts = base.vegetableData && base._vegetable && base._vegetableView;
    const bool growing = hasParts && !base.isGrown;
    const bool bearing = base.isGrown && base._vegetable && base._vegetable->isFertile && base._vegetableView;
    Entry* e = Find(base);
    if (!growing && !bearing) {
        if (e) Drop(static_cast<size_t>(e - entries_.data()));
        return;
    }
    if (!e) {
        // Only a started plant joins: it is then sure to leave through OnDestroy.
        if (!base.growthStarted_) return;
        base.growthSlot_ = entries_.size();
        base.growth_ = this;
        e = &entries_.emplace_back();
        e->base = &base;
    }
    Fill(*e, base);
}

void FarmGrowth::Remove(VegetableBase& base) {
    if (Entry* e = Find(base)) Drop(static_cast<size_t>(e - entries_.data()));
}

void FarmGrowth::Drop(size_t index) {
    Entry& e = entries_[index];
    e.base->growthSlot_ = kNoSlot;
    e.base->growth_ = nullptr;
    e = Entry{};
    ++holes_;
}

void FarmGrowth::Clear() {
    for (Entry& e : entries_) {
        if (!e.base) continue;
        e.base->growthSlot_ = kNoSlot;
        if (e.base->growth_ == this) e.base->growth_ = nullptr;
    }
    entries_.clear();
    holes_ = 0;
}

void FarmGrowth::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].base) continue;
        if (out != i) {
            entries_[out] = entries_[i];
            entries_[out].base->growthSlot_ = out;
        }
        ++out;
    }
    entries_.resize(out);
    holes_ = 0;
}

void FarmGrowth::Tick(float deltaTime) {
    // By index and re-read after every call into a plant: what it does (a fruit made, a stage shown)
    // may add entries. Entries added now first run next frame, as new objects used to.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!(e.flags & kRunning)) continue;  // holes have no flags
        VegetableBase* base = e.base;
        if (e.flags & kBearing) {
            if (e.flags & kFruitCheck) base->CheckFruitPoints();
            continue;
        }

        VegetableData& d = *e.record;
        if (e.flags & kBoosting) {
            base->UpdateGrowthProgress();  // counts the boost down, and ends it
        } else {
            d.progress = growth::Step(d.progress, d.totalGrowthTime, deltaTime);
        }
        const Entry& now = entries_[i];
        if (now.base != base) continue;
        // Only a new stage or a completion needs the plant's objects.
        if (d.progress < 1.f && VegetableBase::StageIndexOf(d.progress, now.stageCount) == now.stage)
            continue;
        base->HandleGrowthStages();
    }
    // Holes are closed up only here, between frames' passes, and not for every single one.
    if (holes_ > 0 && holes_ * 8 >= entries_.size()) Compact();
}

}  // namespace game
