#pragma once
// A sprinkler on the field. A working one (bound to its record by SetData) gives every plant and
// fruit within `detectionRadius` one chance roll every `actionDelay` seconds of game time until its
// lifetime runs out, then unregisters itself from the farm and goes. With `forPlace` it is the
// placement ghost instead: it only shows its full circle, never pulses and never expires.
// The record is shared with the save document, so the lifetime counted here is what the next save
// writes.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "game/core/SprinklerData.h"

namespace game {
class Radius;
}  // namespace game

namespace game {

class SprinklerItem;

class Sprinkler : public eng::Component {
public:
    static constexpr float kRadiusAnimationSeconds = 0.25f;

    SprinklerDataPtr sprinklerData;
    // The catalogue entry of the record; null when that entry is not a SprinklerItem.
    SprinklerItem* sprinklerItem = nullptr;

    // Authored.
    float actionDelay = 5.f;
    bool forPlace = false;
    float detectionRadius = 5.f;
    eng::LayerMask _layer;
    eng::Ref<Radius> _area;
    // Percent handed to each plant's big, gold and rainbow rolls.
    float chanceBigVegetable = 0.f;
    float goldChance = 0.f;
    float rainbowChance = 0.f;

    // Set by SetData; the lifetime does not run before.
    bool init = false;
    float currentRadius = 0.f;
    bool isRadiusActive = true;

    // Binds the record, looks up its entry and arms the lifetime.
    void SetData(SprinklerDataPtr _sprinklerData);
    // Animates the circle to `detectionRadius`.
    void ShowRadius();
    // Animates the circle to 0; ignored by the placement ghost.
    void HideRadius();

    // One boost pulse: a chance roll for every plant collider within reach.
    void SetBuff();
    // Pulses now and then every `actionDelay` seconds for as long as the sprinkler exists.
    eng::Routine ExecuteEverySecond();
    // Moves the circle from the radius shown now to `targetRadius` over 0.25 s of game time.
    eng::Routine ChangeRadiusSmoothly(float targetRadius);

    void OnStart() override;
    void OnTick() override;

    BOOST_DESCRIBE_CLASS(Sprinkler, (eng::Component),
                         (actionDelay, forPlace, detectionRadius, _layer, _area, chanceBigVegetable,
                          goldChance, rainbowChance),
                         (), ())

private:
    void ShowCircle(float radius);
    void StartRadiusAnimation(float targetRadius);

    eng::RoutineHandle radiusRoutine_;
    bool removed_ = false;
};

}  // namespace game
