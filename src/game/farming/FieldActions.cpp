/*
 * Decides whether the item in the hand can act on what was hit, and carries out planting and
 * digging. The hand is read through the inventory's held slot, which gives both the catalogue
 * entry and the stack; a missing inventory or slot reads as an empty hand. The two Try methods
 * return the first condition that fails as an Outcome, which Describe turns into text.
 */
#include "game/farming/FieldActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/Item.h"
#include "game/core/Seed.h"
#include "game/core/Session.h"
#include "game/farming/Farm.h"
#include "game/farming/Garden.h"
#include "game/farming/VegetableBase.h"
#include "game/inventory/Inventory.h"

namespace game {

namespace {

const QuickSlot* HeldSlot(const Session& session) {
    const Inventory* inventory = session.Get<Inventory>();
    return inventory ? inventory->Held() : nullptr;
}

bool IsUnlockedPlot(eng::GameObject* object) {
    if (!object) return false;
    auto* garden = object->GetComponent<Garden>();
    return garden && garden->isUnlocked;
}

}  // namespace

Item* FieldActions::HeldItem(const Session& session) {
    const QuickSlot* slot = HeldSlot(session);
    return slot ? slot->item : nullptr;
}

ItemDataPtr FieldActions::HeldItemData(const Session& session) {
    const QuickSlot* slot = HeldSlot(session);
    return slot ? slot->itemData : nullptr;
}

Seed* FieldActions::HeldSeed(const Session& session) {
    // A dynamic_cast of null gives null, so an empty hand and an item that is not a seed look the
    // same to the caller.
    return dynamic_cast<Seed*>(HeldItem(session));
}

// Tools are told apart by catalogue id, while seeds are recognised by their class.
bool FieldActions::IsHoldingShovel(const Session& session) {
    Item* item = HeldItem(session);
    return item && item->id == kShovelId;
}

bool FieldActions::IsHoldingWateringCan(const Session& session) {
    Item* item = HeldItem(session);
    return item && item->id == kWateringCanId;
}

FieldActions::Outcome FieldActions::TryPlantAt(Session& session, eng::Vec3 point, eng::GameObject* hitObject,
                                               const eng::TemplatePtr& particleGrowth) {
    // The plot is checked before the hand, so a click elsewhere gives NotUnlockedPlot even when no
    // seed is held. Passing this check also proves hitObject non-null, which the particles below
    // rely on when they ask for its scene.
    if (!IsUnlockedPlot(hitObject)) return Outcome::NotUnlockedPlot;
    Seed* seed = HeldSeed(session);
    // The stack is fetched before PlaceSeed runs, so the one spent afterwards is the one the seed
    // was read from.
    ItemDataPtr held = HeldItemData(session);
    if (!seed || !held) return Outcome::NoSeedHeld;
    Farm* farm = session.Get<Farm>();
    if (!farm) return Outcome::NoFarm;
    // A seed whose plant cannot be made is kept.
    if (!farm->PlaceSeed(point, seed)) return Outcome::NoFarm;
    if (auto* inventory = session.Get<Inventory>()) inventory->SubstractionItem(held);
    // The growth particles appear in the scene of the plot planted.
    if (particleGrowth) particleGrowth->Instantiate(hitObject->scene(), point, eng::Quat(1.f, 0.f, 0.f, 0.f));
    return Outcome::Done;
}

FieldActions::Outcome FieldActions::TryDigAt(Session& session, eng::GameObject* hitObject) {
    if (!IsHoldingShovel(session)) return Outcome::NoShovelHeld;
    // A null hit and an object with no plant on it or above it both end as NoPlant.
    auto* plant = hitObject ? hitObject->GetComponentInParent<VegetableBase>() : nullptr;
    if (!plant) return Outcome::NoPlant;
    Farm* farm = session.Get<Farm>();
    if (!farm) return Outcome::NoFarm;
    farm->RemoveVegetableBase(plant);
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
    // Reached only by a value that names no enumerator, since the switch returns for each Outcome;
    // the caller still gets a valid string.
    return "";
}

}  // namespace game
