/*
 * Keeps the movement speed and the animator's playback parameter in step: creation and SetSpeed
 * both store the value, then push it. Code that writes currentMoveSpeed directly must call
 * UpdateAnimationSpeed itself.
 */
#include "game/actors/PlayerMovement.h"

#include "engine/anim/Animator.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerCharacteristic.h"

namespace game {

float PlayerMovement::DefaultSpeed() const {
    const auto* tuning = GetComponent<PlayerCharacteristic>();
    return tuning ? tuning->PLAYER_DEFAULT_MOVE_SPEED : 1.f;
}

eng::Animator* PlayerMovement::Animator() const {
    // The animator assigned on Player wins; the search through children is only the fallback.
    if (const Player* p = GetComponent<Player>(); p && p->animator) return p->animator.get();
    return GetComponentInChildren<eng::Animator>(true);
}

void PlayerMovement::OnCreate() {
    currentMoveSpeed = DefaultSpeed();
    UpdateAnimationSpeed();
}

void PlayerMovement::SetSpeed(float speed) {
    currentMoveSpeed = speed;
    UpdateAnimationSpeed();
}

void PlayerMovement::UpdateAnimationSpeed() {
    if (eng::Animator* a = Animator(); a && a->controller())
        a->SetFloat("MovementAnimationSpeed", currentMoveSpeed);
}

}  // namespace game
