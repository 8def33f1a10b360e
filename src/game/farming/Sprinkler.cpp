/*
 * Pulses boosts at nearby plants from a routine that OnStart launches, while OnTick separately
 * drains the shared record's lifetime and finally takes the sprinkler off the farm and destroys
 * it. Only the lifetime waits for SetData; the pulses do not. Changes to the circle go through
 * ShowCircle, which keeps currentRadius and the drawn area in step.
 */
#include "game/farming/Sprinkler.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/ItemsManager.h"
#include "game/core/Session.h"
#include "game/core/SprinklerItem.h"
#include "game/farming/Farm.h"
#include "game/farming/Radius.h"
#include "game/farming/SphereBoost.h"
#include "game/farming/VegetableBase.h"

namespace game {

void Sprinkler::SetData(SprinklerDataPtr _sprinklerData) {
    sprinklerData = std::move(_sprinklerData);
    sprinklerItem = sprinklerData ? dynamic_cast<SprinklerItem*>(
                                        ItemsManager::GetItemById(Session::Of(*this), sprinklerData->itemId))
                                  : nullptr;
    init = true;
}

void Sprinkler::OnStart() {
    ShowCircle(0.f);
    if (isRadiusActive && forPlace) StartRadiusAnimation(detectionRadius);
    if (!forPlace) StartRoutine(ExecuteEverySecond());
}

void Sprinkler::OnTick() {
    // A record-less sprinkler has nothing to count down.
    if (forPlace || !init || !sprinklerData || removed_) return;
    sprinklerData->lifeTime -= eng::Time::deltaTime();
    if (sprinklerData->lifeTime > 0.f) return;
    // Set before the removal so that a further tick cannot unregister the record or destroy the
    // object twice.
    removed_ = true;
    if (Farm* farm = Session::Of(*this).Get<Farm>()) farm->RemoveSprinkler(sprinklerData);
    scene().Destroy(&gameObject());
}

eng::Routine Sprinkler::ExecuteEverySecond() {
    while (true) {
        SetBuff();
        co_await eng::GameSeconds{actionDelay};
    }
}

void Sprinkler::SetBuff() {
    BoostPlantsInSphere(transform().position(), detectionRadius, _layer, [this](VegetableBase& plant) {
        plant.UpdateChanceModify(chanceBigVegetable, goldChance, rainbowChance);
    });
}

void Sprinkler::ShowRadius() {
    StartRadiusAnimation(detectionRadius);
    isRadiusActive = true;
}

void Sprinkler::HideRadius() {
    if (forPlace) return;
    StartRadiusAnimation(0.f);
    isRadiusActive = false;
}

void Sprinkler::StartRadiusAnimation(float targetRadius) {
    // Two running animations would both write the radius each frame and pull the circle toward
    // different targets.
    if (radiusRoutine_) StopRoutine(radiusRoutine_);
    radiusRoutine_ = StartRoutine(ChangeRadiusSmoothly(targetRadius));
}

eng::Routine Sprinkler::ChangeRadiusSmoothly(float targetRadius) {
    // Starting from what is shown now keeps quick show-hide changes from jumping.
    const float start = _area ? _area->currentRadius : currentRadius;
    float elapsed = 0.f;
    while (elapsed < kRadiusAnimationSeconds) {
        const float t = std::clamp(elapsed / kRadiusAnimationSeconds, 0.f, 1.f);
        // From 0 to 5, after 0.1 s of the 0.25 s, t is 0.4 and the circle shows 2.
        ShowCircle(start + t * (targetRadius - start));
        elapsed += eng::Time::deltaTime();
        co_await eng::NextFrame{};
    }
    // The loop ends without drawing t = 1, so the exact target is set here.
    ShowCircle(targetRadius);
    radiusRoutine_ = {};
}

void Sprinkler::ShowCircle(float radius) {
    if (Radius* area = _area.get()) area->SetRadius(radius);
    currentRadius = radius;
}

}  // namespace game
