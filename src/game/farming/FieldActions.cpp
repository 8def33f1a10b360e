/*
 * Checks whether the held item may act on the object that was hit, then plants or digs through
 * Farm::manager. The held item is read from the inventory's current slot on each call, and the
 * first check that fails is returned as the Outcome, before the inventory is touched.
 */
#include "game/farming/FieldActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/Item.h"
#include "game/core/Seed.h"
#include "game/farming/Farm.h"
#include "game/farming/Garden.h"
#include "game/farming/VegetableBase.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/Slot.h"

namespace game {

namespace {

// Null covers no inventory, no current slot and an empty slot alike, so callers need just one
// test.
Item* HeldItem() {
    if (!Inventory::instance) return nullptr;
    Slot* slot = Inventory::instance->currentSlot.get();
    return slot ? slot->item : nullptr;
}

bool IsUnlockedPlot(eng::GameObject* object) {
    if (!object) return false;
    auto* garden = object->GetComponent<Garden>();
    return garden && garden->isUnlocked;
}

}  // namespace

ItemDataPtr FieldActions::HeldItemData() {
    if (!Inventory::instance) return nullptr;
    Slot* slot = Inventory::instance->currentSlot.get();
    return slot ? slot->itemData : nullptr;
}

Seed* FieldActions::HeldSeed() {
    // The cast gives null both for an empty hand and for a held item that is not a seed.
    return dynamic_cast<Seed*>(HeldItem());
}

bool FieldActions::IsHoldingShovel() {
    Item* item = HeldItem();
    return item && item->id == kShovelId;
}

bool FieldActions::IsHoldingWateringCan() {
    Item* item = HeldItem();
    return item && item->id == kWateringCanId;
}

FieldActions::Outcome FieldActions::TryPlantAt(eng::Vec3 point, eng::GameObject* hitObject,
                                               const eng::TemplatePtr& particleGrowth) {
    // The plot is checked before the hand, so a click off the plots with no seed reports
    // NotUnlockedPlot, not NoSeedHeld.
    if (!IsUnlockedPlot(hitObject)) return Outcome::NotUnlockedPlot;
    Seed* seed = HeldSeed();
    // Both views of the slot are needed: the Seed tells the farm what to grow, the data record
    // tells the inventory what to take away.
    ItemDataPtr held = HeldItemData();
    if (!seed || !held) return Outcome::NoSeedHeld;
    if (!Farm::manager) return Outcome::NoFarm;
    // A seed whose plant cannot be made is kept.
    if (!Farm::manager->PlaceSeed(point, seed)) return Outcome::NoFarm;
    Inventory::SubstractionItem(held);
    if (particleGrowth) {
        if (eng::Scene* scene = eng::Scene::Current())
            particleGrowth->Instantiate(*scene, point, eng::Quat(1.f, 0.f, 0.f, 0.f));
    }
    return Outcome::Done;
}

FieldActions::Outcome FieldActions::TryDigAt(eng::GameObject* hitObject) {
    if (!IsHoldingShovel()) return Outcome::NoShovelHeld;
    // The search goes up through the parents, so hitting a child part of a plant still finds its
    // VegetableBase.
    auto* plant = hitObject ? hitObject->GetComponentInParent<VegetableBase>() : nullptr;
    if (!plant) return Outcome::NoPlant;
    if (!Farm::manager) return Outcome::NoFarm;
    Farm::manager->RemoveVegetableBase(plant);
    return Outcome::Done;
}

const char* FieldActions::Describe(Outcome outcome) {
    switch (outcome) {
        case Outcome::Done:
            return "done";
        case Outcome::NoSeedHeld:
            return "no seed in the hand";
        case Outcome::NoShovelHeld:
            return "no shovel in the hand";
        case Outcome::NotUnlockedPlot:
            return "not on an unlocked garden plot";
        case Outcome::NoPlant:
            return "no plant there";
        case Outcome::NoFarm:
            return "the farm cannot plant this";
    }
    // Reached only by a value outside the cases above; without a default label, compilers can warn
    // when a new Outcome is left out.
    return "";
}

}  // namespace game
