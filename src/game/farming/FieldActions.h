#pragma once
// The field steps that use the item in the hand on a point the player chose: planting the held seed
// on an unlocked plot and digging a plant out with the shovel. The pointer actions and the console's
// `plant` run the same steps, so both check and spend exactly alike. Each acts on the session given.
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/core/ItemData.h"

namespace eng {
class GameObject;
}

namespace game {

class Item;
class Seed;
class Session;

class FieldActions {
public:
    enum class Outcome {
        Done,
        NoSeedHeld,       // the hand holds no seed
        NoShovelHeld,     // the hand holds no shovel
        NotUnlockedPlot,  // nothing was hit, or it is not an unlocked garden plot
        NoPlant,          // nothing to dig on the hit object or its parents
        NoFarm,           // the farm registry is not there
    };

    static constexpr int kShovelId = 16;
    static constexpr int kWateringCanId = 30;

    // Plants the held seed at `point` when `hitObject` carries an unlocked Garden: the farm makes the
    // plant, the hand loses one seed, and `particleGrowth` (when given) appears at the point.
    static Outcome TryPlantAt(Session& session, eng::Vec3 point, eng::GameObject* hitObject,
                              const eng::TemplatePtr& particleGrowth = nullptr);
    // With the shovel held, removes the whole plant found on `hitObject` or its parents (a fruit
    // takes its plant along) and hands one seed back. The shovel is not used up.
    static Outcome TryDigAt(Session& session, eng::GameObject* hitObject);

    // The held catalogue entry, or null.
    static Item* HeldItem(const Session& session);
    // The held catalogue entry as a seed, or null.
    static Seed* HeldSeed(const Session& session);
    // The stack in the hand, or null.
    static ItemDataPtr HeldItemData(const Session& session);
    static bool IsHoldingShovel(const Session& session);
    static bool IsHoldingWateringCan(const Session& session);

    // A line for the player or the console.
    static const char* Describe(Outcome outcome);
};

}  // namespace game
