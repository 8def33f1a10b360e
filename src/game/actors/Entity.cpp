/*
 * Death checks and triggers, then hands over to a routine that holds isDeath for kDyingSeconds and
 * clears it just before the respawn. That flag is also what makes repeated calls harmless.
 */
#include "game/actors/Entity.h"

#include "engine/anim/Animator.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerState.h"

namespace game {

namespace {
eng::Animator* AnimatorOf(const eng::Ref<Player>& p) {
    return p ? p->animator.get() : nullptr;
}
}  // namespace

void Entity::Death() {
    PlayerState* state = _playerState.get();
    // DeathMethod relies on this check, as it dereferences _playerState without one of its own.
    if (!state || state->isDeath) return;
    if (eng::Animator* a = AnimatorOf(player)) a->SetTrigger("Death");
    StopAllRoutines();
    StartRoutine(DeathMethod());
}

eng::Routine Entity::DeathMethod() {
    _playerState->isDeath = true;
    if (eng::Animator* a = AnimatorOf(player)) a->SetBool("isDeath", true);
    isFire = false;
    onFire = false;
    co_await eng::GameSeconds{kDyingSeconds};
    if (PlayerState* state = _playerState.get()) state->isDeath = false;
    if (Player* p = player.get()) p->Respawn();
    if (eng::Animator* a = AnimatorOf(player)) a->SetBool("isDeath", false);
}

}  // namespace game
