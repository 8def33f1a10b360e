/*
 * Times steps by comparing the game clock with the moment of the last step, using delays
 * recomputed every tick from the move speed. The components it reads are looked up once, at
 * creation.
 */
#include "game/actors/Footsteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/actors/PlayerMovement.h"
#include "game/actors/PlayerState.h"

namespace game {

void Footsteps::OnCreate() {
    state_ = GetComponent<PlayerState>();
    movement_ = GetComponent<PlayerMovement>();
    audio_ = GetComponent<eng::AudioSource>();
}

void Footsteps::OnTick() {
    const float speed = movement_ ? movement_->currentMoveSpeed : 1.f;
    // A speed of 2 halves the walking delay to 0.25 seconds.
    walkStepDelay = 0.5f / speed;
    runStepDelay = 0.35f / speed;
    if (!state_) return;
    const bool moving = state_->isWalking || state_->isRunning;
    if (!moving || !state_->isGrounded || state_->isRagdoll) return;
    const float now = eng::Time::time();
    // After a pause longer than the delay, the first step sounds at once.
    if (now <= _lastStepDelay + (state_->isRunning ? runStepDelay : walkStepDelay)) return;
    // The scene always gives at least one clip; without one the step is silent rather than a crash.
    if (!_defaultClips.empty()) {
        const int i = eng::Random::Range(0, static_cast<int>(_defaultClips.size()));
        if (audio_) audio_->PlayOneShot(_defaultClips[static_cast<size_t>(i)]);
    }
    // Silent steps count too.
    ++steps_;
    _lastStepDelay = now;
}

}  // namespace game
