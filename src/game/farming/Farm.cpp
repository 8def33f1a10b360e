/*
 * Keeps the field's objects and the saved records in step. Once the catalogue is ready, saved
 * plants are queued, sorted by distance and built in batches over several ticks, while their saved
 * fruits wait in a second queue; sprinklers are placed in one go. Planting takes the same
 * CreatePlant path with needSave true, which also registers the record and writes the save.
 * Removal matches records by pointer, so the object and the list must share the same record.
 * Lookups of the save store tolerate its absence.
 */
#include "game/farming/Farm.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/audio/UISound.h"
#include "game/core/ItemsManager.h"
#include "game/core/Seed.h"
#include "game/core/SeedData.h"
#include "game/core/Session.h"
#include "game/core/SprinklerItem.h"
#include "game/core/Vegetable.h"
#include "game/farming/Sprinkler.h"
#include "game/farming/VegetableBase.h"
#include "game/inventory/Inventory.h"
#include "game/persistence/Saves.h"
#include "game/ui/Tutorial.h"

namespace game {

namespace {

// The identity rotation, written with w first.
const eng::Quat kNoRotation{1.f, 0.f, 0.f, 0.f};

Saves* SavesOf(const eng::Component& component) {
    return Session::Of(component).Get<Saves>();
}

void Save(const eng::Component& component) {
    if (Saves* saves = SavesOf(component)) saves->SaveProgress();
}

// Without a save store the state is -1, which matches no step tested here, so planting then never
// advances the tutorial.
int TrainingState(const eng::Component& component) {
    const Saves* saves = SavesOf(component);
    return saves ? saves->Save.playerData.trainingState : -1;
}

void NextTutorialStep(const eng::Component& from) {
    if (auto* tutorial = Session::Of(from).Get<Tutorial>()) tutorial->NextStep();
}

// Points into the live save data rather than at a copy; null means no purchased bonuses, which
// DrawSpecimen counts as 0.
const save::Purchased* Bought(const eng::Component& component) {
    const Saves* saves = SavesOf(component);
    return saves ? &saves->Save.playerData.purchased : nullptr;
}

// Growth time, big, gold, rainbow and weight, drawn in this order for every new plant and fruit.
struct Specimen {
    float totalGrowthTime = 0.f;
    bool isBig = false;
    bool isGold = false;
    bool isRainbow = false;
    float weight = 0.f;
};

// Chances are percentages compared with a draw from 0 to 100. With a gold chance of 2 and a
// purchased bonus of 3, a draw of 4.1 is within 5 and gives gold. Fertile kinds skip both colour
// draws and so are never gold or rainbow.
Specimen DrawSpecimen(const Vegetable& v, float goldChance, float rainbowChance,
                      const save::Purchased* bought) {
    Specimen s;
    s.totalGrowthTime = eng::Random::Range(v.minGrowthTime, v.maxGrowthTime);
    s.isBig = eng::Random::Range(0.f, 100.f) <= v.chanceBigVegetable;
    bool goldHit = false, rainbowHit = false;
    if (!v.isFertile) {
        // Both numbers are drawn before either is tested, so a gold hit does not change how many
        // random values are used up.
        const float g = eng::Random::Range(0.f, 100.f);
        const float h = eng::Random::Range(0.f, 100.f);
        goldHit = g <= goldChance + (bought ? bought->bonusGoldenChance : 0.f);
        rainbowHit = h <= rainbowChance + (bought ? bought->bounsRainbowChance : 0.f);
    }
    // Depends on isBig, so the size has to be settled before the weight is drawn.
    s.weight = s.isBig ? eng::Random::Range(v.minimumBigWeight, v.maximumBigWeight)
                       : eng::Random::Range(v.minimumDefaultWeight, v.maximumDefaultWeight);
    s.isGold = goldHit;
    // Gold wins when both hit, so a specimen is never both.
    s.isRainbow = rainbowHit && !goldHit;
    return s;
}

}  // namespace

void Farm::OnCreate() {
    Session::Of(*this).Attach(*this);
    // The saved field is rebuilt the moment the catalogue becomes usable, never earlier.
    Session::Of(*this).onCatalogueReady = [this] { InitializationVegetablesPlanted(); };
}

// Plants are built before the fruit queue is served, so a plant built in this tick can already get
// its fruits in it. Growth runs last and sees what both steps added.
void Farm::OnTick() {
    BuildQueuedPlants(kSavedPlantsPerFrame);
    GrowQueuedSavedFruits(kSavedFruitPlantsPerFrame);
    growth_.Tick(eng::Time::deltaTime());
}

// Builds up to the given number of plants from the cursor onwards. A record that yields no object
// still uses up its place in the batch, so a bad record cannot hold up the queue.
void Farm::BuildQueuedPlants(size_t plants) {
    // CreatePlant passes this flag to SetData, which is how a plant from the saved queue is told
    // apart from one made through SetVegetable.
    rebuilding_ = true;
    for (size_t made = 0; made < plants && plantQueueNext_ < plantQueue_.size(); ++made) {
        QueuedPlant& q = plantQueue_[plantQueueNext_++];
        CreatePlant(q.record, q.record->position, q.record->rotation, false, q.name);
        // Drops the queue's share of the record; the entry itself stays until the whole queue is
        // done.
        q.record.reset();
    }
    rebuilding_ = false;
    // Entries are passed over by moving the cursor, not erased from the front, which would shift
    // the rest each time. List and cursor are reset together so that plantsAwaitingRebuild, their
    // difference, stays right.
    if (plantQueueNext_ == plantQueue_.size() && !plantQueue_.empty()) {
        plantQueue_.clear();
        plantQueueNext_ = 0;
    }
}

void Farm::GrowQueuedSavedFruits(size_t plants) {
    for (size_t made = 0; made < plants && savedFruitNext_ < savedFruitQueue_.size(); ++made) {
        // A plant dug up meanwhile took its fruit records with it.
        if (VegetableBase* plant = savedFruitQueue_[savedFruitNext_++].get()) plant->GrowSavedFruits();
    }
    if (savedFruitNext_ == savedFruitQueue_.size() && !savedFruitQueue_.empty()) {
        savedFruitQueue_.clear();
        savedFruitNext_ = 0;
    }
}

void Farm::OnDestroy() {
    plantQueue_.clear();
    plantQueueNext_ = 0;
    savedFruitQueue_.clear();
    savedFruitNext_ = 0;
    growth_.Clear();
    Session& session = Session::Of(*this);
    // If the session holds another farm by now, that farm's registration and callback must be left
    // alone. Otherwise the callback has to go, since it captures this.
    if (session.Get<Farm>() != this) return;
    session.Detach(*this);
    session.onCatalogueReady = nullptr;
}

// The counter starts at 0 with each Farm and is not saved, so a name identifies an object only
// while this farm lives. The number is used up even if creating the plant then fails.
std::string Farm::NextPlantName() {
    return "Plant-" + std::to_string(++plantsNamed_);
}

std::string Farm::NextSprinklerName() {
    return "Sprinkler-" + std::to_string(++sprinklersNamed_);
}

// Expects a usable catalogue, since each record is resolved to its item by id. Without a save
// store no plants are queued, but the periodic routine still starts.
void Farm::InitializationVegetablesPlanted() {
    if (const Saves* saves = SavesOf(*this)) {
        // The queue is a copy: creating the objects must not be disturbed by edits of the list.
        const std::vector<VegetableDataPtr>& planted = saves->plantedVegetables;
        plantQueue_.clear();
        plantQueueNext_ = 0;
        plantQueue_.reserve(planted.size());
        for (const auto& record : planted) {
            // Named in the list's order, whenever each is built.
            if (record) plantQueue_.push_back({record, NextPlantName()});
        }
        // Nearest the view first: the first frame shows what is around the player, and the farther
        // plants follow over the next frames.
        const eng::Vec3 from = eng::Camera::main ? eng::Camera::main->transform().position() : eng::Vec3(0.f);
        // Squared distances give the same order as real ones and need no square root. The sort is
        // stable, so plants equally far away keep the order of the saved list. Without a main
        // camera, distance is measured from the origin.
        std::stable_sort(plantQueue_.begin(), plantQueue_.end(),
                         [from](const QueuedPlant& a, const QueuedPlant& b) {
                             const eng::Vec3 da = a.record->position - from, db = b.record->position - from;
                             return glm::dot(da, da) < glm::dot(db, db);
                         });
        size_t fruits = 0;
        for (const auto& q : plantQueue_) fruits += q.record->fetusData.size();
        // One line for the whole field: a line per record would be thousands on a big farm.
        eng::Log::Info("farm: rebuilding {} saved plants with {} fruit records, the nearest {} at once",
                       plantQueue_.size(), fruits, std::min(plantQueue_.size(), kSavedPlantsAtOnce));
        // With 1200 saved plants, 500 are built here and the other 700 follow in three ticks of
        // 250, 250 and 200.
        BuildQueuedPlants(kSavedPlantsAtOnce);
    }
    StartRoutine(ExecuteEvery5Seconds());
    InitializationSprinklersPlaced();
}

void Farm::InitializationSprinklersPlaced() {
    const Saves* saves = SavesOf(*this);
    if (!saves) return;
    // A copy of the list, so the loop does not depend on the live one staying unchanged while
    // objects are created. Passing false below keeps the records from being registered a second
    // time.
    const auto placed = saves->Save.farmData.sprinklersData;
    for (const auto& record : placed) {
        if (record) PlaceSprinkler(record->position, record, false);
    }
}

// Saved plant rotations are a unit quaternion's x, y, z with w kept non-negative (q and -q are the
// same rotation), so w follows from them and a rebuilt plant faces exactly as it was planted. Values
// that cannot come from a unit quaternion (an edited save) are read as (x, y, z, 1), normalised.
eng::Quat Farm::PlantRotationFromSaved(eng::Vec3 saved) {
    const float lengthSq = glm::dot(saved, saved);
    if (lengthSq <= 1.f)
        return glm::normalize(eng::Quat(std::sqrt(1.f - lengthSq), saved.x, saved.y, saved.z));
    return glm::normalize(eng::Quat(1.f, saved.x, saved.y, saved.z));
}

eng::Vec3 Farm::PlantRotationToSaved(eng::Quat rotation) {
    rotation = glm::normalize(rotation);
    // The reader takes the positive root for w, so the sign has to be settled here. A turn of 270
    // degrees about Y has w = -0.7071 and y = 0.7071; it is flipped and saved with y = -0.7071,
    // the same rotation.
    if (rotation.w < 0.f) rotation = -rotation;
    return {rotation.x, rotation.y, rotation.z};
}

eng::GameObject* Farm::SetVegetable(const VegetableDataPtr& vegetableData, eng::Vec3 position,
                                    eng::Vec3 rotation, bool needSave) {
    if (!vegetableData) return nullptr;
    return CreatePlant(vegetableData, position, rotation, needSave, NextPlantName());
}

// With needSave true the record is new: the passed rotation is ignored, a random heading is drawn,
// the planting effect is shown and the record is registered and written. With false the saved
// rotation is used and the list stays as it is. An unknown item or missing template returns null
// before the record or the list is touched.
eng::GameObject* Farm::CreatePlant(const VegetableDataPtr& vegetableData, eng::Vec3 position,
                                   eng::Vec3 rotation, bool needSave, const std::string& name) {
    auto* entry =
        dynamic_cast<Vegetable*>(ItemsManager::GetItemById(Session::Of(*this), vegetableData->itemId));
    if (!entry) {
        eng::Log::Warning("farm: planted record {} names no vegetable; it is kept but not shown",
                          vegetableData->itemId);
        return nullptr;
    }
    if (!entry->vegetableViewTemplate) {
        eng::Log::Error("farm: vegetable {} has no field template '{}'", entry->id, entry->vegetableView);
        return nullptr;
    }

    eng::Quat q;
    if (needSave) {
        q = eng::Euler(0.f, eng::Random::Range(0.f, 360.f), 0.f);
    } else {
        q = PlantRotationFromSaved(rotation);
    }
    eng::GameObject* plant = entry->vegetableViewTemplate->Instantiate(scene(), position, q);
    if (!plant) return nullptr;
    plant->SetName(name);
    // Stores the heading actually used, so a new plant faces the same way when it is next rebuilt.
    vegetableData->rotation = PlantRotationToSaved(q);

    if (auto* base = plant->GetComponent<VegetableBase>()) {
        base->SetData(vegetableData, rebuilding_);
        // Asked only after SetData has given the plant its record. The queue holds references, not
        // owners, so the plant may be gone when its turn comes.
        if (base->savedFruitsPending()) savedFruitQueue_.emplace_back(base);
        // A rebuilt plant and its fruits catch up now: the periodic save's first write comes before
        // they first become active, and the save store re-stamps every growing record as it writes,
        // which would otherwise wipe out the time spent away.
        if (!needSave) base->CatchUpWithFruits();
    } else {
        eng::Log::Error("farm: template '{}' has no VegetableBase", entry->vegetableView);
    }

    if (needSave) {
        if (_visualGrowth) _visualGrowth->Instantiate(scene(), position, q);
        // Registered only now that the object exists, so a failed creation leaves no record
        // behind, and before the write, so that the save contains the new plant.
        if (Saves* saves = SavesOf(*this)) saves->plantedVegetables.push_back(vegetableData);
        Save(*this);
    }
    return plant;
}

// The checks run before any effect: a null seed or one without a vegetable fails at once, and if
// no object can be made the sound and the tutorial step are skipped too.
bool Farm::PlaceSeed(eng::Vec3 point, Seed* seed) {
    Vegetable* v = seed ? seed->vegetable.get() : nullptr;
    if (!v) {
        eng::Log::Warning("farm: seed {} grows no vegetable", seed ? seed->id : -1);
        return false;
    }
    auto record = std::make_shared<VegetableData>();
    record->itemId = v->id;
    record->position = point;
    eng::Log::Info("farm: planting vegetable {}", v->id);

    const Specimen s = DrawSpecimen(*v, goldChance, rainbowChance, Bought(*this));
    record->totalGrowthTime = s.totalGrowthTime;
    record->isBig = s.isBig;
    record->weight = s.weight;
    record->isGold = s.isGold;
    record->isRainbow = s.isRainbow;

    // The zero rotation is a placeholder; with needSave true CreatePlant draws the heading itself.
    if (!SetVegetable(record, point, eng::Vec3(0.f), true)) return false;

    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlayGrowth(true);
    eng::Log::Info("Set Vegetable");
    if (TrainingState(*this) == 1 && seed->id == 1) NextTutorialStep(*this);
    return true;
}

// Uses the same draw as a new plant, with the farm's chances and the purchased bonuses, but makes
// no object and adds nothing to the planted list.
VegetableDataPtr Farm::GenerateFetusData(Vegetable* vegetable) {
    if (!vegetable) return nullptr;
    auto record = std::make_shared<VegetableData>();
    record->itemId = vegetable->id;
    const Specimen s = DrawSpecimen(*vegetable, goldChance, rainbowChance, Bought(*this));
    record->totalGrowthTime = s.totalGrowthTime;
    record->weight = s.weight;
    record->isGold = s.isGold;
    record->isRainbow = s.isRainbow;
    // Degrees about Y, unlike a plant's record, which holds quaternion parts;
    // PlantRotationFromSaved must not be used on it.
    record->rotation = {0.f, eng::Random::Range(0.f, 360.f), 0.f};
    return record;
}

void Farm::PlaceSprinkler(eng::Vec3 point, const SprinklerDataPtr& sprinklerData, bool needSave) {
    if (!sprinklerData) return;
    auto* entry =
        dynamic_cast<SprinklerItem*>(ItemsManager::GetItemById(Session::Of(*this), sprinklerData->itemId));
    if (!entry) return;
    eng::Log::Info("[{}] placing at ({}, {}, {})", entry->itemName.en, point.x, point.y, point.z);
    if (!entry->prefabInWorldTemplate) {
        eng::Log::Error("[{}] has no world template '{}'", entry->itemName.en, entry->prefabInWorld);
        return;
    }
    eng::GameObject* object = entry->prefabInWorldTemplate->Instantiate(scene(), point, kNoRotation);
    if (!object) return;
    object->SetName(NextSprinklerName());
    // Multiplying from the left turns the object about the world's vertical axis on top of the
    // rotation its template gave it. The angle is drawn at every placement, rebuilt sprinklers
    // included, and is not written to the record here.
    object->transform().SetRotation(eng::Euler(0.f, eng::Random::Range(0.f, 360.f), 0.f) *
                                    object->transform().rotation());

    if (auto* sprinkler = object->GetComponent<Sprinkler>()) sprinkler->SetData(sprinklerData);

    if (needSave) {
        if (Saves* saves = SavesOf(*this)) saves->Save.farmData.sprinklersData.push_back(sprinklerData);
        Save(*this);
        eng::Log::Info("[SprinklersData]: {}", sprinklerData->lifeTime);
    }
}

// The comparison is between pointers, so two plants with identical values remain distinct and only
// the one passed in is dropped.
void Farm::RemoveVegetable(const VegetableDataPtr& vegetableData) {
    if (Saves* saves = SavesOf(*this)) {
        auto& list = saves->plantedVegetables;
        list.erase(std::remove(list.begin(), list.end(), vegetableData), list.end());
    }
    Save(*this);
}

void Farm::RemoveSprinkler(const SprinklerDataPtr& sprinklerData) {
    if (Saves* saves = SavesOf(*this)) {
        auto& list = saves->Save.farmData.sprinklersData;
        list.erase(std::remove(list.begin(), list.end(), sprinklerData), list.end());
    }
    Save(*this);
}

// A fruit is replaced by its parent first, so digging at a fruit removes the whole plant. The seed
// is handed back only if the item has one; the plant goes either way.
void Farm::RemoveVegetableBase(VegetableBase* vegetableBase) {
    if (!vegetableBase) return;
    VegetableBase* target = vegetableBase->parent ? vegetableBase->parent.get() : vegetableBase;
    if (!target->gameObject().alive()) return;
    // A plant dug twice in one frame (its object goes at the frame's end) gives its seed back once.
    Saves* saves = SavesOf(*this);
    // This test works because the first dig erases the record further down: a second call in the
    // same frame no longer finds it and returns before adding another seed.
    if (saves && target->vegetableData) {
        const auto& list = saves->plantedVegetables;
        if (std::find(list.begin(), list.end(), target->vegetableData) == list.end()) return;
    }

    Vegetable* entry = target->_vegetable;
    if (entry && entry->seed.get()) {
        auto seed = std::make_shared<SeedData>();
        seed->itemId = entry->seed->id;
        seed->amount = 1;
        seed->isNull = false;
        seed->isSeed = true;
        if (auto* inventory = Session::Of(*this).Get<Inventory>()) inventory->AddItem(seed, true);
    }
    scene().Destroy(&target->gameObject());
    // The object is destroyed at the frame's end, so target can still be read here. The record
    // must leave the list before Save, or the dug plant would be written and come back on the next
    // load.
    if (saves && target->vegetableData) {
        auto& list = saves->plantedVegetables;
        list.erase(std::remove(list.begin(), list.end(), target->vegetableData), list.end());
    }
    if (auto* sound = Session::Of(*this).Get<UISound>()) sound->PlayShovelDig(true);
    Save(*this);
}

void Farm::CreateGrowthParticle(eng::Vec3 position) {
    if (!_growthParticle) return;
    if (eng::GameObject* effect = _growthParticle->Instantiate(scene(), position, kNoRotation)) {
        scene().Destroy(effect, kGrowthParticleSeconds);
    }
}

// Writes first and waits afterwards, so the first save does not wait for the interval. The loop
// has no exit of its own, and the wait counts game time, not real time.
eng::Routine Farm::ExecuteEvery5Seconds() {
    while (true) {
        Save(*this);
        co_await eng::GameSeconds{kSaveInterval};
    }
}

}  // namespace game
