/*
 * Polls for colliders around the object and makes the button's active state match the result.
 * OnTick spaces the queries by _checkInterval, and Check stops early when the state already fits,
 * so the release runs once, on the change from near to away.
 */
#include "game/interaction/VegetableRadiusInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/interaction/InteractionManager.h"

namespace game {

void VegetableRadiusInput::OnCreate() {
    _interactionManager = GetComponent<InteractionManager>();
}

void VegetableRadiusInput::OnTick() {
    const float now = eng::Time::time();
    if (now < _nextCheckTime) return;
    Check();
    _nextCheckTime = now + _checkInterval;
}

void VegetableRadiusInput::Check() {
    const int count = eng::Physics::OverlapSphereNonAlloc(
        transform().position(), _checkRadius, _colliderBuffer.data(), kBufferSize, _vegetableLayer);
    // Hits beyond the buffer's 10 do not matter, only whether there are any.
    const bool near = count > 0;
    eng::GameObject* button = _inputObject.get();
    if (!button || near == button->activeSelf()) return;
    button->SetActive(near);
    if (!near) {
        if (InteractionManager* manager = _interactionManager.get()) manager->isDown = false;
    }
}

}  // namespace game
