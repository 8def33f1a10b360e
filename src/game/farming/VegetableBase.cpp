/*
 * Grows a plant or fruit from its shared record: frame steps and the offline catch-up raise
 * progress, progress picks the visible stage, and reaching 1 sets isGrown, which opens the harvest
 * or, on a fertile plant, lets fruits appear. SetData binds the record first; OnStart then catches
 * up and joins the growth. Changes that the farm's growth table must know of are passed on by
 * SyncGrowth. A fruit is another instance of this class with parent set, so its harvest edits the
 * plant's record and its destruction makes the plant look for empty points again.
 */
#include "game/farming/VegetableBase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/audio/UISound.h"
#include "game/core/GrowthRules.h"
#include "game/core/ItemsManager.h"
#include "game/core/Session.h"
#include "game/core/Vegetable.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmGrowth.h"
#include "game/farming/FetusPoint.h"
#include "game/farming/VegetableView.h"
#include "game/inventory/Inventory.h"
#include "game/persistence/Saves.h"
#include "game/ui/Tutorial.h"

namespace game {

namespace {

// The game's absolute clock.
int64_t Now(const eng::Component& component) {
    return Session::Of(component).clock.Now();
}

// Gives -1 without a save, which cannot match the tutorial step that Action tests for.
int TrainingState(const eng::Component& component) {
    const Saves* saves = Session::Of(component).Get<Saves>();
    return saves ? saves->Save.playerData.trainingState : -1;
}

// Follows the fruit naming of the plant: "Plant-3" bears "Fruit-3-1", "Fruit-3-2", ...
std::string FruitName(const std::string& plantName, int number) {
    // A name without the prefix is used whole: "Tomato" would bear "Fruit-Tomato-1".
    constexpr std::string_view prefix = "Plant-";
    std::string_view base = plantName;
    if (base.substr(0, prefix.size()) == prefix) base.remove_prefix(prefix.size());
    return fmt::format("Fruit-{}-{}", base, number);
}

}  // namespace

void VegetableBase::SetData(VegetableDataPtr _vegetableData, bool deferSavedFruits) {
    // SetData runs before OnStart, so the view has to be found here for the first stage and scale
    // to show.
    if (!_vegetableView) _vegetableView = GetComponent<VegetableView>();
    stageCount_ = _vegetableView ? _vegetableView->stageCount() : 0;
    vegetableData = std::move(_vegetableData);
    if (!vegetableData) {
        SyncGrowth();  // nothing grows without a record
        return;
    }
    VegetableData& d = *vegetableData;

    // Zero means never stamped. A saved record keeps its old stamp, from which CheckOfflineGrowth
    // measures the time away.
    if (d.plantedTime == 0) {
        d.plantedTime = Now(*this);
        eng::Log::Debug("vegetable {}: planted at {}", d.itemId, d.plantedTime);
    }

    UpdateVisualStageImmediately();
    if (_vegetableView && _vegetableView->stageCount() > 0) transform().SetLocalScale(d.weight);

    _vegetable = dynamic_cast<Vegetable*>(ItemsManager::GetItemById(Session::Of(*this), d.itemId));
    // From now on this plant grows the record, and the save keeps its stamp in step.
    if (_vegetable && _vegetableView) d.keptAsRead = false;
    SyncGrowth();

    if (_vegetable && _vegetable->isFertile && _vegetableView) {
        auto& points = _vegetableView->fetusPoints;
        if (d.fetusData.size() > points.size()) {
            // Only an edited save holds more fruits than the plant has places for; those cannot grow.
            eng::Log::Warning("vegetable {}: {} saved fruits but {} fruit points; the extra ones are dropped",
                              d.itemId, d.fetusData.size(), points.size());
            // Keeps points[i] in range below. The record is shared, so the cut reaches the next
            // save as well.
            d.fetusData.resize(points.size());
        }
        if (deferSavedFruits && !d.fetusData.empty()) {
            savedFruitsPending_ = true;
        } else {
            // These records are already in fetusData; passing true would try to append them again
            // and save once per fruit.
            for (size_t i = 0; i < d.fetusData.size(); ++i) SetFetus(d.fetusData[i], points[i], false);
        }
    }

    if (_vegetableView) {
        // The flags come from the record, while the materials belong to the newly made object, so
        // the look has to be applied again.
        if (d.isGold) _vegetableView->SetGold();
        if (d.isRainbow) _vegetableView->SetRainbow();
    }
}

void VegetableBase::OnStart() {
    growthStarted_ = true;
    growthRunning_ = true;
    _vegetableView = GetComponent<VegetableView>();
    stageCount_ = _vegetableView ? _vegetableView->stageCount() : 0;
    // Cleared before the catch-up because CheckOfflineGrowth opens it only at the moment a plant
    // becomes grown; one that was grown earlier needs the separate test below.
    canInteraction = false;
    CheckOfflineGrowth();
    // A rebuilt specimen may have grown in its catch-up before it became active.
    if (isGrown && _vegetable && !_vegetable->isFertile && !harvested_) canInteraction = true;
    SyncGrowth();
}

void VegetableBase::OnEnable() {
    if (!growthStarted_) return;  // OnStart adds it
    growthRunning_ = true;
    SyncGrowth();
}

void VegetableBase::OnDisable() {
    growthRunning_ = false;
    // Goes straight to the table the plant is in. A plant in no table has nothing to pause, so the
    // farm is not looked up.
    if (growth_) growth_->Sync(*this);
}

void VegetableBase::OnDestroy() {
    growthStarted_ = false;  // never joins a table again
    growthRunning_ = false;
    // The table refers to this object and its record, so the entry has to go before they do.
    if (growth_) growth_->Remove(*this);
    // The fruit point this fruit held reads empty from now on: its plant looks at its points again.
    if (VegetableBase* plant = parent.get(); plant && !plant->fruitCheckDue_) {
        plant->fruitCheckDue_ = true;
        plant->SyncGrowth();
    }
}

void VegetableBase::CheckFruitPoints() {
    if (savedFruitsPending_) {
        fruitCheckDue_ = false;  // GrowSavedFruits asks again
        SyncGrowth();
        return;
    }
    CheckSpawnFetus();
    // Until a fruit goes, nothing can change at points that all hold one (or have no anchor); a point
    // left empty (no fruit could be made) is tried again every frame.
    if (!_vegetableView) return;
    for (const FetusPoint& point : _vegetableView->fetusPoints) {
        if (point.point && point.empty()) return;
    }
    fruitCheckDue_ = false;
    SyncGrowth();
}

// Prefers the table the plant already belongs to and looks up the farm only while it is in none.
// Without a farm the call does nothing, so it can be made at any point of the plant's life.
void VegetableBase::SyncGrowth() {
    FarmGrowth* table = growth_;
    if (!table) {
        Farm* farm = Session::Of(*this).Get<Farm>();
        table = farm ? &farm->growth() : nullptr;
    }
    if (table) table->Sync(*this);
}

void VegetableBase::GrowSavedFruits() {
    if (!savedFruitsPending_) return;
    savedFruitsPending_ = false;
    if (!vegetableData || !_vegetableView) return;
    auto& points = _vegetableView->fetusPoints;
    const auto& saved = vegetableData->fetusData;
    for (size_t i = 0; i < saved.size() && i < points.size(); ++i) {
        SetFetus(saved[i], points[i], false);
        // Brings the new fruit to its present stage at once instead of waiting for its OnStart.
        // The stamp moves along, so the catch-up in OnStart adds only the time since this one.
        if (VegetableBase* fruit = points[i].fetusBase.get()) fruit->CheckOfflineGrowth();
    }
    // CheckFruitPoints switched the check off while the fruits were pending, and points beyond the
    // saved fruits may still be free for new ones.
    fruitCheckDue_ = true;
    SyncGrowth();
}

void VegetableBase::CatchUpWithFruits() {
    CheckOfflineGrowth();
    if (!_vegetableView) return;
    for (FetusPoint& point : _vegetableView->fetusPoints) {
        if (VegetableBase* fruit = point.fetusBase.get()) fruit->CheckOfflineGrowth();
    }
}

void VegetableBase::CheckOfflineGrowth() {
    if (!vegetableData || !_vegetable || !_vegetableView) return;
    VegetableData& d = *vegetableData;
    const int64_t now = Now(*this);
    // Without a stamp the time away is unknown, so growth is counted from now on and nothing is
    // added.
    if (d.plantedTime == 0) {
        d.plantedTime = now;
        eng::Log::Debug("vegetable {}: stamped at {}", d.itemId, now);
        return;
    }
    // The save store re-stamps growing records before each write, so the stamp covers the progress
    // made and the catch-up counts only the time away.
    const growth::CatchUp caught = growth::CatchUpOffline(d.progress, d.totalGrowthTime, d.plantedTime, now);
    // A repeated call at the same clock reading ends here and leaves progress and stamp as they
    // are.
    if (caught.awaySeconds <= 0.0) return;
    const double elapsed = caught.awaySeconds;
    const float before = d.progress;
    const int64_t stamp = d.plantedTime;
    d.progress = caught.progress;
    d.plantedTime = caught.plantedTime;

    eng::Log::Debug(
        "vegetable {} ({}): stamp {}, clock {}, away {:.1f} s ({:.1f} min), progress {:.1f}% -> {:.1f}%",
        d.itemId, _vegetable->itemName.ru, stamp, now, elapsed, elapsed / 60.0, before * 100.f,
        d.progress * 100.f);

    UpdateVisualStageImmediately();
    // The isGrown test makes this change happen once, whether the catch-up or
    // CheckGrowthCompletion gets there first.
    if (d.progress >= 1.f && !isGrown) {
        isGrown = true;
        if (!_vegetable->isFertile) canInteraction = true;
        _vegetableView->GrowthComplete();
    }
    SyncGrowth();
}

// Needs a bound record, which is read without a check.
void VegetableBase::UpdateGrowthProgress() {
    VegetableData& d = *vegetableData;
    if (d.progress >= 1.f) return;
    const float dt = eng::Time::deltaTime();
    float speed = 1.f;
    // The frame in which the boost runs out still counts in full at the boosted speed: with 0.01 s
    // left and a frame of 0.02 s, the whole 0.02 s gets the multiplier.
    if (_fastGrowthTimeLeft > 0.f) {
        _fastGrowthTimeLeft -= dt;
        speed = _fastGrowthMultiplier;
        if (_fastGrowthTimeLeft <= 0.f) {
            _fastGrowthTimeLeft = 0.f;
            eng::Log::Debug("vegetable {}: fast growth ended", d.itemId);
            SyncGrowth();
        }
    }
    d.progress = growth::Step(d.progress, d.totalGrowthTime, dt, speed);
}

void VegetableBase::HandleGrowthStages() {
    // With 5 stages each step is 0.25 wide, so progress 0.6 gives index 2 and the first three
    // stages show. The last index is reached only at progress 1.
    const int index = StageIndexFor(stageCount_);
    // The view is touched only when the index moves; otherwise every stage object would be set
    // again on each call.
    if (index != currentStageIndex) {
        currentStageIndex = index;
        SyncGrowth();
        _vegetableView->SetActiveStage(index, true);
    }
    CheckGrowthCompletion();
}

void VegetableBase::CheckGrowthCompletion() {
    if (vegetableData->progress < 1.f || isGrown) return;
    isGrown = true;
    currentStageIndex = stageCount_ - 1;
    // A fertile plant keeps canInteraction false; CheckSpawnFetus grows fruits on it instead, and
    // those are harvested as objects of their own.
    if (!_vegetable->isFertile) canInteraction = true;
    SyncGrowth();
    _vegetableView->GrowthComplete();
}

int VegetableBase::CalculateCurrentStageIndex() const {
    return StageIndexFor(_vegetableView ? _vegetableView->stageCount() : 0);
}

int VegetableBase::StageIndexFor(int n) const {
    return vegetableData ? StageIndexOf(vegetableData->progress, n) : 0;
}

// Leaves currentStageIndex alone, so the next HandleGrowthStages may set the same stage once more,
// with no visible difference.
void VegetableBase::UpdateVisualStageImmediately() {
    if (!_vegetableView) return;
    _vegetableView->SetActiveStage(CalculateCurrentStageIndex(), true);
}

void VegetableBase::AddFastGrowth(float time) {
    if (isGrown || _fastGrowthTimeLeft > 0.f) return;
    // The return above leaves no time running here, so boosts do not stack: a second call during a
    // 10 s boost adds nothing.
    _fastGrowthTimeLeft += time;
    SyncGrowth();
    eng::Log::Debug("vegetable {}: fast growth for {} s", vegetableData ? vegetableData->itemId : -1, time);
}

void VegetableBase::UpdateChanceModify(float chanceBigVegetable, float goldChance, float rainbowChance) {
    if (!vegetableData || !_vegetable) return;
    VegetableData& d = *vegetableData;

    // A roll of 4.2 passes a chance of 5 and a roll of 7 does not. Testing for more than 0 keeps a
    // chance of 0 from winning on a roll of exactly 0. Once big, a specimen is not rolled again,
    // so its weight stays fixed.
    if (chanceBigVegetable > 0.f && !d.isBig) {
        if (chanceBigVegetable >= eng::Random::Range(0.f, 100.f)) {
            d.isBig = true;
            d.weight = eng::Random::Range(_vegetable->minimumBigWeight, _vegetable->maximumBigWeight);
            transform().SetLocalScale(d.weight);
        }
    }
    if (_vegetable->isFertile) return;

    // Both rolls are made before either is applied. If both win, neither counts, and a specimen
    // that already has one look cannot gain the other, so isGold and isRainbow are not both set
    // here.
    const bool gold = goldChance > 0.f && goldChance >= eng::Random::Range(0.f, 100.f);
    const bool rainbow = rainbowChance > 0.f && rainbowChance >= eng::Random::Range(0.f, 100.f);
    if (gold && !rainbow && !d.isRainbow) {
        d.isGold = true;
        if (_vegetableView) _vegetableView->SetGold();
    }
    if (rainbow && !gold && !d.isGold) {
        d.isRainbow = true;
        if (_vegetableView) _vegetableView->SetRainbow();
    }
}

void VegetableBase::CheckSpawnFetus() {
    // The saved fruits' places are taken, though their objects are not made yet.
    if (savedFruitsPending_) return;
    if (!isGrown || !_vegetable || !_vegetable->isFertile || !_vegetableView) return;
    Farm* farm = Session::Of(*this).Get<Farm>();
    if (!farm || !_vegetable->fetus.get() || !_vegetable->fetusPrefabTemplate) return;
    for (FetusPoint& point : _vegetableView->fetusPoints) {
        // A point without an anchor has nowhere to attach a fruit and is passed over.
        if (!point.empty() || !point.point) continue;
        VegetableDataPtr record = farm->GenerateFetusData(_vegetable->fetus.get());
        if (record) SetFetus(record, point, true);
    }
}

void VegetableBase::SetFetus(const VegetableDataPtr& fetusData, FetusPoint& fetusPoint, bool needSave) {
    if (!fetusData || !_vegetable || !_vegetable->fetusPrefabTemplate || !fetusPoint.point) return;
    eng::Transform& anchor = fetusPoint.point->transform();
    const eng::Quat rotation = eng::Euler(fetusData->rotation);
    eng::GameObject* fruit =
        _vegetable->fetusPrefabTemplate->Instantiate(scene(), anchor.position(), rotation);
    if (!fruit) return;
    // The number counts fruits ever created, not those hanging now, so a regrown fruit does not
    // reuse the name of a harvested one.
    fruit->SetName(FruitName(gameObject().name(), ++fruitsCreated_));
    fruit->transform().SetParent(&anchor, false);

    auto* fruitBase = fruit->GetComponent<VegetableBase>();
    if (fruitBase) {
        fruitBase->parent = this;
        fruitBase->SetData(fetusData);
    }
    // Comes after the parenting, so the fruit sits exactly on its anchor whatever offset the
    // parenting left.
    fruit->transform().SetLocalPosition(eng::Vec3(0.f));
    fetusPoint.fetusBase = fruitBase;
    eng::Log::Debug("!FetusData ID: {}", fetusData->itemId);

    if (needSave) {
        // The record joins the plant's list before the save is written; in the other order that
        // save would miss the new fruit.
        AddFets(fetusData);
        if (auto* saves = Session::Of(*this).Get<Saves>()) saves->SaveProgress();
    }
}

void VegetableBase::AddFets(const VegetableDataPtr& fetusData) {
    if (!vegetableData || !_vegetableView) return;
    // The same limit that SetData enforces on loading, so a list built here is not cut later.
    if (vegetableData->fetusData.size() >= _vegetableView->fetusPoints.size()) return;
    vegetableData->fetusData.push_back(fetusData);
}

void VegetableBase::RemoveFetus(const VegetableDataPtr& _vegetableData) {
    if (!vegetableData) return;
    auto& list = vegetableData->fetusData;
    // Compares pointers, not contents: another fruit with equal values stays.
    list.erase(std::remove(list.begin(), list.end(), _vegetableData), list.end());
}

void VegetableBase::Action() {
    // Without an inventory the harvest would be lost; a plant already harvested this frame (its
    // object goes at the frame's end) must not give a second specimen.
    Session& session = Session::Of(*this);
    Inventory* inventory = session.Get<Inventory>();
    if (!isGrown || !vegetableData || harvested_ || !inventory) return;
    // Tested before harvested_ is set, so a full inventory leaves the plant ready for another try.
    if (inventory->CheckInventoryFull()) return;
    harvested_ = true;
    canInteraction = false;

    // The specimen gets its own copy of the values, because the growth record leaves the farm
    // below.
    auto harvested = std::make_shared<HarvestedVegetable>();
    harvested->itemId = vegetableData->itemId;
    harvested->amount = 1;
    harvested->isNull = false;
    harvested->weight = vegetableData->weight;
    harvested->isGold = vegetableData->isGold;
    harvested->isRainbow = vegetableData->isRainbow;

    if (auto* tutorial = Session::Of(*this).Get<Tutorial>(); TrainingState(*this) == 2 && tutorial)
        tutorial->NextStep();
    inventory->AddItem(harvested, true);

    // For a fruit the record sits in its plant's list; left there, it would be saved and grown
    // again on the next load.
    if (VegetableBase* plant = parent.get()) plant->RemoveFetus(vegetableData);
    Farm* farm = session.Get<Farm>();
    if (farm) farm->RemoveVegetable(vegetableData);

    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlayHorvest(true);
    if (farm) farm->CreateGrowthParticle(transform().position());
    // Destroyed last, since the position is still needed above. For a fruit, OnDestroy then makes
    // the plant check its points, and a new fruit can take the place.
    scene().Destroy(&gameObject());
}

}  // namespace game
